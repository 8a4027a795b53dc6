// The earlier version prints January for good (A of 15 January and B of 20 January, 10,00 each, lines
// 1-4), then changes its own printed lines before this version first works on the book. The book
// this version takes is checked against those pages: where the journal no longer holds their lines
// one for one, its lines are taken without a number, the totals carried follow them as the journal
// holds them and hold nothing of a line gone, and the first print that marks the book tells it,
// once; January is no longer printed again. Untouched, January's pages are the lines as they stand.
#include "TwoVersionsBook.h"

#include <functional>

namespace {

using Earlier = EarlierVersionWorkstation;

class EarlierFirstBookChanged : public TwoVersionsBook {
public:
    // January printed for good by the earlier version: A of 15 January and B of 20 January; B's
    // number.
    int january()
    {
        freshBooks();
        Earlier::post("20110115", QStringLiteral("A"), 10);
        const int b = Earlier::post("20110120", QStringLiteral("B"), 10);
        EXPECT_EQ(Earlier::printFor(QStringLiteral("20110131")).size(), 4u);
        return b;
    }
    // A definitive print from line `firstLine` to the end of the month of `from`, first for trial,
    // which tells nothing and numbers alike.
    PrintedBook printMonth(const char* from, const char* to, int firstLine)
    {
        boxes.shown.clear();
        const QStringList trialPages = trial(from, to, firstLine);
        EXPECT_TRUE(boxes.shown.empty()) << "a trial print tells nothing";
        const QStringList pages = definitive(from, to, firstLine);
        EXPECT_EQ(Lines(trialPages), Lines(pages));
        return ReadPrintedBook(pages);
    }
    // January printed again for trial from line 1: its lines, or none when refused with a box.
    QStringList januaryAgain()
    {
        trialOrRefused("01/01/2011", "31/01/2011", 1);
        if (preview.shown.empty()) {
            EXPECT_EQ(boxes.texts(), QStringList({RefusedText("31/01/2011", 4)}));
            return {};
        }
        return ReadPrintedBook(PageLines(preview.shown[0])).lines;
    }
};

// C of 10 February registered by this version (which records January's book), or by the earlier
// version (February's print records it); February printed for good by this version.
TEST_F(EarlierFirstBookChanged, TheFirstPrintTellsOncePagesWhoseLinesTheJournalNoLongerHolds)
{
    const QStringList february{"0000005 10/02/2011", "0000006 10/02/2011"};
    const struct {
        const char* what;
        std::function<void(int b)> change;
        const char* debit;
        const char* credit;
        int taken;    // the lines taken as January's, told; 0: nothing told
        int missing;  // of January's lines no longer in the journal
    } cases[] = {
        {"nothing changed", [](int) {}, "30,00", "30,00", 0, 0},
        // B's lines gone, its new lines registered under new keys, dated 20 January: January's
        // pages may hold them, or B's old lines.
        {"B revised to 20,00", [](int b) { Earlier::revise(b, QStringLiteral("B rivista"), 20); }, "40,00", "40,00", 4, 0},
        {"B's credit line deleted alone", [](int b) { Earlier::removeLine(b + 1); }, "30,00", "20,00", 3, 1},
        {"B deleted", [](int b) { Earlier::remove(b); }, "20,00", "20,00", 2, 2},
        {"B deleted and L of 25 January registered",
         [](int b) {
             Earlier::remove(b);
             Earlier::post("20110125", QStringLiteral("L"), 7);
         },
         "27,00", "27,00", 4, 0},
    };
    for (const auto& c : cases) {
        for (const bool posted : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (posted ? ", C registered by this version" : ", C registered by the earlier version"));
            const int b = january();
            c.change(b);
            if (posted) {
                ASSERT_GT(post(QStringLiteral("10/02/2011"), QStringLiteral("C"), 10), 0);
            } else {
                Earlier::post("20110210", QStringLiteral("C"), 10);
            }
            const PrintedBook printed = printMonth("01/02/2011", "28/02/2011", 5);
            EXPECT_EQ(printed.lines, february);
            EXPECT_EQ(printed.debit, QLatin1String(c.debit));
            EXPECT_EQ(printed.credit, QLatin1String(c.credit));
            if (c.taken + c.missing > 0) {
                ASSERT_EQ(boxes.shown.size(), 1u);
                EXPECT_EQ(boxes.shown[0].text, FirstBookNoLongerItsPagesText("31/01/2011", 4, c.taken, c.missing));
                EXPECT_EQ(boxes.shown[0].title, QStringLiteral("ATTENZIONE"));
                EXPECT_EQ(boxes.shown[0].style, MessageStyle::Exclamation);
            } else {
                EXPECT_TRUE(boxes.shown.empty());
            }

            // Told once; March goes on from February's totals.
            const PrintedBook march = printMonth("01/03/2011", "31/03/2011", 7);
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_TRUE(march.lines.isEmpty());
            EXPECT_EQ(march.debit, QLatin1String(c.debit));
            EXPECT_EQ(march.credit, QLatin1String(c.credit));
            const QStringList again = januaryAgain();
            if (c.taken + c.missing > 0) {
                EXPECT_TRUE(again.isEmpty());
            } else {
                EXPECT_EQ(again, QStringList({"0000001 15/01/2011", "0000002 15/01/2011", "0000003 20/01/2011", "0000004 20/01/2011"}));
            }
        }
    }
}

// Once told, the revised B that January's pages may not hold is revised by this version: it is
// printed with the next definitive print, and its old lines leave the totals, which follow the
// journal's lines of those pages.
TEST_F(EarlierFirstBookChanged, AnEntryOfThosePagesRevisedIsPrintedAsALateLineAndCountedOnce)
{
    const int b = january();
    const int revised = Earlier::revise(b, QStringLiteral("B rivista"), 20);
    ASSERT_GT(post(QStringLiteral("10/02/2011"), QStringLiteral("C"), 10), 0);
    EXPECT_EQ(printMonth("01/02/2011", "28/02/2011", 5).debit, QStringLiteral("40,00"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    ASSERT_GT(TwoVersionsBook::revise(revised, QStringLiteral("B corretta"), 25), 0);
    const PrintedBook march = printMonth("01/03/2011", "31/03/2011", 7);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(march.lines, QStringList({"0000007 20/01/2011", "0000008 20/01/2011"}));
    EXPECT_EQ(march.debit, QStringLiteral("45,00")) << "A, C and B as revised";
    EXPECT_EQ(march.credit, QStringLiteral("45,00"));
}

} // namespace
