/*
 * Shows the VAT position of the period chosen. "OK" turns the options into a request, has the
 * position computed and writes it into six labels, while any change of option empties them, so
 * figures never stay beside a period they weren't computed for. The labels have to exist before
 * the first period is selected, because that selection already runs the clearing.
 */
#include "vat/windows/VIVA.h"

#include "core/ScreenPointer.h"
#include "core/money/NumberFormat.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "vat/VatPosition.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString AmountPattern = QStringLiteral("###,###,##0.00");

} // namespace

VIVA::VIVA()
{
    periods = MakePeriodOptions(this);
    const char* captions[] = {"Saldo prec.:", "Iva acquisti:", "Iva vendite:", "Iva corrispettivi:", "Iva a credito:"};
    const char* names[] = {"label1", "Label2", "Label3", "Label4", "Label5"};
    for (int i = 0; i < 5; ++i) {
        QLabel* caption = MakeControlAt<QLabel>(this, names[i], {240, 2220 + 330.0 * i, 1800, 255}, QString::fromUtf8(captions[i]));
        // This caption alone is kept, since it changes between credit and debit with the sign of
        // the balance.
        if (i == 4)
            Label5 = caption;
        QLabel* value = MakeControlAt<QLabel>(this, QStringLiteral("Label%1").arg(i + 6).toLatin1().constData(),
                                              {2100, 2220 + 330.0 * i, 1800, 255});
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        values[std::size_t(i)] = value;
    }
    // The sixth value stands to the right of the sales VAT, on the same row: 2220 + 330 * 2 =
    // 2880.
    values[5] = MakeControlAt<QLabel>(this, "Label11", {4020, 2880, 3000, 255});
    command1 = MakeControlAt<QPushButton>(this, "command1", {1800, 4020, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {4200, 4020, 1335, 375}, QStringLiteral("&Annulla"));

    // A choice made from code empties them as a click does.
    for (OptionButton* option : periods.all())
        connect(option, &QAbstractButton::toggled, this, &VIVA::ClearVatPosition);
    connect(command1, &QPushButton::clicked, this, &VIVA::ComputeVatPosition);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    // Checking the options fires their toggled handlers, which clear all six labels through their
    // pointers, so this has to follow the creation of the last one.
    periods.selectToday();
    applyDesign(FixedDialogDesign(QStringLiteral("Situazione Iva"), WindowPlace::MainArea, {0, 0, 7380, 4620}));
}

// The old figures are emptied before the computation, so when it gives no result the window shows
// blanks rather than the previous period's numbers. Both ways out restore the arrow pointer.
void VIVA::ComputeVatPosition()
{
    ShowHourglassPointer();
    for (std::size_t i = 0; i < 5; ++i)
        values[i]->clear();
    // The leading `::` reaches the free function; without it the name would mean this method,
    // which takes no period.
    const std::optional<VatPosition> computed = ::ComputeVatPosition(periods.period());
    values[5]->clear();
    if (!computed) {
        ShowArrowPointer();
        return;
    }
    const VatPosition& position = *computed;
    values[0]->setText(FormatAmount(position.previousBalance, AmountPattern));
    values[1]->setText(FormatAmount(position.purchaseVat, AmountPattern));
    values[2]->setText(FormatAmount(position.salesVat, AmountPattern));
    // The deferred VAT collected is shown only when it isn't zero, as a note in brackets.
    values[5]->setText(position.deferredCollectedVat.isZero()
                           ? QString()
                           : QStringLiteral("(Iva ad esig. diff. ") + FormatAmount(position.deferredCollectedVat, QStringLiteral("#,##0.00"))
                                 + QStringLiteral(")"));
    values[3]->setText(FormatAmount(position.takingsVat, AmountPattern));
    // The sign is told by the caption, not by the number: a balance of -250 shows 250 under "Iva a
    // debito:". A balance of zero counts as credit.
    const bool debit = position.balance < Money();
    values[4]->setText(FormatAmount(debit ? -position.balance : position.balance, AmountPattern));
    Label5->setText(debit ? QStringLiteral("Iva a debito:") : QStringLiteral("Iva a credito:"));
    ShowArrowPointer();
}

// One change of option gets here twice, for the button released and for the one chosen; clearing
// again changes nothing.
void VIVA::ClearVatPosition()
{
    for (QLabel* value : values)
        value->clear();
}
