#pragma once

#include "accounts/windows/AccountField.h"
#include "core/messages/Refusal.h"
#include "core/windows/focus/WorkedOutFigures.h"
#include "documents/DocumentRows.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class AccountField;
class EditField;
class NumericEdit;
class QLineEdit;
class QWidget;
struct DocumentWindowDesign;

// The nine rows of a document window, each a counter-account `controp(i)`, a taxable amount
// `imponibile(i)`, a VAT code `codiva(i)` and a VAT amount `importoiva(i)`, under their captions
// from `top` (twips). Tab from a taxable amount goes on to the row's VAT code; leaving the code
// sets the row's VAT from it, as does leaving a changed taxable amount for any other control; the
// VAT amount stays grey and closed to typing until it is double-clicked. `changed` runs whenever
// an amount may have changed, for the total.
class DocumentRowFields : public QObject {
    Q_OBJECT
public:
    DocumentRowFields(QWidget* window, const DocumentWindowDesign& design, double top, std::function<void()> changed);

    // The rows as their fields show them.
    DocumentRows rows() const;
    // Fills the fields with `rows`; an amount of 0 shows as an empty field.
    void show(const DocumentRows& rows);
    // Every row emptied, every VAT amount grey and closed again.
    void clear();
    // Row 0 proposed from a party's remembered choices.
    void proposeFirstRow(const QString& counterAccount, const QString& vatCode);
    void focus(int row, DocumentRowField field);
    // The rows' fields in Tab order after `previous`: counter-account, taxable amount, VAT code.
    void chainTabs(QWidget* previous);
    // Takings: while `ticked` answers true, the amount typed in a taxable field includes the VAT,
    // which leaving the VAT code takes out of it (ExtractVat). The row keeps the amount typed,
    // and every extraction starts again from it until the taxable field is typed anew.
    void extractVatWhile(std::function<bool()> ticked);
    // For a confirm: the VAT of every row whose taxable amount or code changed since its VAT was
    // last worked out (the user went from the row straight to the button), from what the row
    // shows; a VAT typed by hand stays. The total follows when the rows changed since it was
    // last worked out.
    void workOutChanged();
    // The fields that show what workOutChanged works out: the VAT amounts, and the taxable
    // amounts a takings' extraction takes the VAT out of.
    std::vector<QLineEdit*> workedOutFields() const;

    std::array<AccountField*, DocumentRowCount> controp{};
    std::array<NumericEdit*, DocumentRowCount> imponibile{};
    std::array<EditField*, DocumentRowCount> codiva{};
    std::array<NumericEdit*, DocumentRowCount> importoiva{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRow(QWidget* window, const DocumentWindowDesign& design, int i, double top);
    // `tell`: an exempt code shows its wording, as on leaving the code.
    void proposeVat(int i, bool tell);
    std::optional<Refusal> vatCodeRefusal(std::size_t r) const;
    // Whether row r's VAT stands for the taxable amount and code it shows.
    bool workedOut(std::size_t r) const;
    // The rows changed the total: `changed` runs.
    void totalChanged();

    bool m_nonDeductibleTaken = false;
    std::function<void()> m_changed;
    std::function<bool()> m_extracting;
    std::array<std::optional<Money>, DocumentRowCount> m_gross{};
    // The taxable amount and code each row's VAT was worked out from, or the VAT typed by hand.
    std::array<WorkedOutFrom<std::pair<Money, QString>>, DocumentRowCount> m_vat{};
    WorkedOutFrom<DocumentRows> m_total;  // the rows the total was last worked out for
};

// Every type of the chart but those of `taken`: what an account field that takes only those refuses.
QStringList AccountTypesRefusedBut(const QStringList& taken);
// A counter-account field: F5 the sottoconti, F9 the most-used accounts, completion from
// sottoconti; a name not in the chart, or of a type other than `taken`, is refused on leaving.
AccountFieldSetup CounterAccountFieldSetup(const QStringList& taken);
// Shows `amount` in a number field: its value, or nothing for 0.
void ShowDocumentAmount(NumericEdit* field, Money amount);
// The amount a number field shows, to the cent.
Money DocumentAmountOf(const NumericEdit* field);
// Gives a number field the grey of fields closed to typing, or the colour of open ones.
void ShowClosedToTyping(NumericEdit* field, bool closed);
