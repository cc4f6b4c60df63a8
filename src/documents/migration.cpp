/*
 * Brings a stored document's JSON text up to CURRENT_VERSION. migrated_text first asks a fast
 * validating pass whether the root already holds the current version, and only otherwise parses
 * the text in full. It then reads the stored version, wraps version-0 documents in an envelope and
 * serializes the result with sorted keys. A nullopt answer means the text is already current,
 * which the migrate_* entry points turn back into the original text.
 */
#include "documents/migration.hpp"

#include "documents/documents.hpp"

namespace fickel::documents {

namespace {

// A root that is not an object, a missing version, or a version that is not a non-negative integer
// all count as version 0.
std::uint64_t stored_version(const Json& value) {
    if (!value.is_object()) return 0;
    const auto version = value.find("version");
    if (version == value.end()) return 0;
    // The reader keeps non-negative integers unsigned; negative ones, fractions and
    // exponents are something else.
    if (version->is_number_unsigned()) return version->get<std::uint64_t>();
    if (version->is_number_integer() && version->get<std::int64_t>() >= 0) return version->get<std::uint64_t>();
    return 0;
}

Result<std::string> migrate(std::string_view text, std::string_view parse_failure) {
    auto migrated = migrated_text(text, parse_failure);
    if (!migrated) return fail(migrated);
    // A nullopt means the text was current, so the input comes back byte for byte.
    return migrated->value_or(std::string(text));
}

}  // namespace

Result<std::optional<std::string>> migrated_text(std::string_view text, std::string_view parse_failure) {
    // The usual case, a document at the current version, needs no tree.
    if (json::has_root_integer(text, "version", CURRENT_VERSION)) return std::nullopt;
    auto value = json::parse_json(text);
    // The reader's message, with its line and column, follows the kind's prefix.
    if (!value) return fail(std::string(parse_failure) + value.error());
    const std::uint64_t version = stored_version(*value);
    if (version == CURRENT_VERSION) return std::nullopt;
    // Any other version, for example 2, is not changed and is only re-serialized with sorted keys.
    if (version == 0) *value = migrate_v0_to_v1(std::move(*value));
    try {
        // sorted_text throws on strings that are not valid UTF-8; that becomes an error result
        // here.
        return json::sorted_text(std::move(*value));
    } catch (const Json::exception& error) {
        return fail("Failed to serialize migrated data: " + std::string(error.what()));
    }
}

Json migrate_v0_to_v1(Json value) {
    // An object that already has a version key is returned unchanged even when that version is
    // unusable, so {"version":"x"} comes back only re-sorted.
    if (value.is_object() && value.contains("version")) return value;
    Json envelope = Json::object();
    envelope["version"] = 1;
    envelope["data"] = std::move(value);
    return envelope;
}

Result<std::string> migrate_finance_data(std::string_view text) { return migrate(text, finance_parse_failure); }

Result<std::string> migrate_transaction_data(std::string_view text) { return migrate(text, transaction_parse_failure); }

}  // namespace fickel::documents
