#pragma once

#include "core/counters/Counters.h"
#include "core/counters/LinesLeftOut.h"
#include "core/records/CounterRecord.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Definitive printing of a book kept on numbered sheets (the journal book, the sales and purchases
// VAT registers, the VAT settlement): the counters that say how far the book was printed move only
// when the pages were really printed, and never under another copy's feet.

// A counter the book keeps, with the positions at which its fresh read and its write are reported.
struct BookCounter {
    QString name;
    CounterPositions positions;
};

// What the book's print did with its pages.
enum class BookOutput {
    Printed,     // the printer took them
    NotPrinted,  // the preview was closed, the printer choice cancelled, the print failed, or the
                 // pages were held back after a failure the user was told of (a read that failed)
    Withheld,    // held back before any output, for a reason the print told the user itself
};

// The periods a book's print closes, held from before its reads; let go when destroyed.
class HeldPeriods {
public:
    HeldPeriods() = default;
    virtual ~HeldPeriods() = default;
    HeldPeriods(const HeldPeriods&) = delete;
    HeldPeriods& operator=(const HeldPeriods&) = delete;
};

// How the run ended.
enum class DefinitiveRun {
    Recorded,     // printed, and the counters written
    Busy,         // another copy holds a counter: nothing printed
    Declined,     // the question answered No: nothing printed
    NotRecorded,  // nothing printed, or pages held back: nothing written
    Failed,       // a counter could not be locked, read or written (reported)
};

// What the book's sequence rule finds on its counters as read.
struct SequenceQuestion {
    SequenceQuestion(QString question = QString(), LinesByMonth lines = {}) : text(std::move(question)), leftOut(std::move(lines)) {}

    QString text;  // empty when the run follows on from the last definitive print; otherwise the question to ask
    // The lines of the months before the one printed that the run closes without printing them.
    LinesByMonth leftOut;
};

struct DefinitiveBook {
    // Locked in this order, each without waiting, and read afresh once all are held.
    std::vector<BookCounter> counters;
    // The book's sequence rule, on the counters as read (in the order of `counters`).
    std::function<SequenceQuestion(const std::vector<CounterRecord>& stored)> sequenceQuestion;
    // Prints the book; when it returns Printed, `written` holds the value and text each counter of
    // `counters` takes, in the same order.
    std::function<BookOutput(std::vector<CounterRecord>& written)> print;
    // When given, run once the counters are held and read and the question, if any, answered Yes,
    // before the book reads anything else: a book whose print closes periods to the other copies of
    // the program holds them in what it returns, until the run has ended: they go before the box
    // that tells the user how it ended. Null (the status in LastArchiveStatus) prints nothing.
    std::function<std::unique_ptr<HeldPeriods>()> holdPeriods{};
};

// Tells the user that another copy of the program is printing the same book for good.
void ShowDefinitivePrintBusy();

// Tells the user that a definitive print whose pages did not reach the printer was not recorded.
void ShowDefinitivePrintNotRecorded();

// The one procedure of every definitive print. Before any output: the counters' locks, taken
// without waiting (held by another copy: "La stampa definitiva è in corso su un'altra postazione."
// and nothing printed), the counters read afresh, the sequence rule and, when the run does not
// follow on, its question (style 292; No prints nothing), asked while no period is held: a user
// deciding keeps no other copy out of them. Then the periods the book closes are held and the
// counters read again: a question that now differs from the one answered Yes (or a run that no
// longer follows on) lets the periods go and is asked in its turn; so is, in words that say so
// (LinesGainedQuestion), the same question once a month it leaves unprinted has gained lines,
// which the Yes did not cover. Then the print. Only when its pages were printed are the counters
// written, all in one unit of work, each reported at its write position; when they were not,
// nothing is written and the user reads "Stampa non eseguita: la stampa definitiva non è stata
// registrata.". The locks and the periods go in every case, before
// the box that tells how the run ended: a user who leaves it open keeps no other copy out.
// `alsoRecord`, when given, writes what else the book keeps of the print, in the same unit of work
// after the counters; false (reported) leaves nothing written.
DefinitiveRun PrintDefinitively(const DefinitiveBook& book, const std::function<bool()>& alsoRecord = {});
