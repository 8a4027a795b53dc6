#include "lists/windows/ManualRowWindow.h"

#include "accounts/windows/AccountField.h"
#include "core/RunValues.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/look/Twips.h"
#include "core/windows/focus/FieldRules.h"
#include "lists/ManualRows.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int Top = 240;
constexpr int Line = 480;

} // namespace

ManualRowWindow::ManualRowWindow(AnnualListKind kind) : m_kind(kind)
{
    const bool customers = kind == AnnualListKind::Customers;
    const QString type = customers ? QStringLiteral("c") : QStringLiteral("f");
    AccountFieldSetup setup;
    setup.searchPicker = customers ? QStringLiteral("ricerca2") : QStringLiteral("ricerca3");
    setup.frequentAccounts = true;
    // After a proposal the next character is plain typing; the one after it proposes again.
    setup.completion = TypeAheadSource{false, 58, type, {type}, true};
    setup.rule = [this] {
        ManualRowHandover unused;
        return nameRefusal(unused);
    };
    // The supplier window tells at once what is wrong with the name picked.
    if (!customers) {
        setup.afterPick = [this] {
            if (const std::optional<Refusal> refusal = FieldRefusal(text1))
                ShowRefusal(*refusal);
        };
    }

    MakeControlAt<QLabel>(this, "Label1", {240, Top + 30, 2400, 255}, customers ? QStringLiteral("Cliente") : QStringLiteral("Fornitore:"));
    text1 = MakeControlAt<AccountField>(this, "text1", {2760, Top, 3480, 285}, setup);
    text1->setMaxLength(30);
    // The customer window selects the name as the field is entered, so that typing replaces it.
    if (customers)
        onEnter(text1, [this] { text1->selectAll(); });

    // Caption and name of each amount field in the order the window shows them, with the list cell
    // it feeds.
    struct AmountField {
        const char* name;
        const char* caption;
        int cell;
    };
    std::vector<AmountField> fields = {{"text4", "Operazioni imponibili:", 0}, {"text5", "Imposta afferente:", 1}};
    if (!customers)
        fields.push_back({"text9", "Operazioni imponibili comprensive dell'imposta afferente", 2});
    const int shift = customers ? 0 : 1;
    fields.push_back({"text6", "Operazioni non imponibili:", 2 + shift});
    fields.push_back({"text7", "Operazioni esenti:", 3 + shift});
    fields.push_back({"text8", "Operazioni imponibili con IVA non esposta in fattura:", 4 + shift});
    m_amounts.resize(fields.size());
    double top = Top + Line;
    int label = 2;
    for (const AmountField& f : fields) {
        // The supplier window's longest caption takes two lines.
        const bool twoLines = QByteArray(f.name) == "text9";
        auto* caption = MakeControlAt<QLabel>(this, QStringLiteral("Label%1").arg(label++).toLatin1().constData(),
                                              {240, top + 30, 4500, twoLines ? 510.0 : 255.0}, QString::fromUtf8(f.caption));
        caption->setWordWrap(twoLines);
        auto* field = MakeControlAt<NumericEdit>(this, f.name, {4800, top, 1560, 285});
        field->setIntegerDigits(11);
        field->setDecimals(2);
        field->setNegativeAllowed(true);
        m_amounts[std::size_t(f.cell)] = field;
        top += twoLines ? Line + 240 : Line;
    }
    command1 = MakeControlAt<QPushButton>(this, "command1", {1200, top + 120, 1335, 375}, QStringLiteral("&Inserisci"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {3600, top + 120, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &ManualRowWindow::insert);
    connect(command2, &QPushButton::clicked, this, &QWidget::close);

    // A name accepted in an earlier opening is no choice of this one.
    ManualRowHandover& handover = TheManualRowHandover();
    handover.name.clear();
    handover.vatNumber.clear();
    handover.taxCode.clear();
    applyDesign(FixedDialogDesign(customers ? QStringLiteral("Inserimento manuale nell'elenco clienti")
                                            : QStringLiteral("Inserimento manuale nell'elenco fornitori"),
                                  WindowPlace::Screen, {0, 0, customers ? 6600.0 : 6690.0, top + 720}));
}

std::optional<Refusal> ManualRowWindow::nameRefusal(ManualRowHandover& handover) const
{
    switch (CheckManualRowName(m_kind, text1->text(), handover)) {
    case ManualNameCheck::Accepted:
    case ManualNameCheck::Empty:
        return std::nullopt;
    case ManualNameCheck::Refused:
        return Refusal{};
    case ManualNameCheck::NoVatNumber:
        return Refusal{.text = ManualNameWithoutVatMessage, .title = QString(), .beeps = false};
    }
    return std::nullopt;
}

void ManualRowWindow::insert()
{
    if (text1->text().trimmed().isEmpty()) {
        ShowMessage(ManualNameMissingMessage, MessageStyle::Exclamation, QString());
        return;
    }
    // The name the field shows goes into the list: the field's rule accepted it a moment ago, and
    // the chart is read again for its VAT number and tax code.
    ManualRowHandover& handover = TheManualRowHandover();
    if (const std::optional<Refusal> refusal = nameRefusal(handover)) {
        ShowRefusal(*refusal);
        text1->setFocus();
        return;
    }
    Money sum;
    for (std::size_t i = 0; i < m_amounts.size(); ++i) {
        handover.amounts[i] = Money::fromDouble(m_amounts[i]->EditNumericValue());
        sum += handover.amounts[i];
    }
    if (sum.isZero()) {
        ShowMessage(ManualAmountMissingMessage, MessageStyle::Exclamation, QString());
        return;
    }
    m_inserted = true;
    close();
}

void ManualRowWindow::closeEvent(QCloseEvent* event)
{
    // "&Annulla" and the close box alike hand over nothing.
    if (!m_inserted) {
        ManualRowHandover& handover = TheManualRowHandover();
        handover.name.clear();
        handover.vatNumber.clear();
        handover.taxCode.clear();
    }
    ProgramDialog::closeEvent(event);
}

void ManualRowWindow::showEvent(QShowEvent* event)
{
    ProgramDialog::showEvent(event);
    move(x() - TwipsToPixelsX(SidePanelWidth) / 2, y());
}
