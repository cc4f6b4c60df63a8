#include <argon2.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <ranges>
#include <vector>

#include "crypto/argon2id.hpp"
#include "crypto/crypto.hpp"

namespace fickel::crypto {

namespace {

constexpr std::size_t hash_length = 32;

// The fields of a PHC string: $id[$v=version][$name=value,...][$salt[$hash]].
struct PhcString {
    std::string_view algorithm;
    std::optional<std::string_view> version;
    std::vector<std::pair<std::string_view, std::string_view>> params;
    std::optional<std::string_view> salt;
    std::optional<std::string> hash;
};

bool is_identifier(std::string_view text) {
    return !text.empty() && text.size() <= 32 && std::ranges::all_of(text, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

bool is_b64_text(std::string_view text) {
    return std::ranges::all_of(text, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '+' ||
               c == '.' || c == '-';
    });
}

std::optional<std::uint32_t> decimal(std::string_view text) {
    std::uint32_t value = 0;
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Result<PhcString> read_phc_string(std::string_view text) {
    const std::string missing_field = "password hash string missing field";
    if (text.empty() || text.front() != '$') return fail(missing_field);
    std::vector<std::string_view> fields;
    for (auto part : std::views::split(text.substr(1), '$')) fields.emplace_back(part.begin(), part.end());
    auto field = fields.begin();

    PhcString phc;
    phc.algorithm = *field++;
    if (!is_identifier(phc.algorithm)) return fail(std::string("invalid parameter name"));
    if (field != fields.end() && field->starts_with("v=") && field->find(',') == std::string_view::npos) {
        phc.version = field->substr(2);
        if (!decimal(*phc.version)) return fail(std::string("invalid algorithm version"));
        ++field;
    }
    if (field != fields.end() && field->find('=') != std::string_view::npos) {
        for (auto pair : std::views::split(*field, ',')) {
            std::string_view item(pair.begin(), pair.end());
            const auto equals = item.find('=');
            if (equals == std::string_view::npos) return fail(std::string("invalid parameter value"));
            std::string_view name = item.substr(0, equals), value = item.substr(equals + 1);
            if (!is_identifier(name)) return fail(std::string("invalid parameter name"));
            if (value.size() > 64 || !is_b64_text(value)) return fail(std::string("invalid parameter value"));
            if (std::ranges::find(phc.params, name, &std::pair<std::string_view, std::string_view>::first) != phc.params.end()) return fail(std::string("duplicate parameter"));
            phc.params.emplace_back(name, value);
        }
        ++field;
    }
    if (field != fields.end()) {
        if (field->size() < 4 || field->size() > 64 || !is_b64_text(*field)) return fail(std::string("salt invalid"));
        phc.salt = *field++;
    }
    if (field != fields.end()) {
        auto hash = decode_base64(*field++, Padding::None);
        if (!hash) return fail(std::string("invalid Base64 encoding"));
        if (hash->size() < 10 || hash->size() > 64) return fail(std::string("invalid output size"));
        phc.hash = std::move(*hash);
    }
    if (field != fields.end()) return fail(std::string("password hash string contains trailing data"));
    return phc;
}

// The parameters a PHC string names, with Argon2id's defaults for those it leaves out.
std::optional<Argon2Params> params_of(const PhcString& phc) {
    Argon2Params params;
    if (phc.version) {
        params.version = *decimal(*phc.version);
        if (params.version != ARGON2_VERSION_10 && params.version != ARGON2_VERSION_13) return std::nullopt;
    }
    for (auto [name, value] : phc.params) {
        auto number = decimal(value);
        if (!number) return std::nullopt;
        if (name == "m") params.memory_kib = *number;
        else if (name == "t") params.passes = *number;
        else if (name == "p") params.lanes = *number;
        else return std::nullopt;
    }
    return params;
}

}  // namespace

Result<std::string> hash_password(std::string_view password) {
    const Argon2Params params;
    auto salt = random_bytes(salt_length);
    if (!salt) return fail("Password hashing failed: " + salt.error());
    std::string encoded(argon2_encodedlen(params.passes, params.memory_kib, params.lanes, salt_length, hash_length, Argon2_id), '\0');
    const int status = argon2id_hash_encoded(params.passes, params.memory_kib, params.lanes, password.data(),
                                             password.size(), salt->data(), salt->size(), hash_length, encoded.data(),
                                             encoded.size());
    if (status != ARGON2_OK) return fail(std::string("Password hashing failed: ") + argon2_error_message(status));
    encoded.resize(encoded.find('\0'));
    return encoded;
}

Result<bool> verify_password(std::string_view password, std::string_view phc_string) {
    auto phc = read_phc_string(phc_string);
    if (!phc) return fail(phc.error());
    if (phc->algorithm != "argon2id" || !phc->salt || !phc->hash) return false;
    auto params = params_of(*phc);
    if (!params) return false;
    auto salt = decode_base64(*phc->salt, Padding::None);
    if (!salt) return false;
    auto computed = argon2id(password, *salt, phc->hash->size(), *params);
    return computed && CRYPTO_memcmp(computed->data(), phc->hash->data(), computed->size()) == 0;
}

}  // namespace fickel::crypto
