// The year lists of the company choice, the backup, the year deletion and the chart copy: each
// shows every year a company has, also after 2030, and deleting one of them keeps the company.
#include "accounts_windows/AccountWindowFixture.h"
#include "company/CompanyChoice.h"
#include "company/NewCompany.h"
#include "company/windows/SCELTA.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/isam/ArchiveDump.h"
#include "core/isam/ArchiveFiles.h"
#include "maintenance/CompanyLookup.h"
#include "maintenance/windows/BACK1.h"
#include "maintenance/windows/cancella.h"
#include "maintenance/windows/copiapc.h"
#include "support/FocusSteps.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

// The name and the code must belong to the same company: the windows' company boxes are searched
// by the name, while the archive names on disk are built from the code.
const QString OtherCompany = QStringLiteral("Azienda AAAAAAAAA");
const QString OtherCode = QStringLiteral("AC");

// Both tests work on a company other than the one the base fixture has open, so a deletion can be
// checked on disk, in the windows' lists and against the open company's record.
class YearListsWindows : public AccountWindowTest {
protected:
    // The other company's years are 2030 and 2031 alone, and it holds an asset.
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        // The base fixture must have run first: each archive of the current year has to exist for
        // its removal to return 0. Without this removal the current year would be listed beside
        // 2030 and 2031.
        for (const ArchiveDefinition& archive : YearArchiveSet)
            ASSERT_EQ(VmxKill(ArchiveFullName(archive, OtherCode, thisYear())), 0);
        for (const char* year : {"2030", "2031"}) {
            for (const ArchiveDefinition& archive : YearArchiveSet)
                ASSERT_EQ(CreateArchive(ArchiveFullName(archive, OtherCode, QLatin1String(year)), archive), 0);
        }
        ArchiveHandle assets = 0;
        // The empty year names an archive that belongs to the company as a whole. Its asset is the
        // record that would be lost if deleting a year also erased the company's own archives.
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::FixedAssetArchive, OtherCode, QString()), 0, 3, assets), 0);
        FixedAssetRecord asset;
        asset.Description = QStringLiteral("Autocarro");
        ASSERT_EQ(VmxPut(assets, QStringLiteral("00001"), asset, WriteMode::Write), 0);
        VmxClose(assets);
    }

    // The years each window lists for the other company once it is chosen in the company box.
    template <class Window>
    static QStringList listed(const char* companyBox, const char* yearBox)
    {
        auto* window = new Window;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        auto* companies = find<QComboBox>(window, companyBox);
        companies->setCurrentIndex(companies->findText(OtherCompany));
        // Setting the index from code does not emit activated, which Qt sends for a user's choice,
        // so the signal is emitted by hand.
        emit companies->activated(companies->currentIndex());
        auto* years = find<QComboBox>(window, yearBox);
        // The texts are copied out before the window closes, because closing it also deletes the
        // boxes that hold them.
        QStringList texts;
        for (int i = 0; i < years->count(); ++i)
            texts << years->itemText(i);
        window->close();
        return texts;
    }

    static void expectListedEverywhere(const QStringList& years)
    {
        EXPECT_EQ(listed<SCELTA>("Combo1", "Combo2"), years);
        // This window spells its box names in lower case, and Qt object names are case-sensitive.
        EXPECT_EQ(listed<BACK1>("combo1", "combo2"), years);
        EXPECT_EQ(listed<cancella>("Combo1", "Combo2"), years);
        EXPECT_EQ(listed<copiapc>("Combo1", "Combo2"), years);
    }

    // Flattens the archives not tied to a year into one list, each prefix followed by its dumped
    // records, so that comparing two snapshots shows a lost or changed record and the archive it
    // was in.
    static QStringList companyArchives()
    {
        QStringList lines;
        for (const ArchiveDefinition& archive : CompanyArchiveSet) {
            QStringList records;
            EXPECT_EQ(archive_dump::dump(ArchiveFullName(archive, OtherCode, QString()), records), 0) << archive.Prefix;
            lines << QLatin1String(archive.Prefix) << records;
        }
        return lines;
    }
};

TEST_F(YearListsWindows, EveryListShowsTheYearsAfter2030AndDeletingOneKeepsTheCompany)
{
    expectListedEverywhere({QStringLiteral("2030"), QStringLiteral("2031")});
    const QStringList before = companyArchives();
    // Makes sure the snapshot really holds the asset; otherwise the comparison after the deletion
    // could succeed on dumps with nothing in them.
    ASSERT_EQ(before.filter(QStringLiteral("Autocarro")).size(), 1);

    auto* window = show(new cancella);
    auto* companies = find<QComboBox>(window, "Combo1");
    companies->setCurrentIndex(companies->findText(OtherCompany));
    emit companies->activated(companies->currentIndex());
    LeaveByTab(companies);  // leaving the company fills the years again, none chosen
    auto* years = find<QComboBox>(window, "Combo2");
    years->setCurrentIndex(years->findText(QStringLiteral("2030")));
    // The answers are queued before the click, since the questions are asked while the click is
    // being handled.
    messages.queueAnswer(int(MessageResult::Yes));
    messages.queueAnswer(int(MessageResult::Yes));
    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 2u) << messages.shown.front().text.toStdString();  // the two questions

    // The whole set is checked for both years: 2030 must leave no archive behind, and 2031 must
    // not lose one.
    for (const ArchiveDefinition& archive : YearArchiveSet) {
        EXPECT_FALSE(archive_files::dataExists(ArchiveFullName(archive, OtherCode, QStringLiteral("2030")))) << archive.Prefix;
        EXPECT_TRUE(archive_files::dataExists(ArchiveFullName(archive, OtherCode, QStringLiteral("2031")))) << archive.Prefix;
    }
    EXPECT_EQ(companyArchives(), before);
    EXPECT_TRUE(CompanyNamesInIndexOrder().contains(OtherCompany));
    // The company record in memory is still that of the open company, although the deletion worked
    // on another one.
    EXPECT_EQ(CompanyArchive.Read.Name, QStringLiteral("Azienda di prova"));
    // New windows are opened here, so the lists are filled again from what is left after the
    // deletion.
    expectListedEverywhere({QStringLiteral("2031")});
}

// "OK" deletes a year only of the company shown: a year listed for another company, or one gone
// from the disk since it was listed, is refused as no year chosen, and nothing is erased.
TEST_F(YearListsWindows, TheDeletionRefusesAYearTheCompanyShownHasNot)
{
    // The new company has 2032 alone, so the 2031 chosen below is never one of its years.
    ASSERT_EQ(CreateNewCompany({QStringLiteral("Nuova Srl"), {}, {}, {}, QStringLiteral("2032")}), NewCompanyOutcome::Created);
    // Each change is made between choosing 2031 and pressing OK, and yearsLeft is what the other
    // company must still have on disk afterwards. The order of the cases matters: the second
    // erases 2031, which the first needs in order to choose it.
    const struct {
        const char* change;
        std::function<void(QComboBox* companies)> after2031Chosen;
        QStringList yearsLeft;
    } cases[] = {
        {"another company typed and OK pressed from it",
         [](QComboBox* companies) {
             QTest::mouseClick(companies->lineEdit(), Qt::LeftButton);
             // Selecting the old text makes the typed name replace it. Unlike in the first test,
             // no activated signal is emitted and Tab is not pressed before the click on OK.
             companies->lineEdit()->selectAll();
             QTest::keyClicks(companies->lineEdit(), QStringLiteral("Nuova Srl"));
         },
         {QStringLiteral("2030"), QStringLiteral("2031")}},
        {"the year erased from the disk meanwhile",
         [](QComboBox*) {
             for (const ArchiveDefinition& archive : YearArchiveSet)
                 ASSERT_EQ(VmxKill(ArchiveFullName(archive, OtherCode, QStringLiteral("2031"))), 0);
         },
         {QStringLiteral("2030")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        auto* window = show(new cancella);
        auto* companies = find<QComboBox>(window, "Combo1");
        companies->setCurrentIndex(companies->findText(OtherCompany));
        emit companies->activated(companies->currentIndex());
        auto* years = find<QComboBox>(window, "Combo2");
        years->setCurrentIndex(years->findText(QStringLiteral("2031")));
        c.after2031Chosen(companies);
        // Drops what was shown before, such as the first case's refusal, so that the count below
        // covers this click alone.
        messages.shown.clear();
        QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
        // A single message means that the refusal came in place of the two confirmation questions,
        // for which no answer is queued here.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non è stato selezionato l'anno"));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(CompanyYears(OtherCode), c.yearsLeft);
        // The code was assigned when the company was created, so it is looked up by name.
        EXPECT_EQ(CompanyYears(CurrentCompanyCode(QStringLiteral("Nuova Srl"))), QStringList{QStringLiteral("2032")});
        window->close();
    }
}

} // namespace
