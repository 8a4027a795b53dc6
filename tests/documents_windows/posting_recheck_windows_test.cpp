// "Registra" checks again what it posts: a field changed without being left (its own check never
// ran) is refused at the posting with the field's message, the caret in it and nothing written.
#include "DocumentWindowFixture.h"

#include "documents/windows/CollectionWindow.h"
#include "documents/windows/CollectionWindowDesign.h"
#include "documents/windows/MCFA.h"
#include "documents/windows/mcca.h"
#include "documents/windows/mcco.h"
#include "documents/windows/mccv.h"
#include "documents/windows/mcfv.h"
#include "documents/windows/mcfv5.h"
#include "journal/windows/MCMG.h"
#include "support/FocusSteps.h"

#include <functional>

namespace {

// The helpers fill a window with a document that would post as it stands, so a refusal can come
// only from the one field a test alters afterwards. They take the window as a plain QWidget and
// reach its fields by object name, which lets one helper serve several windows.
class PostingRecheck : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        // The purchase and takings helpers name accounts of this chart. The macro is needed
        // because a fatal assertion inside a called function returns only from that function;
        // without it the test would run on with accounts missing.
        ASSERT_NO_FATAL_FAILURE(putPurchaseAndTakingsAccounts());
    }

    void salesInvoice(QWidget* window) { typeInvoice(window); }
    // Fills the invoice fields first, then the two a customer credit note adds: a number in text7
    // and a date in text8, given as day and month only.
    void creditNote(QWidget* window)
    {
        typeInvoice(window);
        type(window, QStringLiteral("text7"), QStringLiteral("12"));
        typeDate(window, QStringLiteral("text8"), QStringLiteral("1002"));
    }
    // With `credit` false this fills a purchase invoice; with true it adds the number and date a
    // supplier credit note also carries. They sit in text8 and text9 here, not in text7 and text8
    // as on the customer's note.
    void purchase(QWidget* window, bool credit)
    {
        type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
        // The caret only passes through text7; nothing is typed there, so it keeps whatever the
        // window puts in it.
        QTest::mouseClick(find<QWidget>(window, QStringLiteral("text7")), Qt::LeftButton);
        type(window, QStringLiteral("text2"), QStringLiteral("77"));
        type(window, QStringLiteral("text5"), QStringLiteral("Società Forlì Forniture"));
        typeRow(window, 0, QStringLiteral("Acquisto merci"), QStringLiteral("1000"), QStringLiteral("01"));
        if (credit) {
            type(window, QStringLiteral("text8"), QStringLiteral("12"));
            typeDate(window, QStringLiteral("text9"), QStringLiteral("1002"));
        }
    }
    void takings(QWidget* window)
    {
        type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
        type(window, QStringLiteral("text5"), QStringLiteral("Cassa Forlì"));
        typeRow(window, 0, QStringLiteral("Vendita merci"), QStringLiteral("122"), QStringLiteral("01"));
    }
    // Two rows that balance, 100 in dare on the first and 100 in avere on the second.
    void genericEntry(QWidget* window)
    {
        type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
        type(window, QStringLiteral("text4"), QStringLiteral("Giroconto"));
        type(window, QStringLiteral("conto(0)"), QStringLiteral("Vendita merci"));
        type(window, QStringLiteral("dare(0)"), QStringLiteral("100"));
        type(window, QStringLiteral("conto(1)"), QStringLiteral("Cassa Forlì"));
        type(window, QStringLiteral("avere(1)"), QStringLiteral("100"));
        // Takes the caret out of the last amount, so that this field has been left before anything
        // is altered.
        LeaveByTab(QApplication::focusWidget());
    }
};

TEST_F(PostingRecheck, AFieldChangedWithoutLeavingItIsRefusedAtThePosting)
{
    const QString y = year();
    // A real day in the wrong year: if the working year is 2025, 15/03/2024 exists in the calendar
    // and only the rule on the year can refuse it. The cases such as 31/02 or 15/13 fail as dates
    // in any year.
    const QString lastYear = QString::number(y.toInt() - 1);
    const QString invalid = QStringLiteral("La data inserita non è valida");
    struct Case {
        const char* what;
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> fill;  // a document that would be posted as it is
        const char* field;
        QString spoiled;
        QString message;
    };
    const Case cases[] = {
        {"sales invoice, registered in another year", [] { return show(new mcfv); }, [this](QWidget* w) { salesInvoice(w); }, "text1",
         QStringLiteral("15/03/") + lastYear, invalid},
        {"sales invoice, a document date that is no date", [] { return show(new mcfv); }, [this](QWidget* w) { salesInvoice(w); }, "text3",
         QStringLiteral("31/02/") + y, invalid},
        {"deferred-VAT invoice, the registration date never typed", [] { return show(new mcfv5); }, [this](QWidget* w) { salesInvoice(w); }, "text1",
         QStringLiteral("__/__/") + y, invalid},
        {"customer credit note, registered in another year", [] { return show(new mccv); }, [this](QWidget* w) { creditNote(w); }, "text1",
         QStringLiteral("15/03/") + lastYear, invalid},
        {"purchase invoice, registered in another year", [] { return show(new MCFA); }, [this](QWidget* w) { purchase(w, false); },
         "text1", QStringLiteral("15/03/") + lastYear, invalid},
        {"purchase invoice, a document date that is no date", [] { return show(new MCFA); }, [this](QWidget* w) { purchase(w, false); },
         "text3", QStringLiteral("00/03/") + y, invalid},
        {"supplier credit note, registered in another year", [] { return show(new mcca); }, [this](QWidget* w) { purchase(w, true); },
         "text1", QStringLiteral("15/03/") + lastYear, invalid},
        {"takings, a document date of another year", [] { return show(new mcco); }, [this](QWidget* w) { takings(w); }, "text3",
         QStringLiteral("15/03/") + lastYear, invalid},
        {"takings, registered in another year", [] { return show(new mcco); }, [this](QWidget* w) { takings(w); }, "text1",
         QStringLiteral("16/03/") + lastYear, invalid},
        {"generic entry, a registration date that is no date", [] { return show(new MCMG); }, [this](QWidget* w) { genericEntry(w); }, "text1",
         QStringLiteral("30/02/") + y, invalid},
        {"generic entry, a document date that is no date", [] { return show(new MCMG); }, [this](QWidget* w) { genericEntry(w); }, "text3",
         QStringLiteral("15/13/") + y, invalid},
        {"sales invoice, registered before its document", [] { return show(new mcfv); }, [this](QWidget* w) { salesInvoice(w); }, "text3",
         QStringLiteral("16/03/") + y, QStringLiteral("La data di registrazione è precedente alla data del documento")},
        {"collection, registered in another year", [] { return show(new CollectionWindow(CustomerCollectionWindow())); },
         [](QWidget* w) {
             type(w, QStringLiteral("text1"), QStringLiteral("1503") + year());
             // text1 is also the field altered later, and the loop requires the caret to be
             // elsewhere by then.
             LeaveByTab(QApplication::focusWidget());
         }, "text1",
         QStringLiteral("15/03/") + lastYear, invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* window = c.open();
        c.fill(window);
        // Proves the filled document raised no message, so the one counted after the click comes
        // from the posting.
        ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        auto* field = find<QLineEdit>(window, QLatin1String(c.field));
        ASSERT_FALSE(field->hasFocus());
        // Setting the text from code moves no focus, so the check made on leaving the field does
        // not run. It also allows values typed keys might not produce, such as the unfilled __/__/
        // date.
        field->setText(c.spoiled);
        // Taken after filling and just before the click, so any journal line written by the
        // refused posting would show as a difference.
        const QStringList journal = dump("mc");
        click(window, "command1");
        // Fatal, because the next line reads the first message. A count of one also shows that the
        // refusal stops at the first fault.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        // The order of the dates names no field of its own: the caret stays where it was.
        if (c.message == invalid) {
            // The caret was shown to be elsewhere before the click, so finding it here means the
            // refusal moved it.
            EXPECT_TRUE(field->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
        }
        // The date field keeps what it holds, to be corrected.
        EXPECT_EQ(field->text(), c.spoiled);
        EXPECT_EQ(dump("mc"), journal);
        // The list is shared by all the cases; a message left in it would fail the next case
        // before its click.
        messages.shown.clear();
        window->close();
    }
}

// A sales invoice number changed without leaving its field to one the register holds is refused
// at the posting too, with the caret on the number.
TEST_F(PostingRecheck, ANumberTakenMeanwhileIsRefusedWithTheCaretOnIt)
{
    auto* window = show(new mcfv);
    // This invoice is really posted, which puts number 12 in the register for the second one to
    // collide with.
    typeInvoice(window, QStringLiteral("12"));
    click(window, "command1");
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    // Taken once the first invoice is in, so the comparison at the end concerns the second one
    // alone.
    const QStringList journal = dump("mc");
    // The same window takes the second invoice. It is typed with 13, a free number, so the field's
    // own check has nothing to refuse; 12 then replaces it without that check running.
    typeInvoice(window, QStringLiteral("13"));
    find<QLineEdit>(window, QStringLiteral("text2"))->setText(QStringLiteral("12"));
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
    EXPECT_TRUE(find<QWidget>(window, QStringLiteral("text2"))->hasFocus());
    EXPECT_EQ(dump("mc"), journal);
    window->close();
}

} // namespace
