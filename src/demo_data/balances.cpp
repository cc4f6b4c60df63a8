/*
 * Builds the finance document: four fixed accounts and eighteen monthly snapshots of their
 * balances. Each account starts at its fixed amount in month 0, and each later month applies that
 * account's step to the previous amount, so the balances form a running walk. The list is then
 * reversed to put the newest month first.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "demo_data/demo_data.hpp"
#include "demo_data/steps.hpp"

namespace fickel::demo_data {

namespace {

struct DemoAccount {
    const char* id;
    const char* name;
    const char* type;
    const char* subtype;  // none for the liability
    std::int64_t start;
    BalanceStep step;
};

// The loan steps with direction -1, so its balance falls each month; the two bounded accounts are
// held between their lowest and highest amounts.
const std::array<DemoAccount, 4> demo_accounts = {{
    {"acc-lonekonto", "Lönekonto", "asset", "cash", 14738, {{127, 1001, 10001, -4000}, 1, {{8000, 45000}}}},
    {"acc-sparkonto", "Sparkonto", "asset", "cash", 73412, {savings_step, 1, std::nullopt}},
    {"acc-isk", "ISK Avanza", "asset", "equity", 102847, {{509, 3001, 13001, -5000}, 1, {{80000, 200000}}}},
    {"acc-bolan", "Bolån", "liability", nullptr, 1892156, {loan_step, -1, std::nullopt}},
}};

Json account_record(const DemoAccount& account) {
    Json record = {{"id", account.id}, {"name", account.name}, {"type", account.type}};
    if (account.subtype != nullptr) record["subtype"] = account.subtype;
    return record;
}

// Takes "YYYY-MM" from the date text, giving one id per month.
std::string snapshot_id(std::chrono::year_month_day date) { return "snap-" + date_text(date).substr(0, 7); }

}  // namespace

Json generate_demo_balances(std::chrono::year_month_day today) {
    Json accounts = Json::array();
    std::array<std::int64_t, demo_accounts.size()> amounts{};
    for (std::size_t a = 0; a < demo_accounts.size(); ++a) {
        accounts.push_back(account_record(demo_accounts[a]));
        amounts[a] = demo_accounts[a].start;
    }

    Json snapshots = Json::array();
    // Months 0 through 17 give eighteen snapshots; month 0 keeps the start amounts unchanged.
    for (int i = 0; i <= last_window_month; ++i) {
        Json balances = Json::array();
        for (std::size_t a = 0; a < demo_accounts.size(); ++a) {
            const DemoAccount& account = demo_accounts[a];
            if (i > 0) amounts[a] = account.step.after(amounts[a], i);
            balances.push_back({{"accountId", account.id}, {"amount", amounts[a]}});
        }
        const auto date = window_month(today, i);
        snapshots.push_back({{"balances", std::move(balances)}, {"date", date_text(date)}, {"id", snapshot_id(date)}});
    }
    std::reverse(snapshots.begin(), snapshots.end());

    // The top-level balances list is always empty.
    return {{"accounts", std::move(accounts)}, {"balances", Json::array()}, {"snapshots", std::move(snapshots)}};
}

}  // namespace fickel::demo_data
