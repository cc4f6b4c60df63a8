#pragma once

// Names each case of a parameterised suite after its `name` field, so CTest lists
// "Suite/Test/Name" rather than a printed value.

namespace fickel::testing {

inline constexpr auto case_name = [](const auto& info) { return info.param.name; };

}  // namespace fickel::testing
