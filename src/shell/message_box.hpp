#pragma once

// The program's own box, for the page's alert and confirm and for start-up: what it shows and what each
// key and button answers, apart from the toolkit that draws it.

#include <string>
#include <string_view>
#include <vector>

#include "result.hpp"

namespace fickel::shell {

enum class MessageBoxKind { Alert, Confirm };

// A confirm is answered true exactly with Ok; an alert only closes.
enum class MessageBoxAnswer { Ok, Cancel };

struct MessageBoxButton {
    std::string label;
    MessageBoxAnswer answer;

    bool operator==(const MessageBoxButton&) const = default;
};

struct MessageBox {
    std::string title;
    std::string message;                    // wrapped to the box's width, selectable
    std::vector<MessageBoxButton> buttons;  // left to right
    MessageBoxAnswer default_answer;        // Enter
    MessageBoxAnswer cancel_answer;         // Escape, or the box closed otherwise
};

// The box titled with the product's name, showing the page's text as it is.
MessageBox message_box(MessageBoxKind kind, std::string_view product_name, std::string_view message);

// Shows a box before any window of the program is open and waits for its answer
// (implemented by the platform backend). Fails when no display can be opened.
Result<MessageBoxAnswer> show_message_box(const MessageBox& box);

}  // namespace fickel::shell
