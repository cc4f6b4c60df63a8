#include "app/run.hpp"

// The product binary reads no arguments.
int main() { fickel::app::run_to_exit(fickel::app::system_desktop(), fickel::shell::Automation::Off); }
