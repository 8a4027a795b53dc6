// The manual-row windows of the yearly lists through their controls.
#include "accounts_windows/AccountWindowFixture.h"
#include "core/RunValues.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/look/Twips.h"
#include "lists/ManualRows.h"
#include "lists/windows/ManualRowWindow.h"

#include "support/ChartEntries.h"
#include "support/ControlReach.h"

#include <QPointer>
#include <QPushButton>

namespace {

class ManualRowWindows : public AccountWindowTest {
protected:
    static void giveVatNumber(const char* code, const char* vatNumber)
    {
        AccountRecord account;
        QString indexKey, primaryKey;
        ASSERT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QString::fromLatin1(code), indexKey, primaryKey, account), 0);
        account.VatNumber = QString::fromLatin1(vatNumber);
        ASSERT_EQ(VmxPut(AccountArchive.Handle, QString::fromLatin1(code), account, WriteMode::Replace), 0);
    }
};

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

// A name the customer window refuses (a supplier's: a beep; a customer's without VAT number: the
// message), put in and the field left (Tab, a click into an amount) or "&Inserisci" pressed
// (clicked, or Alt+I): the refusal is told once, the field keeps the name and the focus, and the
// window hands nothing over; the name corrected, "&Inserisci" hands over the customer shown with
// the amount typed.
TEST_F(ManualRowWindows, ARefusedNameIsToldOnceAndKeptAndTheNameShownIsHandedOver)
{
    ASSERT_TRUE(PutSampleParties());
    giveVatNumber("00053", "01234567897");
    enum class Move { Tab, ClickAmount, ClickInsert, AltI };
    const struct {
        const char* name;
        bool beeps;
        const char* message;
    } refused[] = {
        {"Acme Forniture", true, ""},
        {"Verdi Spa", false, "Il nominativo inserito non ha la p.iva registrata"},
    };
    for (const auto& r : refused) {
        for (const Move move : {Move::Tab, Move::ClickAmount, Move::ClickInsert, Move::AltI}) {
            SCOPED_TRACE(std::string(r.name) + ", move " + std::to_string(int(move)));
            QPointer<ManualRowWindow> window = show(new ManualRowWindow(AnnualListKind::Customers));
            auto* text1 = find<EditField>(window, QStringLiteral("text1"));
            auto* text4 = find<EditField>(window, QStringLiteral("text4"));
            auto* command1 = find<QPushButton>(window, QStringLiteral("command1"));
            text4->setText(QStringLiteral("100"));
            text1->setFocus();
            text1->setText(QString::fromUtf8(r.name));
            messages.shown.clear();
            messages.beeps = 0;
            switch (move) {
            case Move::Tab: QTest::keyClick(text1, Qt::Key_Tab); break;
            case Move::ClickAmount: ClickAtCentre(text4); break;
            case Move::ClickInsert: ClickAtCentre(command1); break;
            case Move::AltI: QTest::keyClick(text1, Qt::Key_I, Qt::AltModifier); break;
            }
            EXPECT_EQ(messages.beeps, r.beeps ? 1 : 0);
            ASSERT_EQ(messages.shown.size(), *r.message ? 1u : 0u);
            if (*r.message) {
                EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(r.message));
            }
            ASSERT_FALSE(window.isNull());
            EXPECT_TRUE(text1->hasFocus());
            EXPECT_EQ(text1->text(), QString::fromUtf8(r.name));
            EXPECT_TRUE(TheManualRowHandover().name.isEmpty());

            text1->setText(QStringLiteral("Rossi Mario"));
            messages.shown.clear();
            ClickAtCentre(command1);
            EXPECT_TRUE(messages.shown.empty());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(window.isNull());
            EXPECT_EQ(TheManualRowHandover().name, QStringLiteral("Rossi Mario"));
            EXPECT_EQ(TheManualRowHandover().vatNumber, QStringLiteral("01234567897"));
            EXPECT_EQ(TheManualRowHandover().amounts[0], Money::fromCents(10000));
            if (window)
                window->close();
        }
    }
}

} // namespace
