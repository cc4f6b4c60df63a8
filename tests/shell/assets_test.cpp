/*
 * Checks the table of Brotli-compressed embedded files the shell serves. An exact key gets its own
 * file, decompressed, and every other path gets index.html. Damaged data, a wrong stored length
 * and a missing index are reported. Against the page's build output, it checks that the embedded
 * set matches the directory byte for byte. It also checks that every chunk reachable from the
 * entry document is embedded, and that the published script hash matches the one entry script.
 */
#include "shell/assets.hpp"

#include <filesystem>
#include <regex>
#include <set>

#include <brotli/encode.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include "platform/platform.hpp"
#include "shell/embedded.hpp"

namespace fickel::shell {
namespace {

namespace fs = std::filesystem;

// Compresses at quality 5 into a buffer sized for the worst case plus 16 bytes. size goes in as
// the buffer's capacity and comes back as the bytes written, and the string is cut to that.
std::string compress(std::string_view text) {
    std::string out(BrotliEncoderMaxCompressedSize(text.size()) + 16, '\0');
    std::size_t size = out.size();
    BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                          reinterpret_cast<const std::uint8_t*>(text.data()), &size,
                          reinterpret_cast<std::uint8_t*>(out.data()));
    out.resize(size);
    return out;
}

// Lookup is exact and case-sensitive. A different case, a trailing slash, a missing leading slash,
// a directory or a ".." path all fall back to the index and are never resolved like a file path.
TEST(AssetTable, ServesTheFileOfTheExactKeyAndIndexForEveryOtherPath) {
    const std::string index = compress("<!doctype html>"), script = compress("console.log(1)");
    const EmbeddedFile files[] = {
        {"/assets/index-abc.js", "text/javascript", script, 14},
        {"/index.html", "text/html", index, 15},
    };
    AssetTable table(files);

    auto served = table.serve("/assets/index-abc.js").value();
    EXPECT_EQ(served.content, "console.log(1)");
    EXPECT_EQ(served.mime, "text/javascript");

    for (std::string_view path : {"/", "", "/index.html", "/settings", "/assets/index-abc.JS", "/assets/index-abc.js/",
                                  "assets/index-abc.js", "/assets/", "/../index.html"}) {
        auto fallback = table.serve(path).value();
        EXPECT_EQ(fallback.key, "/index.html") << path;
        EXPECT_EQ(fallback.content, "<!doctype html>") << path;
        EXPECT_EQ(fallback.mime, "text/html") << path;
    }
}

// Half the compressed index cannot decompress, so serving it fails with the message naming the
// key. A stored length one short of the real 15 bytes also fails. An empty table cannot fall back
// at all.
TEST(AssetTable, ReportsDamagedDataAndAMissingIndex) {
    const std::string index = compress("<!doctype html>");
    const EmbeddedFile damaged[] = {{"/index.html", "text/html", index.substr(0, index.size() / 2), 15}};
    EXPECT_EQ(AssetTable(damaged).serve("/").error(),
              "Embedded file /index.html: not valid Brotli data of the stored length");
    const EmbeddedFile wrong_length[] = {{"/index.html", "text/html", index, 14}};
    EXPECT_FALSE(AssetTable(wrong_length).serve("/").has_value());
    EXPECT_EQ(AssetTable().serve("/").error(), "The embedded page has no /index.html");
}

// The program carries exactly the page's build output, byte for byte.
TEST(EmbeddedFiles, DecompressToTheFilesOfThePagesBuild) {
    // Keys are formed as "/" plus each file's path relative to the build directory, with forward
    // slashes.
    const fs::path dist = FICKEL_DIST_DIR;
    std::vector<std::string> on_disk;
    for (const auto& item : fs::recursive_directory_iterator(dist)) {
        if (item.is_regular_file()) on_disk.push_back("/" + fs::relative(item.path(), dist).generic_string());
    }
    AssetTable table(embedded_files());
    ASSERT_EQ(table.files().size(), on_disk.size());
    for (const std::string& key : on_disk) {
        const EmbeddedFile* file = table.find(key);
        ASSERT_NE(file, nullptr) << key;
        // Each stored entry must be smaller than its original size plus 16 bytes.
        EXPECT_LT(file->brotli.size(), file->size + 16) << key;
        EXPECT_EQ(table.serve(key).value().content, platform::read_file(dist / key.substr(1)).value()) << key;
    }
    EXPECT_EQ(table.find("/index.html")->mime, "text/html");
    EXPECT_EQ(table.find("/icon.svg")->mime, "image/svg+xml");
}

// The files a served file names: in the entry document by root paths, in scripts by the
// relative paths of their imports and by the root-relative paths of the chunk preloads.
std::vector<std::string> named_files(std::string_view key, const std::string& content) {
    // HTML references are src or href values that start with "/". Script references are quoted
    // "./name" or "assets/name" (with or without a leading slash) ending in .js or .css. "./" is
    // resolved against the folder of the script that names it, and the assets form against
    // "/assets/".
    static const std::regex html_reference(R"re((?:src|href)="(/[^"]+)")re");
    static const std::regex script_reference(R"re(["'`](\./|/?assets/)([\w.-]+\.(?:js|css))["'`])re");
    const std::string folder(key.substr(0, key.rfind('/') + 1));
    std::vector<std::string> named;
    const bool html = key.ends_with(".html");
    const std::regex& reference = html ? html_reference : script_reference;
    for (std::sregex_iterator it(content.begin(), content.end(), reference), end; it != end; ++it) {
        if (html) {
            named.push_back((*it)[1]);
        } else {
            named.push_back(((*it)[1] == "./" ? folder : "/assets/") + (*it)[2].str());
        }
    }
    return named;
}

// Every chunk of the page is reachable from the entry document and is answered under its own
// key: a chunk left out would be answered with index.html and fail to load in the page.
TEST(EmbeddedFiles, ServeEveryFileTheEntryDocumentAndItsScriptsName) {
    // Walks the references starting from the index, checking each named file is embedded and
    // queuing each new one once, so cycles end. Only HTML and scripts are scanned; named style
    // sheets and images are only checked for presence.
    AssetTable table(embedded_files());
    std::set<std::string> reached = {std::string(index_key)};
    std::vector<std::string> pending = {std::string(index_key)};
    while (!pending.empty()) {
        const std::string key = pending.back();
        pending.pop_back();
        if (!key.ends_with(".html") && !key.ends_with(".js")) continue;
        const ServedFile served = table.serve(key).value();
        for (const std::string& named : named_files(key, served.content)) {
            ASSERT_NE(table.find(named), nullptr) << key << " names " << named << ", which is not embedded";
            if (reached.insert(named).second) pending.push_back(named);
        }
    }

    std::set<std::string> scripts_and_sheets, reached_scripts_and_sheets;
    for (const EmbeddedFile& file : table.files()) {
        if (file.key.ends_with(".js") || file.key.ends_with(".css")) scripts_and_sheets.emplace(file.key);
    }
    for (const std::string& key : reached) {
        if (key.ends_with(".js") || key.ends_with(".css")) reached_scripts_and_sheets.insert(key);
    }
    // Every embedded script and style sheet must be reached; one that is never reached would show
    // up only here.
    EXPECT_EQ(reached_scripts_and_sheets, scripts_and_sheets);
    // More than two scripts and sheets are expected, so the views come in separate chunks.
    EXPECT_GT(scripts_and_sheets.size(), 2u) << "the views are expected in chunks of their own";
    EXPECT_TRUE(reached.contains("/icon.svg"));
}

TEST(EmbeddedFiles, CarryTheScriptsSha256InPolicySourceForm) {
    std::string script_key;
    for (const EmbeddedFile& file : embedded_files()) {
        // Exactly one file may match the entry-script pattern, and it must be served as
        // JavaScript.
        if (std::regex_match(std::string(file.key), std::regex("/assets/index-[^/]+\\.js"))) {
            EXPECT_TRUE(script_key.empty()) << "more than one script";
            script_key = file.key;
            EXPECT_EQ(file.mime, "text/javascript");
        }
    }
    ASSERT_FALSE(script_key.empty());
    const std::string script = AssetTable(embedded_files()).serve(script_key).value().content;

    const std::string_view hash = embedded_script_hash();
    // A quoted "'sha256-" prefix of 8 characters, 44 base64 characters for 32 bytes, and a closing
    // quote make 53.
    ASSERT_EQ(hash.size(), 53u);
    ASSERT_TRUE(hash.starts_with("'sha256-") && hash.ends_with("'")) << hash;
    const std::string base64(hash.substr(8, 44));
    unsigned char decoded[33];
    // EVP_DecodeBlock does not strip '=' padding, so 44 characters decode to 33 bytes. Only the
    // first 32 are compared with the SHA-256 of the served script.
    ASSERT_EQ(EVP_DecodeBlock(decoded, reinterpret_cast<const unsigned char*>(base64.data()), 44), 33);
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(script.data()), script.size(), digest);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded), 32), std::string(reinterpret_cast<char*>(digest), 32));
}

}  // namespace
}  // namespace fickel::shell
