// The warnings for entries dated into a period already printed for good: the journal book and the
// purchase VAT registers.
#include "core/RunValues.h"
#include "core/dates/MonthNames.h"
#include "core/archives/ProgramArchives.h"
#include "core/entry/PrintedPeriodWarnings.h"
#include "support/ChosenCompany.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

namespace {

class PrintedPeriodWarnings : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* names[] = {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio",
                               "Agosto", "Settembre", "Ottobre", "Novembre", "Dicembre"};
        for (int month = 1; month <= 12; ++month)
            MonthNames[month] = QString::fromLatin1(names[month - 1]);
    }

    // The texts shown, each with its style and title, and the beeps; both emptied.
    QStringList take()
    {
        QStringList texts;
        for (const auto& box : boxes.shown)
            texts << QStringLiteral("%1 | %2 | %3").arg(box.text).arg(box.style).arg(box.title);
        EXPECT_EQ(boxes.beeps, int(texts.size()));
        boxes.shown.clear();
        boxes.beeps = 0;
        return texts;
    }

    TempDataDir dir;
    ChosenCompany chosen;
    ScriptedMessagePresenter boxes;
};

TEST_F(PrintedPeriodWarnings, TheJournalWarnsForDatesUpToTheLastDatePrinted)
{
    const QString printed = QStringLiteral("Il giornale di contabilità è stato stampato al 31/03/2011 | 48 | ATTENZIONE");
    const struct {
        const char* counterText;
        const char* date;
        bool warns;
    } cases[] = {
        {"20110331", "31/03/2011", true},
        {"20110331", "15/01/2011", true},
        {"20110331", "01/04/2011", false},
        {"20110331", "31/12/2011", false},
        {"", "01/01/2011", false},
        {"", "31/12/2011", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.counterText) + " " + c.date);
        ASSERT_TRUE(ChosenCompany::putCounter("giornale", 120, QString::fromLatin1(c.counterText)));
        CheckJournalPrinted(QString::fromLatin1(c.date));
        EXPECT_EQ(take(), c.warns ? QStringList{printed} : QStringList{});
    }
}

TEST_F(PrintedPeriodWarnings, APurchaseRegisterWarnsForMonthsUpToTheLastMonthPrintedAndNamesThatMonth)
{
    const QString printedTo = QStringLiteral("Il registro iva acquisti è stato stampato al mese di ");
    for (int n = 1; n <= 9; ++n)
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regia%1").arg(n), 0));
    ASSERT_TRUE(ChosenCompany::putCounter("regia1", 0, "03"));
    ASSERT_TRUE(ChosenCompany::putCounter("regia2", 0, "12"));
    ASSERT_TRUE(ChosenCompany::putCounter("regia9", 0, "01"));
    ASSERT_TRUE(ChosenCompany::putCounter("regia5", 0, "13"));  // damaged: names no month
    const struct {
        const char* key;
        const char* date;
        const char* month;  // nullptr: no warning
    } cases[] = {
        {"prot1", "15/03/2011", "Marzo"},
        {"prot1", "15/02/2011", "Marzo"},  // the month of the counter, not of the date
        {"prot1", "01/04/2011", nullptr},
        {"prot2", "30/06/2011", "Dicembre"},
        {"prot9", "31/01/2011", "Gennaio"},
        {"prot9", "01/02/2011", nullptr},
        {"prot3", "01/01/2011", nullptr},  // never printed
        {"prot5", "10/05/2011", "13"},
        {"co1", "15/03/2011", nullptr},     // the takings counters name no purchase register
        {"prot0", "15/03/2011", nullptr},
        {"prot10", "15/03/2011", nullptr},
        {"", "15/03/2011", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.date);
        RegisterCounterKey = QString::fromLatin1(c.key);
        CheckPurchaseRegisterPrinted(QString::fromLatin1(c.date));
        EXPECT_EQ(take(), c.month ? QStringList{printedTo + QString::fromLatin1(c.month) + " | 48 | ATTENZIONE"}
                                  : QStringList{});
    }
}

// A counter that can't be read is reported, and what the buffer still holds from another counter
// warns nothing.
TEST_F(PrintedPeriodWarnings, AnUnreadableCounterIsReportedAndWarnsNothing)
{
    const QString missing = QStringLiteral("Errore:  1\rOperazione: lettura dati\rArchivio: progressivi\rPosizione:  56 | "
                                           "48 | Errore durante operazione sugli archivi");
    CounterArchive.Read.Text = QStringLiteral("20111231");
    CheckJournalPrinted(QStringLiteral("15/03/2011"));
    EXPECT_EQ(take(), QStringList{missing});

    CounterArchive.Read.Text = QStringLiteral("12");
    RegisterCounterKey = QStringLiteral("prot4");
    CheckPurchaseRegisterPrinted(QStringLiteral("15/03/2011"));
    EXPECT_EQ(take(), QStringList{missing});
}

} // namespace
