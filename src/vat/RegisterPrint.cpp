#include "vat/RegisterPrint.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/MonthNames.h"
#include "core/entry/VatMonthsClosing.h"
#include "core/messages/ShowMessage.h"
#include "vat/RegisterBody.h"

namespace {

// What tells the three registers apart around their bodies.
struct RegisterBookTraits {
    const BookLayout& layout;
    QString name;  // in the heading: "REGISTRO IVA " name
    QStringList columnHeadings;
    QString counterPrefix;  // empty: no definitive print
    CounterPositions counterAtLoad;   // read when the window opens, and afresh before a definitive print; written
    int counterAtLeave = 0;           // read when the register field is left
    std::unique_ptr<RegisterBody> (*make)(const RegisterPrintChoices&);
};

const RegisterBookTraits& traits(VatRegisterBook book)
{
    static const RegisterBookTraits sales{
        SalesRegisterLayout,
        QStringLiteral("VENDITE"),
        {QStringLiteral("Data reg.   Fatt. Data   "),
         QStringLiteral("                Ragione sociale               Imponibile Aliq.  Imposta     Totale Note      ")},
        QStringLiteral("regiv"),
        {805, 804},
        806,
        MakeSalesRegister};
    static const RegisterBookTraits purchases{
        PurchasesRegisterLayout,
        QStringLiteral("ACQUISTI"),
        {QStringLiteral("N.Reg. Data Reg.   N.Fatt. Data fatt."),
         QStringLiteral("       Ragione sociale                Imponibile Aliq.  Imposta     Totale Note")},
        QStringLiteral("regia"),
        {835, 834},
        836,
        MakePurchasesRegister};
    static const RegisterBookTraits takings{ReceiptsRegisterLayout,
                                            QStringLiteral("CORRISPETTIVI"),
                                            {QStringLiteral("Data      ") + QStringLiteral("  Imponibile  Aliq.      Imposta     Totale Note")},
                                            QString(),
                                            {},
                                            0,
                                            MakeTakingsRegister};
    switch (book) {
    case VatRegisterBook::Sales:
        return sales;
    case VatRegisterBook::Purchases:
        return purchases;
    case VatRegisterBook::Takings:
        break;
    }
    return takings;
}

// A stored month, "01" to "12"; 0 for none (or a text that is not one).
int storedMonth(const QString& text)
{
    bool number = false;
    const int month = text.trimmed().toInt(&number);
    return number && month >= 1 && month <= 12 ? month : 0;
}

class RegisterRun {
public:
    RegisterRun(const RegisterPrintChoices& choices, RegisterBody& body, bool opened)
        : m_choices(choices), m_traits(traits(choices.book)), m_body(body), m_opened(opened)
    {
    }

    // No question when the month follows on from the last definitive print: after the stored
    // month, no month between them holding lines of the register (a read that failed counts as
    // such lines), and with sheet numbers the next sheet. The lines of those months, which the
    // print closes unprinted, go with the question.
    SequenceQuestion sequenceQuestion(const std::vector<CounterRecord>& stored)
    {
        m_stored = stored[0];
        const int last = storedMonth(m_stored.Text);
        const bool sheets = m_choices.options.sheetNumbers;
        std::optional<LinesByMonth> between = m_body.linesBetween(last, m_choices.month);
        const bool followsOn = m_choices.month > last && (!sheets || std::int64_t(m_choices.options.firstSheet) == std::int64_t(m_stored.Value) + 1)
            && between && between->empty();
        if (followsOn)
            return {};
        QString question = QStringLiteral("La stampa richiesta non è il seguito dell'ultima stampa definitiva (");
        question += last > 0 ? QStringLiteral("mese di ") + MonthNames[last] : QStringLiteral("il registro non è mai stato stampato in definitivo");
        if (sheets && (last > 0 || m_stored.Value > 0))
            question += QStringLiteral(", foglio ") + QString::number(m_stored.Value);
        return {question + QStringLiteral("). Confermare la stampa definitiva?"), std::move(between).value_or(LinesByMonth())};
    }

    // The register's pages laid out and thrown away, for the warnings they bring.
    void layOut()
    {
        BookFrame frame(m_traits.layout, m_choices.options, m_choices.heading, m_traits.columnHeadings);
        frame.begin();
        if (m_opened)
            m_body.printLines(frame);
        frame.withhold();
    }

    // The register's pages, then their output; `written` takes the counter's new value and text.
    BookOutput print(std::vector<CounterRecord>& written)
    {
        BookFrame frame(m_traits.layout, m_choices.options, m_choices.heading, m_traits.columnHeadings);
        frame.begin();
        const bool whole = m_opened && m_body.printLines(frame);
        QStringList totals;
        if (whole) {
            totals = m_body.totals();
            frame.startTotals(int(totals.size()));
        }
        // A register cut short ends with the rule under its last line, and without totals.
        const BookOutput output = frame.finish(totals, m_choices.definitive, whole,
                                               whole ? ReportSequence::Totals::WithoutClosingRule : ReportSequence::Totals::BeforeClosingRule);
        written.assign(1, CounterRecord());
        written[0].Text = RecordMonth(m_choices.month);
        written[0].Value = m_choices.options.sheetNumbers ? frame.sheet() : m_stored.Value;
        return output;
    }

private:
    const RegisterPrintChoices& m_choices;
    const RegisterBookTraits& m_traits;
    RegisterBody& m_body;
    bool m_opened;
    CounterRecord m_stored;
};

QString counterName(const RegisterBookTraits& book, const QString& vatRegister)
{
    return book.counterPrefix + vatRegister;
}

// The register's body, the boxes its making showed (a VAT code of its columns that can't be read)
// in `shown`, which those of a second making leave out.
std::unique_ptr<RegisterBody> makeBody(const RegisterBookTraits& book, const RegisterPrintChoices& choices, QStringList& shown)
{
    const BoxesKeptBack kept(shown);
    std::unique_ptr<RegisterBody> body = book.make(choices);
    shown += kept.texts();
    return body;
}

// The warnings of the pages of `choices` (a jump in the numbers, a code no longer in the VAT
// table), each shown as the pages are laid out and thrown away, with nothing held, after those of
// `shown`; their texts join `shown`. The register's archives are open.
void showWarningsOfThePages(const RegisterBookTraits& book, const RegisterPrintChoices& choices, QStringList& shown)
{
    const std::unique_ptr<RegisterBody> body = makeBody(book, choices, shown);
    const BoxesKeptBack kept(shown);
    RegisterRun(choices, *body, true).layOut();
    shown += kept.texts();
}

} // namespace

QString PartyNames::name(const QString& code)
{
    const auto known = m_found.constFind(code);
    if (known != m_found.cend())
        return *known;
    QString indexKey, primaryKey;
    AccountRecord& read = AccountArchive.Read;
    if (ArchiveCall(m_site, VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, read)) != ArchiveStatus::Ok)
        return QString();
    return *m_found.insert(code, read.Name);
}

QString RegisterHeadingText(VatRegisterBook book, const QString& vatRegister, int month)
{
    return QStringLiteral("REGISTRO IVA ") + traits(book).name + u' ' + vatRegister + QStringLiteral("   Mese: ")
        + MonthNames[month >= 1 && month <= 12 ? month : 0] + QStringLiteral("  Anno: ") + CurrentYear;
}

std::optional<DefinitiveRun> PrintVatRegister(const RegisterPrintChoices& choices)
{
    const RegisterBookTraits& book = traits(choices.book);
    QStringList shown;
    const std::unique_ptr<RegisterBody> body = makeBody(book, choices, shown);
    body->open();
    const bool opened = LastArchiveStatus == ArchiveStatus::Ok;  // a failed open is reported by it
    RegisterRun run(choices, *body, opened);
    std::optional<DefinitiveRun> done;
    if (!choices.definitive || book.counterPrefix.isEmpty()) {
        std::vector<CounterRecord> unused;
        run.print(unused);
    } else if (!opened) {
        ShowMessage(QStringLiteral("Stampa non eseguita: la stampa definitiva non è stata registrata."), MessageStyle::Information, QString());
        done = DefinitiveRun::NotRecorded;
    } else {
        // Months up to the one printed take nothing from other copies while they are printed. The
        // pages' warnings come first, while nothing is held, so that a user reading them keeps no
        // other copy out of the months; those the pages printed bring anew come once they are let go.
        showWarningsOfThePages(book, choices, shown);
        const BoxesKeptBack warned(shown);
        const QString counter = counterName(book, choices.vatRegister);
        done = PrintDefinitively({{{counter, book.counterAtLoad}},
                                  [&](const std::vector<CounterRecord>& stored) { return run.sequenceQuestion(stored); },
                                  [&](std::vector<CounterRecord>& written) { return run.print(written); },
                                  [&] { return HoldVatMonths(counter, choices.month); }});
    }
    body->close();
    return done;
}

RegisterProgress ReadRegisterProgress(VatRegisterBook book, const QString& vatRegister, bool atLoad)
{
    const RegisterBookTraits& register_ = traits(book);
    RegisterProgress progress;
    QString indexKey, primaryKey;
    CounterRecord counter;
    const ArchiveCallSite site = CallSite(ArchiveOperation::Read, ArchiveDefs::CounterArchive,
                                          atLoad ? register_.counterAtLoad.read : register_.counterAtLeave);
    if (ArchiveCallOk(site, VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, counterName(register_, vatRegister), indexKey, primaryKey, counter))) {
        progress.read = true;
        progress.month = storedMonth(counter.Text);
        progress.lastSheet = counter.Value;
    }
    return progress;
}
