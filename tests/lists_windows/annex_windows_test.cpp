// The windows of the printed annexes through their controls: the code fields, the refusal of a code
// for both columns C and D, printing and closing.
#include "accounts_windows/AccountWindowFixture.h"
#include "lists/windows/YearlyAnnexWindow.h"
#include "support/ScriptedPrint.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using AnnexWindows = AccountWindowTest;

TEST_F(AnnexWindows, CodeFieldsOfTwoCharactersTheCustomerAnnexHidingColumnD)
{
    for (const bool customers : {true, false}) {
        // The two windows are of different classes, so one branch is cast to QWidget* to give the
        // conditional a common type. The QPointer turns null if closing deletes the window.
        QPointer<QWidget> window = customers ? static_cast<QWidget*>(show(new elc)) : show(new ELF);
        for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) {
            auto* field = find<QLineEdit>(window, QString::fromLatin1(name));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->maxLength(), 2) << name;
            EXPECT_TRUE(field->text().isEmpty()) << name;
            // Text4, the field for column D, exists in both windows and is merely hidden in the
            // customer one, so looking it up succeeds there too.
            EXPECT_EQ(field->isVisible(), !customers || QLatin1String(name) != QLatin1String("Text4")) << name;
        }
        EXPECT_EQ(window->windowTitle(), customers ? QStringLiteral("Stampa allegato clienti") : QStringLiteral("Stampa allegato fornitori"));
        window->close();
    }
}

TEST_F(AnnexWindows, ACodeForBothColumnsIsRefusedAndAnnullaPrintsNothing)
{
    ScriptedPrinter printer;
    QPointer<ELF> window = show(new ELF);
    // Text2 is one of the three fields for column C and Text4 is the field for column D, so the
    // same code in both must be refused. The window stays open for a correction.
    find<QLineEdit>(window, QStringLiteral("Text2"))->setText(QStringLiteral("N1"));
    find<QLineEdit>(window, QStringLiteral("Text4"))->setText(QStringLiteral("N1"));
    find<QPushButton>(window, QStringLiteral("command1"))->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, SameCodeInColumnsCAndDMessage);
    EXPECT_EQ(messages.shown[0].style, 48);
    EXPECT_TRUE(messages.shown[0].title.isEmpty());
    EXPECT_TRUE(printer.printed.empty());
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());

    find<QPushButton>(window, QStringLiteral("Command2"))->click();
    QApplication::processEvents();
    // Closing may hide the window or delete it, so the null test must come first.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_TRUE(printer.printed.empty());
}

TEST_F(AnnexWindows, OkPrintsTheAnnexAndClosesTheWindow)
{
    ScriptedPrinter printer;
    for (const bool customers : {true, false}) {
        // Emptied for each window, so that the count below means one document per click.
        printer.printed.clear();
        QPointer<QWidget> window = customers ? static_cast<QWidget*>(show(new elc)) : show(new ELF);
        // A code typed for column C alone is no conflict, so printing goes ahead without a
        // message.
        find<QLineEdit>(window, QStringLiteral("Text1"))->setText(QStringLiteral("N1"));
        find<QPushButton>(window, QStringLiteral("command1"))->click();
        QApplication::processEvents();
        EXPECT_TRUE(window.isNull() || !window->isVisible());
        ASSERT_EQ(printer.printed.size(), 1u);
        const QStringList page = printer.printed[0].pageText(1);
        ASSERT_FALSE(page.isEmpty());
        EXPECT_TRUE(page[0].contains(customers ? QStringLiteral("ELENCO CLIENTI") : QStringLiteral("ELENCO FORNITORI")));
    }
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
