#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/messages/ShowMessage.h"
#include "vat/RegisterBody.h"

namespace {

constexpr RegisterSites Sites{777, CallSite(ArchiveOperation::Read, ArchiveDefs::VatCodeArchive, 803),
                               CallSite(ArchiveOperation::Read, ArchiveDefs::SalesVatRegister, 1073),
                               CallSite(ArchiveOperation::Read, ArchiveDefs::AccountArchive, 802)};

const QString Separator(50, QChar(0x00AF));
constexpr int NameColumnEnd = 46;  // the amounts start after the customer's name
const QString DeferredNote = QStringLiteral("Esig. Differita");

// One sales invoice after another, each VAT code on a line of its own under the invoice's dates,
// number and customer; a jump in the numbers is pointed out; invoices with deferred VAT are noted
// and totalled apart.
class SalesRegister : public ChosenRegisterBody<SalesVatRecord> {
public:
    explicit SalesRegister(const RegisterPrintChoices& choices)
        : ChosenRegisterBody(choices, SalesVatRegister, 2, QStringLiteral("00000"), Sites), m_customers(Sites.party)
    {
    }

    void open() override
    {
        // The register last: its opening's status is the one the print goes by.
        OpenDeferredVatArchive();
        OpenSalesVatRegister();
    }
    void close() override
    {
        CloseSalesVatRegister();
        CloseDeferredVatArchive();
    }

    bool printLines(BookFrame& frame) override
    {
        std::vector<SalesVatRecord> lines;
        const bool whole = collectLines(lines);
        readDeferred(lines);
        QString lastNumber = QStringLiteral("0");
        for (const SalesVatRecord& line : lines) {
            const Money taxable = Money::fromDouble(line.TaxableAmount), vat = Money::fromDouble(line.VatAmount);
            const VatCodeRecord* code = m_lookUp.find(line.VatCode);
            if (!code)
                ShowVatCodeMissing(line.VatCode);
            QString note = code ? code->Description : QString();
            m_codes.add(line.VatCode, taxable, vat);
            const bool firstOfDocument = line.DocumentNumber != lastNumber;
            if (const std::pair<Money, Money>* deferred = deferredRecord(line)) {
                note = DeferredNote;
                if (firstOfDocument) {
                    m_deferredTaxable += deferred->first;
                    m_deferredVat += deferred->second;
                }
            }
            QString amounts = AmountColumn(DetailAmount(taxable, true), 10) + u' '
                + AmountColumn(PlainNumber(LeadingNumberValue(line.VatRate)), 4) + AmountColumn(DetailAmount(vat, true), 10)
                + AmountColumn(DetailAmount(taxable + vat, false), 11, 1) + u' ';
            amounts += NoteColumn(note, SalesRegisterLayout, NameColumnEnd + amounts.size());
            const double number = LeadingNumberValue(line.DocumentNumber);
            QStringList printed;
            if (firstOfDocument) {
                printed << TextColumn(line.RegistrationDate, 10) + QStringLiteral("  ") + AmountColumn(PlainNumber(number), 5) + u' '
                        + line.DocumentDate;
                printed << QString(16, u' ') + TextColumn(m_customers.name(line.CustomerCode), NameColumnEnd - 16) + amounts;
            } else {
                printed << QString(NameColumnEnd, u' ') + amounts;
            }
            frame.report().printBlock(printed);
            const double last = LeadingNumberValue(lastNumber);
            if (last > 0 && firstOfDocument && last + 1 != number)
                ShowMessage(QStringLiteral("Salto fattura dal numero:") + SignPositionText(qint64(last)) + u'-' + SignPositionText(qint64(number)),
                            MessageStyle::Information, QString());
            lastNumber = line.DocumentNumber;
            frame.report().breakPageIfFull();
        }
        return whole;
    }

    QStringList totals() const override
    {
        QStringList lines{QStringLiteral("T O T A L I"), QStringLiteral("Aliquota             Imponibile       Imposta")};
        Money taxable, vat;
        for (const VatCodeSlot& slot : m_codes.codeSlots()) {
            if (!slot.hasTotals())
                continue;
            lines << SlotLabel(slot.row, 17) + TotalAmount(slot.taxable) + TotalAmount(slot.vat);
            taxable += slot.taxable;
            vat += slot.vat;
        }
        lines << Separator << QString(17, u' ') + TotalAmount(taxable) + TotalAmount(vat) << Separator;
        if (!m_deferredVat.isZero())
            lines << QString() << DeferredNote + QStringLiteral("  ") + TotalAmount(m_deferredTaxable) + TotalAmount(m_deferredVat) << Separator;
        return lines;
    }

private:
    // The deferred-VAT records of the invoices numbered from the first to the last of `lines`
    // (in number order) in the register, by their key, read in one scan of their key index; the
    // read is not reported, and a failed one leaves the invoices without deferred VAT.
    void readDeferred(const std::vector<SalesVatRecord>& lines)
    {
        if (lines.empty())
            return;
        const QString last = m_register + lines.back().DocumentNumber;
        DeferredVatRecord& record = DeferredVatArchive.Read;
        LastArchiveStatus = VmxScan(DeferredVatArchive.Handle, 1, m_register + lines.front().DocumentNumber, record, [&](const QString&) {
            if (record.InvoiceKey.left(int(last.size())) > last)
                return false;
            // The first record of a key stands, as a look-up of the key finds it.
            const QString key = record.InvoiceKey.trimmed();
            if (!m_deferred.contains(key))
                m_deferred.insert(key, {Money::fromDouble(record.TaxableTotal), Money::fromDouble(record.VatTotal)});
            return true;
        });
    }
    // The taxable and VAT of the deferred-VAT record of the line's invoice; null when it has none.
    const std::pair<Money, Money>* deferredRecord(const SalesVatRecord& line) const
    {
        const auto found = m_deferred.constFind(line.RegisterAndNumber + DateToYmd(line.DocumentDate));
        return found == m_deferred.cend() ? nullptr : &*found;
    }

    PartyNames m_customers;
    Money m_deferredTaxable;
    Money m_deferredVat;
    QHash<QString, std::pair<Money, Money>> m_deferred;
};

} // namespace

std::unique_ptr<RegisterBody> MakeSalesRegister(const RegisterPrintChoices& choices)
{
    return std::make_unique<SalesRegister>(choices);
}
