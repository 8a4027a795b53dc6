#include "lists/YearlyAnnex.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/print/PrintControl.h"
#include "core/print/ReportPreview.h"
#include "core/print/ReportSequence.h"
#include "core/text/NumericText.h"

#include <QSet>

#include <algorithm>
#include <unordered_map>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadSales = CallSite(Read, ArchiveDefs::SalesVatRegister, 1101);
constexpr ArchiveCallSite ReadPurchases = CallSite(Read, ArchiveDefs::PurchaseVatRegister, 1102);
// The account of a customer (supplier), of the last one of the register.
constexpr ArchiveCallSite ReadCustomer = CallSite(Read, ArchiveDefs::AccountArchive, 1099);
constexpr ArchiveCallSite ReadLastCustomer = CallSite(Read, ArchiveDefs::AccountArchive, 1100);
constexpr ArchiveCallSite ReadSupplier = CallSite(Read, ArchiveDefs::AccountArchive, 1097);
constexpr ArchiveCallSite ReadLastSupplier = CallSite(Read, ArchiveDefs::AccountArchive, 1098);
} // namespace site

constexpr int NamesPerPage = 13;
const QString UncountedDocumentNumber = QStringLiteral("99999999");
const QString FirstCode = QStringLiteral("0");

// The rows of one name's documents of one kind (the year's, or other years'), summed as they come.
struct DocumentTable {
    AnnexAmounts amounts;
    QSet<QString> documents;

    int invoices() const { return int(documents.size()) - (documents.contains(UncountedDocumentNumber) ? 1 : 0); }
};

// The rows of one name.
struct NameTables {
    DocumentTable year;
    DocumentTable other;
};

// One name of the register with its figures, before its account is read.
struct Group {
    QString code;
    AnnexFigures figures;
};

class AnnexLayout {
public:
    explicit AnnexLayout(const AnnexRequest& request) : r(request) {}

    AnnexDocument run()
    {
        AnnexDocument document;
        if (!readRegister()) {
            document.complete = false;
            return document;
        }
        startPage();
        for (std::size_t i = 0; i < groups.size(); ++i)
            closeGroup(groups[i], i + 1 == groups.size());
        if (!customers())
            lines.push_back(AnnexImportsLine);
        closePage();
        pages.push_back(lines);
        document.pages = std::move(pages);
        return document;
    }

private:
    bool customers() const { return r.kind == AnnualListKind::Customers; }

    bool columnC(const QString& vatCode) const
    {
        for (const QString& code : r.columnC)
            if (!code.isEmpty() && code == vatCode)
                return true;
        return false;
    }

    void add(DocumentTable& table, const QString& vatCode, const QString& rate, double taxable, double vat) const
    {
        const bool c = columnC(vatCode);
        const bool d = !r.columnD.isEmpty() && vatCode == r.columnD;
        if (c)
            table.amounts.c += Money::fromDouble(taxable);
        if (d)
            table.amounts.d += Money::fromDouble(taxable);
        if (!c && !d && LeadingNumberValue(rate) > 0) {
            table.amounts.a += Money::fromDouble(taxable);
            table.amounts.b += Money::fromDouble(vat);
        }
    }

    // One row of the register, added to its name's tables. Names whose code sorts below "0" (an
    // empty code) lie before the start of the code index and take no part.
    void take(const QString& code, const QString& date, const QString& number, const QString& vatCode, const QString& rate,
              double taxable, double vat)
    {
        if (code < FirstCode)
            return;
        if (!current || code != currentCode) {
            current = &tables[code];
            currentCode = code;
        }
        DocumentTable& table = QStringView(date).right(2) == yearDigits ? current->year : current->other;
        add(table, vatCode, rate, taxable, vat);
        if (!customers())
            table.documents.insert(number);
    }

    // The names in the order of their codes, as the code index gives them, with their figures.
    void group()
    {
        groups.reserve(tables.size());
        for (const auto& [code, t] : tables)
            groups.push_back({code, {t.year.amounts, t.other.amounts, t.year.invoices(), t.other.invoices()}});
        std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.code < b.code; });
        tables.clear();
        current = nullptr;
    }

    // The register read once in the order it was written (a name's rows lie all over it, which
    // would make a read through the code index jump about the file), its rows gathered per name.
    // False, reported, when it cannot be opened or read to its end.
    bool readRegister()
    {
        std::int16_t status = 0;
        if (customers()) {
            OpenSalesVatRegister();
            if (LastArchiveStatus != ArchiveStatus::Ok)
                return false;
            SalesVatRecord row;
            static constexpr int members[] = {3, 4, 5, 6, 7, 8};
            status = VmxScan(SalesVatRegister.Handle, 0, QString(), row, [&](const QString&) {
                take(row.CustomerCode, row.DocumentDate, QString(), row.VatCode, row.VatRate, row.TaxableAmount, row.VatAmount);
                return true;
            }, members);
        } else {
            OpenPurchaseVatRegister();
            if (LastArchiveStatus != ArchiveStatus::Ok)
                return false;
            PurchaseVatRecord row;
            static constexpr int members[] = {3, 4, 5, 6, 7, 8, 9};
            status = VmxScan(PurchaseVatRegister.Handle, 0, QString(), row, [&](const QString&) {
                take(row.SupplierCode, row.DocumentDate, row.DocumentNumber, row.VatCode, row.VatRate, row.TaxableAmount, row.VatAmount);
                return true;
            }, members);
        }
        const bool read = status == ArchiveStatus::Ok || status == ArchiveStatus::NotFound;
        if (!read)
            ArchiveCall(customers() ? site::ReadSales : site::ReadPurchases, status);
        if (customers())
            CloseSalesVatRegister();
        else
            ClosePurchaseVatRegister();
        group();
        return read;
    }

    void startPage()
    {
        lines = AnnexHeading(r.kind, page, CompanyArchive.Read.Name, CompanyArchive.Read.VatNumber);
        pageSums = {};
        pageNames = 0;
        pageInvoices = 0;
    }

    void closePage()
    {
        const AnnexAmounts carriedIn = carried;
        const int invoicesIn = carriedInvoices;
        carried += pageSums;
        carriedInvoices += pageInvoices;
        lines += AnnexClosingLines(r.kind, carriedIn, invoicesIn, carried, carriedInvoices);
    }

    // A name is printed when its account can be read and has a VAT number; after every name but
    // the register's last, a page of thirteen is closed and the next one begun.
    void closeGroup(const Group& group, bool last)
    {
        const ArchiveCallSite& at = customers() ? (last ? site::ReadLastCustomer : site::ReadCustomer)
                                                : (last ? site::ReadLastSupplier : site::ReadSupplier);
        QString indexKey, primaryKey;
        AccountRecord& account = AccountArchive.Read;
        if (ArchiveCall(at, VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, group.code, indexKey, primaryKey, account))
                != ArchiveStatus::Ok
            || account.VatNumber.isEmpty())
            return;
        lines += AnnexBlock(r.kind, ++number, {account.Name, account.Address, account.Town, account.VatNumber}, group.figures);
        pageSums += group.figures.year;
        pageSums += group.figures.other;
        pageInvoices += group.figures.yearInvoices + group.figures.otherInvoices;
        if (++pageNames == NamesPerPage && !last) {
            closePage();
            pages.push_back(lines);
            ++page;
            startPage();
        }
    }

    const AnnexRequest& r;
    // A document of the year is one whose date ends in these.
    const QString yearDigits = CurrentYear.right(2);
    std::unordered_map<QString, NameTables> tables;  // nodes stay put: `current` points into it
    NameTables* current = nullptr;  // of the row before, whose code is
    QString currentCode;
    std::vector<Group> groups;

    std::vector<QStringList> pages;
    QStringList lines;  // of the page being written
    int page = 1;
    int number = 0;
    int pageNames = 0;
    int pageInvoices = 0;
    int carriedInvoices = 0;
    AnnexAmounts pageSums;
    AnnexAmounts carried;
};

} // namespace

QString AnnexCodeFault(const AnnexRequest& request)
{
    if (request.columnD.isEmpty())
        return {};
    for (const QString& code : request.columnC)
        if (code == request.columnD)
            return SameCodeInColumnsCAndDMessage;
    return {};
}

AnnexDocument LayOutYearlyAnnex(const AnnexRequest& request)
{
    return AnnexLayout(request).run();
}

bool PrintYearlyAnnex(const AnnexRequest& request)
{
    ShowHourglassPointer();
    const AnnexDocument document = LayOutYearlyAnnex(request);
    if (!document.complete) {
        ShowArrowPointer();
        return false;
    }
    PrintControl& control = ReportPrintControl();
    StartSettingsDocument(control, false);
    for (std::size_t page = 0; page < document.pages.size(); ++page) {
        if (page > 0)
            control.setDocumentAction(PrintControl::ActionNewPage);
        for (const QString& line : document.pages[page])
            control.printTextLine(line);
    }
    control.setDocumentAction(PrintControl::ActionEndDocument);
    ShowArrowPointer();
    return true;
}
