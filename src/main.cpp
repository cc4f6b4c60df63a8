#include "app/run.hpp"

// The product binary reads no arguments.
int main() {
    fickel::app::run();
    return 0;
}
