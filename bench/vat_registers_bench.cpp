// December of register 1 of the sales, purchases and takings VAT registers of the shared year of
// books laid out into the print control's pages (not rendered), against raw SQLite in the same
// run reading the same rows of the year in the same order (by document number, protocol, takings
// date), filtering them by register and month in memory, with the same look-ups (the 25 VAT code
// slots once, each VAT code, customer and supplier read once, the deferred-VAT record of each
// sales invoice) into the same texts, each record's lines and the totals per VAT code, laid out
// into the same pages on the books' frame. The sides take turns for several rounds; the ratio
// printed is the median of the rounds' ratios. Before the rounds each register's pages are
// checked line by line against the raw side's.
#include "BookYear.h"
#include "GuiBenchmarkMain.h"
#include "KeepingPreview.h"

#include "books/BookFrame.h"
#include "MedianReporter.h"

#include "core/ProgramMemory.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "core/print/ReportPreview.h"
#include "vat/RegisterBody.h"

#include <QHash>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

// Lays out each register twice, through PrintVatRegister on the program's archives and through a
// raw function on SQLite, with one preview object receiving the pages. The VAT codes are written
// to both stores first; then sameTexts compares the two layouts, and only if all agree are the
// timed runs registered. Each raw function makes its own Raw, which holds the statements, the
// look-up caches and the totals per code, and sends its lines through a BookFrame set up like the
// engine's. The Registers table pairs each book with its raw function.
constexpr int Rounds = 7;
constexpr int December = 12;

BookYear& books()
{
    return RunBookYear(QStringLiteral("vat-registers"));
}

// The VAT code table of the year's register lines, in the program's archive and in the raw file.
struct VatCode {
    // Compared with VatCodeSlotKey() to find the slot that gets this code; slots without an entry
    // in Codes are stored with a blank code.
    const char* slot;
    const char* code;
    double rate;
    const char* description;
};
const VatCode Codes[] = {{"01", "22", 22, "Iva 22%"}, {"02", "10", 10, "Iva 10%"}};

// Fills the program's archive and the raw table civa from the same record in one pass, so the two
// sides cannot differ in their codes. Slot "01" gets code 22 at rate 22 and slot "02" code 10 at
// rate 10. The nd column is 0 in every row, so the raw side has no non-deductible code.
void writeVatCodes()
{
    CreateArchive(ArchiveFullName(ArchiveDefs::VatCodeArchive), ArchiveDefs::VatCodeArchive);
    VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle);
    sqlite3* db = books().raw();
    // The indexes on m2 and pk match the ORDER BY of the sales and purchases queries, which lets
    // SQLite walk the rows in order rather than sort them. Nothing is inserted into deferred here:
    // it stands beside the archive made empty below.
    sqlite3_exec(db,
                 "CREATE TABLE civa(pk TEXT PRIMARY KEY, code TEXT, rate REAL, nd INTEGER, description TEXT);"
                 "CREATE INDEX civa_code ON civa(code, pk);"
                 "CREATE TABLE deferred(pk TEXT PRIMARY KEY, m1 TEXT, m7 REAL, m8 REAL); CREATE INDEX deferred_m1 ON deferred(m1, pk);"
                 "CREATE INDEX iv_m2 ON iv(m2, pk); CREATE INDEX ia_m2 ON ia(m2, pk);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO civa VALUES(?1, ?2, ?3, 0, ?4)", -1, &put, nullptr);
    for (int slot = 0; slot < VatCodeSlots; ++slot) {
        // Made anew for each slot, so that nothing of the slot before carries over into one
        // without a code.
        VatCodeRecord record;
        const QString key = VatCodeSlotKey(slot);
        for (const VatCode& c : Codes) {
            if (key == QLatin1String(c.slot)) {
                record.Code = QLatin1String(c.code);
                record.Rate = c.rate;
                record.Description = QLatin1String(c.description);
            }
        }
        VmxPut(VatCodeArchive.Handle, key, record, WriteMode::Write);
        const QByteArray k = key.toUtf8(), code = record.Code.toUtf8(), description = record.Description.toUtf8();
        sqlite3_bind_text(put, 1, k.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(put, 2, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(put, 3, record.Rate);
        sqlite3_bind_text(put, 4, description.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(put);
        sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    // The deferred-VAT archive of the company, made empty as the first sales print makes it.
    OpenDeferredVatArchive();
    CloseDeferredVatArchive();
}

// One object serves both sides and the whole run: main installs it as the presenter, and its keep
// flag decides whether the lines laid out are collected.
KeepingPreview& preview()
{
    static KeepingPreview kept;
    return kept;
}

void engine(VatRegisterBook book)
{
    RegisterPrintChoices choices;
    choices.book = book;
    choices.month = December;
    // The register number is the default of RegisterPrintChoices, while the raw side spells out
    // "1" in its heading and its filters. If either changes, the other has to follow, or the two
    // sides print different registers.
    choices.heading = RegisterHeadingText(book, choices.vatRegister, December);
    choices.options.sheetNumbers = true;
    choices.options.firstSheet = 1;
    choices.options.preview = true;
    PrintVatRegister(choices);
}

// Copies the column, so the result outlives the next step of the statement. A NULL column comes as
// a null pointer with zero bytes and gives an empty string.
QString text(sqlite3_stmt* s, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)), sqlite3_column_bytes(s, column));
}

// The raw side's statements, prepared for each run as the program opens its archives for each.
class Raw {
public:
    explicit Raw(const char* rows)
    {
        m_db = books().raw();
        sqlite3_prepare_v2(m_db, rows, -1, &m_rows, nullptr);
        sqlite3_prepare_v2(m_db, "SELECT name FROM accounts WHERE pk = ?1", -1, &m_account, nullptr);
        sqlite3_prepare_v2(m_db, "SELECT code, rate, nd, description FROM civa WHERE pk = ?1", -1, &m_slot, nullptr);
        sqlite3_prepare_v2(m_db, "SELECT code, rate, nd, description FROM civa WHERE code = ?1", -1, &m_code, nullptr);
        sqlite3_prepare_v2(m_db, "SELECT m1, m7, m8 FROM deferred WHERE m1 >= ?1 ORDER BY m1, pk", -1, &m_deferred, nullptr);
        // One transaction covers all the reads up to the destructor, so they see the same state of
        // the file and need not lock it one by one. SQLite does not nest BEGIN, so two Raw objects
        // must not be alive at the same time.
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        for (int slot = 0; slot < VatCodeSlots; ++slot) {
            const QByteArray key = VatCodeSlotKey(slot).toUtf8();
            sqlite3_bind_text(m_slot, 1, key.constData(), -1, SQLITE_STATIC);
            // A slot with a blank code keeps its default row, and add() never reaches it. A row
            // counts as non-deductible when nd is exactly 100.
            if (sqlite3_step(m_slot) == SQLITE_ROW && !text(m_slot, 0).trimmed().isEmpty())
                codeSlots[std::size_t(slot)].row = {text(m_slot, 0), sqlite3_column_double(m_slot, 1), sqlite3_column_int(m_slot, 2) == 100,
                                                text(m_slot, 3)};
            sqlite3_reset(m_slot);
        }
    }
    ~Raw()
    {
        // The raw functions hold their Raw as a local, so ending the transaction and freeing the
        // statements is timed with each layout, as preparing them is.
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        for (sqlite3_stmt* s : {m_rows, m_account, m_slot, m_code, m_deferred})
            sqlite3_finalize(s);
    }
    sqlite3_stmt* rows() const { return m_rows; }

    // Asks the database once per account. A code that is not found is remembered too, as an empty
    // name, so that its later lines cost no further query.
    QString name(const QString& code)
    {
        auto found = m_names.constFind(code);
        if (found == m_names.cend()) {
            const QByteArray key = code.toUtf8();
            // SQLITE_STATIC makes SQLite use the bytes of key where they are, so key has to live
            // until the statement has been stepped and reset.
            sqlite3_bind_text(m_account, 1, key.constData(), -1, SQLITE_STATIC);
            found = m_names.insert(code, sqlite3_step(m_account) == SQLITE_ROW ? text(m_account, 0) : QString());
            sqlite3_reset(m_account);
        }
        return *found;
    }
    // Works like name(), but by VAT code; if several slots held the same code, the first row
    // returned would give the description.
    QString description(const QString& code)
    {
        auto found = m_descriptions.constFind(code);
        if (found == m_descriptions.cend()) {
            const QByteArray key = code.toUtf8();
            sqlite3_bind_text(m_code, 1, key.constData(), -1, SQLITE_STATIC);
            found = m_descriptions.insert(code, sqlite3_step(m_code) == SQLITE_ROW ? text(m_code, 3) : QString());
            sqlite3_reset(m_code);
        }
        return *found;
    }
    // The deferred-VAT records from `first` on while their key's start is not past `last`; the
    // first record of a key stands.
    void readDeferred(const QString& first, const QString& last)
    {
        const QByteArray k = first.toUtf8();
        sqlite3_bind_text(m_deferred, 1, k.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(m_deferred) == SQLITE_ROW) {
            const QString key = text(m_deferred, 0);
            // Only as many characters as last has are compared, because the keys go on with a
            // date. With last "100250", the key "10025020111231" is cut to "100250" and still
            // read; compared whole, it would sort after last and the loop would stop too early.
            if (key.left(int(last.size())) > last)
                break;
            // QHash::insert replaces an existing value, so without this test the last record of a
            // key would win.
            if (!deferred.contains(key.trimmed()))
                deferred.insert(key.trimmed(), {Money::fromDouble(sqlite3_column_double(m_deferred, 1)),
                                                Money::fromDouble(sqlite3_column_double(m_deferred, 2))});
        }
        sqlite3_reset(m_deferred);
    }
    // Adds to every slot with this code, ignoring case, without stopping at the first: a code held
    // by two slots counts in both. A blank code adds to none, and an unknown one changes nothing.
    void add(const QString& code, Money taxable, Money vat)
    {
        for (VatCodeSlot& slot : codeSlots) {
            if (!code.trimmed().isEmpty() && slot.row.code.compare(code, Qt::CaseInsensitive) == 0) {
                slot.taxable += taxable;
                slot.vat += vat;
            }
        }
    }

    // The register totals are read from here after the last line, in slot order.
    std::array<VatCodeSlot, VatCodeSlots> codeSlots;
    QHash<QString, std::pair<Money, Money>> deferred;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_rows = nullptr;
    sqlite3_stmt* m_account = nullptr;
    sqlite3_stmt* m_slot = nullptr;
    sqlite3_stmt* m_code = nullptr;
    sqlite3_stmt* m_deferred = nullptr;
    QHash<QString, QString> m_names;
    QHash<QString, QString> m_descriptions;
};

const QString Month = QStringLiteral("12");
const QString Macrons50(50, QChar(0x00AF));

// The register's frame as its print sets it up.
BookFrame registerFrame(VatRegisterBook book, const BookLayout& layout, const QStringList& columnHeadings)
{
    // The same options as engine() sets; a difference here would show in the pages that sameTexts
    // compares.
    BookOptions options;
    options.sheetNumbers = true;
    options.firstSheet = 1;
    options.preview = true;
    return BookFrame(layout, options, RegisterHeadingText(book, QStringLiteral("1"), December), columnHeadings);
}

// The totals after the last line, then the end of the document.
void finishRegister(BookFrame& frame, const QStringList& totals)
{
    // The frame is told the number of lines before it prints them, so the list must be complete
    // when it gets here.
    frame.startTotals(int(totals.size()));
    frame.finish(totals, false, true, ReportSequence::Totals::WithoutClosingRule);
}

// Collects the month's lines before printing any, because the range of deferred-VAT records to
// read depends on the first and last document number. The other two registers print while they
// read.
void rawSales()
{
    // The order by m2 brings the lines of one invoice together, which the test for an invoice's
    // first line relies on.
    Raw raw("SELECT m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11 FROM iv WHERE m2 >= '00000' ORDER BY m2, pk");
    struct Line {
        QString number, documentDate, customer, code, rate, registerAndNumber, registrationDate;
        Money taxable, vat;
    };
    std::vector<Line> lines;
    while (sqlite3_step(raw.rows()) == SQLITE_ROW) {
        // Result columns count from 0: column 8 is m9, the register, and column 0 is m1, the
        // month.
        if (text(raw.rows(), 8) != QLatin1String("1") || text(raw.rows(), 0) != Month)
            continue;
        lines.push_back({text(raw.rows(), 1), text(raw.rows(), 2), text(raw.rows(), 3), text(raw.rows(), 5), text(raw.rows(), 6),
                         text(raw.rows(), 9), text(raw.rows(), 10), Money::fromDouble(sqlite3_column_double(raw.rows(), 4)),
                         Money::fromDouble(sqlite3_column_double(raw.rows(), 7))});
    }
    // front() and back() need at least one line. As the lines are sorted by number, they give the
    // lowest and highest number; the leading "1" is the register.
    if (!lines.empty())
        raw.readDeferred(QStringLiteral("1") + lines.front().number, QStringLiteral("1") + lines.back().number);
    BookFrame frame = registerFrame(VatRegisterBook::Sales, SalesRegisterLayout,
                                    {QStringLiteral("Data reg.   Fatt. Data   "),
                                     QStringLiteral("                Ragione sociale               Imponibile Aliq.  Imposta     Totale Note      ")});
    frame.begin();
    const QString deferredNote = QStringLiteral("Esig. Differita");
    Money deferredTaxable, deferredVat;
    // "0" sorts before "00000", the lowest number the query lets through, so the first line read
    // always starts a new invoice.
    QString last = QStringLiteral("0");
    for (const Line& line : lines) {
        QString note = raw.description(line.code);
        raw.add(line.code, line.taxable, line.vat);
        const bool first = line.number != last;
        const auto deferred = raw.deferred.constFind(line.registerAndNumber + DateToYmd(line.documentDate));
        if (deferred != raw.deferred.cend()) {
            note = deferredNote;
            // An invoice with several VAT codes has several lines but one deferred record, so its
            // amounts are added at the first line only, while the note goes on each line.
            if (first) {
                deferredTaxable += deferred->first;
                deferredVat += deferred->second;
            }
        }
        QString amounts = AmountColumn(DetailAmount(line.taxable, true), 10) + u' ' + AmountColumn(PlainNumber(LeadingNumberValue(line.rate)), 4)
            + AmountColumn(DetailAmount(line.vat, true), 10) + AmountColumn(DetailAmount(line.taxable + line.vat, false), 11, 1) + u' ';
        // The 46 characters are the 16 blanks and the 30 of the name that stand before the
        // amounts. The lower bound of 0 matters because left() with a negative length returns the
        // whole text instead of none.
        amounts += note.left(std::max<qsizetype>(0, SalesRegisterLayout.rule.size() - 46 - amounts.size()));
        QStringList printed;
        if (first) {
            printed << TextColumn(line.registrationDate, 10) + QStringLiteral("  ") + AmountColumn(PlainNumber(LeadingNumberValue(line.number)), 5)
                           + u' ' + line.documentDate;
            printed << QString(16, u' ') + TextColumn(raw.name(line.customer), 30) + amounts;
        } else {
            // Further lines of the invoice leave out number, date and customer, and 46 blanks keep
            // their amounts under those of the first line.
            printed << QString(46, u' ') + amounts;
        }
        frame.report().printBlock(printed);
        last = line.number;
        frame.report().breakPageIfFull();
    }
    QStringList totals{QStringLiteral("T O T A L I"), QStringLiteral("Aliquota             Imponibile       Imposta")};
    Money taxable, vat;
    for (const VatCodeSlot& slot : raw.codeSlots) {
        if (!slot.hasTotals())
            continue;
        totals << SlotLabel(slot.row, 17) + TotalAmount(slot.taxable) + TotalAmount(slot.vat);
        taxable += slot.taxable;
        vat += slot.vat;
    }
    totals << Macrons50 << QString(17, u' ') + TotalAmount(taxable) + TotalAmount(vat) << Macrons50;
    // The deferred section depends on the VAT alone: a deferred taxable amount with no VAT does
    // not bring it up.
    if (!deferredVat.isZero())
        totals << QString() << deferredNote + QStringLiteral("  ") + TotalAmount(deferredTaxable) + TotalAmount(deferredVat) << Macrons50;
    finishRegister(frame, totals);
}

// The slots of a rate other than 0, deductible or not, with the section's total.
void rateSection(const Raw& raw, QStringList& lines, const QStringList& heading, bool nonDeductible)
{
    lines << heading;
    Money taxable, vat;
    for (const VatCodeSlot& slot : raw.codeSlots) {
        // Rate 0 is left out of both rate sections, since rawPurchases lists it in a section of
        // its own.
        if (!slot.hasTotals() || slot.row.rate == 0 || slot.row.nonDeductible != nonDeductible)
            continue;
        lines << SlotLabel(slot.row, 17) + TotalAmount(slot.taxable) + TotalAmount(slot.vat);
        taxable += slot.taxable;
        vat += slot.vat;
    }
    // The total is printed even when no slot qualified, so an empty section still shows its
    // heading and a zero total.
    lines << Macrons50 << QString(17, u' ') + TotalAmount(taxable) + TotalAmount(vat) << Macrons50;
}

// One pass is enough here: there is no deferred VAT to look up, so each row is printed as it is
// read, and the slots fill up on the way for the three sections of totals.
void rawPurchases()
{
    Raw raw("SELECT m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m12 FROM ia WHERE m2 >= '00000' ORDER BY m2, pk");
    BookFrame frame = registerFrame(VatRegisterBook::Purchases, PurchasesRegisterLayout,
                                    {QStringLiteral("N.Reg. Data Reg.   N.Fatt. Data fatt."),
                                     QStringLiteral("       Ragione sociale                Imponibile Aliq.  Imposta     Totale Note")});
    frame.begin();
    QString last = QStringLiteral("0");
    while (sqlite3_step(raw.rows()) == SQLITE_ROW) {
        // Here the register is m10, at result column 9. Rows of other registers and months are
        // read and dropped, as in the sales.
        if (text(raw.rows(), 9) != QLatin1String("1") || text(raw.rows(), 0) != Month)
            continue;
        const QString protocol = text(raw.rows(), 1), code = text(raw.rows(), 6);
        const QString supplier = raw.name(text(raw.rows(), 4));
        const Money taxable = Money::fromDouble(sqlite3_column_double(raw.rows(), 5)), vat = Money::fromDouble(sqlite3_column_double(raw.rows(), 8));
        const QString description = raw.description(code);
        raw.add(code, taxable, vat);
        const QString amounts = AmountColumn(DetailAmount(taxable, true), 11) + u' '
            + LeftNumberColumn(PlainNumber(LeadingNumberValue(text(raw.rows(), 7))), 4) + AmountColumn(DetailAmount(vat, true), 10)
            + AmountColumn(DetailAmount(taxable + vat, false), 11) + u' ' + description;
        QStringList printed;
        if (protocol != last) {
            printed << AmountColumn(PlainNumber(LeadingNumberValue(protocol)), 6) + u' ' + TextColumn(text(raw.rows(), 10), 10)
                           + AmountColumn(PlainNumber(LeadingNumberValue(text(raw.rows(), 2))).left(8), 8) + u' ' + text(raw.rows(), 3);
            printed << QString(7, u' ') + TextColumn(supplier, 30) + amounts;
        } else {
            // 37 blanks stand for the 7 of the indent and the 30 of the supplier name, so the
            // amounts of further lines stay in their column.
            printed << QString(37, u' ') + amounts;
        }
        frame.report().printBlock(printed);
        last = protocol;
        frame.report().breakPageIfFull();
    }
    const QString rateHeader = QStringLiteral("Aliquota             Imponibile       Imposta");
    QStringList totals;
    rateSection(raw, totals, {QStringLiteral("  "), QStringLiteral("IVA NORMALE"), rateHeader}, false);
    rateSection(raw, totals, {QStringLiteral("  "), QStringLiteral("  "), QStringLiteral("IVA INDETRAIBILE"), rateHeader}, true);
    totals << QStringLiteral("  ") << QStringLiteral("  ") << QStringLiteral("ESENTE - NON SOGGETTO") << QStringLiteral("Articolo           Imponibile  ");
    Money exempt;
    for (const VatCodeSlot& slot : raw.codeSlots) {
        // Chosen by the taxable amount alone, as this section has no VAT column; slots whose
        // amounts cancel out to zero are left out.
        if (slot.taxable.isZero() || slot.row.rate != 0)
            continue;
        totals << TextColumn(slot.row.description, 15) + TotalAmount(slot.taxable);
        exempt += slot.taxable;
    }
    totals << Macrons50 << QString(15, u' ') + TotalAmount(exempt) << Macrons50;
    finishRegister(frame, totals);
}

void rawTakings()
{
    // m2 and m8 are not selected, so the positions below do not run parallel to the names: m9, the
    // register, is column 6.
    Raw raw("SELECT m1, m3, m4, m5, m6, m7, m9 FROM ic WHERE m3 >= '0' ORDER BY m3, pk");
    BookFrame frame = registerFrame(VatRegisterBook::Takings, ReceiptsRegisterLayout,
                                    {QStringLiteral("Data        Imponibile  Aliq.      Imposta     Totale Note")});
    frame.begin();
    while (sqlite3_step(raw.rows()) == SQLITE_ROW) {
        if (text(raw.rows(), 6) != QLatin1String("1") || text(raw.rows(), 0) != Month)
            continue;
        const QString code = text(raw.rows(), 3);
        const Money taxable = Money::fromDouble(sqlite3_column_double(raw.rows(), 2)), vat = Money::fromDouble(sqlite3_column_double(raw.rows(), 5));
        const QString description = raw.description(code);
        raw.add(code, taxable, vat);
        // Every takings row is a single printed line of its own, so there is no first-line test as
        // in the other two registers.
        frame.printItem({TextColumn(YmdToDate(text(raw.rows(), 1)), 10) + u' ' + AmountColumn(DetailAmount(taxable, true), 11) + QStringLiteral("   ")
                         + LeftNumberColumn(PlainNumber(LeadingNumberValue(text(raw.rows(), 4))), 4) + QStringLiteral("  ")
                         + AmountColumn(DetailAmount(vat, true), 11) + AmountColumn(DetailAmount(taxable + vat, false), 11) + u' ' + description});
    }
    // Longer than Macrons50 because these totals have a further column, taxable and VAT together.
    const QString rule(65, QChar(0x00AF));
    QStringList totals{QStringLiteral("T O T A L I"), QStringLiteral("Aliquota             Imponibile       Imposta        Totale")};
    Money taxable, vat;
    for (const VatCodeSlot& slot : raw.codeSlots) {
        if (!slot.hasTotals())
            continue;
        totals << SlotLabel(slot.row, 17) + TotalAmount(slot.taxable) + TotalAmount(slot.vat) + TotalAmount(slot.taxable + slot.vat);
        taxable += slot.taxable;
        vat += slot.vat;
    }
    totals << rule << QString(17, u' ') + TotalAmount(taxable) + TotalAmount(vat) + TotalAmount(taxable + vat) << rule;
    finishRegister(frame, totals);
}

struct Register {
    const char* name;
    VatRegisterBook book;
    void (*raw)();
};
// The benchmark lambdas keep references to these entries and run long after registerSide has
// returned, so the table has to last as long as the program.
const Register Registers[] = {{"SalesRegister", VatRegisterBook::Sales, rawSales},
                              {"PurchasesRegister", VatRegisterBook::Purchases, rawPurchases},
                              {"TakingsRegister", VatRegisterBook::Takings, rawTakings}};

// True when both sides laid out the same pages.
bool sameTexts(const Register& r)
{
    preview().keep = true;
    engine(r.book);
    // Moving the lines out leaves the preview's list empty, so the raw run starts from nothing and
    // its lines do not follow the engine's.
    const std::vector<QString> book = std::move(preview().lines);
    r.raw();
    // Switched off before the timed runs, which would otherwise also pay for collecting every
    // line.
    preview().keep = false;
    // The minimum of more than 1000 lines keeps two empty or nearly empty documents from passing
    // as equal.
    const bool same = SameDocument(r.name, book, preview().lines) && book.size() > 1000;
    // Swapping with an empty vector also gives back the memory, which clear() would hold on to
    // during the timing.
    std::vector<QString>().swap(preview().lines);
    return same;
}

// The name is the same in every round, and main asks the reporter for medians and ratios by it,
// for example "SalesRegister/raw".
std::string nameOf(const Register& r, bool engineSide)
{
    return std::string(r.name) + (engineSide ? "/engine" : "/raw");
}

void registerSide(const Register& r, bool engineSide)
{
    // Each registration is one timed layout by one side, measured in elapsed time; repetition
    // comes from the rounds in main, not from the library's iterations.
    benchmark::RegisterBenchmark(nameOf(r, engineSide).c_str(), [&r, engineSide](benchmark::State& state) {
        for (auto _ : state) {
            if (engineSide)
                engine(r.book);
            else
                r.raw();
        }
    })->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    KeepLargeBlocksForReuse();  // as the program does at start
    DrawOffscreenUnlessNamed();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The program's month table is filled from 1 to 12 out of a list that starts at 0:
    // MonthNames[12] takes ItalianMonthNames[11].
    for (int m = 1; m <= 12; ++m)
        MonthNames[m] = QString::fromUtf8(ItalianMonthNames[m - 1]);
    // Must be in place before the first layout, as sameTexts reads the collected lines from this
    // object.
    SetPreviewPresenter(&preview());
    books().use();
    writeVatCodes();
    for (const Register& r : Registers) {
        // A difference in any register ends the program with 1 before anything is timed, since the
        // times would then compare unlike work.
        if (!sameTexts(r))
            return 1;
    }
    for (int round = 0; round < Rounds; ++round) {
        for (const Register& r : Registers) {
            // The sides take turns, the first in turn from round to round.
            registerSide(r, round % 2 == 0);
            // Round 0 times the engine first and round 1 the raw side, so neither always finds the
            // caches warmed by the other. In all, 7 rounds of 3 registers and 2 sides make 42
            // runs.
            registerSide(r, round % 2 != 0);
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-18s %10s %10s %8s\n", "", "engine ms", "raw ms", "ratio");
    for (const Register& r : Registers)
        std::printf("%-18s %10.1f %10.1f %8.2f\n", r.name, reporter.median(nameOf(r, true)), reporter.median(nameOf(r, false)),
                    reporter.medianRatio(nameOf(r, true), nameOf(r, false)));
    // The presenter is a plain pointer to a static object, so it is let go before that object is
    // destroyed at exit.
    SetPreviewPresenter(nullptr);
    benchmark::Shutdown();
    return 0;
}
