// Arbitrary bytes as a stored document: the migration never crashes, it agrees with
// the full reader (a text the reader refuses fails with the reader's message, whatever
// its version says), and its answer is already in the current form (migrating it again
// changes nothing).
#include <cstdint>
#include <cstdlib>

#include "documents/documents.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto migrated = fickel::documents::migrate_finance_data(text);
    if (auto read = fickel::json::parse_json(text); !read) {
        if (migrated || migrated.error() != "Failed to parse finance data: " + read.error()) std::abort();
    }
    if (migrated) {
        auto again = fickel::documents::migrate_finance_data(*migrated);
        if (!again || *again != *migrated) std::abort();
    }
    return 0;
}
