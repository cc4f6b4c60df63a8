#pragma once

// The program's one JSON value. Objects keep their keys in the order they were put in
// or read, so answers keep the order of their records (AppConfig: paths, window, ui);
// a file whose format sorts the keys is written through sorted_text.

#include <string>

#include <nlohmann/json.hpp>

namespace fickel {

using Json = nlohmann::ordered_json;

namespace json {

// The text with the keys of every object in ascending byte order, UTF-8 unescaped;
// indent as in Json::dump (-1: compact). Throws Json::exception for text that is not
// UTF-8, as dump does.
std::string sorted_text(Json value, int indent = -1);

}  // namespace json

}  // namespace fickel
