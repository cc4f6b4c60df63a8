#include <optional>

#include "json/json_reader.hpp"
#include "profiles/profiles.hpp"

namespace fickel::profiles {

using json::describe_unexpected;
using json::JsonHandlerBase;
using json::run_json_parser;

namespace {

enum class Field { None, PasswordHash, Encrypted };

// Reads the record from the parser's events: only the top object's two fields
// count; other keys are read and ignored.
//
// The state is the nesting depth and m_field. A key at depth 1 sets m_field to the
// field it names (None for any other key); the next value at depth 1 is taken for
// that field and sets m_field back to None. Values deeper down, and values of other
// keys, pass without a look; a container where a field's value belongs is a type
// error. Closing the top object checks that `encrypted` was seen.
class UserConfigReader : public JsonHandlerBase {
public:
    using JsonHandlerBase::JsonHandlerBase;

    bool null() { return scalar(nullptr, bytes_read()); }
    bool boolean(bool value) { return scalar(value, bytes_read()); }
    bool number_integer(Json::number_integer_t value) { return scalar(value, after_number()); }
    bool number_unsigned(Json::number_unsigned_t value) { return scalar(value, after_number()); }
    bool number_float(Json::number_float_t value, const std::string&) { return scalar(value, after_number()); }
    bool string(std::string& value) { return scalar(value, bytes_read()); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() {
        leave();
        return true;
    }

    bool key(std::string& key) {
        if (depth() != 1) return true;
        m_field = key == "password_hash" ? Field::PasswordHash : key == "encrypted" ? Field::Encrypted : Field::None;
        if ((m_field == Field::PasswordHash && m_seen_password_hash) || (m_field == Field::Encrypted && m_encrypted)) {
            return fail_at("duplicate field `" + key + "`", after_white_space());
        }
        return true;
    }

    bool end_object() {
        leave();
        if (depth() == 0 && !m_encrypted) return fail_at("missing field `encrypted`", bytes_read());
        return true;
    }

    UserConfig take() const { return {m_password_hash, *m_encrypted}; }

private:
    bool open(const Json& kind) {
        // A container where the record or one of its fields belongs; the parser has
        // read its bracket, the reader reports the place before it.
        if ((depth() == 0 && !kind.is_object()) || (depth() == 1 && m_field != Field::None)) {
            return mismatch(kind, bytes_read() - 1);
        }
        return enter();
    }

    bool scalar(const Json& value, std::size_t end) {
        if (depth() == 0) return mismatch(value, end);
        if (depth() > 1 || m_field == Field::None) return true;
        if (m_field == Field::Encrypted) {
            if (!value.is_boolean()) return mismatch(value, end);
            m_encrypted = value.get<bool>();
        } else {
            if (!value.is_null() && !value.is_string()) return mismatch(value, end);
            m_seen_password_hash = true;
            if (value.is_string()) m_password_hash = value.get<std::string>();
        }
        m_field = Field::None;
        return true;
    }

    bool mismatch(const Json& value, std::size_t end) {
        const char* expected = depth() == 0                  ? "struct UserConfig"
                               : m_field == Field::Encrypted ? "a boolean"
                                                             : "a string";
        return fail_at("invalid type: " + describe_unexpected(value) + ", expected " + expected, end);
    }

    Field m_field = Field::None;
    bool m_seen_password_hash = false;
    std::optional<std::string> m_password_hash;
    std::optional<bool> m_encrypted;
};

}  // namespace

std::string user_config_to_json(const UserConfig& config) {
    const std::string hash = config.password_hash
                                 ? Json(*config.password_hash).dump(-1, ' ', false, Json::error_handler_t::replace)
                                 : "null";
    return "{\n  \"password_hash\": " + hash + ",\n  \"encrypted\": " + (config.encrypted ? "true" : "false") + "\n}";
}

Result<UserConfig> user_config_from_json(std::string_view text) {
    UserConfigReader reader(text);
    if (auto parsed = run_json_parser(text, reader); !parsed) return fail(parsed);
    return reader.take();
}

}  // namespace fickel::profiles
