/*
 * Builds the transaction document: twelve fixed categories and eleven monthly items on the salary
 * account. Each item is posted on its day in window months 1 through 17, skipping months its
 * interval excludes and days after today. Transactions are numbered in generation order and then
 * sorted newest first by date text, so ids do not follow the final order. Amounts come from each
 * item's drawn step, signed by its direction, and the loan and savings items use the same steps as
 * the balance snapshots.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "demo_data/demo_data.hpp"
#include "demo_data/steps.hpp"

namespace fickel::demo_data {

namespace {

namespace chr = std::chrono;

struct DemoCategory {
    const char* id;
    const char* name;
    const char* type;
};

const std::array<DemoCategory, 12> demo_categories = {{
    {"cat-lon", "Lön", "income"},
    {"cat-bidrag", "Bidrag", "income"},
    {"cat-aterbetalning", "Återbetalning", "income"},
    {"cat-ranta", "Ränta", "income"},
    {"cat-ovrigt-income", "Övrigt", "income"},
    {"cat-boende", "Boende", "expense"},
    {"cat-mat", "Mat", "expense"},
    {"cat-transport", "Transport", "expense"},
    {"cat-noje", "Nöje", "expense"},
    {"cat-klader", "Kläder", "expense"},
    {"cat-halsa", "Hälsa", "expense"},
    {"cat-ovrigt-expense", "Övrigt", "expense"},
}};

const std::array<const char*, 12> month_names = {"Januari", "Februari", "Mars",      "April",   "Maj",      "Juni",
                                                 "Juli",    "Augusti",  "September", "Oktober", "November", "December"};

// The month names are plain ASCII, so upper case is a byte-wise mapping.
std::string upper_month_name(unsigned month) {
    // month must be 1 to 12; it indexes the names from zero.
    std::string name = month_names[month - 1];
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    return name;
}

struct RecurringItem {
    unsigned day;
    // Receives the window index and the calendar month. The rotating shop and streaming names are
    // picked by i mod 3, and rent names the following month through month % 12 + 1, so December
    // (12) gives January (1).
    std::string (*description)(int i, unsigned month);
    std::int64_t direction;  // +1: money in, -1: money out
    DrawStep step;
    const char* category_id;  // none: the transfer
    // With every = 3 the item appears in months 3, 6, 9, 12 and 15; with 4, in months 4, 8, 12 and
    // 16.
    int every;                // generated in the months i with i mod every = 0
};

// One row per item, as the generation order lists them.
// clang-format off
const std::array<RecurringItem, 11> recurring_items = {{
    {25, [](int, unsigned month) { return "LÖN " + upper_month_name(month); }, 1, {137, 5011, 2001, 24000}, "cat-lon", 1},
    {27, [](int, unsigned month) { return "HYRA " + upper_month_name(month % 12 + 1); }, -1, {163, 6013, 1001, 8000}, "cat-boende", 1},
    {28, [](int, unsigned) -> std::string { return "AMORTERING + RÄNTA"; }, -1, loan_step, "cat-boende", 1},
    {20, [](int i, unsigned) -> std::string { return std::array{"ICA MAXI", "ICA KVANTUM", "COOP KONSUM"}[i % 3]; }, -1, {179, 7019, 501, 1100}, "cat-mat", 1},
    {18, [](int, unsigned) -> std::string { return "SL MÅNADSKORT"; }, -1, {191, 8023, 151, 400}, "cat-transport", 1},
    {15, [](int, unsigned) -> std::string { return "HEMKÖP"; }, -1, {197, 9029, 501, 700}, "cat-mat", 1},
    {12, [](int i, unsigned) -> std::string { return std::array{"SPOTIFY", "NETFLIX", "HBO MAX"}[i % 3]; }, -1, {211, 10031, 301, 100}, "cat-noje", 1},
    {10, [](int, unsigned) -> std::string { return "ÖVERFÖRING SPARKONTO"; }, -1, savings_step, nullptr, 1},
    {5, [](int, unsigned) -> std::string { return "WILLYS"; }, -1, {223, 11037, 501, 900}, "cat-mat", 1},
    {8, [](int, unsigned) -> std::string { return "H&M"; }, -1, {227, 12041, 501, 300}, "cat-klader", 3},
    {3, [](int, unsigned) -> std::string { return "APOTEK HJÄRTAT"; }, -1, {229, 13043, 301, 200}, "cat-halsa", 4},
}};
// clang-format on

std::string transaction_id(int number) {
    char text[24];
    // Zero-padded to three digits, so 7 becomes "tx-007".
    std::snprintf(text, sizeof text, "tx-%03d", number);
    return text;
}

Json transaction_record(const RecurringItem& item, int i, chr::year_month_day date, int number) {
    Json record = {
        {"accountId", "acc-lonekonto"}, {"amount", item.direction * item.step.at(i)},
        {"date", date_text(date)},      {"description", item.description(i, static_cast<unsigned>(date.month()))},
        {"id", transaction_id(number)},
    };
    // The item with no category is marked isTransfer instead.
    if (item.category_id != nullptr) record["categoryId"] = item.category_id;
    else record["isTransfer"] = true;
    return record;
}

}  // namespace

Json generate_demo_transactions(chr::year_month_day today) {
    Json categories = Json::array();
    for (const DemoCategory& category : demo_categories) {
        categories.push_back({{"id", category.id}, {"name", category.name}, {"type", category.type}});
    }

    Json::array_t transactions;
    int number = 1;
    // Month 0 of the window gets no transactions; it serves only as the balances' starting
    // snapshot.
    for (int i = 1; i <= last_window_month; ++i) {
        const chr::year_month_day month = window_month(today, i);
        for (const RecurringItem& item : recurring_items) {
            if (i % item.every != 0) continue;
            // Every item day is at most 28, so each date exists in every month.
            const chr::year_month_day date = month.year() / month.month() / chr::day(item.day);
            // Items later than today do not exist yet and take no number.
            if (date > today) continue;
            // number advances only for items that are kept, so ids run tx-001, tx-002 and on
            // without gaps.
            transactions.push_back(transaction_record(item, i, date, number++));
        }
    }
    sort_by_date_desc(transactions);

    return {{"categories", std::move(categories)}, {"transactions", std::move(transactions)}};
}

void sort_by_date_desc(Json::array_t& transactions) {
    // Entries that are not objects or lack a string date sort as the empty text, which is
    // smallest, so they go last.
    static const std::string none;
    auto date_of = [](const Json& transaction) -> const std::string& {
        if (!transaction.is_object()) return none;
        auto found = transaction.find("date");
        return found != transaction.end() && found->is_string() ? found->get_ref<const std::string&>() : none;
    };
    // The sort is stable, so items on the same date keep their generation order.
    std::stable_sort(transactions.begin(), transactions.end(),
                     [&](const Json& a, const Json& b) { return date_of(a) > date_of(b); });
}

}  // namespace fickel::demo_data
