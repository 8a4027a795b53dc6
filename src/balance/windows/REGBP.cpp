/*
 * Records twelve monthly forecasts for one account at a time. Leaving the description field reads
 * the account's stored amounts into the month fields, and entering it again drops them. m_shown
 * remembers which name the amounts belong to: LoadForecasts marks it, ClearAmounts clears the
 * mark, and SaveForecasts asks it before writing. A successful save empties the window for the
 * next account.
 */
#include "balance/windows/REGBP.h"

#include "accounts/windows/AccountField.h"
#include "balance/BudgetStore.h"
#include "core/messages/Refusal.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/LoadedName.h"
#include "shell/windows/ShellServices.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Counted from 0, while the months run from 1, hence the month - 1 where a caption is read.
const char* const MonthCaptions[] = {"Gennaio:", "Febbraio:", "Marzo:", "Aprile:", "Maggio:", "Giugno:",
                                     "Luglio:", "Agosto:", "Settembre:", "Ottobre:", "Novembre:", "Dicembre:"};

// Sottoconti by the type tag "s" and name.
const TypeAheadSource Sottoconti{false, 58, QStringLiteral("s"), {QStringLiteral("s")}};

} // namespace

REGBP::REGBP()
{
    MakeControlAt<QLabel>(this, "Label13", {240, 270, 1200, 255}, QStringLiteral("Descrizione"));
    AccountFieldSetup setup;
    setup.searchPicker = QStringLiteral("ricerca5");
    setup.frequentAccounts = true;
    setup.completion = Sottoconti;
    setup.leaving = [this] { LoadForecasts(); };
    // A name of no account that takes a forecast is refused with the beep alone.
    setup.rule = [this]() -> std::optional<Refusal> {
        // An empty field is accepted, so the user can leave it without naming an account.
        if (text5->text().isEmpty() || ForecastAccountNamed(text5->text()))
            return std::nullopt;
        return Refusal{};
    };
    text5 = MakeControlAt<AccountField>(this, "text5", {1440, 240, 4200, 285}, setup);
    // Of the two functions, the first words the message for a name whose forecasts were not read;
    // the second turns a name into its account code, with none for an empty name.
    m_shown = new LoadedName(
        text5,
        [](const QString& shown, const QString&) {
            return QStringLiteral("Le previsioni di %1 non sono ancora state lette: lasciare il campo Descrizione per leggerle.").arg(shown);
        },
        [](const QString& name) { return name.isEmpty() ? std::nullopt : ForecastAccountNamed(name); });
    for (int month = 1; month <= 12; ++month) {
        const int column = (month - 1) / 6;
        const int line = (month - 1) % 6;
        const double left = 240 + column * 3000;
        const double top = 780 + line * 405;
        MakeArrayControlAt<QLabel>(this, "Label1", month, {left, top + 30, 1200, 255}, QString::fromUtf8(MonthCaptions[month - 1]));
        NumericEdit* amount = MakeArrayControlAt<NumericEdit>(this, "text1", month, {left + 1260, top, 1500, 285});
        amount->setDecimals(2);
        amount->setIntegerDigits(8);
        amount->setEditNumericValue(0);
        text1[std::size_t(month)] = amount;
    }
    command1 = MakeControlAt<QPushButton>(this, "command1", {1440, 3360, 1335, 375}, QStringLiteral("&Registra"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3300, 3360, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &REGBP::SaveForecasts);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // Entering the description starts another account: the amounts shown are dropped.
    onEnter(text5, [this] { ClearAmounts(); });
    DecimalKeyAsComma(this);
    applyDesign(FixedDialogDesign(QStringLiteral("Registrazione dati bilancio previsionale"), WindowPlace::MainArea,
                                  {0, 0, 6120, 3960}));
}

void REGBP::closeEvent(QCloseEvent* event)
{
    ClearStatusHint();
    ProgramWindow::closeEvent(event);
}

// The zeros belong to no account, so the mark is dropped with the amounts; a save is then checked
// against a name not yet read.
void REGBP::ClearAmounts()
{
    for (int month = 1; month <= 12; ++month)
        text1[std::size_t(month)]->setEditNumericValue(0);
    m_shown->forget();
}

// Runs when the description field is left. An empty name or one of no forecast account changes
// nothing on screen.
void REGBP::LoadForecasts()
{
    if (text5->text().isEmpty())
        return;
    const std::optional<QString> code = ForecastAccountNamed(text5->text());
    if (!code)
        return;
    if (const std::optional<MonthlyForecasts> amounts = ReadForecasts(*code)) {
        for (int month = 1; month <= 12; ++month)
            text1[std::size_t(month)]->setEditNumericValue((*amounts)[std::size_t(month)]);
    }
    // From here on the amounts count as those of the name in the field, which is what
    // SaveForecasts checks through confirmMay.
    m_shown->loaded();
}

void REGBP::SaveForecasts()
{
    if (text5->text().isEmpty())
        return;
    // The account of the name shown, which the field's rule has accepted.
    const std::optional<QString> code = ForecastAccountNamed(text5->text());
    // The name is looked up again at the click; if it gives no account, the user is sent back to
    // the field and nothing is written.
    if (!code) {
        Beep();
        text5->setFocus();
        return;
    }
    // Confirmed straight from a name whose forecasts were never read, the amounts shown are not
    // that account's: storing them would replace its forecasts with figures the user never saw.
    if (!m_shown->confirmMay())
        return;
    // Element 0 is unused and stays zero, so the month number serves as index here as it does in
    // text1.
    MonthlyForecasts amounts{};
    for (int month = 1; month <= 12; ++month)
        amounts[std::size_t(month)] = text1[std::size_t(month)]->EditNumericValue();
    // When the write fails, the name and the amounts stay on screen for another try.
    if (!WriteForecasts(*code, amounts))
        return;
    text5->clear();
    ClearAmounts();
    text5->setFocus();
}
