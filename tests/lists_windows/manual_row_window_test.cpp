// The manual-row windows of the yearly lists through their controls.
#include "accounts_windows/AccountWindowFixture.h"
#include "core/RunValues.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/EditField.h"
#include "core/windows/Twips.h"
#include "lists/ManualRows.h"
#include "lists/windows/ManualRowWindow.h"

#include "support/ChartEntries.h"

#include <QPointer>

namespace {

using ManualRowWindows = AccountWindowTest;

// Beside the side panel the window stands in the middle of the width the panel leaves.
TEST_F(ManualRowWindows, CentredBesideTheSidePanel)
{
    QPointer<ManualRowWindow> window = show(new ManualRowWindow(AnnualListKind::Customers));
    const int centred = window->x();
    EXPECT_EQ(window->windowTitle(), "Inserimento manuale nell'elenco clienti");
    window->close();
    SidePanelWidth = 3000;
    window = show(new ManualRowWindow(AnnualListKind::Customers));
    SidePanelWidth = 0;
    EXPECT_EQ(window->x(), centred - TwipsToPixelsX(3000) / 2);
    window->close();
}

// A name accepted in an earlier opening that the close box ended is no choice of the next.
TEST_F(ManualRowWindows, OpeningEmptiesTheHandedOverName)
{
    TheManualRowHandover().name = QStringLiteral("Rossi");
    QPointer<ManualRowWindow> window = show(new ManualRowWindow(AnnualListKind::Customers));
    EXPECT_TRUE(TheManualRowHandover().name.isEmpty());
    TheManualRowHandover().name = QStringLiteral("Rossi");
    window->close();
    EXPECT_TRUE(TheManualRowHandover().name.isEmpty());
}

// With completion on, the third letter proposes a customer; the key typed over the proposal is
// plain typing in its place, and the one after it proposes again.
TEST_F(ManualRowWindows, TheNameCompletesEveryOtherKeyAfterAProposal)
{
    ASSERT_TRUE(PutSampleParties());
    ParameterArchive.Read.DescriptionAutoComplete = 1;
    QPointer<ManualRowWindow> window = show(new ManualRowWindow(AnnualListKind::Customers));
    auto* text1 = find<EditField>(window, QStringLiteral("text1"));
    text1->setFocus();
    const struct {
        char key;
        const char* text;
        int selStart;
        int selLength;
    } steps[] = {
        {'R', "R", 1, 0},
        {'o', "Ro", 2, 0},
        {'s', "Rossi Mario", 3, 8},
        {'s', "Ross", 4, 0},
        {'i', "Rossi Mario", 5, 6},
        {'n', "Rossin", 6, 0},
        {'i', "Rossini Ugo", 7, 4},
    };
    for (const auto& step : steps) {
        QTest::keyClick(text1, step.key);
        EXPECT_EQ(text1->text(), QString::fromUtf8(step.text)) << step.key;
        EXPECT_EQ(text1->SelStart(), step.selStart) << step.text;
        EXPECT_EQ(text1->SelLength(), step.selLength) << step.text;
    }
    window->close();

    // The supplier window proposes suppliers only.
    window = show(new ManualRowWindow(AnnualListKind::Suppliers));
    text1 = find<EditField>(window, QStringLiteral("text1"));
    text1->setFocus();
    QTest::keyClicks(text1, QStringLiteral("Ros"));
    EXPECT_EQ(text1->text(), QStringLiteral("Ros"));
    text1->clear();
    QTest::keyClicks(text1, QStringLiteral("Bet"));
    EXPECT_EQ(text1->text(), QStringLiteral("Beta Ricambi"));
    window->close();
    ParameterArchive.Read.DescriptionAutoComplete = 0;
}

// The customer window selects the name as the field is entered again, so that typing replaces it.
TEST_F(ManualRowWindows, TheCustomerNameIsSelectedWhenTheFieldIsEntered)
{
    QPointer<ManualRowWindow> window = show(new ManualRowWindow(AnnualListKind::Customers));
    auto* text1 = find<EditField>(window, QStringLiteral("text1"));
    auto* text4 = find<QWidget>(window, QStringLiteral("text4"));
    text4->setFocus();
    text1->setText(QStringLiteral("Rossi"));
    text1->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(text1->selectedText(), QStringLiteral("Rossi"));
    window->close();
}

} // namespace
