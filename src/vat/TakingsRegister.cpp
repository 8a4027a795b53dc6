#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "vat/RegisterBody.h"

namespace {

// The takings name no party.
constexpr RegisterSites Sites{837, CallSite(ArchiveOperation::Read, ArchiveDefs::VatCodeArchive, 862),
                               CallSite(ArchiveOperation::Read, ArchiveDefs::ReceiptsVatRegister, 1075), {}};

const QString ShortRule(65, QChar(0x00AF));

// One line for each VAT code of each day's takings in date order, then the totals per VAT code
// with the sum of taxable and VAT beside them.
class TakingsRegister : public ChosenRegisterBody<ReceiptsVatRecord> {
public:
    explicit TakingsRegister(const RegisterPrintChoices& choices)
        : ChosenRegisterBody(choices, ReceiptsVatRegister, 3, QStringLiteral("0"), Sites)
    {
    }

    void open() override { OpenReceiptsVatRegister(); }
    void close() override { CloseReceiptsVatRegister(); }

    bool printLines(BookFrame& frame) override
    {
        std::vector<ReceiptsVatRecord> lines;
        const bool whole = collectLines(lines);
        for (const ReceiptsVatRecord& line : lines) {
            // The takings registration keeps the taxable amount in member 4.
            const Money taxable = Money::fromDouble(line.AmountWithVat), vat = Money::fromDouble(line.VatAmount);
            const VatCodeRecord* code = m_lookUp.find(line.VatCode);
            if (!code)
                ShowVatCodeMissing(line.VatCode);
            m_codes.add(line.VatCode, taxable, vat);
            frame.printItem({TextColumn(YmdToDate(line.Date), 10) + u' ' + AmountColumn(DetailAmount(taxable, true), 11) + QStringLiteral("   ")
                             + LeftNumberColumn(PlainNumber(LeadingNumberValue(line.VatRate)), 4) + QStringLiteral("  ")
                             + AmountColumn(DetailAmount(vat, true), 11) + AmountColumn(DetailAmount(taxable + vat, false), 11) + u' '
                             + (code ? code->Description : QString())});
        }
        return whole;
    }

    QStringList totals() const override
    {
        QStringList lines{QStringLiteral("T O T A L I"), QStringLiteral("Aliquota             Imponibile       Imposta        Totale")};
        Money taxable, vat;
        for (const VatCodeSlot& slot : m_codes.codeSlots()) {
            // A code with VAT on a zero taxable still counts, as in the sales register.
            if (!slot.hasTotals())
                continue;
            lines << SlotLabel(slot.row, 17) + TotalAmount(slot.taxable) + TotalAmount(slot.vat) + TotalAmount(slot.taxable + slot.vat);
            taxable += slot.taxable;
            vat += slot.vat;
        }
        lines << ShortRule << QString(17, u' ') + TotalAmount(taxable) + TotalAmount(vat) + TotalAmount(taxable + vat) << ShortRule;
        return lines;
    }

    // The takings register has no definitive print.
    std::optional<LinesByMonth> linesBetween(int, int) override { return LinesByMonth(); }
};

} // namespace

std::unique_ptr<RegisterBody> MakeTakingsRegister(const RegisterPrintChoices& choices)
{
    return std::make_unique<TakingsRegister>(choices);
}
