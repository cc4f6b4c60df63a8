// Build-time tool: packs the page's built files (Brotli-compressed; the entry script, its
// chunks, the style sheets, the icon) and the window icon in each of its sizes (decoded to
// RGBA) into one blob, and writes the C++ table that describes it, with the entry script's
// SHA-256 in content-security-policy source form.
//
//   embed_assets <dist folder> <output path without extension> <icon png>...
// writes <output>.bin and <output>.cpp. The icons are square, the first 16 x 16 (the
// default window icon), each larger than the one before.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <brotli/encode.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <png.h>

namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string key;
    std::string mime;
    std::size_t offset = 0;
    std::size_t compressed_size = 0;
    std::size_t size = 0;
};

[[noreturn]] void die(const std::string& message) {
    std::cerr << "embed_assets: " << message << '\n';
    std::exit(1);
}

std::string read_whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) die("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string mime_of(const fs::path& path) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html"}, {".js", "text/javascript"}, {".css", "text/css"},          {".svg", "image/svg+xml"},
        {".png", "image/png"},  {".ico", "image/x-icon"},   {".json", "application/json"}, {".woff2", "font/woff2"},
        {".woff", "font/woff"}, {".txt", "text/plain"},
    };
    auto found = types.find(path.extension().string());
    return found == types.end() ? "application/octet-stream" : found->second;
}

std::string brotli(const std::string& data) {
    std::string out(BrotliEncoderMaxCompressedSize(data.size()) + 16, '\0');
    std::size_t size = out.size();
    if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                               reinterpret_cast<const std::uint8_t*>(data.data()), &size,
                               reinterpret_cast<std::uint8_t*>(out.data()))) {
        die("Brotli compression failed");
    }
    out.resize(size);
    return out;
}

std::string csp_sha256(const std::string& data) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    unsigned char base64[4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1];
    int length = EVP_EncodeBlock(base64, digest, SHA256_DIGEST_LENGTH);
    return "'sha256-" + std::string(reinterpret_cast<char*>(base64), static_cast<std::size_t>(length)) + "'";
}

struct Image {
    unsigned side = 0;
    std::string rgba;
};

Image square_png(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) die("cannot read icon " + path.string());
    image.format = PNG_FORMAT_RGBA;
    if (image.width != image.height) die("the icon " + path.string() + " is not square");
    std::string pixels(PNG_IMAGE_SIZE(image), '\0');
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) die("cannot decode icon " + path.string());
    return {image.width, std::move(pixels)};
}

// A C++ string literal of plain text (keys, types, the hash).
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) die("usage: embed_assets <dist folder> <output path without extension> <icon png>...");
    const fs::path dist = argv[1], output = argv[2];
    const std::vector<fs::path> icons(argv + 3, argv + argc);

    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(dist)) {
        if (item.is_regular_file()) files.push_back(item.path());
    }
    std::ranges::sort(files);

    std::string blob;
    std::vector<Entry> entries;
    std::vector<std::string> scripts;
    std::string script_hash;
    for (const fs::path& file : files) {
        const std::string content = read_whole(file);
        const std::string key = "/" + fs::relative(file, dist).generic_string();
        const std::string compressed = brotli(content);
        entries.push_back({key, mime_of(file), blob.size(), compressed.size(), content.size()});
        blob += compressed;
        if (std::regex_match(key, std::regex("/assets/index-[^/]+\\.js"))) {
            scripts.push_back(key);
            script_hash = csp_sha256(content);
        }
    }
    if (std::ranges::none_of(entries, [](const Entry& e) { return e.key == "/index.html"; })) {
        die(dist.string() + " has no index.html: build the page first");
    }
    // Chunks have names of their own (page/vite.config.ts); only the entry is index-<hash>.js.
    if (scripts.size() != 1) die("expected exactly one entry script assets/index-<hash>.js in " + dist.string());

    struct PlacedIcon {
        unsigned side;
        std::size_t offset;
        std::size_t size;
    };
    std::vector<PlacedIcon> placed_icons;
    for (const fs::path& icon : icons) {
        const Image image = square_png(icon);
        if (placed_icons.empty() ? image.side != 16 : image.side <= placed_icons.back().side) {
            die("the icons must start at 16 x 16 pixels and grow: " + icon.string());
        }
        placed_icons.push_back({image.side, blob.size(), image.rgba.size()});
        blob += image.rgba;
    }

    const fs::path blob_path = fs::absolute(output).concat(".bin");
    std::ofstream(blob_path, std::ios::binary).write(blob.data(), static_cast<std::streamsize>(blob.size()));

    std::ostringstream code;
    code << "// Generated by tools/embed_assets from the page's build; do not edit.\n"
         << "#include \"shell/embedded.hpp\"\n\n"
         << "asm(\".section .rodata\\n\"\n"
         << "    \".balign 16\\n\"\n"
         << "    \".globl fickel_embedded_blob\\n\"\n"
         << "    \".hidden fickel_embedded_blob\\n\"\n"
         << "    \"fickel_embedded_blob:\\n\"\n"
         << "    \".incbin \\\"" << blob_path.string() << "\\\"\\n\"\n"
         << "    \".previous\\n\");\n\n"
         << "extern \"C\" __attribute__((visibility(\"hidden\"))) const char fickel_embedded_blob[];\n\n"
         << "namespace fickel::shell {\n\n"
         << "std::span<const EmbeddedFile> embedded_files() {\n"
         << "    static const EmbeddedFile files[] = {\n";
    for (const Entry& e : entries) {
        code << "        {" << quoted(e.key) << ", " << quoted(e.mime) << ", {fickel_embedded_blob + " << e.offset
             << ", " << e.compressed_size << "}, " << e.size << "},\n";
    }
    code << "    };\n    return files;\n}\n\n"
         << "std::string_view embedded_script_hash() { return " << quoted(script_hash) << "; }\n\n"
         << "std::span<const Icon> embedded_window_icons() {\n"
         << "    static const Icon icons[] = {\n";
    for (const PlacedIcon& icon : placed_icons) {
        code << "        {" << icon.side << ", " << icon.side
             << ", {reinterpret_cast<const std::uint8_t*>(fickel_embedded_blob + " << icon.offset << "), " << icon.size
             << "}},\n";
    }
    code << "    };\n    return icons;\n}\n\n"
         << "}  // namespace fickel::shell\n";
    std::ofstream(fs::path(output).concat(".cpp")) << code.str();
    return 0;
}
