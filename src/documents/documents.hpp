#pragma once

// The two documents of a profile (balances.json, transactions.json): reading with
// decryption and format migration, writing with encryption.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json_reader.hpp"
#include "result.hpp"

namespace fickel::documents {

inline constexpr std::uint64_t CURRENT_VERSION = 1;

// Commands of the page. A password is needed exactly when the profile is encrypted.
Result<std::string> read_finance_data(const std::string& name, const std::optional<std::string>& password);
Result<void> write_finance_data(const std::string& name, const std::string& data,
                                const std::optional<std::string>& password);
Result<std::string> read_transaction_data(const std::string& name, const std::optional<std::string>& password);
Result<void> write_transaction_data(const std::string& name, const std::string& data,
                                    const std::optional<std::string>& password);

// A text at the current version comes back unchanged, byte for byte; any other is
// brought up to it and written compactly with every object's keys sorted.
Result<std::string> migrate_finance_data(std::string_view text);
Result<std::string> migrate_transaction_data(std::string_view text);
Json migrate_v0_to_v1(Json value);

}  // namespace fickel::documents
