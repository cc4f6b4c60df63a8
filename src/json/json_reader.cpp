/*
 * Parses JSON into a Json tree through the library's SAX interface and turns failures into
 * messages ending in a line and column. JsonHandlerBase holds the byte count that CountingIterator
 * updates, the nesting depth and the error text. DomBuilder builds on it, assembling the tree from
 * parse events while keeping a stack of pointers to the containers still open. parse_json runs the
 * parser with a DomBuilder and hands back the finished root.
 */
#include "json/json_reader.hpp"

#include <algorithm>
#include <vector>

#include "text/text.hpp"

namespace fickel::json {

namespace {

// The library's text without its own prefix and position: the position is ours.
std::string reader_message(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        if (auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    if (what.starts_with("parse error")) {
        if (auto colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    return std::string(what);
}

// Builds the value from the parser's events.
class DomBuilder : public JsonHandlerBase {
public:
    using JsonHandlerBase::JsonHandlerBase;

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(Json::number_integer_t value) { return put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return put(value); }
    bool string(std::string& value) { return put(std::move(value)); }
    // Opening a container counts a nesting level, so the parse stops with enter's error once
    // max_depth is passed.
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool key(std::string& key) {
        m_key = std::move(key);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    Json take() { return std::move(m_root); }

private:
    template <class Value>
    bool put(Value&& value) {
        place(Json(std::forward<Value>(value)));
        return true;
    }
    bool open(Json container) {
        // The check comes before placing, so a container past the limit is never added to the
        // tree.
        if (!enter()) return false;
        // Pointers on the stack stay valid because values are only ever added to the innermost
        // open container, and the slots of its ancestors are not moved meanwhile.
        m_open.push_back(place(std::move(container)));
        return true;
    }
    // Popping makes the enclosing container receive the values that follow.
    bool close() {
        leave();
        m_open.pop_back();
        return true;
    }
    // A key given twice keeps its last value.
    Json* place(Json value) {
        // With nothing open, the value becomes the root, which is how a scalar document such as 5
        // ends up here.
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json& parent = *m_open.back();
        if (parent.is_array()) {
            parent.get_ref<Json::array_t&>().push_back(std::move(value));
            return &parent.get_ref<Json::array_t&>().back();
        }
        Json& slot = parent[m_key];
        slot = std::move(value);
        return &slot;
    }

    Json m_root;
    std::vector<Json*> m_open;
    std::string m_key;
};

}  // namespace

// Any type not listed, such as binary or discarded, is named "unit value"; for example -3 gives
// "integer `-3`" and true gives "boolean `true`".
std::string describe_unexpected(const Json& value) {
    using Type = Json::value_t;
    switch (value.type()) {
        case Type::null: return "null";
        case Type::boolean: return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
        case Type::number_integer: return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
        case Type::number_unsigned: return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
        case Type::number_float: return "floating point `" + text::describe_float(value.get<double>()) + "`";
        case Type::string: return "string " + text::debug_quote(value.get_ref<const std::string&>());
        case Type::array: return "sequence";
        case Type::object: return "map";
        default: return "unit value";
    }
}

// The library's own position is ignored, and the offset counted by the iterator is used instead.
bool JsonHandlerBase::parse_error(std::size_t, const std::string&, const Json::exception& error) {
    return fail_at(reader_message(error.what()), m_read);
}

bool JsonHandlerBase::fail_at(const std::string& message, std::size_t offset) {
    m_error = message + detail::position_text(m_text, offset);
    return false;
}

// Gives the offset of the first non-white-space byte at or after the read count, or the text's end
// when only white space is left.
std::size_t JsonHandlerBase::after_white_space() const {
    const auto next = m_text.find_first_not_of(" \t\n\r", m_read);
    return next == std::string_view::npos ? m_text.size() : next;
}

// Steps back over the characters read past the number; for example, in "12," the count stands at 3
// and the result is 2.
std::size_t JsonHandlerBase::after_number() const {
    std::size_t end = std::min(m_read, m_text.size());
    while (end > 0 && (m_text[end - 1] < '0' || m_text[end - 1] > '9')) --end;
    return end;
}

bool JsonHandlerBase::enter() {
    // The depth rises even on failure, but the false return ends the parse, so the count is not
    // used again.
    if (++m_depth > max_depth) return fail_at("recursion limit exceeded", m_read);
    return true;
}

bool detail::starts_with_byte_order_mark(std::string_view text) { return text.starts_with("\xEF\xBB\xBF"); }

std::string detail::position_text(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const auto line_start = before.rfind('\n');
    const std::size_t column = line_start == std::string_view::npos ? before.size() : before.size() - line_start - 1;
    const auto line = std::ranges::count(before, '\n') + 1;
    return " at line " + std::to_string(line) + " column " + std::to_string(column);
}

Result<Json> parse_json(std::string_view text) {
    DomBuilder builder(text);
    // On failure the partly built tree is dropped, and only the handler's message is returned.
    if (auto parsed = run_json_parser(text, builder); !parsed) return fail(parsed);
    return builder.take();
}

}  // namespace fickel::json
