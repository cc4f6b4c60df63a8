#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/run.hpp"

// The product binary reads no arguments.
int main() {
    try {
        fickel::app::run();
    } catch (const std::exception& error) {
        std::cerr << "Unexpected failure: " << error.what() << '\n';
        return 101;
    }
    return 0;
}
