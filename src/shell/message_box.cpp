/*
 * Builds a box titled with the product name. A confirm shows Avbryt then OK, an alert only OK;
 * Enter answers Ok and Escape answers Cancel.
 */
#include "shell/message_box.hpp"

namespace fickel::shell {

MessageBox message_box(MessageBoxKind kind, std::string_view product_name, std::string_view message) {
    MessageBox box{std::string(product_name), std::string(message), {}, MessageBoxAnswer::Ok, MessageBoxAnswer::Cancel};
    if (kind == MessageBoxKind::Confirm) box.buttons.push_back({"Avbryt", MessageBoxAnswer::Cancel});
    box.buttons.push_back({"OK", MessageBoxAnswer::Ok});
    return box;
}

}  // namespace fickel::shell
