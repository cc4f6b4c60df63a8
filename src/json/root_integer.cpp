#include <simdjson.h>

#include "json/json_reader.hpp"

namespace fickel::json {

namespace {

// Kept from one call to the next: its buffers, sized to the largest text so far, are
// reused instead of being allocated and touched afresh for every document read.
simdjson::dom::parser& reused_parser() {
    thread_local simdjson::dom::parser parser;
    return parser;
}

}  // namespace

bool has_root_integer(std::string_view text, std::string_view key, std::uint64_t value) {
    // The reader refuses a byte-order mark; the pass would not tell it apart.
    if (detail::starts_with_byte_order_mark(text)) return false;
    simdjson::dom::parser& parser = reused_parser();
    const auto depth = static_cast<std::size_t>(max_depth);
    if (parser.max_depth() != depth || parser.capacity() < text.size()) {
        if (parser.allocate(text.size(), depth) != simdjson::SUCCESS) return false;
    }
    simdjson::dom::object root;
    if (parser.parse(text.data(), text.size()).get_object().get(root) != simdjson::SUCCESS) return false;
    // A key given twice keeps its last value, as in the reader's tree.
    std::optional<simdjson::dom::element> found;
    for (const simdjson::dom::key_value_pair field : root) {
        if (field.key == key) found = field.value;
    }
    if (!found) return false;
    switch (found->type()) {
        case simdjson::dom::element_type::INT64: {
            const std::int64_t number = found->get_int64().value_unsafe();
            return number >= 0 && static_cast<std::uint64_t>(number) == value;
        }
        case simdjson::dom::element_type::UINT64: return found->get_uint64().value_unsafe() == value;
        default: return false;
    }
}

}  // namespace fickel::json
