// The document windows store what they show. What leaving a field proposes (the party's first row
// of last time, the takings' cash account and row) typed over, a move refused and the field
// corrected: the confirm, clicked or pressed by its key, posts what the window shows and proposes
// nothing again. Rows corrected and not left (a VAT typed by hand, a VAT code corrected after its
// refusal, a taxable amount typed over) are posted as the window shows them.
#include "DocumentWindowFixture.h"

#include "core/windows/focus/WorkedOutFigures.h"
#include "documents/windows/MCFA.h"
#include "documents/windows/mcca.h"
#include "documents/windows/mcco.h"
#include "documents/windows/mccv.h"
#include "documents/windows/mcfv.h"
#include "documents/windows/mcfv5.h"

#include <QComboBox>

#include <functional>

namespace {

// How the user tries to leave a field, and has the move refused.
enum class Move { Tab, ShiftTab, Click };

const char* moveName(Move move)
{
    switch (move) {
    case Move::Tab: return "Tab";
    case Move::ShiftTab: return "Shift+Tab";
    case Move::Click: return "a click into the party";
    }
    return "";
}

// A window of one document with a proposal that its party brings.
struct ProposingWindow {
    const char* name;
    std::function<QWidget*()> make;
    const char* party;          // the party whose proposal is typed over
    const char* proposed;       // the account the party's last document had in row 0
    const char* account;        // what row 0 is typed with over the proposal
    const char* postedCode;     // the typed account's code, as the journal names it
    const char* proposedCode;   // the proposed account's code, which no line may hold
    bool protocol = false;      // a purchase: the protocol `text7`
    const char* creditedNumber = nullptr;  // a credit note: the invoice credited
    const char* creditedDate = nullptr;
    // The window whose document leaves the proposal (a credit note takes the invoice's); none:
    // this one.
    std::function<QWidget*()> proposing{};
};

class StoresWhatIsShown : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        putPurchaseAndTakingsAccounts();
    }

    // A document of `party` posted in `window`, so that the next one proposes its first row.
    void postFirst(const ProposingWindow& w)
    {
        QWidget* const window = show(w.proposing ? w.proposing() : w.make());
        // The invoice the proposal comes from credits nothing.
        ProposingWindow first = w;
        if (w.proposing)
            first.creditedNumber = first.creditedDate = nullptr;
        typeHeader(window, QString::number(++m_number), QString::fromUtf8(w.party));
        typeRow(window, 0, QString::fromUtf8(w.proposed), QStringLiteral("1000"), QStringLiteral("01"));
        fillWhatElseItNeeds(window, first);
        click(window, "command1");
        ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        window->close();
    }

    // A protocol for a purchase, the invoice credited for a credit note.
    void fillWhatElseItNeeds(QWidget* window, const ProposingWindow& w)
    {
        if (w.protocol)
            type(window, QStringLiteral("text7"), QString::number(m_number));
        if (w.creditedNumber) {
            type(window, QString::fromUtf8(w.creditedNumber), QStringLiteral("5"));
            typeDate(window, QString::fromUtf8(w.creditedDate), QStringLiteral("0101"));
        }
    }

    int m_number = 10;

    void refusedMove(QWidget* window, QWidget* field, Move move)
    {
        switch (move) {
        case Move::Tab: QTest::keyClick(field, Qt::Key_Tab); break;
        case Move::ShiftTab: QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier); break;
        case Move::Click: QTest::mouseClick(find<QWidget>(window, QStringLiteral("text5")), Qt::LeftButton); break;
        }
        EXPECT_EQ(QApplication::focusWidget(), field) << moveName(move);
        EXPECT_EQ(messages.beeps, 1);
        messages.beeps = 0;
        messages.shown.clear();
    }

    // Presses the confirm once, clicked or by its key, and waits for the button to come up.
    static void pressOnce(QWidget* window, bool byKey)
    {
        const QPointer<QPushButton> button = find<QPushButton>(window, QStringLiteral("command1"));
        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        else
            QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([button] { return !button || !button->isDown(); }));
    }

    void confirm(QWidget* window, bool byKey)
    {
        if (byKey) {
            const qsizetype before = dump("mc").size();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([before] { return dump("mc").size() > before; }));
        } else {
            click(window, "command1");
        }
    }
};

const std::vector<ProposingWindow> ProposingWindows = {
    {"sales invoice", [] { return new mcfv; }, "Società Forlì", "Vendita merci", "Prestazioni di servizi", "00102", "00101"},
    {"deferred-VAT invoice", [] { return new mcfv5; }, "Società Forlì", "Vendita merci", "Prestazioni di servizi", "00102", "00101"},
    {"customer credit note", [] { return new mccv; }, "Società Forlì", "Vendita merci", "Prestazioni di servizi", "00102", "00101",
     false, "text7", "text8", [] { return new mcfv; }},
    {"purchase invoice", [] { return new MCFA; }, "Società Forlì Forniture", "Acquisto merci", "Vendita merci", "00101", "00201", true},
    {"supplier credit note", [] { return new mcca; }, "Società Forlì Forniture", "Acquisto merci", "Vendita merci", "00101", "00201",
     true, "text8", "text9", [] { return new MCFA; }},
};

// The first row the party brings typed over with an account not in the chart, the move refused
// (from the row by Tab, Shift+Tab or a click, or from a wrong document date by a click into the
// party), then corrected to another account, 200 at code 02: what is posted is that row, its VAT
// at 02 and the total the window showed.
TEST_F(StoresWhatIsShown, AProposalTypedOverIsPostedAsTyped)
{
    for (const ProposingWindow& w : ProposingWindows) {
        for (const Move move : {Move::Tab, Move::ShiftTab, Move::Click}) {
            for (const bool wrongDate : {false, true}) {
                for (const bool byKey : {false, true}) {
                    SCOPED_TRACE(std::string(w.name) + ", " + moveName(move) + (wrongDate ? ", a wrong date" : ", a wrong account")
                                 + (byKey ? ", by its key" : ", clicked"));
                    if (wrongDate && move != Move::Click)
                        continue;
                    postFirst(w);
                    QWidget* window = show(w.make());
                    if (HasFailure())
                        return;
                    const qsizetype linesBefore = dump("mc").size();
                    typeHeader(window, QString::number(++m_number), QString::fromUtf8(w.party));
                    LeaveByTab(find<QWidget>(window, QStringLiteral("text5")));
                    auto* account = find<QWidget>(window, QStringLiteral("controp(0)"));
                    ASSERT_EQ(text(window, QStringLiteral("controp(0)")), QString::fromUtf8(w.proposed));
                    fillWhatElseItNeeds(window, w);
                    if (wrongDate) {
                        typeDate(window, QStringLiteral("text3"), QStringLiteral("3213"));
                        refusedMove(window, find<QWidget>(window, QStringLiteral("text3")), move);
                        typeDate(window, QStringLiteral("text3"), QStringLiteral("1503"));
                    } else {
                        type(window, QStringLiteral("controp(0)"), QStringLiteral("Nessuno"));
                        refusedMove(window, account, move);
                    }
                    typeRow(window, 0, QString::fromUtf8(w.account), QStringLiteral("200"), QStringLiteral("02"));
                    const QString shownVat = text(window, QStringLiteral("importoiva(0)"));
                    const QString shownTotal = text(window, QStringLiteral("text6"));
                    EXPECT_EQ(shownVat, QStringLiteral("20,00"));
                    EXPECT_EQ(shownTotal, QStringLiteral("220,00"));
                    messages.shown.clear();
                    confirm(window, byKey);
                    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
                    const QStringList journal = dump("mc").mid(linesBefore);
                    ASSERT_FALSE(journal.isEmpty()) << "nothing posted";
                    const QString lines = journal.join(u'\n');
                    EXPECT_TRUE(lines.contains(QStringLiteral("| ") + QString::fromUtf8(w.postedCode) + QStringLiteral(" |"))) << lines.toStdString();
                    EXPECT_FALSE(lines.contains(QStringLiteral("| ") + QString::fromUtf8(w.proposedCode) + QStringLiteral(" |"))) << lines.toStdString();
                    EXPECT_TRUE(lines.contains(QStringLiteral("| 220 |"))) << lines.toStdString();
                    EXPECT_TRUE(lines.contains(QStringLiteral("| 20 |"))) << lines.toStdString();
                    window->close();
                }
            }
        }
    }
}

// Rows corrected and then stored, pressed from the field last typed in, clicked or by the key:
// the first press works out and shows what the rows now give, posting nothing, and the second
// posts it: the total of a VAT opened and typed by hand, kept as typed; the VAT of a code
// corrected after a refusal and never left, or of a taxable amount typed over.
TEST_F(StoresWhatIsShown, RowsCorrectedArePostedAsTheWindowShowsThem)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> type;
        const char* customerLine;  // the customer's journal line, by its amount
        const char* vatLine;       // the VAT line's amount
        const char* shownField;  // what the first press shows, posting nothing
        const char* shownFirst;
    };
    const std::vector<Case> cases = {
        {"a VAT typed by hand after a move into its code refused",
         [](QWidget* window) {
             typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
             type(window, QStringLiteral("controp(1)"), QStringLiteral("Nessuno"));
             QTest::mouseClick(find<QWidget>(window, QStringLiteral("codiva(0)")), Qt::LeftButton);
             EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("controp(1)"));
             auto* account = find<QLineEdit>(window, QStringLiteral("controp(1)"));
             account->selectAll();
             QTest::keyClick(account, Qt::Key_Delete);
             QTest::mouseDClick(find<QWidget>(window, QStringLiteral("importoiva(0)")), Qt::LeftButton);
             type(window, QStringLiteral("importoiva(0)"), QStringLiteral("21,50"));
         },
         "| 121.5 | 0 |", "| 0 | 21.5 |", "text6", "121,50"},
        {"a code refused, corrected and not left",
         [](QWidget* window) {
             type(window, QStringLiteral("controp(0)"), QStringLiteral("Vendita merci"));
             type(window, QStringLiteral("imponibile(0)"), QStringLiteral("100"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             TypeText(QApplication::focusWidget(), QStringLiteral("99"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("codiva(0)"));
             type(window, QStringLiteral("codiva(0)"), QStringLiteral("02"));
         },
         "| 110 | 0 |", "| 0 | 10 |", "importoiva(0)", "10,00"},
        {"a taxable amount typed over and not left",
         [](QWidget* window) {
             typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("100"), QStringLiteral("01"));
             type(window, QStringLiteral("imponibile(0)"), QStringLiteral("200"));
         },
         "| 244 | 0 |", "| 0 | 44 |", "importoiva(0)", "44,00"},
    };
    for (const Case& c : cases) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byKey ? ", by its key" : ", clicked"));
            QWidget* window = show(new mcfv);
            typeHeader(window, QString::number(++m_number), QStringLiteral("Bianchi Srl"));
            c.type(window);
            const qsizetype before = dump("mc").size();
            messages.shown.clear();
            pressOnce(window, byKey);
            EXPECT_EQ(messages.texts(), QStringList{FiguresWorkedOutText()});
            EXPECT_EQ(text(window, QLatin1String(c.shownField)), QLatin1String(c.shownFirst));
            EXPECT_EQ(dump("mc").size(), before) << "posted at the first press";
            messages.shown.clear();
            confirm(window, byKey);
            EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
            const QString lines = dump("mc").mid(before).join(u'\n');
            EXPECT_TRUE(lines.contains(QStringLiteral("| 00105 ") + QLatin1String(c.customerLine))) << lines.toStdString();
            EXPECT_TRUE(lines.contains(QStringLiteral("| 00012 ") + QLatin1String(c.vatLine))) << lines.toStdString();
            window->close();
        }
    }
}

// The takings bring the last takings' cash account and first row when the registration date is
// left; typed over, a wrong document date refused by a click into the registration date and
// corrected, the takings are posted as typed.
TEST_F(StoresWhatIsShown, TakingsTypedOverTheLastOnesArePostedAsTyped)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "by its key" : "clicked");
        QWidget* window = show(new mcco);
        type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
        type(window, QStringLiteral("text2"), QString::number(++m_number));
        type(window, QStringLiteral("text5"), QStringLiteral("Cassa Forlì"));
        typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("122"), QStringLiteral("01"));
        click(window, "command1");
        ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();

        type(window, QStringLiteral("text1"), QStringLiteral("1603") + year());
        LeaveByTab(find<QWidget>(window, QStringLiteral("text1")));
        ASSERT_EQ(text(window, QStringLiteral("controp(0)")), QStringLiteral("Vendita merci"));
        type(window, QStringLiteral("text2"), QString::number(++m_number));
        typeDate(window, QStringLiteral("text3"), QStringLiteral("3213"));
        messages.beeps = 0;
        QTest::mouseClick(find<QWidget>(window, QStringLiteral("text1")), Qt::LeftButton);
        EXPECT_EQ(messages.beeps, 1);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text3"));
        typeDate(window, QStringLiteral("text3"), QStringLiteral("1603"));
        typeRow(window, 0, QStringLiteral("Prestazioni di servizi"), QStringLiteral("110"), QStringLiteral("02"));
        EXPECT_EQ(text(window, QStringLiteral("imponibile(0)")), QStringLiteral("100,00"));
        EXPECT_EQ(text(window, QStringLiteral("importoiva(0)")), QStringLiteral("10,00"));
        const qsizetype before = dump("mc").size();
        messages.shown.clear();
        confirm(window, byKey);
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        const QString lines = dump("mc").mid(before).join(u'\n');
        EXPECT_TRUE(lines.contains(QStringLiteral("| 00102 | 0 | 100 |"))) << lines.toStdString();
        EXPECT_FALSE(lines.contains(QStringLiteral("| 00101 |"))) << lines.toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("| 0 | 10 |"))) << lines.toStdString();
        window->close();
    }
}

} // namespace
