// The manual register window as a user fills it: the VAT proposed from the code, the refusals in
// their order, the window ready for the next line after a registration, and the deferred-VAT
// record alone asked for before it is written.
#include "core/RunValues.h"
#include "documents_windows/DocumentWindowFixture.h"
#include "support/ChosenCompany.h"
#include "vat/windows/RMIVA.h"

#include <QRadioButton>

namespace {

class ManualVatWindow : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        ASSERT_TRUE(PutChartEntry({.code = "00110", .name = "Fornitore Srl", .level = "f"}));
    }
    // Types into the field and leaves it with Tab.
    static void enter(QWidget* window, const char* name, const QString& text)
    {
        type(window, QLatin1String(name), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    static void enterDate(QWidget* window, const char* name, const char* dayAndMonth)
    {
        typeDate(window, QLatin1String(name), QLatin1String(dayAndMonth));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // A line of invoice 15 of 3 February, registered on 10 February, 100,05 at code "01" (22 %).
    static void fill(QWidget* window, const QString& name)
    {
        enterDate(window, "text9", "1002");
        enter(window, "text2", QStringLiteral("15"));
        enterDate(window, "text3", "0302");
        enterRest(window, name);
    }
    // The fields after the document date.
    static void enterRest(QWidget* window, const QString& name)
    {
        enter(window, "text5", name);
        enter(window, "text6", QStringLiteral("100,05"));
        enter(window, "text7", QStringLiteral("01"));
    }
    static int count(const char* prefix) { return int(dump(prefix).size()) - 1; }
    static int deferredRecords()
    {
        QStringList lines;
        archive_dump::dump(DataPath + CompanyCode + QLatin1String("is"), lines);
        return int(lines.size()) - 1;
    }
};

TEST_F(ManualVatWindow, SalesLineWithDeferredVatThenReadyForTheNext)
{
    auto* window = show(new RMIVA(false));
    QTest::mouseClick(find<QRadioButton>(window, QStringLiteral("Option2")), Qt::LeftButton);
    enter(window, "text1", QStringLiteral("2"));
    fill(window, QStringLiteral("Società Forlì"));
    EXPECT_EQ(text(window, QStringLiteral("text8")), QStringLiteral("22,01"));
    QTest::mouseClick(find<QCheckBox>(window, QStringLiteral("Check1")), Qt::LeftButton);
    click(window, "command1");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(count("iv"), 1);
    EXPECT_EQ(deferredRecords(), 1);
    EXPECT_TRUE(dump("iv").last().contains(QStringLiteral("200015"))) << dump("iv").last().toStdString();
    EXPECT_EQ(text(window, QStringLiteral("text1")), QStringLiteral("2"));
    EXPECT_TRUE(find<QRadioButton>(window, QStringLiteral("Option2"))->isChecked());
    EXPECT_FALSE(find<QCheckBox>(window, QStringLiteral("Check1"))->isChecked());
    EXPECT_TRUE(text(window, QStringLiteral("text5")).isEmpty());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text9"));
    EXPECT_EQ(text(window, QStringLiteral("text9")), YearDateMask);
    window->close();
}

// Under "Acquisti": a customer's name only beeps; protocol 0 is refused with its message; the
// window keeps what was typed and writes nothing until the protocol is given.
TEST_F(ManualVatWindow, PurchasesRefusalsThenTheLine)
{
    auto* window = show(new RMIVA(false));
    fill(window, QStringLiteral("Società Forlì"));
    EXPECT_GE(messages.beeps, 1);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text5"));
    enter(window, "text5", QStringLiteral("Fornitore Srl"));
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non è stata inserito il protocollo"));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text4"));
    EXPECT_EQ(count("ia"), 0);
    enter(window, "text4", QStringLiteral("7"));
    click(window, "command1");
    EXPECT_EQ(count("ia"), 1);
    EXPECT_TRUE(dump("ia").last().contains(QStringLiteral("000015"))) << dump("ia").last().toStdString();
    window->close();
}

// A line dated into a month the purchases register was printed to for good: one message, nothing
// written, every field kept and the caret in the registration date; a later date then registers it.
TEST_F(ManualVatWindow, AClosedMonthKeepsTheLineTyped)
{
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regia1"), 0, QStringLiteral("02")));
    auto* window = show(new RMIVA(false));
    fill(window, QStringLiteral("Fornitore Srl"));
    enter(window, "text4", QStringLiteral("7"));
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Il registro iva acquisti 1 è stato stampato in definitiva al mese di ")))
        << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral(" è chiuso. Inserire una data di registrazione in un periodo aperto.")));
    EXPECT_EQ(count("ia"), 0);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text9"));
    // The caret goes back to the registration date, which keeps the date refused, to be typed
    // over; the rest of the line stays as typed.
    EXPECT_EQ(text(window, QStringLiteral("text9")), QStringLiteral("10/02/") + year());
    for (const auto& [field, kept] : {std::pair{"text2", "15"}, {"text4", "7"}, {"text5", "Fornitore Srl"}, {"text7", "01"}})
        EXPECT_TRUE(text(window, QLatin1String(field)).startsWith(QString::fromUtf8(kept))) << field << ": " << text(window, QLatin1String(field)).toStdString();
    enterDate(window, "text9", "0103");
    click(window, "command1");
    EXPECT_EQ(count("ia"), 1);
    EXPECT_EQ(ChosenCompany::counterValue("prot1"), 7);
    window->close();
}

TEST_F(ManualVatWindow, RecordAloneAskedFirst)
{
    auto* window = show(new RMIVA(true));
    enterDate(window, "text9", "1002");
    enter(window, "text2", QStringLiteral("15"));
    // The invoice date shows no year: a date of an earlier year is typed whole.
    auto* date = find<MaskedEdit>(window, QStringLiteral("text3"));
    date->setFocus();
    date->setCursorPosition(0);
    TypeText(date, QStringLiteral("05032010"));
    QTest::keyClick(date, Qt::Key_Tab);
    enterRest(window, QStringLiteral("Società Forlì"));
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
    messages.queueAnswer(MessageResult::No);
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].style, MessageStyle::QuestionNo);
    EXPECT_EQ(deferredRecords(), 0);
    EXPECT_EQ(text(window, QStringLiteral("text2")), QStringLiteral("15"));
    messages.queueAnswer(MessageResult::Yes);
    click(window, "command1");
    EXPECT_EQ(deferredRecords(), 1);
    EXPECT_EQ(count("iv"), 0);
    EXPECT_TRUE(text(window, QStringLiteral("text2")).isEmpty());
    window->close();
}

} // namespace

namespace {

// The VAT proposed from the code, typed over, then a wrong document date refused by a click into
// the party (or the code corrected after a refusal and never left): the line is registered with
// what the window shows, clicked or pressed by its key.
TEST_F(ManualVatWindow, TheLineRegisteredIsTheOneShown)
{
    struct Case {
        const char* name;
        std::function<void(QWidget*)> type;
        const char* line;  // the taxable amount, code, rate and VAT as the register keeps them
    };
    const std::vector<Case> cases = {
        {"a VAT typed over the proposal and a date refused",
         [](QWidget* window) {
             enter(window, "text6", QStringLiteral("100"));
             enter(window, "text7", QStringLiteral("01"));
             EXPECT_EQ(text(window, QStringLiteral("text8")), QStringLiteral("22,00"));
             type(window, QStringLiteral("text8"), QStringLiteral("21,99"));
             typeDate(window, QStringLiteral("text3"), QStringLiteral("3213"));
             QTest::mouseClick(find<QWidget>(window, QStringLiteral("text5")), Qt::LeftButton);
             EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text3"));
             typeDate(window, QStringLiteral("text3"), QStringLiteral("0302"));
         },
         "| 100 | 01 |  22 | 21.99 |"},
        {"a code refused, corrected and not left",
         [](QWidget* window) {
             enter(window, "text6", QStringLiteral("100"));
             enter(window, "text7", QStringLiteral("99"));
             EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text7"));
             type(window, QStringLiteral("text7"), QStringLiteral("02"));
         },
         "| 100 | 02 |  10 | 10 |"},
    };
    for (const Case& c : cases) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byKey ? ", by its key" : ", clicked"));
            auto* window = show(new RMIVA(false));
            QTest::mouseClick(find<QRadioButton>(window, QStringLiteral("Option2")), Qt::LeftButton);
            enterDate(window, "text9", "1002");
            enter(window, "text2", QString::number(byKey ? 16 : 15));
            enterDate(window, "text3", "0302");
            enter(window, "text5", QStringLiteral("Società Forlì"));
            c.type(window);
            messages.shown.clear();
            if (byKey) {
                const QPointer<QPushButton> button = find<QPushButton>(window, QStringLiteral("command1"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
                EXPECT_TRUE(QTest::qWaitFor([button] { return !button || !button->isDown(); }));
            } else {
                click(window, "command1");
            }
            EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
            const QString line = dump("iv").last();
            EXPECT_TRUE(line.contains(QLatin1String(c.line))) << line.toStdString();
            window->close();
        }
    }
}

} // namespace
