// The yearly list window through its controls on the test company of a fresh data directory: the
// VAT codes it offers, the colour of its pages, and the declarant's two blocks.
#include "accounts_windows/AccountWindowFixture.h"
#include "core/archives/InstalledArchives.h"
#include "core/archives/ProgramArchives.h"
#include "core/records/ParameterRecord.h"
#include "core/records/TableRecords.h"
#include "core/windows/controls/Controls.h"
#include "lists/SavedWorkLists.h"
#include "lists/windows/ELENCO.h"
#include "support/FocusSteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

namespace {

// Gives the tests a working VAT code table behind the window. The archive handle and the parameter
// record are globals shared with the window's code, so a test prepares them first and only then
// makes its ELENCO.
class ElencoWindow : public AccountWindowTest {
protected:
    // The VAT code table as the program installs it, open for the whole run as at start-up.
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        // A failed assertion here makes the test body be skipped, so no test runs on a table that
        // is not open.
        ASSERT_EQ(InstallMissingGlobalArchives(), 0);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
    }
    void TearDown() override
    {
        VmxClose(VatCodeArchive.Handle);
        // The option outlives the test in the global record; left at 3, say, it would colour the
        // pages of windows made by later tests.
        ParameterArchive.Read.DialogBackgroundOption = 0;
    }

    // Reads the row before writing it back, so that only its code changes and its other fields
    // keep the installed values. A failed assertion leaves this helper alone, not the calling
    // test.
    static void setVatCode(const QString& key, const QString& code)
    {
        VatCodeRecord row;
        QString indexKey, primaryKey;
        ASSERT_EQ(VmxGet(VatCodeArchive.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, row), 0) << key.toStdString();
        row.Code = code;
        ASSERT_EQ(VmxPut(VatCodeArchive.Handle, key, row, WriteMode::Write), 0);
    }

    // The codes of the table's rows "0", "01" ... "24" that are not empty, in that order.
    static QStringList tableCodes()
    {
        QStringList codes;
        for (int k = 0; k <= 24; ++k) {
            VatCodeRecord row;
            QString indexKey, primaryKey;
            // Row zero has a one-digit key, the others are padded to two: 5 gives "05", 17 gives
            // "17".
            const QString key = k == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
            // EXPECT, because the ASSERT macros return without a value and cannot stand in a
            // function that returns a list.
            EXPECT_EQ(VmxGet(VatCodeArchive.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, row), 0);
            if (!row.Code.isEmpty())
                codes << row.Code;
        }
        return codes;
    }

    static QStringList items(QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
};

TEST_F(ElencoWindow, EveryComboOffersTheTableCodesInTableOrderAndDeleteClearsAChoice)
{
    // Two emptied rows and one with a new code make the table differ from the installed one, so
    // the combos must follow the archive, gaps included. The window is made only after these
    // writes.
    setVatCode(QStringLiteral("05"), QString());
    setVatCode(QStringLiteral("17"), QString());
    setVatCode(QStringLiteral("22"), QStringLiteral("N2"));
    const QStringList expected = tableCodes();
    // Checks the expectation itself before anything is compared with it.
    ASSERT_FALSE(expected.contains(QStringLiteral("05")));
    auto* window = show(new ELENCO);

    const QStringList offered = items(find<QComboBox>(window, QStringLiteral("Combo1A(1)")));
    EXPECT_EQ(offered, expected);
    EXPECT_TRUE(offered.contains(QStringLiteral("N2"))) << "the code itself, not its rate";
    int combos = 0;
    // Slots count from 1. Only the first pair names its type, which the braces after it then take;
    // the counts add up to 12 + 12 + 12 + 6 + 6 = 48.
    for (const auto& [group, count] : {std::pair{"Combo1A", 12}, {"Combo1B", 12}, {"Combo1C", 12}, {"Combo1D", 6}, {"Combo1E", 6}})
        for (int slot = 1; slot <= count; ++slot) {
            auto* combo = find<QComboBox>(window, ControlArrayName(group, slot));
            EXPECT_EQ(items(combo), offered) << group << slot;
            EXPECT_EQ(combo->currentText(), QString()) << group << slot;
            ++combos;
        }
    EXPECT_EQ(combos, 48);

    auto* combo = find<QComboBox>(window, QStringLiteral("Combo1C(12)"));
    // The page is turned first, since a combo on a page that is not shown cannot take the focus.
    find<QTabWidget>(window, QStringLiteral("TabPro1"))->setCurrentIndex(1);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_EQ(combo->currentText(), QString()) << "Delete in an empty combo changes nothing";
    combo->setCurrentIndex(2);
    QTest::keyClick(combo, Qt::Key_Delete);
    // Index -1 means no choice at all, as against a choice of some blank entry in the list.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), QString());
    EXPECT_EQ(items(combo), offered) << "the codes stay offered";
}

TEST_F(ElencoWindow, ThePagesTakeTheColourOfTheBackgroundStyle)
{
    // The design's own colour is read from a window made before this test sets an option, not
    // written down as a number. The temporary window lasts until the end of the statement, and the
    // colour is copied out of it.
    const QColor designed = ELENCO().findChild<QTabWidget*>(QStringLiteral("TabPro1"))->palette().color(QPalette::Window);
    const std::pair<double, QColor> cases[] = {
        {0, designed}, {1, QColor(215, 240, 247)}, {2, QColor(189, 211, 255)}, {3, QColor(224, 224, 224)}};
    for (const auto& [option, colour] : cases) {
        SCOPED_TRACE(option);
        ParameterArchive.Read.DialogBackgroundOption = option;
        // A new window for each option, made after the option is set and never shown: the colour
        // must be in place once the constructor is done.
        ELENCO window;
        EXPECT_EQ(window.findChild<QTabWidget*>(QStringLiteral("TabPro1"))->palette().color(QPalette::Window), colour);
    }
}

TEST_F(ElencoWindow, TheNaturalPersonsTickSwapsTheBlocksAndEmptiesTheOneThatGoes)
{
    auto* window = show(new ELENCO);
    const QStringList person = {"text500", "text501", "text502", "text503", "text504", "Combo500"};
    const QStringList company = {"text3", "text4", "text5"};
    // Returns the names in the order given, so comparing with the whole list proves that every one
    // is shown, and with an empty list that none is. isHidden looks at the control's own state;
    // isVisible would also be false for a control on a page not in front.
    const auto shown = [&](const QStringList& names) {
        QStringList visible;
        for (const QString& name : names)
            if (!find<QWidget>(window, name)->isHidden())
                visible << name;
        return visible;
    };
    const auto text = [&](const char* name) { return find<QLineEdit>(window, QLatin1String(name))->text(); };
    EXPECT_EQ(shown(person), QStringList());
    EXPECT_EQ(shown(company), company);
    EXPECT_EQ(find<QComboBox>(window, QStringLiteral("Combo500"))->currentText(), QStringLiteral("M"));
    // An empty date field still holds its mask, so its text is never compared with an empty
    // string.
    EXPECT_EQ(text("text502"), QStringLiteral("__/__/____"));
    EXPECT_EQ(text("text10"), thisYear());
    EXPECT_TRUE(find<QLineEdit>(window, QStringLiteral("text10"))->isReadOnly());

    // The fields are filled first, as otherwise the check that the tick empties them would pass
    // without proving anything.
    for (const char* name : {"text3", "text4", "text5"})
        find<QLineEdit>(window, QLatin1String(name))->setText(QStringLiteral("Forlì"));
    auto* tick = find<QCheckBox>(window, QStringLiteral("Check500"));
    tick->setChecked(true);  // as the saved work sets it, without a click
    EXPECT_EQ(shown(person), person);
    EXPECT_EQ(shown(company), QStringList());
    // The joined text is empty only if each of the three fields is.
    EXPECT_EQ(text("text3") + text("text4") + text("text5"), QString());
    for (const char* label : {"Cognome:", "Nome:", "Data di nascita:", "Comune di nascita:", "Provincia di nascita:", "Sesso:"}) {
        bool visible = false;
        // Labels are sought by their text; it is enough that one label with that text is shown.
        for (QLabel* l : window->findChildren<QLabel*>())
            visible |= l->text() == QString::fromUtf8(label) && !l->isHidden();
        EXPECT_TRUE(visible) << label;
    }

    for (const char* name : {"text500", "text501", "text503", "text504"})
        find<QLineEdit>(window, QLatin1String(name))->setText(QStringLiteral("Società"));
    // "F" is not the starting choice "M", so a sex that was kept can be told from one that was
    // reset.
    find<QComboBox>(window, QStringLiteral("Combo500"))->setCurrentIndex(1);
    tick->setChecked(false);
    EXPECT_EQ(shown(person), QStringList());
    EXPECT_EQ(shown(company), company);
    EXPECT_EQ(text("text500") + text("text501") + text("text503") + text("text504"), QString());
    EXPECT_EQ(text("text502"), QStringLiteral("__/__/____"));
    EXPECT_EQ(find<QComboBox>(window, QStringLiteral("Combo500"))->currentText(), QStringLiteral("F")) << "the sex stays";

    tick->setChecked(true);
    // The block was emptied and shown again, so the data carry the bare date mask and the sex
    // chosen before.
    const DeclarantData declarant = window->declarantData();
    EXPECT_TRUE(declarant.IsNaturalPerson);
    EXPECT_EQ(declarant.Sex, QStringLiteral("F"));
    EXPECT_EQ(declarant.BirthDate, QStringLiteral("__/__/____"));
    EXPECT_EQ(declarant.CommitmentType, -1) << "nothing chosen";
    EXPECT_EQ(declarant.ReferenceYear, thisYear());
}

// The declarant's commitment date as a user types it: a click on its day, then the digits.
class ElencoDates : public ElencoWindow {
protected:
    void SetUp() override
    {
        ElencoWindow::SetUp();
        // Removed before the window is made, so that whatever saved() finds later was written by
        // the test itself.
        QFile::remove(SavedListFilePath(QStringLiteral("DG")));
        window = show(new ELENCO);
        find<QTabWidget>(window, QStringLiteral("TabPro1"))->setCurrentIndex(0);
        date = find<QLineEdit>(window, QStringLiteral("text9"));
    }

    // Takes eight digits, day, month and year, without separators: "30042011" ends up as
    // 30/04/2011. Typed over an earlier date, they replace it.
    void typeDate(const char* digits)
    {
        ClickOnTheDay(date);
        QTest::keyClicks(date, QString::fromLatin1(digits));
    }

    QPushButton* button(const char* name) const { return find<QPushButton>(window, QString::fromLatin1(name)); }

    // A file that is not there gives empty bytes, so a check for some content fails plainly.
    static QByteArray saved()
    {
        QFile file(SavedListFilePath(QStringLiteral("DG")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Both are plain pointers, and the date field belongs to the window: after a test closes the
    // window neither may be used, unless a QPointer has shown it still alive.
    ELENCO* window = nullptr;
    QLineEdit* date = nullptr;
};

// An impossible date is refused as the user leaves it by Tab, Shift+Tab or a click on another
// field, the focus staying; corrected, "Salva" stores the date shown.
TEST_F(ElencoDates, ARefusedDateCorrectedIsTheOneSaved)
{
    const struct {
        const char* way;
        std::function<void()> leave;
    } refusedMoves[] = {
        {"Tab", [this] { QTest::keyClick(date, Qt::Key_Tab); }},
        {"Shift+Tab", [this] { QTest::keyClick(date, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click on the intermediary", [this] { QTest::mouseClick(find<QWidget>(window, QStringLiteral("text7")), Qt::LeftButton); }},
    };
    for (const auto& move : refusedMoves) {
        SCOPED_TRACE(move.way);
        // Each round saves the same date, so a file left by the round before would let this one
        // pass without saving.
        QFile::remove(SavedListFilePath(QStringLiteral("DG")));
        // April has 30 days, so the 31st cannot be a date.
        typeDate("31042011");
        messages.shown.clear();
        move.leave();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida"));
        EXPECT_EQ(QApplication::focusWidget(), date);
        typeDate("30042011");
        QTest::mouseClick(button("command52"), Qt::LeftButton);
        // The refusal and the confirmation make two: correcting the date adds no further message.
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].text, QStringLiteral("Operazione effettuata"));
        EXPECT_TRUE(saved().contains("30/04/2011")) << saved().toStdString();
    }
}

// The impossible date never left: "Salva" tells it once, gives the date the focus and saves
// nothing; "Chiudi" closes the window whatever the date holds.
TEST_F(ElencoDates, ADateNeverLeftIsRefusedBySaveAndLetsTheWindowClose)
{
    typeDate("31042011");
    QTest::mouseClick(button("command52"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_FALSE(QFile::exists(SavedListFilePath(QStringLiteral("DG"))));

    // The QPointer turns null if the window is deleted, where the plain member would be left
    // dangling.
    QPointer<QWidget> alive = window;
    QTest::mouseClick(button("command1"), Qt::LeftButton);
    // Carries out deletions put off with deleteLater, which would otherwise wait for an event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The VAT number's warning comes on leaving it, and only then: "Salva" pressed from the field
// stores the number as typed, with no warning.
TEST_F(ElencoDates, TheVatNumbersWarningIsToldOnLeavingItAlone)
{
    auto* vat = find<QLineEdit>(window, QStringLiteral("text2"));
    QTest::mouseClick(vat, Qt::LeftButton);
    QTest::keyClicks(vat, QStringLiteral("123"));
    QTest::keyClick(vat, Qt::Key_Tab);
    ASSERT_EQ(messages.shown.size(), 1u) << "the warning";
    // Unlike the refused date, the number that draws a warning lets the focus go.
    EXPECT_NE(QApplication::focusWidget(), vat);
    QTest::mouseClick(vat, Qt::LeftButton);
    // The digit goes after the three already there: 123 becomes 1234.
    QTest::keyClicks(vat, QStringLiteral("4"));
    QTest::mouseClick(button("command52"), Qt::LeftButton);
    // The first message is the earlier warning, so the save added its confirmation and nothing
    // else.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Operazione effettuata"));
    EXPECT_TRUE(saved().contains("1234")) << saved().toStdString();
}

} // namespace
