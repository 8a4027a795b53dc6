// The company and year choice SCELTA, driven through its controls.
#include "CompanyWindowFixture.h"
#include "support/FocusSteps.h"
#include "company/CompanyChoice.h"
#include "company/CompanyData.h"
#include "company/windows/SCELTA.h"
#include "core/archives/ArchiveCatalog.h"
#include "shell/windows/ProgramEnd.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using ChoiceWindow = CompanyWindowTest;

TEST_F(ChoiceWindow, PreselectsTheLastCompanyAndOpensItWithOk)
{
    QPointer<SCELTA> window = new SCELTA;
    window->show();
    EXPECT_EQ(find<QComboBox>(window, "Combo1")->currentText(), QStringLiteral("Azienda di prova"));
    EXPECT_EQ(find<QComboBox>(window, "Combo2")->currentText(), thisYear());
    EXPECT_FALSE(find<QPushButton>(window, "Command2")->isVisible());

    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_FALSE(ProgramHasEnded());
    EXPECT_EQ(CompanyCode, QStringLiteral("AB"));
    EXPECT_EQ(CurrentYear, thisYear());
    EXPECT_NE(AccountArchive.Handle, 0);
    EXPECT_EQ(statusLabel("Label4"), QStringLiteral("Azienda di prova"));
    EXPECT_EQ(statusLabel("Label3"), thisYear());
}

TEST_F(ChoiceWindow, YearsOfTheChosenCompanyAndTheYearLeftByTab)
{
    const int year = Today().year();
    for (int other : {year - 2, year + 1}) {
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::YearStatusArchive, QStringLiteral("AC"), QString::number(other)),
                                ArchiveDefs::YearStatusArchive),
                  0);
    }
    QPointer<SCELTA> window = new SCELTA;
    window->show();
    auto* company = find<QComboBox>(window, "Combo1");
    auto* years = find<QComboBox>(window, "Combo2");
    company->setCurrentIndex(company->findText(QStringLiteral("Azienda AAAAAAAAA")));
    emit company->activated(company->currentIndex());
    EXPECT_EQ(years->count(), 3);
    EXPECT_EQ(years->currentText(), thisYear());  // the calendar year before later ones

    // Without archives for the calendar year, leaving the company field selects no year.
    VmxKill(ArchiveFullName(ArchiveDefs::YearStatusArchive, QStringLiteral("AC"), thisYear()));
    emit company->activated(company->currentIndex());
    EXPECT_EQ(years->currentText(), QString::number(year + 1));
    LeaveByTab(company);
    EXPECT_EQ(years->currentText(), QString());

    // A year typed by hand without archives is refused and the window stays.
    years->setEditText(QString::number(year - 1));
    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Archivi azienda non aperti"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(CompanyCode.isEmpty());
    window->close();
}

// Typing a listed name and leaving the field is leaving it, not a choice from the list: only the
// calendar year is selected, never the latest.
TEST_F(ChoiceWindow, ATypedCompanyLeftByTabIsNoChoiceFromTheList)
{
    const int year = QDate::currentDate().year();
    ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::YearStatusArchive, QStringLiteral("AC"), QString::number(year + 1)),
                            ArchiveDefs::YearStatusArchive),
              0);
    VmxKill(ArchiveFullName(ArchiveDefs::YearStatusArchive, QStringLiteral("AC"), thisYear()));
    QPointer<SCELTA> window = new SCELTA;
    window->show();
    auto* company = find<QComboBox>(window, "Combo1");
    auto* years = find<QComboBox>(window, "Combo2");
    QSignalSpy chosen(company, &QComboBox::activated);
    company->setFocus();
    company->lineEdit()->selectAll();
    QTest::keyClicks(company, QStringLiteral("Azienda AAAAAAAAA"));
    LeaveByTab(company);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(years->count(), 1);
    EXPECT_EQ(years->currentText(), QString());
    EXPECT_TRUE(messages.shown.empty());
    window->close();
}

// The company remembered in "www" is preselected with its years; a name that no company bears,
// or no "www", leaves the field empty. A rename in the company data is remembered at once.
TEST_F(ChoiceWindow, PreselectsOnlyTheRememberedCompany)
{
    const struct {
        const char* www;      // nullptr: no file
        const char* renamed;  // the open "Azienda di prova" renamed first; nullptr: no rename
        const char* shown;
        bool years;
    } cases[] = {
        {"Azienda AAAAAAAAA", nullptr, "Azienda AAAAAAAAA", true},
        {"Azienda che non c'è", nullptr, "", false},
        {nullptr, nullptr, "", false},
        {"Azienda di prova", "Società Forlì srl", "Società Forlì srl", true},
        // Renamed back: the name remembered is the one the company bears now.
        {"Società Forlì srl", "Azienda di prova", "Azienda di prova", true},
    };
    QString openName = QStringLiteral("Azienda di prova");
    for (const auto& c : cases) {
        const QString www = dir.configPath() + QStringLiteral("www");
        QFile::remove(www);
        if (c.www) {
            QFile file(www);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(c.www) + "\r\n");
        }
        if (c.renamed) {
            ASSERT_TRUE(OpenChosenCompany(openName, thisYear()));
            ASSERT_EQ(StoreCompanyData({QString::fromUtf8(c.renamed), QString(), QString(), QString()}, openName),
                      CompanyDataOutcome::Stored);
            openName = QString::fromUtf8(c.renamed);
        }
        messages.shown.clear();
        auto* window = new SCELTA;
        const QString where = QString::fromUtf8(c.www ? c.www : "no www");
        EXPECT_EQ(find<QComboBox>(window, "Combo1")->currentText(), QString::fromUtf8(c.shown)) << where.toStdString();
        EXPECT_EQ(find<QComboBox>(window, "Combo1")->currentIndex() >= 0, c.years) << where.toStdString();
        EXPECT_EQ(find<QComboBox>(window, "Combo2")->currentText(), c.years ? thisYear() : QString()) << where.toStdString();
        EXPECT_EQ(messages.shown.size(), c.www ? 0u : 1u) << where.toStdString();
        delete window;
    }
}

TEST_F(ChoiceWindow, ClosingItEndsTheProgramWithoutWritingWww)
{
    QFile::remove(dir.configPath() + QStringLiteral("www"));
    auto* window = new SCELTA;
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non è stato trovato il file www"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("Combo2"))->count(), 0);  // no company preselected
    window->show();
    window->close();
    EXPECT_TRUE(ProgramHasEnded());
    EXPECT_FALSE(QFile::exists(dir.configPath() + QStringLiteral("www")));
    delete window;
}

// OK with no company, or with a company whose years were never listed, opens nothing and says
// what is missing, once, at the box to fill: the company's, so that leaving it lists the years.
TEST_F(ChoiceWindow, OkWithoutACompanyOrAYearSaysWhatIsMissing)
{
    const QString www = dir.configPath() + QStringLiteral("www");
    QFile::remove(www);
    {
        QFile file(www);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Azienda che non c'è\r\n");
    }
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"", "Non è stata selezionata l'azienda"},
        {"Azienda di prova", "Non è stato selezionato l'anno"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QPointer<SCELTA> window = new SCELTA;
        window->show();
        auto* company = find<QComboBox>(window, "Combo1");
        company->setFocus();
        company->setEditText(QString());
        QTest::keyClicks(company, QString::fromUtf8(c.typed));
        messages.shown.clear();
        QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
        ASSERT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(window && window->isVisible());
        EXPECT_TRUE(CompanyCode.isEmpty());
        EXPECT_TRUE(window->focusWidget() == company || company->isAncestorOf(window->focusWidget()));
        window->close();
    }
}

} // namespace
