/*
 * Prints the purchase VAT lines of one register and month, then their totals by VAT code. The
 * lines are gathered first, then printed one by one while each is added to the shared code totals,
 * so the totals are complete once the printing has ended. Nothing here empties those totals: a
 * second printing needs a new body, or the amounts would count twice. The caller reaches the class
 * through the factory function at the end.
 */
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "vat/RegisterBody.h"

namespace {

constexpr RegisterSites Sites{807, CallSite(ArchiveOperation::Read, ArchiveDefs::VatCodeArchive, 833),
                               CallSite(ArchiveOperation::Read, ArchiveDefs::PurchaseVatRegister, 1074),
                               CallSite(ArchiveOperation::Read, ArchiveDefs::AccountArchive, 832)};

const QString ShortRule(50, QChar(0x00AF));
constexpr int NameColumnEnd = 37;  // the amounts start after the supplier's name
const QString RateHeader = QStringLiteral("Aliquota             Imponibile       Imposta");

// One purchase document after another in protocol order, each VAT code on a line of its own under
// the protocol, dates, document number and supplier; a jump in the protocols is pointed out. The
// totals come in three sections: deductible, non-deductible, exempt and not subject.
class PurchasesRegister : public ChosenRegisterBody<PurchaseVatRecord> {
public:
    // Index 2 is read from key "00000" on; the printing relies on that order to bring the lines of
    // one protocol together.
    explicit PurchasesRegister(const RegisterPrintChoices& choices)
        : ChosenRegisterBody(choices, PurchaseVatRegister, 2, QStringLiteral("00000"), Sites), m_suppliers(Sites.party)
    {
    }

    void open() override { OpenPurchaseVatRegister(); }
    void close() override { ClosePurchaseVatRegister(); }

    bool printLines(BookFrame& frame) override
    {
        // The scan ends before the first line is printed, so the code and supplier look-ups and
        // the message boxes come after it, not inside it.
        std::vector<PurchaseVatRecord> lines;
        const bool whole = collectLines(lines);
        QString lastProtocol = QStringLiteral("0");
        for (const PurchaseVatRecord& line : lines) {
            const QString supplier = m_suppliers.name(line.SupplierCode);
            const Money taxable = Money::fromDouble(line.TaxableAmount), vat = Money::fromDouble(line.VatAmount);
            const VatCodeRecord* code = m_lookUp.find(line.VatCode);
            // A line with an unknown code is still added and printed, with an empty note; the
            // status is set back so that the missing code does not stay behind as an archive
            // error.
            if (!code) {
                ShowVatCodeMissing(line.VatCode);
                LastArchiveStatus = ArchiveStatus::Ok;
            }
            m_codes.add(line.VatCode, taxable, vat);
            QString amounts = AmountColumn(DetailAmount(taxable, true), 11) + u' '
                + LeftNumberColumn(PlainNumber(LeadingNumberValue(line.VatRate)), 4) + AmountColumn(DetailAmount(vat, true), 10)
                + AmountColumn(DetailAmount(taxable + vat, false), 11) + u' ';
            // Measured once the amounts are built, normally 37 + 38 = 75 columns: an amount too
            // wide for its column lengthens them, and the note gives up that room.
            amounts += NoteColumn(code ? code->Description : QString(), PurchasesRegisterLayout, NameColumnEnd + amounts.size());
            const double protocol = LeadingNumberValue(line.Protocol);
            const bool firstOfDocument = line.Protocol != lastProtocol;
            QStringList printed;
            if (firstOfDocument) {
                // The document number is cut to 8 characters here because an amount column would
                // lengthen the line instead.
                printed << AmountColumn(PlainNumber(protocol), 6) + u' ' + TextColumn(line.RegistrationDate, 10)
                        + AmountColumn(PlainNumber(LeadingNumberValue(line.DocumentNumber)).left(8), 8) + u' ' + line.DocumentDate;
                printed << QString(7, u' ') + TextColumn(supplier, NameColumnEnd - 7) + amounts;
            } else {
                printed << QString(NameColumnEnd, u' ') + amounts;
            }
            frame.report().printBlock(printed);
            const double last = LeadingNumberValue(lastProtocol);
            // The starting "0" keeps the first document from counting as a jump. After 12,
            // protocol 13 passes, while 15 shows "12-15".
            if (last > 0 && firstOfDocument && last + 1 != protocol)
                ShowMessage(QStringLiteral("Salto protocollo dal numero:") + SignPositionText(qint64(last)) + u'-'
                                + SignPositionText(qint64(protocol)),
                            MessageStyle::Information, QString());
            lastProtocol = line.Protocol;
            frame.report().breakPageIfFull();
        }
        // After a failed read the lines gathered before it have been printed, and false makes the
        // caller leave out the totals.
        return whole;
    }

    QStringList totals() const override
    {
        QStringList lines;
        rateSection(lines, {QStringLiteral("  "), QStringLiteral("IVA NORMALE"), RateHeader}, false);
        rateSection(lines, {QStringLiteral("  "), QStringLiteral("  "), QStringLiteral("IVA INDETRAIBILE"), RateHeader}, true);
        lines << QStringLiteral("  ") << QStringLiteral("  ") << QStringLiteral("ESENTE - NON SOGGETTO")
              << QStringLiteral("Articolo           Imponibile  ");
        Money exempt;
        for (const VatCodeSlot& slot : m_codes.codeSlots()) {
            // A rate of 0 belongs here even for a non-deductible code, since the rate sections
            // skip it; no slot is totalled twice.
            if (slot.taxable.isZero() || slot.row.rate != 0)
                continue;
            lines << TextColumn(slot.row.description, 15) + TotalAmount(slot.taxable);
            exempt += slot.taxable;
        }
        lines << ShortRule << QString(15, u' ') + TotalAmount(exempt) << ShortRule;
        return lines;
    }

private:
    // The slots of a rate other than 0, deductible or not, with the section's total.
    void rateSection(QStringList& lines, const QStringList& heading, bool nonDeductible) const
    {
        lines << heading;
        Money taxable, vat;
        for (const VatCodeSlot& slot : m_codes.codeSlots()) {
            if (!slot.hasTotals() || slot.row.rate == 0 || slot.row.nonDeductible != nonDeductible)
                continue;
            lines << SlotLabel(slot.row, 17) + TotalAmount(slot.taxable) + TotalAmount(slot.vat);
            taxable += slot.taxable;
            vat += slot.vat;
        }
        lines << ShortRule << QString(17, u' ') + TotalAmount(taxable) + TotalAmount(vat) << ShortRule;
    }

    PartyNames m_suppliers;
};

} // namespace

std::unique_ptr<RegisterBody> MakePurchasesRegister(const RegisterPrintChoices& choices)
{
    return std::make_unique<PurchasesRegister>(choices);
}
