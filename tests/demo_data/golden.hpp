#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace fickel::testing {

// A file of the source tree, byte for byte.
inline std::string source_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// A file of tests/data/demo.
inline std::string demo_golden(const std::string& name) {
    return source_file(std::string(FICKEL_TEST_DATA) + "/demo/" + name);
}

}  // namespace fickel::testing
