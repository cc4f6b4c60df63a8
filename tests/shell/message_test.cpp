#include "shell/message.hpp"

#include <gtest/gtest.h>

namespace fickel::shell {
namespace {

TEST(ParseMessage, TakesNameAndJsonArgumentsKeepingKeyOrderAndNumbers) {
    Call call = parse_message(R"({"name":"write_finance_data","args":{"userName":"Ada","data":"{}","big":18446744073709551615,"z":1,"a":0.1}})").value();
    EXPECT_EQ(call.name, "write_finance_data");
    const Json& args = std::get<Json>(call.payload);
    EXPECT_EQ(args.dump(), R"({"userName":"Ada","data":"{}","big":18446744073709551615,"z":1,"a":0.1})");
}

TEST(ParseMessage, MissingArgumentsAreAnEmptyObjectAndBytesBecomeABytesPayload) {
    EXPECT_EQ(std::get<Json>(parse_message(R"({"name":"list_users"})").value().payload), Json::object());
    EXPECT_EQ(std::get<Json>(parse_message(R"({"name":"x","args":null})").value().payload), Json(nullptr));
    Call bytes = parse_message(R"({"name":"greet","bytes":[0,1,255]})").value();
    EXPECT_EQ(std::get<app::Bytes>(bytes.payload), (app::Bytes{0, 1, 255}));
}

TEST(ParseMessage, RejectsWhatIsNotACall) {
    const char* malformed[] = {
        "",  "not json", "[]", R"("greet")", R"({})", R"({"name":1})",
        R"({"name":"x","bytes":[256]})", R"({"name":"x","bytes":[-1]})", R"({"name":"x","bytes":[1.5]})",
        R"({"name":"x","bytes":"abc"})", R"({"name":"x","args":{})",
    };
    for (const char* text : malformed) {
        auto call = parse_message(text);
        ASSERT_FALSE(call.has_value()) << text;
        EXPECT_TRUE(call.error().starts_with("Malformed command call: ")) << call.error();
    }
}

}  // namespace
}  // namespace fickel::shell
