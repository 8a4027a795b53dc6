// The warning for entries dated into a period of the journal book already printed for good.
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

// A counter that can't be read is reported, and what the buffer still holds from another counter
// warns nothing.
TEST_F(PrintedPeriodWarnings, AnUnreadableCounterIsReportedAndWarnsNothing)
{
    const QString missing = QStringLiteral("Errore:  1\rOperazione: lettura dati\rArchivio: progressivi\rPosizione:  56 | "
                                           "48 | Errore durante operazione sugli archivi");
    CounterArchive.Read.Text = QStringLiteral("20111231");
    CheckJournalPrinted(QStringLiteral("15/03/2011"));
    EXPECT_EQ(take(), QStringList{missing});
}

} // namespace
