// The check-digit test of Italian VAT numbers: a warning only.
#include "core/messages/ShowMessage.h"
#include "core/vatnumber/VatNumber.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

// Each text goes through CheckVatNumber, and the outcome is read from a ScriptedMessagePresenter
// that is created before the call and not passed to it. A new one per number starts the counts
// afresh.
TEST(VatNumber, WellFormedNumbersAndTheEmptyTextPassSilently)
{
    // In 19000000000 the sum is 1 + (18 - 9) = 10, so the check digit is 0.
    for (const char* number : {"12345678903", "01234567897", "19000000000", ""}) {
        ScriptedMessagePresenter presenter;
        CheckVatNumber(QString::fromLatin1(number));
        EXPECT_TRUE(presenter.shown.empty()) << number;
        EXPECT_EQ(presenter.beeps, 0) << number;
    }
}

TEST(VatNumber, WrongNumbersGetTheWarning)
{
    // All zeros satisfy the sum yet must warn. A2345678904 would pass if its letter counted as 0:
    // 24 + 22 = 46, check digit 4.
    for (const char* number : {"12345678904", "12345678900", "19000000001", "1234567890", "123456789031",
                               "00000000000", "1234567890A", "1234A678903", "A2345678904", " 2345678904",
                               "12345678903 "}) {
        ScriptedMessagePresenter presenter;
        const QString text = QString::fromLatin1(number);
        CheckVatNumber(text);
        // Ends the test here, before shown[0] could be read from an empty list.
        ASSERT_EQ(presenter.shown.size(), 1u) << number;
        EXPECT_EQ(presenter.shown[0].text, QStringLiteral("La partita iva inserita non è corretta"));
        EXPECT_EQ(presenter.shown[0].style, 64);
        EXPECT_EQ(presenter.shown[0].title, QString());
        EXPECT_EQ(presenter.beeps, 1) << number;
    }
}

} // namespace
