/*
 * Checks the username rules through validate_username. The cases pin the exact message of each
 * rule and the order in which the rules are applied. They show that length is counted in
 * characters of the trimmed name, and that letters and digits of any script pass. They also check
 * that checking a very large name does not copy it, and that is_reserved_username itself matches
 * only upper-case device names.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "profiles/profiles.hpp"

namespace fickel::profiles {
namespace {

const std::string empty = "Username cannot be empty";
const std::string too_long = "Username cannot be longer than 50 characters";
const std::string white_space = "Username cannot have leading or trailing whitespace";
const std::string spaces = "Username cannot contain consecutive spaces";
const std::string dots = "Username cannot contain '..'";
const std::string reserved = "This username is reserved and cannot be used";

// Builds a string of count copies of text; a count of zero or less yields an empty string.
std::string repeat(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) result += text;
    return result;
}

struct Case {
    std::string name;
    std::string message;  // empty: the name passes
};

// Each case either expects a value or expects the exact error text. ASSERT stops the case before
// error() would be read from a result that has no error.
void expect_cases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE("name: " + ::testing::PrintToString(c.name));
        auto result = validate_username(c.name);
        if (c.message.empty()) {
            EXPECT_TRUE(result.has_value()) << result.error();
        } else {
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error(), c.message);
        }
    }
}

// The last case is 50 two-byte characters (100 bytes) and still passes, so the limit counts
// characters, not bytes. COM10, LPT0 and console pass because only the exact device names are
// reserved.
TEST(ValidateUsername, AcceptsLettersAndDigitsOfEveryScript) {
    expect_cases({
        {"anna", ""},
        {"Anna Berg", ""},
        {"José", ""},
        {"Ärlig", ""},
        {"Å-1", ""},
        {"öl_och_mat", ""},
        {"Αθηνά", ""},
        {"日本", ""},
        {"٣٤", ""},  // Arabic-Indic digits (Nd)
        {"Ⅻ", ""},   // Roman numeral (Nl)
        {"½", ""},   // vulgar fraction (No)
        {"COM10", ""},
        {"LPT0", ""},
        {"console", ""},
        {repeat("å", 50), ""},
    });
}

// A name made only of white space, including the ideographic space, trims to nothing and gets the
// empty message. A no-break space at either end counts as leading or trailing white space.
TEST(ValidateUsername, EachRuleHasItsMessage) {
    expect_cases({
        {"", empty},
        {"   ", empty},
        {"\t\n", empty},
        {"\u3000", empty},  // ideographic space is white space too
        {repeat("a", 51), too_long},
        {repeat("å", 51), too_long},
        {" anna", white_space},
        {"anna ", white_space},
        {"anna\u00A0", white_space},
        {"an  na", spaces},
        {"an..na", dots},
        {"an.na", "Username cannot contain '.'"},
        {"a+b", "Username contains invalid character: '+'"},
        {"a\tb", "Username contains invalid character: '\t'"},
        {"a€b", "Username contains invalid character: '€'"},
        {"con", reserved},
        {"Lpt9", reserved},
        {"nul", reserved},
        {"AUX", reserved},
        {"CoM1", reserved},
        {"prn", reserved},
    });
}

// The '.' case also shows that a single dot is forbidden, while ".." has a message of its own.
TEST(ValidateUsername, EveryForbiddenCharacterIsNamed) {
    for (char c : std::string("/\\:*?\"<>|.")) {
        expect_cases({{"a" + std::string(1, c) + "b", "Username cannot contain '" + std::string(1, c) + "'"}});
    }
}

// Applied order: length of the trimmed name, then outer white space, consecutive spaces, "..", the
// forbidden list in its own order, other invalid characters in the name's order, and reserved
// names last.
TEST(ValidateUsername, RulesAreTestedInTheirOrder) {
    expect_cases({
        {" " + repeat("a", 51), too_long},         // length before leading white space
        {" " + repeat("a", 50), white_space},      // the trimmed name counts
        {" a+", white_space},                      // white space before invalid characters
        {"a  ..b", spaces},                        // consecutive spaces before '..'
        {"a../b", dots},                           // '..' before forbidden characters
        {"a|b/c", "Username cannot contain '/'"},  // the list's order, not the name's
        {"a:b*c", "Username cannot contain ':'"},
        {"a@b+c", "Username contains invalid character: '@'"},  // the first in the name
        {"co.n", "Username cannot contain '.'"},
        {"nul+", "Username contains invalid character: '+'"},
    });
}

// 300 blanks around a short name still give the white-space message, because length is measured
// after trimming. "a" with 48 spaces and "b" is 50 characters and reaches the spaces rule; with 49
// spaces it is 51 and fails on length first.
TEST(ValidateUsername, NamesPaddedFarBeyondTheLimitKeepTheRulesOrder) {
    expect_cases({
        {repeat(" ", 300) + "a", white_space},
        {"a" + repeat("\u3000", 300), white_space},
        {repeat(" ", 300) + repeat("a", 50) + repeat(" ", 300), white_space},
        {repeat(" ", 300) + repeat("a", 51), too_long},
        {repeat("\t", 300), empty},
        {"a" + repeat(" ", 48) + "b", spaces},
        {"a" + repeat(" ", 49) + "b", too_long},
        {repeat("\xFF", 51), too_long},  // bytes that are no UTF-8 count one character each
    });
}

// The peak of the resident set since the last reset, in bytes.
std::size_t peak_memory() {
    // VmHWM is reported in kB, hence the factor 1024. Without that line the result is 0, which
    // makes the check below fail.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) return std::stoul(line.substr(6)) * 1024;
    }
    return 0;
}

// Two 100 MiB names: letters plus one trailing space fail on length before trimming matters, and
// blanks fail as empty. The peak may grow by less than 16 MiB, so validation cannot hold a copy of
// the name.
TEST(ValidateUsername, AHundredMegabyteNameTakesNoMemoryOfItsOwn) {
    const std::size_t size = 100 * 1024 * 1024;
    const std::string letters = std::string(size - 1, 'a') + " ", blanks(size, ' ');
    const std::pair<const std::string*, std::string> cases[] = {{&letters, too_long}, {&blanks, empty}};
    for (const auto& [name, message] : cases) {
        // Writing "5" to clear_refs resets VmHWM to the current resident size, so each case
        // measures only its own growth.
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from what is resident now
        const std::size_t before = peak_memory();
        // Checks that the strings are resident, so the baseline already includes them.
        ASSERT_GT(before, size);
        const auto result = validate_username(*name);
        EXPECT_LT(peak_memory() - before, 16u * 1024 * 1024);
        EXPECT_EQ(result.error(), message);
    }
}

// Lower case "con" is not reserved here, while validate_username rejects "con", so the caller must
// upper-case the name before asking.
TEST(IsReservedUsername, ComparesTheUpperCaseNameWhole) {
    EXPECT_TRUE(is_reserved_username("CON"));
    EXPECT_TRUE(is_reserved_username("LPT9"));
    EXPECT_FALSE(is_reserved_username("con"));
    EXPECT_FALSE(is_reserved_username("COM10"));
    EXPECT_FALSE(is_reserved_username("CONSOLE"));
}

}  // namespace
}  // namespace fickel::profiles
