/*
 * Parses a PHC password-hash string field by field, in the fixed order identifier, optional
 * version, optional parameter list, salt, hash, and turns its version and m, t, p parameters into
 * Argon2 settings. The reader keeps views into the input, so the text must outlive the result;
 * only the hash is decoded and owned. argon2_params_of relies on the version having passed the
 * reader's decimal check.
 */
#include "crypto/phc_string.hpp"

#include <argon2.h>

#include <algorithm>
#include <charconv>
#include <ranges>

#include "crypto/crypto.hpp"

namespace fickel::crypto {

namespace {

// Lower-case letters, digits and '-', 1 to 32 characters.
bool is_identifier(std::string_view text) {
    return !text.empty() && text.size() <= 32 && std::ranges::all_of(text, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// The Base64 alphabet plus '.' and '-'; empty text passes.
bool is_b64_text(std::string_view text) {
    return std::ranges::all_of(text, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '+' ||
               c == '.' || c == '-';
    });
}

std::optional<std::uint32_t> decimal(std::string_view text) {
    std::uint32_t value = 0;
    // Rejects leading zeros such as "019" but accepts "0". from_chars then rejects signs, values
    // above 2^32 − 1 and trailing characters.
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

Result<PhcString> read_phc_string(std::string_view text) {
    const std::string missing_field = "password hash string missing field";
    if (text.empty() || text.front() != '$') return fail(missing_field);
    std::vector<std::string_view> fields;
    // For "$argon2id$v=19$m=19456,t=2,p=1$salt$hash" the fields are argon2id, v=19,
    // m=19456,t=2,p=1, salt and hash.
    for (auto part : std::views::split(text.substr(1), '$')) fields.emplace_back(part.begin(), part.end());
    if (fields.empty()) fields.emplace_back();  // "$" alone splits into nothing: an empty identifier
    auto field = fields.begin();

    PhcString phc;
    phc.algorithm = *field++;
    if (!is_identifier(phc.algorithm)) return fail(std::string("invalid parameter name"));
    // A field such as "v=19,m=1" is not taken as a version; it falls through to the parameter
    // list, where argon2_params_of later rejects the name v.
    if (field != fields.end() && field->starts_with("v=") && field->find(',') == std::string_view::npos) {
        phc.version = field->substr(2);
        if (!decimal(*phc.version)) return fail(std::string("invalid algorithm version"));
        ++field;
    }
    // Only the parameter field can contain '=', because the salt alphabet excludes it.
    if (field != fields.end() && field->find('=') != std::string_view::npos) {
        for (auto pair : std::views::split(*field, ',')) {
            std::string_view item(pair.begin(), pair.end());
            const auto equals = item.find('=');
            if (equals == std::string_view::npos) return fail(std::string("invalid parameter value"));
            std::string_view name = item.substr(0, equals), value = item.substr(equals + 1);
            if (!is_identifier(name)) return fail(std::string("invalid parameter name"));
            if (value.size() > 64 || !is_b64_text(value)) return fail(std::string("invalid parameter value"));
            // A repeated name, as in "m=1,m=2", fails here.
            if (std::ranges::find(phc.params, name, &std::pair<std::string_view, std::string_view>::first) !=
                phc.params.end())
                return fail(std::string("duplicate parameter"));
            phc.params.emplace_back(name, value);
        }
        ++field;
    }
    if (field != fields.end()) {
        if (field->size() < 4 || field->size() > 64 || !is_b64_text(*field)) return fail(std::string("salt invalid"));
        phc.salt = *field++;
    }
    if (field != fields.end()) {
        // The hash is decoded without padding and must be 10 to 64 bytes.
        auto hash = decode_base64(*field++, Padding::None);
        if (!hash) return fail(std::string("invalid Base64 encoding"));
        if (hash->size() < 10 || hash->size() > 64) return fail(std::string("invalid output size"));
        phc.hash = std::move(*hash);
    }
    if (field != fields.end()) return fail(std::string("password hash string contains trailing data"));
    return phc;
}

std::optional<Argon2Params> argon2_params_of(const PhcString& phc) {
    Argon2Params params;
    if (phc.version) {
        // The dereference holds because the reader has already checked the version with decimal.
        params.version = *decimal(*phc.version);
        // Only the library's constants 0x10 and 0x13 pass, that is v=16 or v=19; parameters left
        // out keep the Argon2Params defaults.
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

}  // namespace fickel::crypto
