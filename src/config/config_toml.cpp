// config.toml as text: our own writer for the fixed nine-line layout, and the
// reading rules applied to the document toml++ parses.

#include <cstdio>
#include <initializer_list>
#include <limits>
#include <vector>

#include <toml++/toml.h>

#include "config/config.hpp"
#include "text/text.hpp"

namespace fickel::config {

namespace {

// Matches C0 controls and DEL only; the bytes of UTF-8 multi-byte sequences are 0x80 or above, so
// they never match.
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// A literal string cannot escape anything, so it may hold no control character other than tab and
// line feed. It also may not contain ''' (which would end a multi-line form), and it may not end
// in a quote (which would run into the closing delimiter).
bool fits_literal_string(std::string_view text) {
    for (const char c : text) {
        if (is_control(c) && c != '\t' && c != '\n') return false;
    }
    return text.find("'''") == std::string_view::npos && !text.ends_with('\'');
}

std::string escape_basic(std::string_view text, bool keep_line_feeds) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '"': escaped += "\\\""; break;
            case '\\': escaped += "\\\\"; break;
            case '\b': escaped += "\\b"; break;
            case '\t': escaped += "\\t"; break;
            case '\f': escaped += "\\f"; break;
            case '\r': escaped += "\\r"; break;
            case '\n': escaped += keep_line_feeds ? "\n" : "\\n"; break;
            default:
                if (is_control(c)) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
                    escaped += code;
                } else {
                    escaped += c;
                }
        }
    }
    return escaped;
}

// TOML drops a line feed right after the opening delimiter, so one is added when the
// text itself begins with a line feed.
std::string multi_line(std::string_view delimiter, std::string_view body) {
    // For example, body "\nx" with ''' is written '''\n\nx''' and reads back as "\nx".
    std::string written(delimiter);
    if (body.starts_with('\n')) written += '\n';
    written += body;
    written += delimiter;
    return written;
}

// Literal strings keep Windows-style paths readable and byte for byte; everything
// else is a basic string with escapes. Line feeds need the multi-line forms.
std::string toml_string(std::string_view text) {
    // For example, C:\dir is written 'C:\dir', and C:\it's is written '''C:\it's'''. A backslash
    // next to a carriage return fails fits_literal_string and falls back to a basic string, with
    // both the backslash and the carriage return escaped.
    const bool has_line_feed = text.find('\n') != std::string_view::npos;
    if (text.find('\\') != std::string_view::npos && fits_literal_string(text)) {
        if (has_line_feed || text.find('\'') != std::string_view::npos) return multi_line("'''", text);
        return "'" + std::string(text) + "'";
    }
    if (has_line_feed) return multi_line("\"\"\"", escape_basic(text, true));
    return "\"" + escape_basic(text, false) + "\"";
}

// Reading errors name the place in the file where toml++ knows one.
std::string at(const toml::source_position& begin, std::string_view message) {
    if (begin.line == 0) return std::string(message);
    return "TOML parse error at line " + std::to_string(begin.line) + ", column " + std::to_string(begin.column) +
           ": " + std::string(message);
}

std::string at(const toml::node& node, const std::string& message) { return at(node.source().begin, message); }

// What a value of the wrong kind is called in a type error.
std::string describe(const toml::node& node) {
    // Used to word type errors. For example, show_transactions = 3 yields "invalid type: integer
    // `3`, expected a boolean", and a none node gives "unit".
    switch (node.type()) {
        case toml::node_type::string: return "string " + text::debug_quote(node.as_string()->get());
        case toml::node_type::integer: return "integer `" + std::to_string(node.as_integer()->get()) + "`";
        case toml::node_type::floating_point:
            return "floating point `" + text::describe_float(node.as_floating_point()->get()) + "`";
        case toml::node_type::boolean:
            return std::string("boolean `") + (node.as_boolean()->get() ? "true" : "false") + "`";
        case toml::node_type::array: return "sequence";
        case toml::node_type::table: return "map";
        case toml::node_type::date:
        case toml::node_type::time:
        case toml::node_type::date_time: return "datetime";
        case toml::node_type::none: break;
    }
    return "unit";
}

Error type_error(const toml::node& node, std::string_view expected) {
    return fail(at(node, "invalid type: " + describe(node) + ", expected " + std::string(expected)));
}

// A section is a table of named fields or, equally, an array of the field values in
// record order (values beyond the record's fields are ignored).
Result<std::vector<const toml::node*>> fields_of(const toml::node& section, std::string_view record,
                                                 std::initializer_list<std::string_view> keys) {
    std::vector<const toml::node*> fields;
    // Fields are looked up by key, so their order in the file does not matter and extra keys are
    // ignored.
    if (const toml::table* table = section.as_table()) {
        for (const std::string_view key : keys) {
            const toml::node* field = table->get(key);
            if (field == nullptr) return fail(at(section, "missing field `" + std::string(key) + "`"));
            fields.push_back(field);
        }
        return fields;
    }
    if (const toml::array* array = section.as_array()) {
        // For example, window = [1400] fails with "invalid length 1, expected struct WindowConfig
        // with 2 elements".
        if (array->size() < keys.size()) {
            return fail(at(section, "invalid length " + std::to_string(array->size()) + ", expected struct " +
                                        std::string(record) + " with " + std::to_string(keys.size()) +
                                        (keys.size() == 1 ? " element" : " elements")));
        }
        for (std::size_t i = 0; i < keys.size(); ++i) fields.push_back(array->get(i));
        return fields;
    }
    return type_error(section, "struct " + std::string(record));
}

// Only a TOML string is accepted; a number or boolean given for data_directory is not converted.
Result<std::string> read_text(const toml::node& node) {
    if (const auto* value = node.as_string()) return value->get();
    return type_error(node, "a string");
}

Result<std::uint32_t> read_u32(const toml::node& node) {
    const auto* value = node.as_integer();
    if (value == nullptr) return type_error(node, "u32");
    const std::int64_t number = value->get();
    // toml++ integers are signed 64-bit, so both ends are checked. For example, -1 or 4294967296
    // is refused, with its own value in the message, rather than wrapped.
    if (number < 0 || number > std::numeric_limits<std::uint32_t>::max()) {
        return fail(at(node, "invalid value: integer `" + std::to_string(number) + "`, expected u32"));
    }
    return static_cast<std::uint32_t>(number);
}

Result<bool> read_bool(const toml::node& node) {
    if (const auto* value = node.as_boolean()) return value->get();
    return type_error(node, "a boolean");
}

Result<PathsConfig> read_paths(const toml::node& section) {
    auto fields = fields_of(section, "PathsConfig", {"data_directory"});
    if (!fields) return fail(fields);
    auto data_directory = read_text(*(*fields)[0]);
    if (!data_directory) return fail(data_directory);
    return PathsConfig{std::move(*data_directory)};
}

Result<WindowConfig> read_window(const toml::node& section) {
    auto fields = fields_of(section, "WindowConfig", {"default_width", "default_height"});
    if (!fields) return fail(fields);
    auto width = read_u32(*(*fields)[0]);
    if (!width) return fail(width);
    auto height = read_u32(*(*fields)[1]);
    if (!height) return fail(height);
    return WindowConfig{*width, *height};
}

Result<UiConfig> read_ui(const toml::node& section) {
    auto fields = fields_of(section, "UiConfig", {"show_transactions"});
    if (!fields) return fail(fields);
    auto show_transactions = read_bool(*(*fields)[0]);
    if (!show_transactions) return fail(show_transactions);
    return UiConfig{*show_transactions};
}

Result<AppConfig> read_app_config(const toml::table& document) {
    // Both required sections are checked for presence before either is read. So a missing window
    // is reported ahead of a malformed paths section.
    const toml::node* paths_section = document.get("paths");
    if (paths_section == nullptr) return fail(at(document, "missing field `paths`"));
    const toml::node* window_section = document.get("window");
    if (window_section == nullptr) return fail(at(document, "missing field `window`"));

    AppConfig config;
    auto paths = read_paths(*paths_section);
    if (!paths) return fail(paths);
    config.paths = std::move(*paths);
    auto window = read_window(*window_section);
    if (!window) return fail(window);
    config.window = *window;
    // ui may be left out, in which case UiConfig's default show_transactions = false stands.
    if (const toml::node* ui_section = document.get("ui")) {
        auto ui = read_ui(*ui_section);
        if (!ui) return fail(ui);
        config.ui = *ui;
    }
    return config;
}

}  // namespace

// Numbers are written with std::to_string and the flag as the bare TOML words true or false. So
// only data_directory needs quoting through toml_string.
std::string config_to_toml(const AppConfig& config) {
    // One line here for each line of the file.
    // clang-format off
    return "[paths]\n"
           "data_directory = " + toml_string(config.paths.data_directory) + "\n"
           "\n"
           "[window]\n"
           "default_width = " + std::to_string(config.window.default_width) + "\n"
           "default_height = " + std::to_string(config.window.default_height) + "\n"
           "\n"
           "[ui]\n"
           "show_transactions = " + (config.ui.show_transactions ? "true" : "false") + "\n";
    // clang-format on
}

Result<AppConfig> config_from_toml(std::string_view text) {
    // toml++ reports syntax errors, duplicate keys among them, by exception; none
    // may leave this module.
    try {
        // The parsed table lives only inside this block; read_app_config copies values out of it,
        // so nothing returned points into it.
        const toml::table document = toml::parse(text);
        return read_app_config(document);
    } catch (const toml::parse_error& error) {
        // A syntax error keeps toml++'s position and description. Any other exception keeps only
        // its what() text.
        return fail(at(error.source().begin, error.description()));
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

}  // namespace fickel::config
