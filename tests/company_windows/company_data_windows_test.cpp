// The new-company window APRIAZ and the company data window REGDATI, driven through their controls.
#include "CompanyWindowFixture.h"
#include "company/CompanyChoice.h"
#include "company/windows/APRIAZ.h"
#include "company/windows/REGDATI.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using CompanyDataWindows = CompanyWindowTest;

TEST_F(CompanyDataWindows, NewCompanyTakesOnlyDigitsAsYearAndCreatesTheCompany)
{
    QPointer<APRIAZ> window = new APRIAZ;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    auto* year = find<QLineEdit>(window, "text5");
    EXPECT_EQ(year->text(), thisYear());
    year->clear();
    QTest::keyClicks(year, QStringLiteral("2a0x25"));
    EXPECT_EQ(year->text(), QStringLiteral("2025"));
    EXPECT_EQ(messages.beeps, 2);

    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);  // no name yet
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La ragione sociale non è stata inserita"));
    EXPECT_FALSE(window.isNull());

    find<QLineEdit>(window, "text1")->setText(QStringLiteral("Verdi spa"));
    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull());
    ASSERT_TRUE(FindCompanyByName(QStringLiteral("Verdi spa"), 0));
    EXPECT_EQ(CompanyYears(*FindCompanyByName(QStringLiteral("Verdi spa"), 0)), QStringList{"2025"});
}

TEST_F(CompanyDataWindows, CompanyDataShowsAndStoresTheChosenCompany)
{
    ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), thisYear()));
    QPointer<REGDATI> window = new REGDATI;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    EXPECT_EQ(find<QLineEdit>(window, "text1")->text(), QStringLiteral("Azienda di prova"));
    EXPECT_EQ(find<QLineEdit>(window, "text4")->maxLength(), 16);

    find<QLineEdit>(window, "text1")->setText(QStringLiteral("Azienda AAAAAAAAA"));
    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Ragione sociale già registrata"));

    find<QLineEdit>(window, "text1")->setText(QStringLiteral("Prova srl"));
    find<QLineEdit>(window, "text3")->setText(QStringLiteral("Bologna"));
    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(statusLabel("Label4"), QStringLiteral("Prova srl"));
    EXPECT_EQ(CompanyArchive.Read.Town, QStringLiteral("Bologna"));
}

} // namespace
