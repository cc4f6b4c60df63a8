/*
 * Finds embedded files by exact key and decompresses one on every request, so nothing decoded is
 * kept; a path that matches no key is answered with the index page.
 */
#include "shell/assets.hpp"

#include <algorithm>

#include <brotli/decode.h>

namespace fickel::shell {

const EmbeddedFile* AssetTable::find(std::string_view key) const {
    // A linear scan comparing each entry's key; if two entries share a key, the first one wins.
    auto found = std::ranges::find(m_files, key, &EmbeddedFile::key);
    return found == m_files.end() ? nullptr : &*found;
}

Result<ServedFile> AssetTable::serve(std::string_view path) const {
    const EmbeddedFile* file = find(path);
    // A path such as /settings, which names no file, gets /index.html instead.
    if (file == nullptr) file = find(index_key);
    if (file == nullptr) return fail("The embedded page has no " + std::string(index_key));
    auto content = brotli_decompress(file->brotli, file->size);
    if (!content) return fail("Embedded file " + std::string(file->key) + ": " + content.error());
    return ServedFile{file->key, file->mime, std::move(*content)};
}

Result<std::string> brotli_decompress(std::string_view compressed, std::size_t size) {
    std::string out(size, '\0');
    std::size_t decoded = size;
    auto status = BrotliDecoderDecompress(compressed.size(), reinterpret_cast<const std::uint8_t*>(compressed.data()),
                                          &decoded, reinterpret_cast<std::uint8_t*>(out.data()));
    // decoded comes back as the number of bytes written: fewer than size fails the length check,
    // and more would not fit the buffer, so the decoder itself does not succeed.
    if (status != BROTLI_DECODER_RESULT_SUCCESS || decoded != size)
        return fail("not valid Brotli data of the stored length");
    return out;
}

}  // namespace fickel::shell
