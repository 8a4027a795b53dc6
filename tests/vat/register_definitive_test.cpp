// Definitive prints of the sales and purchases registers: the sequence rule and its question,
// what is stored once the pages were printed, and nothing stored when they were not.
#include "RegisterPrintFixture.h"

#include "core/entry/ClosedVatPeriods.h"
#include "support/FaultyDisk.h"

#include <sqlite3.h>

namespace {

// Runs register prints through PrintVatRegister and then compares what was printed, which boxes
// were shown and what the register's counter holds. The counter pairs a month as text with the
// last sheet number, and it is the stored state that a later print is measured against. SetUp
// gives both books the same months, so one table of cases can serve them. Every test that needs a
// given starting point sets the counter or the scripted answer before it prints, because the
// question comes up while the print runs.
class RegisterDefinitive : public RegisterPrintFixture {
protected:
    void SetUp() override
    {
        // An override replaces the base's SetUp, so it has to be called by hand, and before any
        // line is added.
        RegisterPrintFixture::SetUp();
        // Register 1 holds January, February and April; register 2 March.
        sales({{"1", 1, 1, "22", 10, 2.2}, {"1", 2, 2, "22", 10, 2.2}, {"2", 3, 1, "22", 10, 2.2}, {"1", 4, 3, "22", 10, 2.2}});
        // The same months as the sales. March has lines in register 2 only, so a print of register
        // 1 may go from February to April, while February itself cannot be passed over.
        purchases({{"1", 1, 1, "22", 10, 1}, {"1", 2, 2, "22", 10, 1}, {"2", 3, 1, "22", 10, 1}, {"1", 4, 3, "22", 10, 1}});
    }
    // Both names belong to register 1. Any book other than Sales gets the purchases counter, so a
    // case for a third book would need a name of its own here.
    static QString counterName(VatRegisterBook book) { return book == VatRegisterBook::Sales ? QStringLiteral("regiv1") : QStringLiteral("regia1"); }
    static RegisterPrintChoices definitive(VatRegisterBook book, int month, int firstSheet)
    {
        RegisterPrintChoices c = choices(book, month);
        // A first sheet of 0 means a print without sheet numbers, and the stored sheet must then
        // survive the print.
        c.options.sheetNumbers = firstSheet > 0;
        c.options.firstSheet = firstSheet;
        c.definitive = true;
        return c;
    }
};

TEST_F(RegisterDefinitive, AMonthIsStoredAskingFirstUnlessItFollowsOn)
{
    const QString question = QStringLiteral("La stampa richiesta non è il seguito dell'ultima stampa definitiva (%1). Confermare la stampa definitiva?");
    // The last two fields give the counter after the run, so a case answered No repeats the stored
    // values there. A month follows on when no line of the register lies between it and the stored
    // month and its first sheet is the stored one plus 1: 02 with sheet 2 lets April start at 3
    // unasked, while 01 with sheet 1 asks about a start at 5. Without sheet numbers only the
    // months are compared, and the question leaves the sheet out.
    const struct {
        const char* what;
        const char* storedMonth;
        int storedSheet;
        int month;
        int firstSheet;     // 0: no sheet numbers
        const char* asked;  // what stands in the question's brackets; none when the month follows on
        int answer;
        const char* month_;  // the counter afterwards
        int sheet;
    } cases[] = {
        {"the first month of the year", "", 0, 1, 1, nullptr, 0, "01", 1},
        {"a sequel", "01", 1, 2, 2, nullptr, 0, "02", 2},
        {"a month between without lines of the register", "02", 2, 4, 3, nullptr, 0, "04", 3},
        {"no sheet numbers keep the last sheet", "01", 7, 2, 0, nullptr, 0, "02", 7},
        {"a month between with lines", "01", 1, 4, 2, "mese di Gennaio, foglio 1", MessageResult::No, "01", 1},
        {"lines before the first month printed", "", 0, 2, 1, "il registro non è mai stato stampato in definitivo", MessageResult::No, "", 0},
        {"an earlier month, moving back once confirmed", "04", 3, 1, 1, "mese di Aprile, foglio 3", MessageResult::Yes, "01", 1},
        {"the same month again", "02", 2, 2, 3, "mese di Febbraio, foglio 2", MessageResult::Yes, "02", 3},
        {"another first sheet", "01", 1, 2, 5, "mese di Gennaio, foglio 1", MessageResult::Yes, "02", 5},
        {"a month between with lines, without sheet numbers", "01", 7, 4, 0, "mese di Gennaio", MessageResult::No, "01", 7},
    };
    for (const VatRegisterBook book : {VatRegisterBook::Sales, VatRegisterBook::Purchases}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (book == VatRegisterBook::Sales ? " (sales)" : " (purchases)"));
            // Set anew for each case, since the case before has left its own month and sheet
            // behind.
            ASSERT_TRUE(ChosenCompany::putCounter(counterName(book), c.storedSheet, QLatin1String(c.storedMonth)));
            boxes.shown.clear();
            printer.printed.clear();
            boxes.answers = {c.answer};
            // The print runs while the arguments are evaluated, so the boxes already hold what was
            // shown when the check begins. The answer must therefore be scripted above this call.
            const bool printed =
                CheckSequenceQuestion(boxes, question, c.asked, c.answer, PrintVatRegister(definitive(book, c.month, c.firstSheet)));
            EXPECT_EQ(printer.printed.size(), printed ? 1u : 0u);
            EXPECT_EQ(counter(counterName(book)).Text, QLatin1String(c.month_));
            // The totals of the purchases take a sheet of their own.
            const int totalsSheet = book == VatRegisterBook::Purchases && printed && c.firstSheet > 0;
            // January from sheet 1 leaves 1 in the sales counter and 2 in the purchases one. A
            // refused print and a print without sheet numbers add nothing, as both keep the stored
            // sheet.
            EXPECT_EQ(counter(counterName(book)).Value, c.sheet + totalsSheet);
        }
    }
}

// The last sheet stored is the totals' own when they took one; the month printed is then closed to
// the register's entries.
TEST_F(RegisterDefinitive, TheLastSheetIsStoredAndTheMonthPrintedIsClosed)
{
    ASSERT_EQ(PrintVatRegister(definitive(VatRegisterBook::Purchases, 1, 1)), DefinitiveRun::Recorded);
    EXPECT_EQ(counter(QStringLiteral("regia1")).Text, QStringLiteral("01"));
    EXPECT_EQ(counter(QStringLiteral("regia1")).Value, 2) << "the totals of the purchases take a sheet of their own";
    const RegisterProgress progress = ReadRegisterProgress(VatRegisterBook::Purchases, QStringLiteral("1"), true);
    EXPECT_TRUE(progress.read);
    EXPECT_EQ(progress.month, 1);
    EXPECT_EQ(progress.lastSheet, 2);

    // Asking about a closed month also shows the box checked below, while the open months asked
    // about afterwards must add none.
    EXPECT_FALSE(VatMonthOpen(VatRegisterKind::Purchases, QStringLiteral("1"), QStringLiteral("01")));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Il registro iva acquisti 1 è stato stampato in definitiva al mese di Gennaio: il mese di "
                                                  "Gennaio è chiuso. Inserire una data di registrazione in un periodo aperto."));
    // The closing reaches neither the next month of the same register nor the same month of
    // another one.
    EXPECT_TRUE(VatMonthOpen(VatRegisterKind::Purchases, QStringLiteral("1"), QStringLiteral("02")));
    EXPECT_TRUE(VatMonthOpen(VatRegisterKind::Purchases, QStringLiteral("2"), QStringLiteral("01")));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

// A definitive print is recorded only once the printer took its pages.
TEST_F(RegisterDefinitive, PagesThatDoNotReachThePrinterRecordNothing)
{
    // An ASSERT leaves the enclosing function with a plain return, so this lambda must return
    // void, and a failure ends the reset alone.
    CheckDefinitivePrintRecordedOnlyWhenPrinted(
        boxes, preview, printer, [] { ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regiv1"), 0)); },
        [](bool withPreview) {
            RegisterPrintChoices run = definitive(VatRegisterBook::Sales, 1, 1);
            run.options.preview = withPreview;
            return PrintVatRegister(run);
        },
        [](bool recorded) {
            // An attempt that was not recorded must show the counter just as the reset left it,
            // with no month and sheet 0.
            EXPECT_EQ(counter(QStringLiteral("regiv1")).Text, recorded ? QStringLiteral("01") : QString());
            EXPECT_EQ(counter(QStringLiteral("regiv1")).Value, recorded ? 1 : 0);
        });
}

// The disk stops answering half way through the register: the failed read is reported, and a
// definitive print is neither printed nor recorded; a trial print comes out without totals.
TEST_F(RegisterDefinitive, AFailedReadOfTheRegisterIsReportedAndNeverRecorded)
{
    // Sixty batches of fifty make 3000 lines for January, so the register is still being read when
    // the disk begins to fail.
    for (int n = 0; n < 60; ++n) {
        std::vector<SalesVatRecord> many;
        for (int i = 0; i < 50; ++i) {
            SalesVatRecord r;
            r.Month = QStringLiteral("01");
            // The numbers run from 00010 to 03009 and so stay clear of the few that SetUp has
            // used.
            r.DocumentNumber = QStringLiteral("%1").arg(10 + n * 50 + i, 5, 10, QChar(u'0'));
            r.DocumentDate = QStringLiteral("02/01/2011");
            r.CustomerCode = QStringLiteral("00100");
            r.TaxableAmount = 10;
            r.VatCode = QStringLiteral("22");
            r.VatAmount = 2.2;
            r.VatRegister = QStringLiteral("1");
            r.RegisterAndNumber = r.VatRegister + r.DocumentNumber;
            r.RegistrationDate = QStringLiteral("05/01/2011");
            many.push_back(r);
        }
        put(ArchiveDefs::SalesVatRegister, many);
    }
    for (const bool isDefinitive : {true, false}) {
        SCOPED_TRACE(isDefinitive ? "definitive" : "trial");
        boxes.shown.clear();
        printer.printed.clear();
        RegisterPrintChoices run = definitive(VatRegisterBook::Sales, 1, 1);
        run.definitive = isDefinitive;
        {
            // The fault is lifted within this block because the counter is read right after it,
            // and that read has to succeed.
            FaultyDisk disk;
            disk.failReads(30, SQLITE_IOERR_READ);
            PrintVatRegister(run);
            disk.failReads(0, SQLITE_OK);
        }
        EXPECT_EQ(counter(QStringLiteral("regiv1")).Text, QString());
        QString report;
        // Other boxes may follow the report, so the text that names an archive is picked out
        // instead of relying on its position.
        for (const auto& box : boxes.shown) {
            if (box.text.contains(QStringLiteral("Archivio: ")))
                report = box.text;
        }
        EXPECT_TRUE(report.contains(QStringLiteral("Archivio: iva vendite"))) << report.toStdString();
        EXPECT_TRUE(report.trimmed().endsWith(QStringLiteral("1073"))) << report.toStdString();
        if (isDefinitive) {
            EXPECT_TRUE(printer.printed.empty());
            ASSERT_FALSE(boxes.shown.empty());
            EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Stampa non eseguita: la stampa definitiva non è stata registrata."));
        } else {
            // The trial print keeps the lines it could read and ends on the closing rule. Totals
            // would cover only part of the month, so their heading must be absent.
            ASSERT_EQ(printer.printed.size(), 1u);
            const QStringList book = PageLines(printer.printed[0]);
            EXPECT_FALSE(book.join(u'\n').contains(QStringLiteral("T O T A L I")));
            EXPECT_EQ(book.last(), QString(98, u'-'));
        }
    }
}

} // namespace
