#include "shell/assets.hpp"

#include <filesystem>
#include <regex>

#include <brotli/encode.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include "platform/platform.hpp"
#include "shell/embedded.hpp"

namespace fickel::shell {
namespace {

namespace fs = std::filesystem;

std::string compress(std::string_view text) {
    std::string out(BrotliEncoderMaxCompressedSize(text.size()) + 16, '\0');
    std::size_t size = out.size();
    BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                          reinterpret_cast<const std::uint8_t*>(text.data()), &size,
                          reinterpret_cast<std::uint8_t*>(out.data()));
    out.resize(size);
    return out;
}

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
        EXPECT_LT(file->brotli.size(), file->size + 16) << key;
        EXPECT_EQ(table.serve(key).value().content, platform::read_file(dist / key.substr(1)).value()) << key;
    }
    EXPECT_EQ(table.find("/index.html")->mime, "text/html");
    EXPECT_EQ(table.find("/icon.svg")->mime, "image/svg+xml");
}

TEST(EmbeddedFiles, CarryTheScriptsSha256InPolicySourceForm) {
    std::string script_key;
    for (const EmbeddedFile& file : embedded_files()) {
        if (std::regex_match(std::string(file.key), std::regex("/assets/index-[^/]+\\.js"))) {
            EXPECT_TRUE(script_key.empty()) << "more than one script";
            script_key = file.key;
            EXPECT_EQ(file.mime, "text/javascript");
        }
    }
    ASSERT_FALSE(script_key.empty());
    const std::string script = AssetTable(embedded_files()).serve(script_key).value().content;

    const std::string_view hash = embedded_script_hash();
    ASSERT_EQ(hash.size(), 53u);
    ASSERT_TRUE(hash.starts_with("'sha256-") && hash.ends_with("'")) << hash;
    const std::string base64(hash.substr(8, 44));
    unsigned char decoded[33];
    ASSERT_EQ(EVP_DecodeBlock(decoded, reinterpret_cast<const unsigned char*>(base64.data()), 44), 33);
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(script.data()), script.size(), digest);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded), 32), std::string(reinterpret_cast<char*>(digest), 32));
}

}  // namespace
}  // namespace fickel::shell
