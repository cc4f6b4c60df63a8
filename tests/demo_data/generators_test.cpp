/*
 * Checks the generators of the demonstration profile. demo_draw is pinned to reference values. The
 * transaction list and the eighteen monthly balance snapshots are checked against a range of days.
 * The amounts are checked to stay the same across dates and to keep within their bounds. Balance
 * steps are checked to stop at a bound. The written text form and the sort order are pinned, the
 * latter down to golden files for one date. The helpers read the produced JSON: transactions_of
 * picks the list, number_of turns an id into its number, and amounts_of follows one account
 * through the snapshots.
 */
#include "demo_data/demo_data.hpp"

#include <algorithm>
#include <iomanip>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "demo_data/golden.hpp"
#include "demo_data/steps.hpp"

namespace fickel::demo_data {
namespace {

namespace chr = std::chrono;

// Builds a chrono date from plain numbers without checking ok(), so every caller here passes a
// real calendar date.
chr::year_month_day date(int y, unsigned m, unsigned d) { return chr::year(y) / chr::month(m) / chr::day(d); }

// Writes a date as the documents do, e.g. year 2025, month 1, day 5 gives "2025-01-05", so that
// the text comparison with transaction dates further down is a date comparison.
std::string text_of(chr::year_month_day day) {
    std::ostringstream text;
    // setfill is sticky while setw is not, so the second setw still pads the day with '0'.
    text << static_cast<int>(day.year()) << '-' << std::setw(2) << std::setfill('0')
         << static_cast<unsigned>(day.month()) << '-' << std::setw(2) << static_cast<unsigned>(day.day());
    return text.str();
}

const Json& transactions_of(const Json& document) { return document.at("transactions"); }

// Ids have the form "tx-" plus digits, e.g. "tx-009" gives 9; a tail that is not a number makes
// stoi throw and the test fail.
int number_of(const Json& transaction) {
    const std::string id = transaction.at("id");
    EXPECT_EQ(id.substr(0, 3), "tx-");
    return std::stoi(id.substr(3));
}

// The amount of one account in every snapshot, oldest first.
std::vector<std::int64_t> amounts_of(const Json& balances, const std::string& account_id) {
    std::vector<std::int64_t> amounts;
    for (const Json& snapshot : balances.at("snapshots")) {
        for (const Json& entry : snapshot.at("balances")) {
            if (entry.at("accountId") == account_id) amounts.push_back(entry.at("amount"));
        }
    }
    // The document lists snapshots newest first, so after reversing, index 0 is the oldest month
    // and index 17 the newest.
    std::reverse(amounts.begin(), amounts.end());
    return amounts;
}

// The seeds cover zero, small values and the top of the 64-bit range; every expected value is
// non-negative because the generator takes the absolute value of the mixed result.
TEST(DemoDraw, FollowsTheMixingStepsWithWrapAroundAndAbsoluteValue) {
    // Reference values computed separately from the two multiply-add steps; 4007, 12345
    // and the two largest seeds give a negative intermediate, so they check the absolute value.
    const std::pair<std::uint64_t, std::int64_t> cases[] = {
        {0u, 13622895711870},
        {1u, 1217759518843138337},
        {1001u, 1478546601405901671},
        {4007u, 8879360848796094200},
        {12345u, 1023320979538447357},
        {9223372036854775808u, 9223217676470708610},
        {18446744073709551615u, 1217870700425592276},
    };
    for (const auto& [seed, expected] : cases) EXPECT_EQ(demo_draw(seed), expected) << "seed " << seed;
}

// One day and what it must produce: how many transactions, what the newest (front) item is, the
// date of the oldest (back) item, and the dates of the newest and oldest snapshots.
struct WindowCase {
    chr::year_month_day today;
    std::size_t count;
    int newest_number;
    std::string newest_date;
    std::string newest_description;
    std::string oldest_date;  // number 9, the "WILLYS" of the first month
    std::string newest_snapshot;
    std::string oldest_snapshot;
};

// The counts show that the window grows through the month: on 2025-03-04 it holds 153 items, on
// the 5th one more, and from the 28th 162 once the month is complete.
TEST(DemoWindow, DependsOnTodayAsTheRulesSay) {
    const WindowCase cases[] = {
        // January: the window borrows two years; the transfer of the 10th is the newest.
        {date(2025, 1, 10), 155, 154, "2025-01-10", "ÖVERFÖRING SPARKONTO", "2023-09-05", "2025-01-05", "2023-08-05"},
        // December: the window starts in July of the previous year.
        {date(2024, 12, 15), 157, 154, "2024-12-15", "HEMKÖP", "2023-08-05", "2024-12-05", "2023-07-05"},
        // Before the 5th nothing of the current month exists, but its snapshot does.
        {date(2025, 3, 4), 153, 146, "2025-02-28", "AMORTERING + RÄNTA", "2023-11-05", "2025-03-05", "2023-10-05"},
        {date(2025, 3, 1), 153, 146, "2025-02-28", "AMORTERING + RÄNTA", "2023-11-05", "2025-03-05", "2023-10-05"},
        // On the 5th the item of that day is there.
        {date(2025, 3, 5), 154, 154, "2025-03-05", "WILLYS", "2023-11-05", "2025-03-05", "2023-10-05"},
        // The salary names its own month, the rent two days later the next one.
        {date(2024, 12, 25), 160, 154, "2024-12-25", "LÖN DECEMBER", "2023-08-05", "2024-12-05", "2023-07-05"},
        {date(2024, 12, 27), 161, 155, "2024-12-27", "HYRA JANUARI", "2023-08-05", "2024-12-05", "2023-07-05"},
        // From the 28th on the current month is complete.
        {date(2025, 6, 28), 162, 156, "2025-06-28", "AMORTERING + RÄNTA", "2024-02-05", "2025-06-05", "2024-01-05"},
        {date(2025, 6, 30), 162, 156, "2025-06-28", "AMORTERING + RÄNTA", "2024-02-05", "2025-06-05", "2024-01-05"},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "today " << static_cast<int>(c.today.year()) << "-" << static_cast<unsigned>(c.today.month())
                     << "-" << static_cast<unsigned>(c.today.day()));
        // The list is ordered newest first, so front() is the latest item and back() the earliest
        // one.
        const Json transactions = transactions_of(generate_demo_transactions(c.today));
        ASSERT_EQ(transactions.size(), c.count);
        EXPECT_EQ(number_of(transactions.front()), c.newest_number);
        EXPECT_EQ(transactions.front().at("date"), c.newest_date);
        EXPECT_EQ(transactions.front().at("description"), c.newest_description);
        // The earliest item by date is number 9 in every case, while number 1 falls in the same
        // month on a later day, so the numbers do not follow date order.
        EXPECT_EQ(number_of(transactions.back()), 9);
        EXPECT_EQ(transactions.back().at("date"), c.oldest_date);
        EXPECT_EQ(transactions.back().at("description"), "WILLYS");

        // Numbers run from 1 without gaps, and number 1 is the salary of the first month.
        std::set<int> numbers;
        // A set of exactly count numbers whose smallest is 1 and largest is count can only be
        // 1..count, e.g. 155 distinct numbers from 1 to 155, so there are no gaps and no
        // duplicates.
        for (const Json& t : transactions) numbers.insert(number_of(t));
        EXPECT_EQ(numbers.size(), c.count);
        EXPECT_EQ(*numbers.begin(), 1);
        EXPECT_EQ(*numbers.rbegin(), static_cast<int>(c.count));
        auto first = std::find_if(transactions.begin(), transactions.end(),
                                  [](const Json& t) { return t.at("id") == "tx-001"; });
        // Five bytes because the Ö of "LÖN " takes two bytes in UTF-8.
        EXPECT_EQ(first->at("description").get<std::string>().substr(0, 5), "LÖN ");
        EXPECT_EQ(first->at("date").get<std::string>().substr(0, 7), c.oldest_date.substr(0, 7));

        // A strict greater-than means that no two transactions share a date. Because the dates are
        // zero-padded ISO text, text order is date order.
        for (std::size_t n = 1; n < transactions.size(); ++n) {
            EXPECT_GT(transactions[n - 1].at("date"), transactions[n].at("date"))
                << "dates are distinct and descending";
        }
        // No item lies in the future. This is why the window of 2025-03-04 ends with the 28th of
        // February.
        for (const Json& t : transactions) EXPECT_LE(t.at("date"), text_of(c.today));

        // There are eighteen snapshots whatever the day. The newest is on the 5th of the current
        // month even before that day, as the case of 2025-03-04 shows with 2025-03-05.
        const Json snapshots = generate_demo_balances(c.today).at("snapshots");
        ASSERT_EQ(snapshots.size(), 18u);
        EXPECT_EQ(snapshots.front().at("date"), c.newest_snapshot);
        EXPECT_EQ(snapshots.back().at("date"), c.oldest_snapshot);
        for (const Json& snapshot : snapshots) {
            const std::string snapshot_date = snapshot.at("date");
            // substr(8) is the day part of "YYYY-MM-DD", and substr(0, 7) is the year and month
            // that the id carries.
            EXPECT_EQ(snapshot_date.substr(8), "05");
            EXPECT_EQ(snapshot.at("id"), "snap-" + snapshot_date.substr(0, 7));
        }
    }
}

// The same order as the start amounts below, so index a pairs an account with its first balance.
const std::string kAccountIds[] = {"acc-lonekonto", "acc-sparkonto", "acc-isk", "acc-bolan"};

// Days in different years and months, one of them years later, must give equal amounts, while the
// snapshot arrays still differ in their dates and ids.
TEST(DemoBalances, AmountsStayTheSameWhateverTheDateAndKeepTheirBounds) {
    const Json reference = generate_demo_balances(date(2025, 1, 10));
    for (const auto today : {date(2024, 12, 31), date(2031, 7, 2)}) {
        const Json other = generate_demo_balances(today);
        for (const std::string& id : kAccountIds) EXPECT_EQ(amounts_of(other, id), amounts_of(reference, id)) << id;
        EXPECT_NE(other.at("snapshots"), reference.at("snapshots")) << "only the dates and ids move";
    }

    // These are the oldest balances, which are front() after amounts_of reverses the list.
    const std::int64_t start[] = {14738, 73412, 102847, 1892156};
    for (std::size_t a = 0; a < 4; ++a) EXPECT_EQ(amounts_of(reference, kAccountIds[a]).front(), start[a]);

    const auto salary = amounts_of(reference, "acc-lonekonto");
    const auto savings = amounts_of(reference, "acc-sparkonto");
    const auto isk = amounts_of(reference, "acc-isk");
    const auto loan = amounts_of(reference, "acc-bolan");
    // Each month is compared with the one before. Savings grow by 500 to 3500 and the loan falls
    // by 3000 to 7000. The salary and investment accounts stay inside their bounds.
    for (std::size_t i = 1; i < 18; ++i) {
        EXPECT_GE(salary[i], 8000);
        EXPECT_LE(salary[i], 45000);
        EXPECT_GE(isk[i], 80000);
        EXPECT_LE(isk[i], 200000);
        EXPECT_GE(savings[i] - savings[i - 1], 500);
        EXPECT_LE(savings[i] - savings[i - 1], 3500);
        EXPECT_GE(loan[i - 1] - loan[i], 3000);
        EXPECT_LE(loan[i - 1] - loan[i], 7000);
    }
}

// The demonstration draws never reach a bound, so steps of a fixed size (a draw mod 1
// is 0) show what a step that crosses one does.
TEST(BalanceStep, CrossingABoundStopsAtIt) {
    // With a fixed step, 8050 - 100 would be 7950, which lies below 8000, so the step stops at
    // 8000. A step of 100 with -1 moves down exactly as -100 with 1 does. 44950 + 100 stops at
    // 45000, and 9000 - 100 = 8900 passes because it crosses no bound. Without bounds, 8050
    // reaches 7950.
    const BalanceStep::Bounds bounds{8000, 45000};
    struct Case {
        BalanceStep step;
        std::int64_t before, after;
    };
    const Case cases[] = {
        {{{1, 0, 1, -100}, 1, bounds}, 8050, 8000},       {{{1, 0, 1, 100}, -1, bounds}, 8050, 8000},
        {{{1, 0, 1, 100}, 1, bounds}, 44950, 45000},      {{{1, 0, 1, -100}, 1, bounds}, 9000, 8900},
        {{{1, 0, 1, -100}, 1, std::nullopt}, 8050, 7950},
    };
    for (const Case& c : cases) EXPECT_EQ(c.step.after(c.before, 3), c.after) << c.before;
}

// Two days on which the current month is complete, years apart, must give the same amount for each
// id. The 162 ids match the count that the window test expects from the 28th on.
TEST(DemoTransactions, AmountsStayTheSameWhateverTheDate) {
    // Both dates have the current month complete, so every number exists in both.
    const Json a = transactions_of(generate_demo_transactions(date(2025, 1, 28)));
    const Json b = transactions_of(generate_demo_transactions(date(2027, 9, 30)));
    std::map<std::string, Json> amounts_a, amounts_b;
    for (const Json& t : a) amounts_a[t.at("id")] = t.at("amount");
    for (const Json& t : b) amounts_b[t.at("id")] = t.at("amount");
    EXPECT_EQ(amounts_a, amounts_b);
    EXPECT_EQ(amounts_a.size(), 162u);
}

// For each month after the first, the savings transfer equals the fall in savings (the negated
// rise) and the amortization equals the change in the loan. The chosen days are each on or after
// the 28th, so the current month's items exist.
TEST(DemoData, TransferAndAmortizationAreTheNegatedSavingsAndLoanSteps) {
    for (const auto today : {date(2025, 1, 28), date(2024, 12, 28), date(2026, 5, 31)}) {
        const Json balances = generate_demo_balances(today);
        const Json transactions = transactions_of(generate_demo_transactions(today));
        const Json snapshots = balances.at("snapshots");
        const auto savings = amounts_of(balances, "acc-sparkonto");
        const auto loan = amounts_of(balances, "acc-bolan");
        for (std::size_t i = 1; i < 18; ++i) {
            // Snapshots are newest first while i counts oldest first, so 17 - i is the snapshot of
            // amounts[i]; e.g. i = 1 gives snapshots[16], the second oldest month.
            const std::string month = snapshots[17 - i].at("date").get<std::string>().substr(0, 7);
            auto in_month = [&](const std::string& description) {
                auto found = std::find_if(transactions.begin(), transactions.end(), [&](const Json& t) {
                    return t.at("description") == description && t.at("date").get<std::string>().starts_with(month);
                });
                EXPECT_NE(found, transactions.end()) << description << " in " << month;
                return found == transactions.end() ? Json() : *found;
            };
            EXPECT_EQ(in_month("ÖVERFÖRING SPARKONTO").value("amount", 0), savings[i - 1] - savings[i]) << month;
            EXPECT_EQ(in_month("AMORTERING + RÄNTA").value("amount", 0), loan[i] - loan[i - 1]) << month;
        }
    }
}

// The page keeps its own list of the default categories (DEFAULT_CATEGORIES of
// page/src/lib/documents.ts); the demonstration profile must carry the same one.
TEST(DemoTransactions, CategoriesAreThePagesDefaultCategories) {
    // The list is cut from its declaration to the first "];" after it. Each entry has
    // single-quoted id, name and type in that order and an optional trailing comma. Entries
    // written differently would not be matched, and the order of the entries counts in the
    // comparison.
    const std::string source = testing::source_file(std::string(FICKEL_PAGE_SOURCES) + "/lib/documents.ts");
    const std::size_t start = source.find("export const DEFAULT_CATEGORIES");
    ASSERT_NE(start, std::string::npos) << "the page's list is not where it was";
    const std::size_t end = source.find("];", start);
    ASSERT_NE(end, std::string::npos);
    static const std::regex entry(R"(\{\s*id:\s*'([^']*)',\s*name:\s*'([^']*)',\s*type:\s*'([^']*)',?\s*\})");
    Json page = Json::array();
    for (std::sregex_iterator found(source.begin() + start, source.begin() + end, entry), none; found != none;
         ++found) {
        page.push_back({{"id", (*found)[1]}, {"name", (*found)[2]}, {"type", (*found)[3]}});
    }
    EXPECT_EQ(generate_demo_transactions(date(2025, 1, 10)).at("categories"), page);
}

// Every record has exactly six keys: id, date, description, amount and accountId, plus either
// isTransfer (transfers) or categoryId (all others). Only salaries are positive.
TEST(DemoTransactions, RecordsHaveTheirShape) {
    const Json document = generate_demo_transactions(date(2025, 6, 28));
    for (const Json& t : transactions_of(document)) {
        SCOPED_TRACE(t.dump());
        EXPECT_EQ(t.at("accountId"), "acc-lonekonto");
        EXPECT_TRUE(t.at("amount").is_number_integer());
        const bool salary = t.at("description").get<std::string>().starts_with("LÖN ");
        EXPECT_EQ(t.at("amount").get<std::int64_t>() > 0, salary);
        const bool transfer = t.at("description") == "ÖVERFÖRING SPARKONTO";
        EXPECT_EQ(t.contains("isTransfer"), transfer);
        EXPECT_EQ(t.contains("categoryId"), !transfer);
        if (transfer) {
            EXPECT_EQ(t.at("isTransfer"), true);
        }
        EXPECT_EQ(t.size(), 6u);
    }
}

// The sort is newest first by the bytes of the date text and keeps the order of equal dates. A
// missing date or one that is not text sorts as the empty text and so comes last.
TEST(SortByDateDesc, NewestFirstStableAndUndatedLast) {
    struct Case {
        std::vector<Json> input;
        std::vector<std::string> order;  // the `id`s after sorting
    };
    std::vector<Case> cases = {
        {{{{"id", "a"}, {"date", "2024-01-05"}},
          {{"id", "b"}, {"date", "2025-01-05"}},
          {{"id", "c"}, {"date", "2024-12-31"}}},
         {"b", "c", "a"}},
        // Equal dates keep their order.
        {{{{"id", "a"}, {"date", "2024-01-05"}},
          {{"id", "b"}, {"date", "2024-02-01"}},
          {{"id", "c"}, {"date", "2024-01-05"}}},
         {"b", "a", "c"}},
        // No date, or a date that is not text, counts as the empty text.
        {{{{"id", "a"}},
          {{"id", "b"}, {"date", "2024-01-05"}},
          {{"id", "c"}, {"date", 5}},
          {{"id", "d"}, {"date", ""}}},
         {"b", "a", "c", "d"}},
        // Bytes decide, not calendar sense.
        {{{{"id", "a"}, {"date", "2024-9-01"}}, {{"id", "b"}, {"date", "2024-12-01"}}}, {"a", "b"}},
        {{}, {}},
    };
    // Long enough that an unstable sort shows: forty items on two alternating dates.
    Case many;
    // Odd numbers get the later date, so the expected order is 1, 3, ..., 39 followed by 0, 2,
    // ..., 38. Any reordering within a date would break it.
    for (int n = 0; n < 40; ++n)
        many.input.push_back({{"id", std::to_string(n)}, {"date", n % 2 ? "2024-02-01" : "2024-01-01"}});
    for (int n = 1; n < 40; n += 2) many.order.push_back(std::to_string(n));
    for (int n = 0; n < 40; n += 2) many.order.push_back(std::to_string(n));

    cases.push_back(many);
    for (const Case& c : cases) {
        // sort_by_date_desc works on a Json::array_t, so each case is copied into one.
        Json::array_t list(c.input.begin(), c.input.end());
        sort_by_date_desc(list);
        std::vector<std::string> order;
        for (const Json& t : list) order.push_back(t.at("id"));
        EXPECT_EQ(order, c.order);
    }
}

// Keys sort by byte, so "Beta" (B is 0x42) precedes "alpha" (a is 0x61). Quotes and the line break
// are escaped, Ö is kept as is, and an integer beyond 2^53 keeps all its digits. An empty array is
// "[]", and the text ends at the closing brace.
TEST(DocumentText, TwoSpacesSortedKeysUnescapedTextNoFinalLineBreak) {
    const Json document = {{"zeta", Json::array()},
                           {"alpha", {{"b", "Lönekonto \"x\"\n"}, {"a", std::int64_t{-9007199254740993}}}},
                           {"Beta", true}};
    EXPECT_EQ(document_text(document),
              "{\n"
              "  \"Beta\": true,\n"
              "  \"alpha\": {\n"
              "    \"a\": -9007199254740993,\n"
              "    \"b\": \"Lönekonto \\\"x\\\"\\n\"\n"
              "  },\n"
              "  \"zeta\": []\n"
              "}");
}

// The golden files pin the whole text for 2025-01-10; any change to the generators or to
// document_text shows here.
TEST(DemoGolden, WrittenFormIsPinnedForTheTenthOfJanuary) {
    const auto today = date(2025, 1, 10);
    EXPECT_EQ(document_text(generate_demo_balances(today)), testing::demo_golden("balances-2025-01-10.json"));
    EXPECT_EQ(document_text(generate_demo_transactions(today)), testing::demo_golden("transactions-2025-01-10.json"));
}

}  // namespace
}  // namespace fickel::demo_data
