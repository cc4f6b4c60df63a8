#pragma once

// The page's files, stored Brotli-compressed inside the program and served from memory.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "result.hpp"

namespace fickel::shell {

struct EmbeddedFile {
    std::string_view key;  // path from the page's root with a leading slash
    std::string_view mime;
    std::string_view brotli;  // the compressed bytes
    std::size_t size = 0;     // the length once decompressed
};

struct ServedFile {
    std::string_view key;
    std::string_view mime;
    std::string content;
};

class AssetTable {
public:
    AssetTable() = default;
    explicit AssetTable(std::span<const EmbeddedFile> files) : m_files(files) {}

    // The file under exactly this key, or nullptr.
    const EmbeddedFile* find(std::string_view key) const;

    // What a request for the path is answered with: the file of that key, or
    // /index.html when the path names none.
    Result<ServedFile> serve(std::string_view path) const;

    std::span<const EmbeddedFile> files() const { return m_files; }

private:
    std::span<const EmbeddedFile> m_files;
};

inline constexpr std::string_view index_key = "/index.html";

Result<std::string> brotli_decompress(std::string_view compressed, std::size_t size);

}  // namespace fickel::shell
