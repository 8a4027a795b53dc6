// The chart copy window "copiapc", driven through its controls: the company and year lists, the
// check boxes, and which answer leaves the window open with what copied.
#include "accounts_windows/AccountWindowFixture.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/isam/ArchiveDump.h"
#include "maintenance/windows/copiapc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

// Runs the copy window against the archives of two companies and judges each run by dumping the
// target's files, so a message alone never counts as proof of a copy. SetUp gives the current
// company an account, a counter and a scheme that the target (company "AC", this year) lacks, and
// gives the target a scheme of its own. Tests open the window, set its controls, queue answers in
// the message recorder before clicking, and compare dumps afterwards. Runs within one test share
// the target, so resetTarget must undo whatever a copy can change.
const QString Other = QStringLiteral("Azienda AAAAAAAAA");

class ChartCopyWindow : public AccountWindowTest {
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        AccountRecord mastro;
        mastro.Name = QStringLiteral("Mastro Società Forlì");
        mastro.Level = QStringLiteral("m");
        ASSERT_EQ(VmxPut(AccountArchive.Handle, QStringLiteral("00051"), mastro, WriteMode::Write), 0);
        CounterRecord conto;
        // Agrees with the account key 00051 above. The target stands at 50, the value resetTarget
        // puts back, and a target already at 51 is refused, so these numbers must move together.
        conto.Value = 51;
        ASSERT_EQ(VmxPut(CounterArchive.Handle, QStringLiteral("conto"), conto, WriteMode::Write), 0);
        // The two sides hold different keys on purpose: after a copy 001Nuovo must be there and
        // 001Vecchio gone, which tells replacing the archive from merging into it.
        CustomBalanceSchemeRecord row;
        row.Description = QStringLiteral("Attività correnti");
        putRow(ArchiveFullName(ArchiveDefs::CustomBalanceSchemeArchive), QStringLiteral("001Nuovo"), row);
        row.Description = QStringLiteral("Da sostituire");
        putRow(target(ArchiveDefs::CustomBalanceSchemeArchive), QStringLiteral("001Vecchio"), row);
    }

    // Returns void because the ASSERT macros need it. A failed assertion leaves only this helper,
    // and the caller carries on.
    static void putRow(const QString& archive, const QString& key, const CustomBalanceSchemeRecord& row)
    {
        ArchiveHandle handle = 0;
        ASSERT_EQ(VmxOpen(archive, 0, 3, handle), 0);
        ASSERT_EQ(VmxPut(handle, key, row, WriteMode::Write), 0);
        VmxClose(handle);
    }

    // Names the target's archive; ArchiveFullName with the archive alone names the current
    // company's.
    static QString target(const ArchiveDefinition& archive) { return ArchiveFullName(archive, QStringLiteral("AC"), thisYear()); }

    static QStringList dump(const QString& archive)
    {
        QStringList lines;
        // EXPECT, since ASSERT cannot be used in a function that returns a value; a failed dump
        // still fails the test.
        EXPECT_EQ(archive_dump::dump(archive, lines), 0);
        return lines;
    }

    // Exactly one line may bear the name, so an account copied twice counts as a failure too.
    static bool targetHasMastro() { return dump(target(ArchiveDefs::AccountArchive)).filter(QStringLiteral("Mastro Società Forlì")).size() == 1; }
    static bool targetHasNewSchemes()
    {
        return dump(target(ArchiveDefs::CustomBalanceSchemeArchive)) == dump(ArchiveFullName(ArchiveDefs::CustomBalanceSchemeArchive));
    }

    // The window with the other test company and this year chosen.
    copiapc* chosen()
    {
        auto* window = show(new copiapc);
        auto* combo = find<QComboBox>(window, "Combo1");
        combo->setCurrentIndex(combo->findText(Other));
        // Qt sends activated only for a user's choice, not for setCurrentIndex. Without this line
        // the window would not react as it does to a pick, which is what fills the years and
        // selects this one.
        emit combo->activated(combo->currentIndex());
        return window;
    }

    // The other company as the fixture made it.
    static void resetTarget()
    {
        ArchiveHandle handle = 0;
        ASSERT_EQ(VmxOpen(target(ArchiveDefs::AccountArchive), 0, 3, handle), 0);
        // The result is ignored because after a run that copied no chart there is no such record
        // to delete.
        VmxDelete(handle, QStringLiteral("00051"));
        VmxClose(handle);
        ASSERT_EQ(VmxOpen(target(ArchiveDefs::CounterArchive), 0, 3, handle), 0);
        CounterRecord conto;
        conto.Value = 50;
        ASSERT_EQ(VmxPut(handle, QStringLiteral("conto"), conto, WriteMode::Write), 0);
        VmxClose(handle);
        ASSERT_EQ(VmxOpen(target(ArchiveDefs::CustomBalanceSchemeArchive), 0, 3, handle), 0);
        VmxDelete(handle, QStringLiteral("001Nuovo"));
        VmxClose(handle);
        CustomBalanceSchemeRecord row;
        row.Description = QStringLiteral("Da sostituire");
        // Runs whether or not the copy removed this row, so the write has to succeed over an
        // existing key as well.
        putRow(target(ArchiveDefs::CustomBalanceSchemeArchive), QStringLiteral("001Vecchio"), row);
    }

    // Looking up QAbstractButton lets one helper serve both check boxes and push buttons.
    static void click(QWidget* window, const char* name) { QTest::mouseClick(find<QAbstractButton>(window, name), Qt::LeftButton); }
};

TEST_F(ChartCopyWindow, OffersTheOtherCompaniesAndTheirYears)
{
    // A further year of the other company, made by hand as an older year would be.
    const QString older = QString::number(thisYear().toInt() - 1);
    // The year status archive alone is enough for the window to list the year; no other archive is
    // made for it.
    ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::YearStatusArchive, QStringLiteral("AC"), older), ArchiveDefs::YearStatusArchive), 0);

    auto* window = show(new copiapc);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Copia archivi"));
    auto* companies = find<QComboBox>(window, "Combo1");
    auto* years = find<QComboBox>(window, "Combo2");
    ASSERT_EQ(companies->count(), 1);  // the current company is not offered
    EXPECT_EQ(companies->itemText(0), Other);
    // Even a single company is not preselected, and the years stay empty until one is activated.
    EXPECT_TRUE(companies->currentText().isEmpty());
    EXPECT_EQ(years->count(), 0);
    for (const char* ticked : {"Check4", "Check1", "Check2"})
        EXPECT_TRUE(find<QCheckBox>(window, ticked)->isChecked()) << ticked;
    EXPECT_FALSE(find<QCheckBox>(window, "Check9")->isChecked());
    // The listing read other records: the current company's is back for the exit.
    EXPECT_EQ(CompanyArchive.Read.Name, QStringLiteral("Azienda di prova"));

    // Clearing Check4 disables Check1 and Check2, and ticking it again enables them.
    click(window, "Check4");
    EXPECT_FALSE(find<QCheckBox>(window, "Check1")->isEnabled());
    EXPECT_FALSE(find<QCheckBox>(window, "Check2")->isEnabled());
    click(window, "Check4");
    EXPECT_TRUE(find<QCheckBox>(window, "Check1")->isEnabled());
    EXPECT_TRUE(find<QCheckBox>(window, "Check2")->isEnabled());

    companies->setCurrentIndex(0);
    emit companies->activated(0);
    ASSERT_EQ(years->count(), 2);
    EXPECT_EQ(years->itemText(0), older);
    EXPECT_EQ(years->itemText(1), thisYear());
    EXPECT_EQ(years->currentText(), thisYear());

    click(window, "Command2");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(CompanyArchive.Read.Name, QStringLiteral("Azienda di prova"));
    EXPECT_FALSE(targetHasMastro());
}

// Which answers keep the window open, and what each path copied.
TEST_F(ChartCopyWindow, TheSchemesQuestionDecidesWhatIsCopiedAndWhetherTheWindowCloses)
{
    struct Case {
        bool chart, schemes;
        int answer;  // to the schemes question; 0 when none is asked
        bool closes, mastroCopied, schemesCopied;
    };
    // In the second row the chart is copied although the answer is No: that answer holds back only
    // the schemes and keeps the window open. In the last row nothing is ticked, and the window
    // closes without a question.
    const Case cases[] = {
        {true, false, 0, true, true, false},
        {true, true, MessageResult::No, false, true, false},
        {true, true, MessageResult::Yes, true, true, true},
        {false, true, MessageResult::No, false, false, false},
        {false, true, MessageResult::Yes, true, false, true},
        {false, false, 0, true, false, false},
    };
    const QStringList chartBefore = dump(target(ArchiveDefs::AccountArchive));
    const QStringList countersBefore = dump(target(ArchiveDefs::CounterArchive));
    const QStringList schemesBefore = dump(target(ArchiveDefs::CustomBalanceSchemeArchive));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chart " << c.chart << ", schemes " << c.schemes << ", answer " << c.answer);
        auto* window = chosen();
        // Clicks toggle, so they start from the opening state: Check4 is ticked and is clicked to
        // clear it, Check9 is clear and is clicked to tick it.
        if (!c.chart)
            click(window, "Check4");
        if (c.schemes)
            click(window, "Check9");
        messages.shown.clear();
        if (c.answer)
            messages.queueAnswer(c.answer);
        click(window, "command1");
        ASSERT_EQ(messages.shown.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(messages.shown[0].style, 292);
            EXPECT_EQ(messages.shown[0].title, QStringLiteral("ATTENZIONE"));
            EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Copiare gli schemi personalizzati del bilancio?")));
        }
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(targetHasMastro(), c.mastroCopied);
        EXPECT_EQ(targetHasNewSchemes(), c.schemesCopied);
        EXPECT_EQ(CompanyArchive.Read.Name, QStringLiteral("Azienda di prova"));
        window->close();
        resetTarget();
        // Proves the reset complete, so the next case cannot pass on what this one left behind.
        ASSERT_EQ(dump(target(ArchiveDefs::AccountArchive)), chartBefore);
        ASSERT_EQ(dump(target(ArchiveDefs::CounterArchive)), countersBefore);
        ASSERT_EQ(dump(target(ArchiveDefs::CustomBalanceSchemeArchive)), schemesBefore);
    }
}

// A year that already numbered accounts of its own: refused, the window closes, and not even the
// schemes are copied or asked for.
TEST_F(ChartCopyWindow, AYearWithAccountsOfItsOwnIsRefusedWithTheSchemes)
{
    ArchiveHandle counters = 0;
    ASSERT_EQ(VmxOpen(target(ArchiveDefs::CounterArchive), 0, 3, counters), 0);
    CounterRecord conto;
    // Only the counter changes, from 50 to 51, and no account is added: the refusal follows from
    // the counter alone.
    conto.Value = 51;
    ASSERT_EQ(VmxPut(counters, QStringLiteral("conto"), conto, WriteMode::Write), 0);
    VmxClose(counters);
    auto* window = chosen();
    click(window, "Check9");
    click(window, "command1");
    // One message in all means the schemes question was never put, though Check9 is ticked.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Operazione non effettuabile"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(targetHasMastro());
    EXPECT_FALSE(targetHasNewSchemes());
}

// A company name typed that no company bears, or a year it lacks: the window stays for another try.
TEST_F(ChartCopyWindow, AnUnknownCompanyOrYearIsRefusedAndTheWindowStays)
{
    auto* window = chosen();
    auto* companies = find<QComboBox>(window, "Combo1");
    auto* years = find<QComboBox>(window, "Combo2");
    // Each pair has one wrong half: an unknown company with a good year, then the right company
    // with a year it lacks. Both go through the same window, which must therefore survive the
    // first refusal.
    for (const auto& [company, year] : {std::pair{QStringLiteral("Società Inesistente"), thisYear()}, std::pair{Other, QStringLiteral("1989")}}) {
        // Sets the text without activating an entry, as typing does, so the window has to check
        // the names when the command is clicked.
        companies->setEditText(company);
        years->setEditText(year);
        messages.shown.clear();
        click(window, "command1");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Archivi non presenti"));
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_FALSE(targetHasMastro());
    window->close();
}

} // namespace
