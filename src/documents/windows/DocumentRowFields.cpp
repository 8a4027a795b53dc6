#include "documents/windows/DocumentRowFields.h"

#include "accounts/windows/AccountField.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/LeaveField.h"
#include "core/windows/focus/SelectOnEntry.h"
#include "documents/RowVat.h"
#include "documents/windows/DocumentWindowDesign.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace {

constexpr double RowHeight = 285, RowStep = 300;
constexpr double AccountLeft = 480, TaxableLeft = 4200, CodeLeft = 5820, VatLeft = 6840;

} // namespace

AccountFieldSetup CounterAccountFieldSetup(const QStringList& taken)
{
    AccountFieldSetup setup;
    setup.searchPicker = QStringLiteral("ricerca5");
    setup.frequentAccounts = true;
    setup.completion = TypeAheadSource{false, 58, QStringLiteral("s"), {QStringLiteral("s")}};
    setup.refusedTypes = AccountTypesRefusedBut(taken);
    return setup;
}

QStringList AccountTypesRefusedBut(const QStringList& taken)
{
    QStringList refused;
    for (const char* type : {"m", "cc", "s", "c", "f", "ag"}) {
        if (!taken.contains(QLatin1String(type)))
            refused.append(QLatin1String(type));
    }
    return refused;
}

void ShowDocumentAmount(NumericEdit* field, Money amount)
{
    if (amount.isZero())
        field->clear();
    else
        field->setEditNumericValue(amount.toDouble());
}

Money DocumentAmountOf(const NumericEdit* field)
{
    return Money::fromDouble(field->EditNumericValue());
}

void ShowClosedToTyping(NumericEdit* field, bool closed)
{
    field->setReadOnly(closed);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, closed ? QColor(224, 224, 224) : QApplication::palette().color(QPalette::Base));
    field->setPalette(palette);
}

DocumentRowFields::DocumentRowFields(QWidget* window, const DocumentWindowDesign& design, double top, std::function<void()> changed)
    : QObject(window), m_nonDeductibleTaken(design.nonDeductibleTaken), m_changed(std::move(changed))
{
    MakeControlAt<QLabel>(window, "Label8", {AccountLeft, top, 3600, 255}, QStringLiteral("Contropartita"));
    MakeControlAt<QLabel>(window, "Label9", {TaxableLeft, top, 1500, 255}, QStringLiteral("Imponibile"));
    MakeControlAt<QLabel>(window, "Label10", {CodeLeft, top, 900, 255}, QStringLiteral("Codice iva"));
    MakeControlAt<QLabel>(window, "Label11", {VatLeft, top, 1500, 255}, QStringLiteral("Importo iva"));
    for (int i = 0; i < DocumentRowCount; ++i)
        buildRow(window, design, i, top + 270 + i * RowStep);
}

void DocumentRowFields::buildRow(QWidget* window, const DocumentWindowDesign& design, int i, double top)
{
    const std::size_t r = std::size_t(i);
    AccountFieldSetup account = CounterAccountFieldSetup(design.counterAccountTypes);
    account.nameLeftToTheConfirm = design.revision;
    controp[r] = MakeArrayControlAt<AccountField>(window, "controp", i, {AccountLeft, top, 3600, RowHeight}, std::move(account));
    if (design.counterAccountSelectedOnEntry)
        SelectAllOnEntry(controp[r]);

    imponibile[r] = MakeArrayControlAt<NumericEdit>(window, "imponibile", i, {TaxableLeft, top, 1500, RowHeight});
    codiva[r] = MakeArrayControlAt<EditField>(window, "codiva", i, {CodeLeft, top, 900, RowHeight});
    codiva[r]->setMaxLength(2);
    SelectAllOnEntry(codiva[r]);
    importoiva[r] = MakeArrayControlAt<NumericEdit>(window, "importoiva", i, {VatLeft, top, 1500, RowHeight});
    importoiva[r]->setFocusPolicy(Qt::ClickFocus);
    importoiva[r]->installEventFilter(this);
    ShowClosedToTyping(importoiva[r], true);

    // Tab goes on to the row's VAT code, whose leaving works the VAT out. Left for another field
    // (Shift+Tab, a click), a changed amount has its VAT worked out at once, so that neither the
    // VAT nor the total stands for an amount the row no longer holds; a confirm works out what
    // is left (workOutChanged).
    onLeave(imponibile[r], nullptr, [this, i, r] {
        if (imponibile[r]->window()->focusWidget() != codiva[r] && !workedOut(r))
            proposeVat(i, true);
        else
            totalChanged();
    });
    // A taxable amount typed anew is the one the VAT is extracted from.
    connect(imponibile[r], &QLineEdit::textEdited, this, [this, r] { m_gross[r].reset(); });
    onLeave(codiva[r], [this, r] { return vatCodeRefusal(r); }, [this, i] { proposeVat(i, true); });
    // A VAT typed by hand is the row's: nothing works it out again over it.
    connect(importoiva[r], &QLineEdit::textEdited, this, [this, r] { m_vat[r].typed(); });
    onLeave(importoiva[r], nullptr, [this] { totalChanged(); });
}

std::optional<Refusal> DocumentRowFields::vatCodeRefusal(std::size_t r) const
{
    if (ProposeRowVat(codiva[r]->text(), {}, m_nonDeductibleTaken).outcome == RowVat::Refused)
        return Refusal{};
    return std::nullopt;
}

bool DocumentRowFields::workedOut(std::size_t r) const
{
    return m_vat[r].workedOutFrom({DocumentAmountOf(imponibile[r]), codiva[r]->text()});
}

std::vector<QLineEdit*> DocumentRowFields::workedOutFields() const
{
    std::vector<QLineEdit*> fields;
    for (std::size_t r = 0; r < importoiva.size(); ++r) {
        fields.push_back(imponibile[r]);
        fields.push_back(importoiva[r]);
    }
    return fields;
}

void DocumentRowFields::workOutChanged()
{
    bool changed = false;
    for (int i = 0; i < DocumentRowCount; ++i) {
        const std::size_t r = std::size_t(i);
        if (m_vat[r].standsFor({DocumentAmountOf(imponibile[r]), codiva[r]->text()}) || vatCodeRefusal(r))
            continue;
        proposeVat(i, false);
        changed = true;
    }
    if (changed || !m_total.standsFor(rows()))
        totalChanged();
}

void DocumentRowFields::totalChanged()
{
    m_total.workedOut(rows());
    m_changed();
}

void DocumentRowFields::extractVatWhile(std::function<bool()> ticked)
{
    m_extracting = std::move(ticked);
}

// The VAT of row i from its code, which replaces a VAT typed by hand; a code refused keeps the
// focus and changes nothing. Extracting, the taxable field becomes the net of the amount the row
// was typed with (the whole of it at a rate of 0), never the net of a net.
void DocumentRowFields::proposeVat(int i, bool tell)
{
    const std::size_t r = std::size_t(i);
    const QString code = codiva[r]->text();
    const bool extracting = m_extracting && m_extracting() && !code.isEmpty();
    if (extracting && !m_gross[r])
        m_gross[r] = DocumentAmountOf(imponibile[r]);
    const Money taxable = extracting ? *m_gross[r] : DocumentAmountOf(imponibile[r]);
    RowVat vat = ProposeRowVat(code, taxable, m_nonDeductibleTaken);
    switch (vat.outcome) {
    case RowVat::Refused:
        return;
    case RowVat::Exempt:
        importoiva[r]->clear();
        if (extracting)
            ShowDocumentAmount(imponibile[r], taxable);
        if (tell)
            ShowMessage(vat.wording, MessageStyle::Information, QStringLiteral("CODICE IVA"));
        break;
    case RowVat::Amount:
        if (extracting) {
            const ExtractedVat split = ExtractVat(taxable, FindVatCode(code)->Rate);
            ShowDocumentAmount(imponibile[r], split.net);
            vat.vat = split.vat;
        }
        ShowDocumentAmount(importoiva[r], vat.vat);
        break;
    }
    m_vat[r].workedOut({DocumentAmountOf(imponibile[r]), code});
    totalChanged();
}

bool DocumentRowFields::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click opens a VAT amount to a figure other than the computed one.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto* field = qobject_cast<NumericEdit*>(watched); field && field->isReadOnly())
            ShowClosedToTyping(field, false);
    }
    return QObject::eventFilter(watched, event);
}

DocumentRows DocumentRowFields::rows() const
{
    DocumentRows rows;
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = {controp[r]->text(), DocumentAmountOf(imponibile[r]), codiva[r]->text(), DocumentAmountOf(importoiva[r])};
    return rows;
}

void DocumentRowFields::show(const DocumentRows& rows)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        controp[r]->setText(rows[r].counterAccount);
        ShowDocumentAmount(imponibile[r], rows[r].taxable);
        codiva[r]->setText(rows[r].vatCode);
        ShowDocumentAmount(importoiva[r], rows[r].vat);
        // Rows shown from a registered entry were typed with their VAT.
        m_gross[r] = rows[r].taxable + rows[r].vat;
        m_vat[r].workedOut({rows[r].taxable, rows[r].vatCode});
    }
    // The total shown with rows is theirs (a revision's is the entry's own).
    m_total.workedOut(this->rows());
}

void DocumentRowFields::clear()
{
    show({});
    m_gross = {};
    for (NumericEdit* vat : importoiva)
        ShowClosedToTyping(vat, true);
}

void DocumentRowFields::proposeFirstRow(const QString& counterAccount, const QString& vatCode)
{
    controp[0]->setText(counterAccount);
    codiva[0]->setText(vatCode);
}

void DocumentRowFields::focus(int row, DocumentRowField field)
{
    const std::size_t r = std::size_t(row);
    switch (field) {
    case DocumentRowField::CounterAccount: controp[r]->setFocus(); break;
    case DocumentRowField::Taxable: imponibile[r]->setFocus(); break;
    case DocumentRowField::VatCode: codiva[r]->setFocus(); break;
    case DocumentRowField::Vat: importoiva[r]->setFocus(); break;
    }
}

void DocumentRowFields::chainTabs(QWidget* previous)
{
    for (std::size_t r = 0; r < controp.size(); ++r) {
        for (QWidget* field : {static_cast<QWidget*>(controp[r]), static_cast<QWidget*>(imponibile[r]), static_cast<QWidget*>(codiva[r])}) {
            QWidget::setTabOrder(previous, field);
            previous = field;
        }
    }
}
