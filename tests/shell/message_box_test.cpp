/*
 * Checks the message boxes built for alerts and confirmations. An alert has a single OK button. A
 * confirmation has Cancel ("Avbryt") before OK. Either kind answers OK on Enter and Cancel on
 * Escape.
 */
#include "shell/message_box.hpp"

#include <gtest/gtest.h>

namespace fickel::shell {
namespace {

using enum MessageBoxAnswer;

TEST(MessageBox, AnAlertHasOneOkAndAConfirmAvbrytBeforeOk) {
    const MessageBox alert = message_box(MessageBoxKind::Alert, "Ficklunden", "Kunde inte ladda demo-användare");
    EXPECT_EQ(alert.title, "Ficklunden");
    EXPECT_EQ(alert.message, "Kunde inte ladda demo-användare");
    EXPECT_EQ(alert.buttons, (std::vector<MessageBoxButton>{{"OK", Ok}}));

    const MessageBox confirm = message_box(MessageBoxKind::Confirm, "Ficklunden", "Vill du ta bort den ändå?");
    EXPECT_EQ(confirm.title, "Ficklunden");
    EXPECT_EQ(confirm.buttons, (std::vector<MessageBoxButton>{{"Avbryt", Cancel}, {"OK", Ok}}));
}

TEST(MessageBox, EnterAnswersOkAndEscapeCancelsWhateverTheKind) {
    for (const MessageBoxKind kind : {MessageBoxKind::Alert, MessageBoxKind::Confirm}) {
        const MessageBox box = message_box(kind, "Ficklunden", "text");
        EXPECT_EQ(box.default_answer, Ok);
        EXPECT_EQ(box.cancel_answer, Cancel);
    }
}

}  // namespace
}  // namespace fickel::shell
