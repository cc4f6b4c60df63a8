/*
 * Checks how parse_message turns a raw message into a command name and a payload. The payload is
 * either JSON arguments, with key order and large integers kept, or bytes. Data sent beside the
 * JSON text becomes the string argument "data", unchanged byte for byte. Anything else that is not
 * a well-formed call is rejected with a "Malformed command call: " message.
 */
#include "shell/message.hpp"

#include <gtest/gtest.h>

namespace fickel::shell {
namespace {

TEST(ParseMessage, TakesNameAndJsonArgumentsKeepingKeyOrderAndNumbers) {
    // The largest 64-bit unsigned integer and the key order survive a dump, so the JSON type keeps
    // insertion order and unsigned 64-bit values.
    Call call =
        parse_message(
            {R"({"name":"write_finance_data","args":{"userName":"Ada","data":"{}","big":18446744073709551615,"z":1,"a":0.1}})"})
            .value();
    EXPECT_EQ(call.name, "write_finance_data");
    const Json& args = std::get<Json>(call.payload);
    EXPECT_EQ(args.dump(), R"({"userName":"Ada","data":"{}","big":18446744073709551615,"z":1,"a":0.1})");
}

TEST(ParseMessage, MissingArgumentsAreAnEmptyObjectAndBytesBecomeABytesPayload) {
    EXPECT_EQ(std::get<Json>(parse_message({R"({"name":"list_users"})"}).value().payload), Json::object());
    // A missing args becomes an empty object, but an explicit null is kept as null and not
    // replaced.
    EXPECT_EQ(std::get<Json>(parse_message({R"({"name":"x","args":null})"}).value().payload), Json(nullptr));
    Call bytes = parse_message({R"({"name":"greet","bytes":[0,1,255]})"}).value();
    EXPECT_EQ(std::get<Bytes>(bytes.payload), (Bytes{0, 1, 255}));
}

TEST(ParseMessage, RejectsWhatIsNotACall) {
    // Bytes must be integers from 0 to 255. The last text is an unclosed object, so it fails as
    // JSON.
    const char* malformed[] = {
        "",
        "not json",
        "[]",
        R"("greet")",
        R"({})",
        R"({"name":1})",
        R"({"name":"x","bytes":[256]})",
        R"({"name":"x","bytes":[-1]})",
        R"({"name":"x","bytes":[1.5]})",
        R"({"name":"x","bytes":"abc"})",
        R"({"name":"x","args":{})",
    };
    for (const char* text : malformed) {
        auto call = parse_message({text});
        ASSERT_FALSE(call.has_value()) << text;
        EXPECT_TRUE(call.error().starts_with("Malformed command call: ")) << call.error();
    }
}

TEST(ParseMessage, DataBesideTheCallBecomesTheDataArgumentByteForByte) {
    using namespace std::string_literals;
    // The data holds an embedded NUL, quotes, a backslash and multi-byte UTF-8 sequences. The
    // std::string literal suffix keeps the NUL that a plain C string would end at.
    const std::string data = "{\"version\":1}\n\0\"\\ \xE2\x80\xA8 \xF0\x9F\x98\x80 \xC3\xA5"s;
    Call call =
        parse_message({R"({"name":"write_finance_data","args":{"userName":"Ada","password":null}})", data}).value();
    EXPECT_EQ(call.name, "write_finance_data");
    const Json& args = std::get<Json>(call.payload);
    EXPECT_EQ(args.at("data").get_ref<const std::string&>(), data);
    EXPECT_EQ(args.at("userName"), "Ada");
    EXPECT_TRUE(args.at("password").is_null());
    // Empty data with no args still produces an object holding an empty "data" string.
    EXPECT_EQ(std::get<Json>(parse_message({R"({"name":"x"})", ""}).value().payload), (Json{{"data", ""}}));
}

TEST(ParseMessage, RefusesDataBesideWhatCannotTakeIt) {
    // Data beside the call is refused for a bytes payload, for args that are not an object
    // (including null), and for args that already have "data". It is also refused when the data is
    // not valid UTF-8, and when the JSON text itself cannot be parsed.
    const std::pair<const char*, std::string> malformed[] = {
        {R"({"name":"x","bytes":[1]})", "{}"},
        {R"({"name":"x","args":[1]})", "{}"},
        {R"({"name":"x","args":null})", "{}"},
        {R"({"name":"x","args":{"data":"a"}})", "{}"},
        {R"({"name":"x","args":{}})", "\xC3("},
        {R"({"name":"x","args":{}})", "\xED\xA0\x80"},
        {"not json", "{}"},
    };
    for (const auto& [call, data] : malformed) {
        auto parsed = parse_message({call, data});
        ASSERT_FALSE(parsed.has_value()) << call;
        EXPECT_TRUE(parsed.error().starts_with("Malformed command call: ")) << parsed.error();
    }
}

}  // namespace
}  // namespace fickel::shell
