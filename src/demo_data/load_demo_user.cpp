/*
 * Writes the demo profile's two documents for a date, and refuses when the profile's configuration
 * marks it encrypted. The folder is created first, then balances.json and transactions.json are
 * replaced in that order, so a failure on the second leaves the first already written.
 */
#include <ctime>
#include <filesystem>

#include <time.h>

#include "demo_data/demo_data.hpp"
#include "platform/platform.hpp"
#include "profiles/profiles.hpp"

namespace fickel::demo_data {

namespace {

namespace chr = std::chrono;

const std::string demo_user = "demo";

chr::year_month_day local_today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the adjustments.
    return chr::year(local.tm_year + 1900) / chr::month(static_cast<unsigned>(local.tm_mon + 1)) /
           chr::day(static_cast<unsigned>(local.tm_mday));
}

}  // namespace

Result<void> load_demo_user() { return load_demo_user_on(local_today()); }

Result<void> load_demo_user_on(chr::year_month_day today) {
    const auto dir = profiles::user_dir(demo_user);
    // A failure to resolve the profile's folder is passed on unchanged.
    if (!dir) return fail(dir);

    // Plain files under a password-protected profile would leave it unreadable.
    const auto config = profiles::load_user_config(demo_user);
    if (!config) return fail(config);
    if (config->encrypted) {
        return fail("Cannot load the demo data: the profile demo is protected by a password");
    }

    // Created with private permissions before any file is written into it.
    if (auto created = platform::create_private_folder(*dir); !created) return fail(created);

    // Both files are written with private permissions.
    if (auto written = platform::replace_file(*dir / "balances.json", document_text(generate_demo_balances(today)),
                                              platform::NewFileMode::Private);
        !written) {
        return fail("Failed to write balances: " + written.error());
    }
    if (auto written =
            platform::replace_file(*dir / "transactions.json", document_text(generate_demo_transactions(today)),
                                   platform::NewFileMode::Private);
        !written) {
        return fail("Failed to write transactions: " + written.error());
    }
    return {};
}

}  // namespace fickel::demo_data
