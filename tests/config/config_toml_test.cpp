/*
 * Checks both directions between AppConfig and its TOML text. config_to_toml is pinned to exact
 * output for the defaults and for values in every field. One parameterized suite fixes which TOML
 * string form each kind of data directory gets, and reads every form back to an equal config. A
 * second suite feeds config_from_toml whole files: some are accepted in any TOML shape, and the
 * rest are refused with a message compared character for character, position included.
 */
#include <gtest/gtest.h>

#include "config/config.hpp"
#include "support/case_name.hpp"

namespace fickel::config {
namespace {

// Expected output for a default AppConfig, in record order paths, window, ui, with one blank line
// between tables and a final newline. The reading suite also expects this text to read back as
// AppConfig{}.
const std::string default_file =
    "[paths]\n"
    "data_directory = \"~/.fickel\"\n"
    "\n"
    "[window]\n"
    "default_width = 1400\n"
    "default_height = 800\n"
    "\n"
    "[ui]\n"
    "show_transactions = false\n";

// Changes only the data directory of a default config, so the string-form cases differ from the
// default file in the first table alone.
AppConfig with_data_directory(std::string data_directory) {
    AppConfig config;
    config.paths.data_directory = std::move(data_directory);
    return config;
}

TEST(ConfigToToml, DefaultsAreTheNineLineFile) { EXPECT_EQ(config_to_toml(AppConfig{}), default_file); }

TEST(ConfigToToml, WritesEveryFieldInRecordOrder) {
    // Width 0 and 4294967295, the largest u32, bound the accepted range, and both are written as
    // plain decimals.
    AppConfig config{{"/srv/data"}, {0, 4294967295}, {true}};
    EXPECT_EQ(config_to_toml(config),
              "[paths]\ndata_directory = \"/srv/data\"\n\n[window]\ndefault_width = 0\ndefault_height = 4294967295\n\n"
              "[ui]\nshow_transactions = true\n");
}

// name labels the case, text is the data directory to write, and written is the exact TOML value
// expected after the equals sign. PrintTo shows written, so a failure names the expected form.
struct StringForm {
    std::string name;
    std::string text;
    std::string written;
    friend void PrintTo(const StringForm& c, std::ostream* os) { *os << c.written; }
};

class ConfigStringForms : public ::testing::TestWithParam<StringForm> {};

TEST_P(ConfigStringForms, WritesTheFormAndReadsTheSameTextBack) {
    const AppConfig config = with_data_directory(GetParam().text);
    const std::string file = config_to_toml(config);
    // Cuts at the blank line before the window table rather than at the first newline, because
    // multi-line forms carry newlines inside the value. For example, for "\nC:\a" the kept part
    // ends with the closing ''' of '''\n\nC:\a'''.
    const std::string line = file.substr(0, file.find("\n\n[window]"));
    EXPECT_EQ(line, "[paths]\ndata_directory = " + GetParam().written);
    // The read must give back the same text, so every form the writer picks has to be one the
    // reader decodes to exactly the input.
    auto read_back = config_from_toml(file);
    ASSERT_TRUE(read_back.has_value()) << read_back.error();
    EXPECT_EQ(*read_back, config);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConfigStringForms,
    ::testing::Values(StringForm{"BackslashesInALiteral", "C:\\Users\\ada\\Fickel", "'C:\\Users\\ada\\Fickel'"},
                      StringForm{"QuoteInAMultiLineLiteral", "C:\\Users\\o'neil", "'''C:\\Users\\o'neil'''"},
                      StringForm{"NewlineInAMultiLineLiteral", "C:\\a\nb", "'''C:\\a\nb'''"},
                      StringForm{"LeadingNewlineIsDoubled", "\nC:\\a", "'''\n\nC:\\a'''"},
                      StringForm{"TabInALiteral", "C:\\a\tb", "'C:\\a\tb'"},
                      // No literal form can hold these: a quote at the end, a run of three quotes, a
                      // carriage return.
                      StringForm{"QuoteAtTheEnd", "C:\\it's'", "\"C:\\\\it's'\""},
                      StringForm{"ThreeQuotes", "C:\\'''", "\"C:\\\\'''\""},
                      StringForm{"CarriageReturn", "C:\\a\r", "\"C:\\\\a\\r\""},
                      StringForm{"DoubleQuotesEscaped", "/home/ada/\"x\"", "\"/home/ada/\\\"x\\\"\""},
                      StringForm{"ControlCharactersEscaped", "/home/ada/b\x01\x7f", "\"/home/ada/b\\u0001\\u007F\""},
                      StringForm{"NewlineAndDoubleQuotes", "line\nfeed \"x\"", "\"\"\"line\nfeed \\\"x\\\"\"\"\""},
                      StringForm{"LeadingNewlineInABasicString", "\nfirst", "\"\"\"\n\nfirst\"\"\""},
                      StringForm{"NonAsciiAsItIs", "/home/åsa/ö", "\"/home/åsa/ö\""}, StringForm{"Empty", "", "\"\""}),
    testing::case_name);

// With error empty the file must read as expected; otherwise expected is unused and the read must
// fail with exactly that message.
struct ReadCase {
    std::string name;
    std::string file;
    std::string error;  // empty: the file reads as `expected`
    AppConfig expected{};
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ConfigReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ConfigReading, FollowsTheReadingRules) {
    auto config = config_from_toml(GetParam().file);
    if (GetParam().error.empty()) {
        ASSERT_TRUE(config.has_value()) << config.error();
        EXPECT_EQ(*config, GetParam().expected);
    } else {
        ASSERT_FALSE(config.has_value());
        EXPECT_EQ(config.error(), GetParam().error);
    }
}

const std::string paths_and_window =
    "[paths]\ndata_directory = \"/d\"\n[window]\ndefault_width = 1\ndefault_height = 2\n";

std::string window_with(const std::string& width) {
    return "[paths]\ndata_directory = \"/d\"\n[window]\ndefault_width = " + width + "\ndefault_height = 2\n";
}

// A missing ui table means show_transactions is false, but an empty one is an error. Inline
// tables, dotted keys, hex integers (0x10 reads as 16) and literal strings all work, unknown keys
// and tables are ignored, and keys match with case. A table may be given as an array taken in
// field order: extra elements are ignored, but too few is an error. Width must be an integer from
// 0 to 4294967295; strings and floats are wrong types, while -1 and 4294967296 are wrong values.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigReading,
    ::testing::Values(
        ReadCase{"DefaultFile", default_file, "", AppConfig{}},
        ReadCase{"MissingUiMeansNoTransactions", paths_and_window, "", AppConfig{{"/d"}, {1, 2}, {false}}},
        ReadCase{"AnyTomlForm",
                 "# comment\nui = { show_transactions = true }\nwindow.default_height = 2\n"
                 "window.default_width = 0x10\npaths = { data_directory = '''/d''' }\n",
                 "", AppConfig{{"/d"}, {16, 2}, {true}}},
        ReadCase{"UnknownKeysAreIgnored",
                 paths_and_window + "extra = 1\n[ui]\nshow_transactions = true\nother = \"x\"\n[more]\nx = 1\n", "",
                 AppConfig{{"/d"}, {1, 2}, {true}}},
        ReadCase{"ArraysInPlaceOfTables", "paths = [\"/d\"]\nwindow = [1, 2, 3, \"ignored\"]\nui = [true]\n", "",
                 AppConfig{{"/d"}, {1, 2}, {true}}},
        ReadCase{"WidthZero", window_with("0"), "", AppConfig{{"/d"}, {0, 2}, {false}}},
        ReadCase{"WidthLargest", window_with("4294967295"), "", AppConfig{{"/d"}, {4294967295, 2}, {false}}},
        ReadCase{"EmptyFile", "", "TOML parse error at line 1, column 1: missing field `paths`"},
        ReadCase{"MissingWindow", "[paths]\ndata_directory = \"/d\"\n",
                 "TOML parse error at line 1, column 1: missing field `window`"},
        ReadCase{"MissingDataDirectory", "[paths]\n[window]\ndefault_width = 1\ndefault_height = 2\n",
                 "TOML parse error at line 1, column 1: missing field `data_directory`"},
        ReadCase{"EmptyUiTable", paths_and_window + "[ui]\n",
                 "TOML parse error at line 6, column 1: missing field `show_transactions`"},
        ReadCase{"KeysMatchWithCase",
                 "[paths]\nData_Directory = \"/d\"\n[window]\ndefault_width = 1\ndefault_height = 2\n",
                 "TOML parse error at line 1, column 1: missing field `data_directory`"},
        ReadCase{
            "ShortWindowArray", "paths = [\"/d\"]\nwindow = [1]\n",
            "TOML parse error at line 2, column 10: invalid length 1, expected struct WindowConfig with 2 elements"},
        ReadCase{"EmptyPathsArray", "paths = []\nwindow = [1, 2]\n",
                 "TOML parse error at line 1, column 9: invalid length 0, expected struct PathsConfig with 1 element"},
        ReadCase{"EmptyUiArray", "ui = []\n" + paths_and_window,
                 "TOML parse error at line 1, column 6: invalid length 0, expected struct UiConfig with 1 element"},
        ReadCase{"NumberForDataDirectory",
                 "[paths]\ndata_directory = 5\n[window]\ndefault_width = 1\ndefault_height = 2\n",
                 "TOML parse error at line 2, column 18: invalid type: integer `5`, expected a string"},
        ReadCase{"StringForWidth", window_with("\"wide\""),
                 "TOML parse error at line 4, column 17: invalid type: string \"wide\", expected u32"},
        ReadCase{"FractionForWidth", window_with("1400.5"),
                 "TOML parse error at line 4, column 17: invalid type: floating point `1400.5`, expected u32"},
        ReadCase{
            "ExponentForWidth", window_with("1e20"),
            "TOML parse error at line 4, column 17: invalid type: floating point `100000000000000000000.0`, expected u32"},
        ReadCase{"WidthMinusOne", window_with("-1"),
                 "TOML parse error at line 4, column 17: invalid value: integer `-1`, expected u32"},
        ReadCase{"WidthAboveU32", window_with("4294967296"),
                 "TOML parse error at line 4, column 17: invalid value: integer `4294967296`, expected u32"},
        ReadCase{"StringForShowTransactions", paths_and_window + "[ui]\nshow_transactions = \"true\"\n",
                 "TOML parse error at line 7, column 21: invalid type: string \"true\", expected a boolean"},
        ReadCase{"TableOfWrongKind", "paths = 5\nwindow = [1, 2]\n",
                 "TOML parse error at line 1, column 9: invalid type: integer `5`, expected struct PathsConfig"},
        ReadCase{"WrongKindInsideArray", "paths = [\"/d\"]\nwindow = [{}, 2]\n",
                 "TOML parse error at line 2, column 11: invalid type: map, expected u32"},
        ReadCase{"DuplicateKey", "[paths]\ndata_directory = \"/a\"\ndata_directory = \"/b\"\n",
                 "TOML parse error at line 3, column 18: Error while parsing key-value pair: cannot redefine existing "
                 "string 'data_directory'"},
        ReadCase{"DuplicateTable", paths_and_window + "[paths]\n",
                 "TOML parse error at line 6, column 1: Error while parsing table header: cannot redefine existing "
                 "table 'paths'"},
        ReadCase{"NotToml", "[paths\n",
                 "TOML parse error at line 1, column 7: Error while parsing table header: "
                 "expected ']', saw '\\n'"}),
    testing::case_name);

}  // namespace
}  // namespace fickel::config
