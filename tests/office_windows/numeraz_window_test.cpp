/*
 * Runs one NUMERAZ window through a single session: two refused print attempts, one print that
 * goes through, then the close. The steps build on each other: the fields keep what was typed, and
 * the recorded messages add up, so a later count includes the earlier ones.
 */
#include "OfficeWindowFixture.h"

#include "core/RunValues.h"
#include "office/windows/NUMERAZ.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>

namespace {

using NumerazWindow = OfficeWindowTest;

// The check box names the year; a failing check prints nothing and keeps the fields; OK prints
// one sheet a number straight to the printer and leaves the window open.
TEST_F(NumerazWindow, ChecksThenPrintsStraightToThePrinter)
{
    // Held weakly: the window is deleted once closed.
    QPointer<NUMERAZ> window = show(new NUMERAZ);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Intestazione e numerazione fogli"));
    EXPECT_EQ(find<QCheckBox>(window, "Check1")->text(), QStringLiteral("Stampa: ") + CurrentYear + QStringLiteral("/numero"));
    EXPECT_EQ(find<EditField>(window, "text1")->maxLength(), 40);

    type(window, "text1", QStringLiteral("Ditta Rossi"));
    type(window, "text10", QStringLiteral("3"));
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non è stato inserito il numero finale"));
    EXPECT_EQ(messages.shown[0].style, 48);
    EXPECT_EQ(messages.shown[0].title, QString());
    EXPECT_TRUE(printer.printed.empty());

    // With both numbers in, the column check is the next to fail; 12 in text20 and 1 in text21 get
    // past it.
    type(window, "text11", QStringLiteral("4"));
    type(window, "text20", QStringLiteral("11"));
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.startsWith(QStringLiteral("il numero della colonna")));

    type(window, "text20", QStringLiteral("12"));
    type(window, "text21", QStringLiteral("1"));
    click(window, "Check1");
    click(window, "command1");
    EXPECT_EQ(messages.shown.size(), 2u);
    ASSERT_EQ(printer.printed.size(), 1u);
    const PageDocument& document = printer.printed[0];
    // Numbers 3 to 4 give 4 - 3 + 1 = 2 pages, so page 2 carries number 4.
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pageText(2),
              (QStringList{QString(), QStringLiteral("Ditta Rossi ") + CurrentYear + QStringLiteral("/4"), QString(), QString(), QString()}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(find<EditField>(window, "text1")->text(), QStringLiteral("Ditta Rossi"));

    click(window, "Command2");
    QCoreApplication::processEvents();
    // The deletion may still be pending here, so a hidden window passes as well as a null pointer;
    // the null test has to come first.
    EXPECT_TRUE(!window || !window->isVisible());
}

} // namespace
