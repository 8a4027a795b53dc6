// The new-company window APRIAZ and the company data window REGDATI, driven through their controls.
#include "CompanyWindowFixture.h"
#include "company/CompanyChoice.h"
#include "company/CompanyData.h"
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
    // The window deletes itself on closing and the QPointer then turns null, so isNull() tells a
    // closed window from one that stayed open after a refusal.
    QPointer<APRIAZ> window = new APRIAZ;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    auto* year = find<QLineEdit>(window, "text5");
    EXPECT_EQ(year->text(), thisYear());
    year->clear();
    // The prefilled year is cleared first, or the keys would add to it. Of the six keys, "a" and
    // "x" are refused with a beep each and the four digits stay: "2025" and 2 beeps.
    QTest::keyClicks(year, QStringLiteral("2a0x25"));
    EXPECT_EQ(year->text(), QStringLiteral("2025"));
    EXPECT_EQ(messages.beeps, 2);

    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);  // no name yet
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La ragione sociale non è stata inserita"));
    EXPECT_FALSE(window.isNull());

    find<QLineEdit>(window, "text1")->setText(QStringLiteral("Verdi spa"));
    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    // Closing only schedules the deletion. The pending events have to run before the pointer can
    // be seen as null.
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull());
    // Asserted, because the next line dereferences the result.
    ASSERT_TRUE(FindCompanyByName(QStringLiteral("Verdi spa"), 0));
    // The list holds the typed year alone: the calendar year shown at the start leaves no archives
    // behind once it is replaced.
    EXPECT_EQ(CompanyYears(*FindCompanyByName(QStringLiteral("Verdi spa"), 0)), QStringList{"2025"});
}

// A year beyond the listed range (1990 to 2030) is warned of with a beep as the year is left for
// another field, the focus back there; OK creates the company with it, as the creation takes years
// up to 2050.
TEST_F(CompanyDataWindows, AYearBeyondTheListedRangeIsWarnedOfOnLeavingAndCreated)
{
    QPointer<APRIAZ> window = new APRIAZ;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->activateWindow();
    // Keyboard focus moves reliably only in an active window, and the warning hangs on the year
    // really losing the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    find<QLineEdit>(window, "text1")->setText(QStringLiteral("Verdi spa"));
    auto* year = find<QLineEdit>(window, "text5");
    year->setFocus();
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("2040"));
    QTest::keyClick(year, Qt::Key_Tab);
    // The focus may come back to the year through queued events, so these run before the focus is
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), year);
    EXPECT_TRUE(messages.shown.empty());

    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(messages.shown.empty());
    // Still the one beep from leaving the field: the click on OK neither repeats the warning nor
    // turns it into a refusal.
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_TRUE(window.isNull());
    ASSERT_TRUE(FindCompanyByName(QStringLiteral("Verdi spa"), 0));
    EXPECT_EQ(CompanyYears(*FindCompanyByName(QStringLiteral("Verdi spa"), 0)), QStringList{"2040"});
}

// Every entry control of the company data window and the member of the company record it shows
// and fills.
struct ControlMember {
    const char* control;
    // A pointer to member, so that one row can read the same member from any record: from the copy
    // taken at the opening and later from the record read back.
    QString CompanyRecord::*member;
    int maxLength;
    const char* stored;  // typed before OK
};
// One row for each line edit of the window. The test compares the number of rows with the number
// of fields it finds, so a field added to the window without a row here fails it.
const ControlMember CompanyDataControls[] = {
    {"text1", &CompanyRecord::Name, 40, "Prova srl"},
    {"text2", &CompanyRecord::Address, 40, "Via Emilia 1"},
    {"text3", &CompanyRecord::Town, 40, "Bologna"},
    {"text4", &CompanyRecord::VatNumber, 16, "01234567890"},
};

TEST_F(CompanyDataWindows, CompanyDataShowsAndStoresEveryMemberOfTheChosenCompany)
{
    ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), thisYear()));
    // A copy, since storing changes the record in CompanyArchive.Read. It gives the texts expected
    // at first and, at the end, the values that must have survived.
    const CompanyRecord atOpening = CompanyArchive.Read;
    QPointer<REGDATI> window = new REGDATI;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    EXPECT_EQ(window->findChildren<QLineEdit*>().size(), std::size(CompanyDataControls));
    for (const ControlMember& c : CompanyDataControls) {
        auto* field = find<QLineEdit>(window, c.control);
        EXPECT_EQ(field->text(), atOpening.*c.member) << c.control;
        EXPECT_EQ(field->maxLength(), c.maxLength) << c.control;
    }

    // Another company already bears this name. OK must refuse it and leave the window open, as the
    // steps below go on using the same window.
    find<QLineEdit>(window, "text1")->setText(QStringLiteral("Azienda AAAAAAAAA"));
    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Ragione sociale già registrata"));

    // All four fields are overwritten, the refused name among them, so the second OK has nothing
    // left to refuse.
    for (const ControlMember& c : CompanyDataControls)
        find<QLineEdit>(window, c.control)->setText(QString::fromUtf8(c.stored));
    QTest::mouseClick(find<QPushButton>(window, "command1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(statusLabel("Label4"), QStringLiteral("Prova srl"));
    // Emptied first: otherwise values still in memory would satisfy the checks below even if
    // nothing had reached the archive.
    CompanyArchive.Read = CompanyRecord{};
    ReadChosenCompanyRecord();  // afresh from the archive
    for (const ControlMember& c : CompanyDataControls)
        EXPECT_EQ(CompanyArchive.Read.*c.member, QString::fromUtf8(c.stored)) << c.control;
    // The window has no field for the password or the active mark, so storing the four texts must
    // carry both over unchanged.
    EXPECT_EQ(CompanyArchive.Read.Password, atOpening.Password);
    EXPECT_EQ(CompanyArchive.Read.Active, atOpening.Active);
}

} // namespace
