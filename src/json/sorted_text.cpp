#include <algorithm>
#include <vector>

#include "json/json.hpp"

namespace fickel::json {

namespace {

// Puts the members of every object in ascending byte order of their keys, in place.
void sort_keys(Json& value) {
    if (value.is_array()) {
        for (Json& item : value.get_ref<Json::array_t&>()) sort_keys(item);
        return;
    }
    if (!value.is_object()) return;
    auto& members = value.get_ref<Json::object_t&>();
    for (auto& member : members) sort_keys(member.second);
    const auto by_key = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (std::ranges::is_sorted(members, by_key)) return;
    // The keys are const in their slots, so the members move into a new list.
    std::vector<Json::object_t::value_type*> order;
    order.reserve(members.size());
    for (auto& member : members) order.push_back(&member);
    std::ranges::sort(order, [&](const auto* a, const auto* b) { return by_key(*a, *b); });
    Json::object_t sorted;
    sorted.reserve(members.size());
    for (auto* member : order) sorted.emplace_back(member->first, std::move(member->second));
    members = std::move(sorted);
}

}  // namespace

std::string sorted_text(Json value, int indent) {
    sort_keys(value);
    return value.dump(indent);
}

}  // namespace fickel::json
