#include "demo_data/demo_data.hpp"

namespace fickel::demo_data {

std::string document_text(const Json& document) {
    // The generated texts are valid UTF-8, so the dump cannot throw.
    return json::sorted_text(document, 2);
}

}  // namespace fickel::demo_data
