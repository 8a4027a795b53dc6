#include "PartyWindowFixture.h"

#include "parties/windows/CustomerSupplierChange.h"
#include "parties/windows/CustomerSupplierRegistration.h"
#include "parties/PartyLookup.h"
#include "support/FocusSteps.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextBlock>

namespace {

using PartyForms = PartyWindowTest;

// A user fills every field of the customer registration: the province and tax code become
// capitals, letters in the postal code are dropped with a beep, a wrong VAT number is warned about
// and kept; after the confirm the window is empty and ready for the next customer.
TEST_F(PartyForms, RegistrationStoresWhatWasTypedAndClearsTheWindow)
{
    auto* window = show(new CustomerSupplierRegistration(PartyKind::Customer));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Registrazione cliente"));
    EXPECT_EQ(find<QTabWidget>(window, "TabPro1")->count(), 2);
    type(window, "text1", "Rossi & Figli");
    type(window, "text2", "Divisione ricambi");
    type(window, "text3", "Via Roma 1");
    type(window, "text5", "Milano");
    type(window, "text6", "mi");
    EXPECT_EQ(find<EditField>(window, "text6")->text(), QStringLiteral("MI"));
    const int beeps = messages.beeps;
    type(window, "text4", "20a10x0");
    EXPECT_EQ(find<EditField>(window, "text4")->text(), QStringLiteral("20100"));
    EXPECT_EQ(messages.beeps, beeps + 2);
    type(window, "TEXT7", "12345678900");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La partita iva inserita non è corretta"));
    EXPECT_EQ(messages.shown[0].style, 64);
    type(window, "text9", "rssmra80a01f205x");
    type(window, "text13", "02 123456");
    type(window, "text14", "02 654321");
    type(window, "text20", "333 1234567");
    type(window, "text30", "ufficio@rossi.example.com");
    clickLine(find<ListControl>(window, "List1"), QStringLiteral("Ri.Ba. 30 gg f.m."));
    type(window, "saldoiniz", "1234,5");
    EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>(window, "command1"));
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);

    const AccountRecord stored = account("00051");
    EXPECT_EQ(stored.Name, QStringLiteral("Rossi & Figli"));
    EXPECT_EQ(stored.NameLine2, QStringLiteral("Divisione ricambi"));
    EXPECT_EQ(stored.Province, QStringLiteral("MI"));
    EXPECT_EQ(stored.PostalCode, QStringLiteral("20100"));
    EXPECT_EQ(stored.VatNumber, QStringLiteral("12345678900"));
    EXPECT_EQ(stored.TaxCode, QStringLiteral("RSSMRA80A01F205X"));
    EXPECT_EQ(stored.Email, QStringLiteral("ufficio@rossi.example.com"));
    EXPECT_EQ(stored.PaymentTerms, QStringLiteral("Ri.Ba. 30 gg f.m."));
    EXPECT_EQ(stored.OpeningBalance, 1234.5);
    EXPECT_EQ(stored.ClosingBalance, 1234.5);
    EXPECT_EQ(stored.Notes, QString());

    for (const char* name : {"text1", "text2", "text3", "text5", "text6", "text4", "TEXT7", "text9", "text30", "saldoiniz"})
        EXPECT_TRUE(find<EditField>(window, name)->text().isEmpty()) << name;
    EXPECT_EQ(find<ListControl>(window, "List1")->ListSelectedIndex(), -1);
    EXPECT_EQ(find<ListControl>(window, "List1")->ListCount(), 10);
    EXPECT_EQ(QApplication::focusWidget(), find<EditField>(window, "text1"));
}

// The name of any account of the chart is refused on leaving the field, and again on confirm.
TEST_F(PartyForms, AnotherAccountsNameIsRefusedOnLeavingAndOnConfirm)
{
    auto* window = show(new CustomerSupplierRegistration(PartyKind::Supplier));
    EXPECT_EQ(find<QTabWidget>(window, "TabPro1")->tabText(2), QStringLiteral("Dati per rit. d'acconto"));
    type(window, "text1", "Crediti");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Già registrato"));
    EXPECT_EQ(QApplication::focusWidget(), find<EditField>(window, "text1"));
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Già registrato"));
    EXPECT_EQ(find<EditField>(window, "text1")->text(), QStringLiteral("Crediti"));
    EXPECT_TRUE(account("00051").Name.isEmpty());
}

// A refused birth date sends the user back to it; an untouched mask leaves the field empty.
TEST_F(PartyForms, TheBirthDateIsCheckedOnLeavingIt)
{
    auto* window = show(new CustomerSupplierRegistration(PartyKind::Supplier));
    auto* tabs = find<QTabWidget>(window, "TabPro1");
    tabs->setCurrentIndex(2);
    auto* date = find<EditField>(window, "text201");
    date->setFocus();
    EXPECT_EQ(date->text(), QStringLiteral("__/__/____"));
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(date->text(), QString());
    date->setFocus();
    QTest::keyClicks(date, "31041990");
    QTest::keyClick(date, Qt::Key_Tab);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(QApplication::focusWidget(), date);
}

// Leaving the opening balance commits the amount typed; only Tab goes on to the confirm, Shift+Tab
// and a click go where the user sends them, and Shift+Tab from the confirm comes back to the
// balance, in the registration and the change windows alike.
TEST_F(PartyForms, TheOpeningBalanceIsLeftWhereTheUserGoes)
{
    const struct {
        const char* way;
        std::function<void(QWidget* window, QWidget* balance)> leave;
        const char* landsOn;
    } ways[] = {
        {"Tab", [](QWidget*, QWidget* balance) { QTest::keyClick(balance, Qt::Key_Tab); }, "command1"},
        {"Shift+Tab", [](QWidget*, QWidget* balance) { QTest::keyClick(balance, Qt::Key_Backtab, Qt::ShiftModifier); }, "List1"},
        {"a click on the name", [](QWidget* window, QWidget*) { QTest::mouseClick(find<QWidget>(window, "text1"), Qt::LeftButton); }, "text1"},
        {"a click on the e-mail", [](QWidget* window, QWidget*) { QTest::mouseClick(find<QWidget>(window, "text30"), Qt::LeftButton); }, "text30"},
    };
    for (const bool change : {false, true}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(change ? "change, " : "registration, ") + way.way);
            QWidget* window = change ? static_cast<QWidget*>(show(new CustomerSupplierChange(PartyKind::Customer)))
                                     : show(new CustomerSupplierRegistration(PartyKind::Customer));
            auto* balance = find<NumericEdit>(window, "saldoiniz");
            QTest::mouseClick(balance, Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), balance);
            QTest::keyClicks(balance, "1234,5");
            way.leave(window, balance);
            EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, way.landsOn));
            EXPECT_EQ(balance->text(), QStringLiteral("1.234,50"));
            EXPECT_EQ(balance->EditNumericValue(), 1234.5);
            auto* confirm = find<QPushButton>(window, "command1");
            confirm->setFocus();
            QTest::keyClick(confirm, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), balance);
            QTest::keyClick(balance, Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, "List1"));
            window->hide();
            window->deleteLater();
            QCoreApplication::processEvents();
            if (HasFailure())
                return;
        }
    }
}

// Notes centred, bold and red are stored in their rich-text form, shown alike by the change window,
// and kept byte for byte by a change that does not touch them. Cancel in the font dialog changes
// nothing.
TEST_F(PartyForms, FormattedNotesSurviveSaveLoadAndAnUntouchedChange)
{
    auto* window = show(new CustomerSupplierRegistration(PartyKind::Customer));
    type(window, "text1", "Cliente con note");
    find<QTabWidget>(window, "TabPro1")->setCurrentIndex(1);
    auto* notes = find<QTextEdit>(window, "RichTextBox1");
    notes->setFocus();
    QTest::keyClicks(notes, "Pagamento puntuale");
    notes->selectAll();
    click(window, "XPButton202");
    dialogs.queueAnswer(QString());
    click(window, "XPButton203");
    EXPECT_FALSE(notes->textCursor().charFormat().font().bold());
    dialogs.queueAnswer(QStringLiteral("Liberation Sans;12;b;255"));
    click(window, "XPButton203");
    click(window, "command1");
    const QString stored = account("00051").Notes;
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_TRUE(stored.startsWith(QStringLiteral("{\\rtf")));

    auto* change = show(new CustomerSupplierChange(PartyKind::Customer));
    type(change, "text17", "Cliente con note");
    EXPECT_EQ(find<EditField>(change, "text1")->text(), QStringLiteral("Cliente con note"));
    auto* shown = find<QTextEdit>(change, "RichTextBox1");
    EXPECT_EQ(shown->toPlainText(), QStringLiteral("Pagamento puntuale"));
    EXPECT_EQ(shown->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QTextCursor at(shown->document());
    at.setPosition(3);
    EXPECT_TRUE(at.charFormat().font().bold());
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(255, 0, 0));
    type(change, "text3", "Via Nuova 2");
    click(change, "command1");
    EXPECT_EQ(account("00051").Address, QStringLiteral("Via Nuova 2"));
    EXPECT_EQ(account("00051").Notes, stored);
}

// The change window confirms only an account loaded since its last confirm, and a payment term
// that no line shows leaves none selected.
TEST_F(PartyForms, TheChangeWindowRewritesOnlyTheAccountItLoaded)
{
    auto* registration = show(new CustomerSupplierRegistration(PartyKind::Customer));
    type(registration, "text1", "Primo");
    clickLine(find<ListControl>(registration, "List1"), QStringLiteral("Bonifico bancario"));
    click(registration, "command1");
    type(registration, "text1", "Secondo");
    click(registration, "command1");
    registration->close();

    auto* window = show(new CustomerSupplierChange(PartyKind::Customer));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Variazione cliente"));
    auto* terms = find<ListControl>(window, "List1");
    const int beeps = messages.beeps;
    click(window, "command1");
    EXPECT_EQ(messages.beeps, beeps + 1);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("NON E' STATO INSERITO IL CLIENTE")});
    EXPECT_EQ(QApplication::focusWidget(), find<EditField>(window, "text17"));
    messages.shown.clear();

    type(window, "text17", "Primo");
    EXPECT_EQ(terms->ListItemText(terms->ListSelectedIndex()), QStringLiteral("Bonifico bancario"));
    type(window, "text17", "Secondo");
    EXPECT_EQ(terms->ListSelectedIndex(), -1);
    type(window, "text14", "0371 1");
    click(window, "command1");
    EXPECT_EQ(account("00052").Fax, QStringLiteral("0371 1"));
    EXPECT_EQ(account("00052").PaymentTerms, QString());
    EXPECT_TRUE(find<EditField>(window, "text17")->text().isEmpty());

    // Fields typed after the confirm name no account: nothing is rewritten, and the user is told.
    type(window, "text1", "Secondo");
    type(window, "text14", "9999");
    click(window, "command1");
    EXPECT_EQ(messages.beeps, beeps + 2);
    EXPECT_EQ(account("00052").Fax, QStringLiteral("0371 1"));
    EXPECT_EQ(account("00051").Fax, QString());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("NON E' STATO INSERITO IL CLIENTE")});
    EXPECT_EQ(find<EditField>(window, "text14")->text(), QStringLiteral("9999")) << "what was typed stays";
    messages.shown.clear();

    // Another name typed over the one loaded and confirmed at once: the card shown is not its own,
    // so the user is told and neither account is rewritten.
    type(window, "text17", "Primo");
    type(window, "text14", "1111");
    auto* name = find<EditField>(window, "text17");
    name->setFocus();
    name->setText(QStringLiteral("Secondo"));
    click(window, "command1");
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("I dati di Secondo non sono ancora stati letti: lasciare il campo Cliente per leggerli.")});
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(account("00051").Fax, QString());
    EXPECT_EQ(account("00052").Fax, QStringLiteral("0371 1"));
}

// A supplier's card changed: a new address, then a wrong birth date whose move out is refused
// (by Tab, Shift+Tab, a click on the supplier's field), the date corrected, and "Registra" clicked
// or pressed by its key. The card stores what the window showed: the address and date typed; it
// is not loaded again over them. The date loaded is still there as the user enters its field.
TEST_F(PartyForms, TheChangeStoresWhatTheWindowShowsAfterARefusedBirthDate)
{
    auto* registration = show(new CustomerSupplierRegistration(PartyKind::Supplier));
    type(registration, "text1", "Fornitore Uno");
    type(registration, "text3", "Via Vecchia 1");
    click(registration, "command1");
    registration->close();
    QString code;
    ASSERT_TRUE(FindPartyByName(PartyKind::Supplier, QStringLiteral("Fornitore Uno"), code));

    const struct {
        const char* way;
        std::function<void(QWidget* window, QWidget* date)> leave;
    } refusedMoves[] = {
        {"Tab", [](QWidget*, QWidget* date) { QTest::keyClick(date, Qt::Key_Tab); }},
        {"Shift+Tab", [](QWidget*, QWidget* date) { QTest::keyClick(date, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click on the supplier", [](QWidget* window, QWidget*) { QTest::mouseClick(find<QWidget>(window, "text17"), Qt::LeftButton); }},
    };
    int round = 0;
    for (const auto& move : refusedMoves) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(move.way) + (byKey ? ", Alt+R" : ", a click on Registra"));
            const QString address = QStringLiteral("Via Nuova %1").arg(++round);
            const QString born = QStringLiteral("%1/03/1970").arg(round, 2, 10, QLatin1Char('0'));
            auto* window = show(new CustomerSupplierChange(PartyKind::Supplier));
            type(window, "text17", "Fornitore Uno");
            const QString before = round == 1 ? QStringLiteral("Via Vecchia 1") : QStringLiteral("Via Nuova %1").arg(round - 1);
            ASSERT_EQ(find<EditField>(window, "text3")->text(), before);
            type(window, "text3", address);
            find<QTabWidget>(window, "TabPro1")->setCurrentIndex(2);
            auto* date = find<QLineEdit>(window, "text201");
            QTest::mouseClick(date, Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), date);
            // The date stored last time stays in the field as it is entered.
            EXPECT_EQ(date->text(), round == 1 ? QStringLiteral("__/__/____") : QStringLiteral("%1/03/1970").arg(round - 1, 2, 10, QLatin1Char('0')));
            date->setCursorPosition(0);
            QTest::keyClicks(date, "32131970");
            messages.shown.clear();
            move.leave(window, date);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida"));
            ASSERT_EQ(QApplication::focusWidget(), date);

            date->setCursorPosition(0);
            QTest::keyClicks(date, QString(born).remove(u'/'));
            ASSERT_EQ(date->text(), born);
            auto* confirm = find<QPushButton>(window, "command1");
            if (byKey)
                QTest::keyClick(date, Qt::Key_R, Qt::AltModifier);
            else
                QTest::mouseClick(confirm, Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([confirm] { return !confirm->isDown(); }));

            EXPECT_EQ(messages.shown.size(), 1u);
            const AccountRecord stored = account(code);
            EXPECT_EQ(stored.Address, address);
            EXPECT_EQ(stored.BirthDate, born);
            EXPECT_TRUE(find<EditField>(window, "text17")->text().isEmpty()) << "the window was not emptied as after a save";
            window->hide();
            window->deleteLater();
            QCoreApplication::processEvents();
            if (HasFailure())
                return;
        }
    }
}

} // namespace

namespace {

std::string FocusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("-");
}

// The customer's (supplier's) name typed and left towards a button, by Shift+Tab onto the last
// one, then Tab on into the card and an address typed: "Registra" saves the address on the card
// of that name; so does a click from that button into a card's field. A name typed and never
// left, the confirm says it was never read, saves nothing and keeps what was typed.
TEST_F(PartyForms, TheChangeLoadsTheCardOfANameLeftTowardsAButton)
{
    for (const PartyKind kind : {PartyKind::Customer, PartyKind::Supplier}) {
        const bool customer = kind == PartyKind::Customer;
        SCOPED_TRACE(customer ? "customer" : "supplier");
        const QString name = customer ? QStringLiteral("Cliente Tre") : QStringLiteral("Fornitore Tre");
        auto* registration = show(new CustomerSupplierRegistration(kind));
        type(registration, "text1", name);
        click(registration, "command1");
        registration->close();
        QString code;
        ASSERT_TRUE(FindPartyByName(kind, name, code));

        auto* window = show(new CustomerSupplierChange(kind));
        auto* field = find<EditField>(window, "text17");
        type(window, "text3", "Via Due 2", false);
        type(window, "text17", name, false);
        messages.shown.clear();
        click(window, "command1");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("I dati di %1 non sono ancora stati letti: lasciare il campo %2 per leggerli.")
                                                    .arg(name, customer ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"))});
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(find<EditField>(window, "text3")->text(), QStringLiteral("Via Due 2")) << "what was typed stays";
        EXPECT_EQ(account(code).Address, QString());

        QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(qobject_cast<QPushButton*>(QApplication::focusWidget())) << FocusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type(window, "text3", "Via Tre 3", false);
        messages.shown.clear();
        click(window, "command1");
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(account(code).Address, QStringLiteral("Via Tre 3"));

        // From "Annulla" a click into a card's field lands there, the card of the name read, and
        // what is typed next is saved on it; Tab from "Annulla" goes on to the card's tabs.
        type(window, "text17", name, false);
        QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier);
        auto* cancel = find<QPushButton>(window, "command2");
        ASSERT_EQ(QApplication::focusWidget(), cancel) << FocusName();
        auto* address = find<EditField>(window, "text3");
        QTest::mouseClick(address, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), address) << FocusName();
        EXPECT_EQ(address->text(), QStringLiteral("Via Tre 3")) << "the card read";
        address->selectAll();
        QTest::keyClicks(address, QStringLiteral("Via Po 2"));
        EXPECT_EQ(address->text(), QStringLiteral("Via Po 2"));
        messages.shown.clear();
        click(window, "command1");
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(account(code).Address, QStringLiteral("Via Po 2"));
        cancel->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(cancel, Qt::Key_Tab);
        EXPECT_TRUE(find<QWidget>(window, "TabPro1")->isAncestorOf(QApplication::focusWidget())) << FocusName();
        window->close();
    }
}

} // namespace
