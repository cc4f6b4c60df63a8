#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace fickel::testing {

// A file of tests/data/demo, byte for byte.
inline std::string demo_golden(const std::string& name) {
    std::ifstream file(std::string(FICKEL_TEST_DATA) + "/demo/" + name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

}  // namespace fickel::testing
