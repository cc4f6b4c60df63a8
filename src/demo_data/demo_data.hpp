#pragma once

// The demonstration profile "demo": invented household data computed from today's
// date and a fixed draw, so that two calls on the same day write identical files.

#include <chrono>
#include <cstdint>
#include <string>

#include "json/json.hpp"
#include "result.hpp"

namespace fickel::demo_data {

// A non-negative number from a seed; the same seed always gives the same number.
std::int64_t demo_draw(std::uint64_t seed);

// The finance document: four accounts and eighteen monthly snapshots, newest first.
// Pure: no clock or file.
Json generate_demo_balances(std::chrono::year_month_day today);

// The transaction document: the default categories and seventeen months of
// recurring transactions up to today, newest first. Pure: no clock or file.
Json generate_demo_transactions(std::chrono::year_month_day today);

// Newest first by the text of `date` (none counts as empty); equal dates keep their order.
void sort_by_date_desc(Json::array_t& transactions);

// Two-space indented JSON, UTF-8 unescaped, no final line break.
std::string document_text(const Json& document);

// Writes balances.json, then transactions.json, of the profile demo for today's local date.
Result<void> load_demo_user();
// The same for a given date.
Result<void> load_demo_user_on(std::chrono::year_month_day today);

}  // namespace fickel::demo_data
