#include "PartyWindowFixture.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/windows/fields/MaskedEdit.h"
#include "parties/windows/REGSCA.h"
#include "support/PartyAccounts.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <functional>

namespace {

class ManualDueDateWindow : public PartyWindowTest {
protected:
    void SetUp() override
    {
        PartyWindowTest::SetUp();
        ASSERT_EQ(PutPartyAccount("00100", "c", "Rossi Spa", {}, {}), 0);
        ASSERT_EQ(PutPartyAccount("00200", "f", "Bianchi Srl", {}, {}), 0);
        window = show(new REGSCA);
    }

    // Types a date into a date field as a user does: the field shows the year's preset on entry.
    void typeDate(const char* name, const QString& digits)
    {
        auto* field = find<MaskedEdit>(window, QString::fromLatin1(name));
        field->setFocus();
        QTest::keyClicks(field, digits);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    void fill(const char* name, qint64 number, const char* amount)
    {
        type(window, "text1", QString::fromUtf8(name));
        type(window, "text2", number ? QString::number(number) : QString());
        typeDate("text3", QStringLiteral("15012028"));
        type(window, "text4", QString::fromLatin1(amount));
        typeDate("text5", QStringLiteral("29022028"));
    }

    template <class R>
    static int stored(void (*open)(), void (*close)(), ArchiveSlot<R>& slot)
    {
        open();
        int count = 0;
        R any;
        const ArchiveHandle handle = slot.Handle;
        QString indexKey, primaryKey;
        VmxBOF(handle, 0);
        while (VmxGet(handle, 0, ReadMode::Next, QString(), indexKey, primaryKey, any) == 0)
            ++count;
        close();
        return count;
    }
    int remittances() { return stored(OpenCustomerRemittanceSchedule, CloseCustomerRemittanceSchedule, CustomerRemittanceSchedule); }

    // A field of the customer remittances stored, in key order: by default the due dates ("yyyymmdd").
    static QStringList remittanceDueDates(QString CustomerRemittanceDueRecord::*field = &CustomerRemittanceDueRecord::DueDate)
    {
        OpenCustomerRemittanceSchedule();
        QStringList values;
        CustomerRemittanceDueRecord due;
        QString indexKey, primaryKey;
        VmxBOF(CustomerRemittanceSchedule.Handle, 0);
        while (VmxGet(CustomerRemittanceSchedule.Handle, 0, ReadMode::Next, QString(), indexKey, primaryKey, due) == 0)
            values << due.*field;
        CloseCustomerRemittanceSchedule();
        return values;
    }

    REGSCA* window = nullptr;
};

// The refusals come in their order, each writing nothing and keeping what was typed; a
// registration empties the five fields and keeps the options and the register digit.
TEST_F(ManualDueDateWindow, ChecksInOrderThenRegisters)
{
    EXPECT_EQ(find<EditField>(window, "text10")->text(), QStringLiteral("1"));
    fill("Rossi Spa", 100000, "100");
    click(window, "command1");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, "text2"));

    const struct {
        const char* name;
        qint64 number;
        const char* amount;
        const char* message;  // empty: a beep only
        const char* focus;
    } cases[] = {
        {"", 12, "100", "NON E' STATO INSERITO IL CLIENTE", "text1"},
        {"Rossi Spa", 0, "100", "NON E' STATO INSERITO IL NUMERO DELLA FATTURA", "text2"},
        {"Rossi Spa", 12, "0", "NON E' STATO INSERITO L'IMPORTO", "text4"},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        fill(c.name, c.number, c.amount);
        click(window, "command1");
        ASSERT_EQ(messages.shown.size(), 1u) << c.message;
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
        EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, c.focus)) << c.message;
    }
    EXPECT_EQ(remittances(), 0);

    // A supplier's name with "Clienti": refused with a beep on leaving the field.
    messages.shown.clear();
    const int beeps = messages.beeps;
    type(window, "text1", "Bianchi Srl");
    EXPECT_EQ(messages.beeps, beeps + 1);
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, "text1"));

    fill("Rossi Spa", 123, "-250");
    click(window, "command1");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(remittances(), 1);
    for (const char* name : {"text1", "text2", "text3", "text4", "text5"})
        EXPECT_TRUE(find<EditField>(window, name)->text().isEmpty()) << name;
    EXPECT_EQ(find<EditField>(window, "text10")->text(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(window, "text1"));
}

// "Fornitori" changes the name's caption, hides the register digit and takes suppliers' names.
TEST_F(ManualDueDateWindow, SuppliersTakeTheirOwnNames)
{
    QTest::mouseClick(find<QRadioButton>(window, "Option2"), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(find<QLabel>(window, "Label1")->text(), QStringLiteral("Fornitore:"));
    EXPECT_FALSE(find<QWidget>(window, "text10")->isVisible());
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("NON E' STATO INSERITO IL CLIENTE"));
    fill("Bianchi Srl", 123, "300");
    click(window, "command1");
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(find<EditField>(window, "text1")->text().isEmpty());
    EXPECT_EQ(stored(OpenSupplierSchedule, CloseSupplierSchedule, SupplierSchedule), 1);
}

// Clearing the register digit gives it back as "1"; a date never typed is refused at the
// registration, and entering its field shows the year's preset.
TEST_F(ManualDueDateWindow, DateFieldsAndRegisterDigit)
{
    type(window, "text10", "");
    EXPECT_EQ(find<EditField>(window, "text10")->text(), QStringLiteral("1"));
    type(window, "text1", "Rossi Spa");
    type(window, "text2", "12", false);
    type(window, "text4", "100", false);
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("NON E' STATA INSERITA LA DATA DELLA FATTURA"));
    auto* date = find<MaskedEdit>(window, "text3");
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->text(), YearDateMask);
    EXPECT_EQ(remittances(), 0);
}

// The register digit emptied and "&Registra" pressed from it, clicked or by its key: the item is
// stored in register 1, as the field shows it once left.
TEST_F(ManualDueDateWindow, AnEmptiedRegisterDigitIsStoredAsTheOneShown)
{
    auto* digit = find<EditField>(window, "text10");
    auto* registra = find<QPushButton>(window, "command1");
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Alt+R" : "a click on Registra");
        fill("Rossi Spa", 12 + int(byKey), "100");
        QTest::mouseClick(digit, Qt::LeftButton);
        digit->selectAll();
        QTest::keyClick(digit, Qt::Key_Backspace);
        ASSERT_EQ(digit->text(), QString());
        QSignalSpy clicks(registra, &QPushButton::clicked);
        if (byKey)
            QTest::keyClick(digit, Qt::Key_R, Qt::AltModifier);
        else
            QTest::mouseClick(registra, Qt::LeftButton);
        ASSERT_TRUE(clicks.count() == 1 || clicks.wait(2000));
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(digit->text(), QStringLiteral("1"));
    }
    EXPECT_EQ(remittanceDueDates(&CustomerRemittanceDueRecord::DocumentReference),
              (QStringList{QStringLiteral("100012"), QStringLiteral("100013")}));
}

// A due date typed in part, with "&Registra" pressed at once (by mouse, access key or Space):
// the button takes the focus first, so the field's check refuses the date with its message, the
// focus stays in the field (the date as typed, to be finished) and nothing is stored. The date
// typed whole, the same press registers it.
TEST_F(ManualDueDateWindow, ADateTheFieldRefusesKeepsRegistraFromActing)
{
    auto* due = find<MaskedEdit>(window, "text5");
    auto* registra = find<QPushButton>(window, "command1");
    const auto typeDue = [due](const QString& digits) {
        due->setFocus();
        due->setCursorPosition(due->text().size());
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(due, Qt::Key_Backspace);
        QTest::keyClicks(due, digits);
    };
    fill("Rossi Spa", 12, "100");

    const struct {
        const char* way;
        std::function<void()> press;
    } ways[] = {
        {"mouse", [&] { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, registra->mapTo(window, registra->rect().center())); }},
        {"access key", [&] { QTest::keyClick(due, Qt::Key_R, Qt::AltModifier); }},
        {"Space", [&] { QTest::keyClick(registra, Qt::Key_Space); }},
    };
    // Every place emptied, the field shows the year's template again: the month is left unfinished.
    const QString inPart = QStringLiteral("30/0_/") + YearDateMask.right(4);
    for (const auto& way : ways) {
        typeDue(QStringLiteral("300"));
        ASSERT_EQ(due->text(), inPart) << way.way;
        messages.shown.clear();
        QSignalSpy clicks(registra, &QPushButton::clicked);
        way.press();
        EXPECT_EQ(clicks.count(), 0) << way.way;
        ASSERT_EQ(messages.shown.size(), 1u) << way.way;
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida")) << way.way;
        EXPECT_EQ(QApplication::focusWidget(), due) << way.way;
        EXPECT_EQ(due->text(), inPart) << way.way;
    }
    EXPECT_EQ(remittances(), 0);

    typeDue(QStringLiteral("30042028"));
    messages.shown.clear();
    QSignalSpy clicks(registra, &QPushButton::clicked);
    QTest::keyClick(due, Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(clicks.wait(2000));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(remittanceDueDates(), QStringList{QStringLiteral("20280430")});
}

// A date that reached "&Registra" without its field's check (put there while another field had
// the focus) is refused as the check refuses it, and nothing is stored.
TEST_F(ManualDueDateWindow, RegistersNoDateThatIsNone)
{
    const struct {
        const char* field;
        const char* text;
    } cases[] = {
        {"text5", "30/04/____"},
        {"text5", "31/04/2028"},
        {"text3", "15/13/2028"},
    };
    for (const auto& c : cases) {
        fill("Rossi Spa", 12, "100");
        auto* date = find<MaskedEdit>(window, QString::fromLatin1(c.field));
        find<QWidget>(window, "text4")->setFocus();
        date->setText(QString::fromLatin1(c.text));
        messages.shown.clear();
        click(window, "command1");
        ASSERT_EQ(messages.shown.size(), 1u) << c.text;
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida")) << c.text;
        EXPECT_EQ(QApplication::focusWidget(), date) << c.text;
        date->setText(QStringLiteral("01/01/2028"));  // lets the next case leave the field
    }
    EXPECT_EQ(remittances(), 0);
}

} // namespace
