// Every revision window the journal review opens on a document or collection whose typed rows the
// books no longer hold (a damaged typed-rows archive rebuilt without them), wholly or from the
// second on: the window shows the rows its journal and register lines post, and "&Registra" as
// shown leaves the books as they were. Where the register lines are lost too, "&Registra" says
// why it is refused and the document stays; rows typed again are registered.
#include "DocumentWindowFixture.h"

#include "core/RunValues.h"
#include "core/records/VatRecords.h"
#include "core/records/ParameterRecord.h"
#include "documents/CollectionPosting.h"
#include "documents/CollectionPositions.h"
#include "documents/CreditNotePositions.h"
#include "documents/DocumentPosting.h"
#include "documents/PurchasePosting.h"
#include "documents/PurchasePositions.h"
#include "documents/RowsFromBooks.h"
#include "documents/SalesInvoicePositions.h"
#include "documents/TakingsPosting.h"
#include "documents/TakingsPositions.h"
#include "documents/windows/CollectionRevisionWindow.h"
#include "documents/windows/CollectionWindowDesign.h"
#include "documents/windows/MCFA2.h"
#include "documents/windows/mcca2.h"
#include "documents/windows/mcco2.h"
#include "documents/windows/mccv2.h"
#include "documents/windows/mcfv2.h"
#include "documents/windows/mcfv52.h"
#include "parties/ScheduleItems.h"
#include "support/LostTypedRows.h"

#include <QPointer>
#include <functional>
#include <optional>

namespace {

QString on(const char* dayMonth)
{
    return QLatin1String(dayMonth) + u'/' + QString::number(QDate::currentDate().year());
}

Money euros(double amount)
{
    return Money::fromDouble(amount);
}

// A document's rows across two counter-accounts and two VAT codes, so that rows made again from
// the books must split an account between codes.
DocumentRows salesRows()
{
    DocumentRows rows;
    rows[0] = {QStringLiteral("Vendita merci"), euros(1000), QStringLiteral("01"), euros(220)};
    rows[1] = {QStringLiteral("Vendita merci"), euros(200), QStringLiteral("02"), euros(20)};
    rows[2] = {QStringLiteral("Prestazioni di servizi"), euros(500), QStringLiteral("01"), euros(110)};
    return rows;
}

// A purchase's, one row with non-deductible VAT.
DocumentRows purchaseRows()
{
    DocumentRows rows;
    rows[0] = {QStringLiteral("Acquisto merci"), euros(1000), QStringLiteral("01"), euros(220)};
    rows[1] = {QStringLiteral("Acquisto merci"), euros(200), QStringLiteral("10"), euros(44)};
    rows[2] = {QStringLiteral("Spese telefoniche"), euros(500), QStringLiteral("02"), euros(50)};
    return rows;
}

DocumentHeader headerOf(const DocumentRows& rows, const QString& party, const QString& description)
{
    return {on("15/03"), QStringLiteral("1"), QStringLiteral("12"), on("15/03"), description, party, DocumentTotal(rows)};
}

QString entryOf(const std::optional<PostedEntry>& posted)
{
    EXPECT_TRUE(posted);
    return posted ? posted->entryNumber : QString();
}

QString postSales(const DocumentKind& kind, const DocumentPositions& positions)
{
    DocumentHeader header = headerOf(salesRows(), QStringLiteral("Società Forlì"), QStringLiteral("Fattura vendita"));
    if (kind.creditNote) {
        header.creditedNumber = QStringLiteral("7");
        header.creditedDate = on("10/01");
    }
    return entryOf(PostDocument(MakeDocumentDraft(kind, header, salesRows()), positions));
}

QString postPurchase(bool creditNote, bool toCost)
{
    const DocumentHeader header = headerOf(purchaseRows(), QStringLiteral("Società Forlì Forniture"), QStringLiteral("Fattura acquisto"));
    const std::optional<CreditedInvoice> credited = creditNote ? std::optional(CreditedInvoice{QStringLiteral("7"), on("10/01")}) : std::nullopt;
    PurchaseDraft draft = MakePurchaseDraft(header, QStringLiteral("1"), purchaseRows(), toCost, credited,
                                            creditNote ? PurchaseDueDates::OneAtSight : PurchaseDueDates::FromTerms);
    return entryOf(PostPurchaseDocument(draft, creditNote ? SupplierCreditNotePositions : PurchaseInvoicePositions));
}

QString postTakings()
{
    DocumentHeader header = headerOf(salesRows(), QStringLiteral("Cassa Forlì"), QStringLiteral("Corrispettivi"));
    header.number = QStringLiteral("1");
    DocumentDraft draft = MakeTakingsDraft(header, salesRows());
    return entryOf(PostTakings(draft, TakingsEntryPositions));
}

// Two invoices collected (paid), the first with a discount.
QString postCollection(const CollectionKind& kind, const QString& party, const CollectionPositions& positions)
{
    CollectionRows rows;
    rows[0] = {QStringLiteral("21"), on("01/03"), {}, QStringLiteral("300,00"), QStringLiteral("5,00"), euros(300), euros(5), {}};
    rows[1] = {QStringLiteral("22"), on("02/03"), {}, QStringLiteral("200,00"), {}, euros(200), {}, {}};
    const CollectionHeader header{on("10/04"), QStringLiteral("7"), on("10/04"), QStringLiteral("Incasso fattura"), party,
                                  QStringLiteral("Cassa"), euros(500)};
    return entryOf(PostCollection(kind, header, rows, positions).posted);
}

// An amount on account of the first due date of a sales invoice.
QString postOnAccount()
{
    postSales(SalesInvoiceKind, SalesInvoicePositions);
    ScheduleItem first;
    ScanByDueDate(ScheduleKind::CustomerRemittance, QString(), [&first](const ScheduleItem& item) {
        first = item;
        return false;
    });
    const OnAccountAmount amount{{on("10/04"), QStringLiteral("8"), on("10/04"), QStringLiteral("Acconto"), QStringLiteral("Società Forlì"),
                                  QStringLiteral("Cassa"), euros(300)},
                                 QStringLiteral("300,00"), QStringLiteral("12"), on("15/03")};
    const ChosenItem chosen{first, QStringLiteral("12"), on("15/03")};
    return entryOf(PostOnAccount(CustomerCollection(), amount, chosen, Money::fromDouble(first.amount) - euros(300), on("30/05"),
                                 OnAccountCollectionPositions)
                       .posted);
}

// Every line of a register deleted, as a damaged archive rebuilt without them leaves it.
template <class Line, const ArchiveDefinition& Register>
void dropEveryLine()
{
    ArchiveHandle handle = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(Register), 0, 3, handle), 0);
    Line line;
    QString indexKey, key;
    std::vector<QString> keys;
    // Looked up before the first key, then read on to the last.
    std::int16_t status = VmxGet(handle, 0, ReadMode::Equal, QString(), indexKey, key, line);
    if (status == ArchiveStatus::NotFound)
        status = VmxGet(handle, 0, ReadMode::Next, QString(), indexKey, key, line);
    for (; status == ArchiveStatus::Ok; status = VmxGet(handle, 0, ReadMode::Next, QString(), indexKey, key, line))
        keys.push_back(key);
    ASSERT_FALSE(keys.empty());
    for (const QString& each : keys)
        EXPECT_EQ(VmxDelete(handle, each), 0);
    VmxClose(handle);
}

// A VAT register, and how to lose every line of it.
struct VatRegister {
    const ArchiveDefinition* archive;
    void (*dropEveryLine)();
};
const VatRegister SalesRegister{&ArchiveDefs::SalesVatRegister, dropEveryLine<SalesVatRecord, ArchiveDefs::SalesVatRegister>};
const VatRegister PurchaseRegister{&ArchiveDefs::PurchaseVatRegister,
                                   dropEveryLine<PurchaseVatRecord, ArchiveDefs::PurchaseVatRegister>};
const VatRegister ReceiptsRegister{&ArchiveDefs::ReceiptsVatRegister,
                                   dropEveryLine<ReceiptsVatRecord, ArchiveDefs::ReceiptsVatRegister>};

struct RevisionCase {
    const char* name;
    std::function<QString()> post;  // the entry number
    std::function<QWidget*()> window;
    const char* firstRowField;  // what the first row shows once made again
    const char* firstRowText;
    std::optional<VatRegister> vatRegister{};  // documents only
    const char* counterAccount = nullptr;      // what a row typed again names
    bool severalTypedRows = true;
};

QWidget* collectionRevision()
{
    return new CollectionRevisionWindow(CustomerCollectionRevisionWindow());
}

const std::vector<RevisionCase>& revisionCases()
{
    static const std::vector<RevisionCase> cases{
        {"SalesInvoice", [] { return postSales(SalesInvoiceKind, SalesInvoicePositions); }, [] { return new mcfv2; },
         "controp(0)", "Vendita merci", SalesRegister, "Vendita merci"},
        {"DeferredVatSalesInvoice", [] { return postSales(DeferredVatSalesInvoiceKind, DeferredVatSalesInvoicePositions); },
         [] { return new mcfv52; }, "controp(0)", "Vendita merci", SalesRegister, "Vendita merci"},
        {"CustomerCreditNote", [] { return postSales(CustomerCreditNoteKind, CustomerCreditNotePositions); },
         [] { return new mccv2; }, "controp(0)", "Vendita merci", SalesRegister, "Vendita merci"},
        {"PurchaseInvoice", [] { return postPurchase(false, false); }, [] { return new MCFA2; }, "controp(0)", "Acquisto merci",
         PurchaseRegister, "Acquisto merci"},
        {"PurchaseInvoiceVatToCost",
         [] {
             ParameterArchive.Read.NonDeductibleToCost = QStringLiteral("s");
             return postPurchase(false, true);
         },
         [] { return new MCFA2; }, "codiva(0)", "10", PurchaseRegister, "Acquisto merci"},
        {"SupplierCreditNote", [] { return postPurchase(true, false); }, [] { return new mcca2; }, "controp(0)", "Acquisto merci",
         PurchaseRegister, "Acquisto merci"},
        {"Takings", postTakings, [] { return new mcco2; }, "controp(0)", "Vendita merci", ReceiptsRegister, "Vendita merci"},
        {"Collection",
         [] { return postCollection(CustomerCollection(), QStringLiteral("Società Forlì"), CustomerCollectionPositions); },
         collectionRevision, "abbuono(0)", "5,00"},
        {"Payment",
         [] { return postCollection(SupplierPayment(), QStringLiteral("Società Forlì Forniture"), SupplierPaymentPositions); },
         [] { return new CollectionRevisionWindow(SupplierPaymentRevisionWindow()); }, "abbuono(0)", "5,00"},
        {"OnAccountCollection", postOnAccount, collectionRevision, "nfatt(0)", "12", std::nullopt, nullptr, false},
    };
    return cases;
}

// What was lost: the typed rows from the first or the second on, or the register lines too.
enum class Lost { EveryRow, RowsFromTheSecond, RegisterLinesToo };

struct LostRowsCase {
    std::size_t revision;
    Lost lost;
};

// The chart the cases name, and the books as a revision confirmed unchanged must leave them.
class LostRowsBooks : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(putPurchaseAndTakingsAccounts());
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00203", .name = "Spese telefoniche", .level = "s", .mastro = "00004", .conto = "00010"},
                 {.code = "00106", .name = "Cassa", .level = "s", .mastro = "00003", .conto = "00009"}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
    }
    void TearDown() override
    {
        ParameterArchive.Read.NonDeductibleToCost.clear();
        DocumentWindowTest::TearDown();
    }

    static QStringList records(const ArchiveDefinition& def)
    {
        QStringList lines;
        EXPECT_EQ(archive_dump::dump(ArchiveFullName(def), lines), 0);
        return lines.mid(1);
    }
    // Each record without its key (and a journal line without its entry number), in any order:
    // a revision writes the document anew under new numbers.
    static QStringList withoutNumbers(const ArchiveDefinition& def)
    {
        QStringList lines = records(def);
        for (QString& line : lines) {
            QStringList members = line.split(QStringLiteral(" | "));
            members[0].clear();
            if (&def == &ArchiveDefs::JournalArchive)
                members[8].clear();
            line = members.join(QStringLiteral(" | "));
        }
        lines.sort();
        return lines;
    }
    // The books as a revision confirmed unchanged must leave them: the journal lines, the balances,
    // the three registers, the deferred-VAT records and the three schedules of due dates.
    static QStringList books()
    {
        QStringList all = records(ArchiveDefs::AccountArchive);
        for (const ArchiveDefinition* def :
             {&ArchiveDefs::JournalArchive, &ArchiveDefs::SalesVatRegister, &ArchiveDefs::PurchaseVatRegister,
              &ArchiveDefs::ReceiptsVatRegister, &ArchiveDefs::DeferredVatArchive, &ArchiveDefs::CustomerRemittanceSchedule,
              &ArchiveDefs::CustomerBankReceiptSchedule, &ArchiveDefs::SupplierSchedule})
            all += withoutNumbers(*def);
        return all;
    }
    // "&Registra" on `revision` as shown: refused in words, the window still open, the books as
    // they were `before`.
    void expectRefusedAsRowsLost(QWidget* revision, const QStringList& before)
    {
        click(revision, "command1");
        ASSERT_EQ(messages.shown.size(), 1u) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(messages.shown[0].text, RowsLostText);
        EXPECT_EQ(messages.shown[0].style, MessageStyle::Exclamation);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
        ASSERT_TRUE(revision->isVisible());
        EXPECT_EQ(books(), before);
    }
};

class LostRowsRevisions : public LostRowsBooks, public ::testing::WithParamInterface<LostRowsCase> {};

TEST_P(LostRowsRevisions, RegistraAsShownKeepsTheBooksOrSaysWhyNot)
{
    const RevisionCase& c = revisionCases()[GetParam().revision];
    const Lost lost = GetParam().lost;
    const QString entry = c.post();
    ASSERT_FALSE(entry.isEmpty());
    ASSERT_TRUE(DropTypedRows(entry, lost == Lost::RowsFromTheSecond ? 1 : 0));
    if (lost == Lost::RegisterLinesToo) {
        ASSERT_NO_FATAL_FAILURE(c.vatRegister->dropEveryLine());
        ASSERT_TRUE(records(*c.vatRegister->archive).isEmpty());
    }
    const QStringList before = books();

    SelectedEntryNumber = entry;
    messages.shown.clear();
    QPointer<QWidget> revision = show(c.window());
    // A collection says first that its schedule stays as it is.
    const bool collection = !c.vatRegister;
    ASSERT_EQ(messages.shown.size(), collection ? 1u : 0u) << messages.texts().join(u'|').toStdString();
    messages.shown.clear();

    if (lost != Lost::RegisterLinesToo) {
        EXPECT_EQ(text(revision.data(), QLatin1String(c.firstRowField)), QLatin1String(c.firstRowText));
        click(revision.data(), "command1");
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
        EXPECT_TRUE(revision.isNull() || !revision->isVisible());
        EXPECT_EQ(books(), before);
        return;
    }

    // Nothing left to make the rows from: refused in words, the document as it was.
    ASSERT_NO_FATAL_FAILURE(expectRefusedAsRowsLost(revision.data(), before));

    // The rows typed again: the document is registered with them.
    messages.shown.clear();
    typeRow(revision.data(), 0, QLatin1String(c.counterAccount), QStringLiteral("1000"), QStringLiteral("01"));
    click(revision.data(), "command1");
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(revision.isNull() || !revision->isVisible());
    EXPECT_NE(books(), before);
    ASSERT_EQ(records(*c.vatRegister->archive).size(), 1);
}

std::vector<LostRowsCase> lostRowsCases()
{
    std::vector<LostRowsCase> cases;
    for (std::size_t i = 0; i < revisionCases().size(); ++i) {
        for (const Lost lost : {Lost::EveryRow, Lost::RowsFromTheSecond, Lost::RegisterLinesToo}) {
            const RevisionCase& c = revisionCases()[i];
            if ((lost != Lost::RegisterLinesToo || c.vatRegister) && (lost != Lost::RowsFromTheSecond || c.severalTypedRows))
                cases.push_back({i, lost});
        }
    }
    return cases;
}

std::string lostRowsCaseName(const ::testing::TestParamInfo<LostRowsCase>& info)
{
    static const char* const lost[] = {"EveryRowLost", "RowsLostFromTheSecond", "RegisterLinesLostToo"};
    return std::string(revisionCases()[info.param.revision].name) + '_' + lost[int(info.param.lost)];
}

INSTANTIATE_TEST_SUITE_P(EachRevisionWindow, LostRowsRevisions, ::testing::ValuesIn(lostRowsCases()), lostRowsCaseName);

// A collection whose discount names an invoice that no amount of it names: once its typed rows are
// lost, its lines make no rows the window can post again, so "&Registra" as shown says why in words
// and the collection stays as it was.
TEST_F(LostRowsBooks, ACollectionWhoseLinesMakeNoRowsIsRefusedInWords)
{
    CollectionRows rows;
    rows[0] = {QStringLiteral("21"), on("01/03"), {}, QStringLiteral("300,00"), {}, euros(300), {}, {}};
    rows[1] = {QStringLiteral("22"), on("02/03"), {}, QStringLiteral("0"), QStringLiteral("5,00"), {}, euros(5), {}};
    const CollectionHeader header{on("10/04"), QStringLiteral("7"), on("10/04"), QStringLiteral("Incasso fattura"),
                                  QStringLiteral("Società Forlì"), QStringLiteral("Cassa"), euros(300)};
    const QString entry = entryOf(PostCollection(CustomerCollection(), header, rows, CustomerCollectionPositions).posted);
    ASSERT_FALSE(entry.isEmpty());
    ASSERT_TRUE(DropTypedRows(entry));
    const QStringList before = books();

    SelectedEntryNumber = entry;
    QPointer<QWidget> revision = show(collectionRevision());
    messages.shown.clear();
    ASSERT_NO_FATAL_FAILURE(expectRefusedAsRowsLost(revision.data(), before));
}

} // namespace
