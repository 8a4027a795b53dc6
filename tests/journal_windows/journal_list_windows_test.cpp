// The journal view's columns and the review's list, used through their controls.
#include "JournalWindowFixture.h"

#include "core/counters/CounterKeys.h"
#include "core/windows/lists/LongListControl.h"
#include "core/windows/lists/ListViewControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "journal/windows/AMC.h"
#include "journal/windows/VMC.h"
#include "core/dates/DateForms.h"
#include "support/ChartEntries.h"

#include <QHeaderView>
#include <QPointer>
#include <QScreen>

namespace {

class JournalListWindows : public JournalWindowTest {
protected:
    void SetUp() override
    {
        JournalWindowTest::SetUp();
        // A name of 30 characters, the most an account's name holds.
        ASSERT_TRUE(PutChartEntry({QStringLiteral("00100"), QStringLiteral("Forniture Elettriche Forlì Srl"), QStringLiteral("s")}));
        // A description as long as the entry windows make one: 25 characters, a blank and 10 of the
        // row's own words; a document number of six digits, a protocol of five, amounts of tens of
        // millions.
        put(1, "1", "mg", "00100", 99999999.99, 0, QStringLiteral("Società Forlì: saldo 2025 Rata marzo"), 0);
        put(2, "1", "mg", "00011", 0, 99999999.99, QStringLiteral("Società Forlì: saldo 2025 Rata marzo"), 0);
        put(3, "3", "ce", "00011", 5, 0, QStringLiteral("Chiusura"), 0);
        put(4, "3", "ce", "00012", 0, 5, QStringLiteral("Chiusura"), 0);
        put(5, "5", "fv", "00011", 7, 0, QStringLiteral("Fattura emessa"), 1);
        put(6, "5", "fv", "00012", 0, 7, QStringLiteral("Fattura emessa"), 1);
    }

    static void put(int number, const char* entry, const char* kind, const char* account, double debit, double credit,
                    const QString& description, std::int16_t origin)
    {
        JournalLineRecord line;
        line.RegistrationDate = year() + QStringLiteral("0310");
        line.DocumentNumber = QStringLiteral("999999");
        line.DocumentDate = line.RegistrationDate;
        line.VatProtocol = QStringLiteral("99999");
        line.JournalBookKey = line.RegistrationDate + line.DocumentNumber;
        line.AccountCode = QLatin1String(account);
        line.Debit = debit;
        line.Credit = credit;
        line.EntryNumber = QLatin1String(entry);
        line.EntryKind = QLatin1String(kind);
        line.Description = description;
        line.Origin = origin;
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        ASSERT_EQ(VmxPut(journal, EightDigitKey(number), line, WriteMode::Write), 0);
        VmxClose(journal);
    }

    // The dates of the whole month typed, the list filled as leaving the to date fills it.
    static void listMarch(QWidget* window)
    {
        for (const char* name : {"text1", "text2"}) {
            auto* field = find<MaskedEdit>(window, QString::fromLatin1(name));
            field->setFocus();
            QTest::keyClicks(field, QLatin1String(name) == QLatin1String("text1") ? QStringLiteral("0103") : QStringLiteral("3103"));
        }
        QTest::keyClick(find<MaskedEdit>(window, QStringLiteral("text2")), Qt::Key_Tab);
    }
};

// Every column of the journal view is as wide as the longest text it can show, the description
// with the row's own words and the account's name included; the window is no wider than the
// main window's area (the screen's, here), the list scrolling across past it.
TEST_F(JournalListWindows, TheViewShowsTheLongestTextOfEveryColumnWhole)
{
    auto* window = show(new VMC);
    listMarch(window);
    auto* list = find<ListViewControl>(window, QStringLiteral("XPLV1"));
    ASSERT_EQ(list->ListCount(), 9);
    EXPECT_EQ(list->rowCells(1).value(4), QStringLiteral("Società Forlì: saldo 2025 Rata marzo"));
    EXPECT_EQ(list->rowCells(1).value(5), QStringLiteral("Forniture Elettriche Forlì Srl"));
    const char* headings[] = {"Data", "N. ", "Data doc.", "Prot.", "Descrizione", "Sottoconto", "Dare", "Avere"};
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(list->model()->headerData(column, Qt::Horizontal).toString(), QLatin1String(headings[column]));
        // The width the view itself finds its cells need (public on the item view).
        EXPECT_GE(list->columnWidth(column), static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(column)) << headings[column];
        EXPECT_GE(list->columnWidth(column), list->header()->sectionSizeHint(column)) << headings[column];
    }
    EXPECT_LE(window->width(), QGuiApplication::primaryScreen()->availableGeometry().width());
    window->close();
}

// A to date refused as it is left (by Tab, Shift+Tab, a click on the from date) keeps the focus
// and the list empty; corrected and left, the list is of the dates shown.
TEST_F(JournalListWindows, ARefusedToDateCorrectedListsTheDatesShown)
{
    const RefusedMove moves[] = {
        {"Tab", [](QWidget*, QWidget* field) { QTest::keyClick(field, Qt::Key_Tab); }},
        {"Shift+Tab", [](QWidget*, QWidget* field) { QTest::keyClick(field, Qt::Key_Backtab); }},
        {"a click on Dalla data", [](QWidget* window, QWidget*) {
             QTest::mouseClick(find<QWidget>(window, QStringLiteral("text1")), Qt::LeftButton);
         }},
    };
    const struct {
        const char* to;  // typed into "Alla data:"
        QString shown;
    } ranges[] = {{"0903", QStringLiteral("09/03/") + year()}, {"3103", QStringLiteral("31/03/") + year()}};
    for (const RefusedMove& move : moves) {
        for (const auto& range : ranges) {
            SCOPED_TRACE(std::string(move.way) + ", to " + range.shown.toStdString());
            auto* window = show(new VMC);
            auto* list = find<ListViewControl>(window, QStringLiteral("XPLV1"));
            auto* from = find<MaskedEdit>(window, QStringLiteral("text1"));
            auto* to = find<MaskedEdit>(window, QStringLiteral("text2"));
            QTest::keyClicks(from, QStringLiteral("0103"));
            QTest::keyClick(from, Qt::Key_Tab);
            QTest::keyClicks(to, QStringLiteral("3213"));
            expectDateRefused(window, to, move);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(list->ListCount(), 0);
            type(window, QStringLiteral("text2"), QLatin1String(range.to) + year());
            QTest::keyClick(to, Qt::Key_Tab);
            EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
            EXPECT_EQ(to->text(), range.shown);
            EXPECT_EQ(list->ListCount(), DateToYmd(range.shown) >= year() + QStringLiteral("0310") ? 9 : 0);
            window->close();
            if (HasFailure())
                return;
        }
    }
}

// A line chosen in the review's list by a double click acts as "&Varia" on its entry: a separator
// row is no choice, a document's entry is refused, a year-end entry is offered for cancellation,
// a generic entry goes to its revision window.
TEST_F(JournalListWindows, ADoubleClickInTheReviewActsAsVaria)
{
    const struct {
        const char* line;  // the start of the row double-clicked; empty: the separator row
        const char* message;
    } cases[] = {
        {"", "Non è stato scelto un articolo"},
        {"10/03999999 10/03/2026 Società", "Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (finestra non disponibile: MCMG2)"},
        {"10/03999999 10/03/2026 Fattura emessa", "La registrazione è stata effettuata con l'emissione documenti"},
        {"10/03999999 10/03/2026 Chiusura", "Si vogliono annullare le registrazioni della chiusura conti economici ?"},
    };
    for (const auto& c : cases) {
        QPointer<AMC> window = show(new AMC);
        listMarch(window);
        auto* list = find<LongListControl>(window, QStringLiteral("List1"));
        const QStringList lines = list->shownLines();
        qsizetype row = -1;
        for (qsizetype i = 0; i < lines.size() && row < 0; ++i) {
            const QString start = QString::fromUtf8(c.line).replace(QStringLiteral("2026"), year());
            if (*c.line ? lines[i].startsWith(start) : lines[i] == QStringLiteral(" "))
                row = i;
        }
        ASSERT_GE(row, 0) << c.line;
        messages.shown.clear();
        messages.queueAnswer(MessageResult::No);
        const QRect place = list->visualRect(list->model()->index(int(row), 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
        ASSERT_FALSE(messages.shown.empty()) << c.line;
        EXPECT_TRUE(messages.shown[0].text.startsWith(QString::fromUtf8(c.message))) << messages.shown[0].text.toStdString();
        if (window)
            window->close();
    }
}

} // namespace
