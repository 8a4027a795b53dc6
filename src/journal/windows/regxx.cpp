#include "journal/windows/regxx.h"

#include "accounts/windows/AccountField.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/look/DialogControlColour.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/focus/LeaveField.h"
#include "shell/windows/ShellServices.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr double RowTop = 1200, RowHeight = 300;

// Neither side chosen: the two options of the row both off.
void ClearSide(OptionButton* debit, OptionButton* credit)
{
    for (OptionButton* option : {debit, credit}) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

} // namespace

regxx::regxx()
{
    MakeControlAt<QLabel>(this, "Label1", {120, 150, 2100, 255}, QStringLiteral("Causale:"));
    text1 = MakeControlAt<EditField>(this, "text1", {2280, 120, 3600, 285});
    text1->setMaxLength(30);
    MakeControlAt<QLabel>(this, "Label2", {120, 510, 2100, 255}, QStringLiteral("Descrizione  movimento:"));
    text2 = MakeControlAt<EditField>(this, "text2", {2280, 480, 3600, 285});
    text2->setMaxLength(30);
    buildRows();
    const double buttonsTop = RowTop + Rows * RowHeight + 300;
    command1 = MakeControlAt<QPushButton>(this, "command1", {600, buttonsTop, 1455, 375}, QStringLiteral("&Registra"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {2340, buttonsTop, 1455, 375}, QStringLiteral("&Elimina"));
    command3 = MakeControlAt<QPushButton>(this, "command3", {4080, buttonsTop, 1455, 375}, QStringLiteral("Nuovo &sottoc."));
    command4 = MakeControlAt<QPushButton>(this, "command4", {5820, buttonsTop, 1455, 375}, QStringLiteral("&Annulla"));
    command2->setEnabled(false);
    connect(command1, &QPushButton::clicked, this, &regxx::SaveScheme);
    connect(command2, &QPushButton::clicked, this, &regxx::DeleteScheme);
    connect(command3, &QPushButton::clicked, this, [] { ShowProgramWindow(QStringLiteral("RPC"), menu_table::Shown::Child); });
    connect(command4, &QPushButton::clicked, this, &QWidget::close);

    // "&Elimina" deletes only the scheme found when the code was last left.
    onEnter(text1, [this] { command2->setEnabled(false); });
    onLeave(text1, nullptr, [this] { lookUpScheme(); });
    // Deleting reads the code alone, and opening the chart's entry window reads nothing: a row
    // refusing its account stops neither.
    ConfirmReads(command2, {text1});
    ConfirmReads(command3, {});

    applyDesign({.title = QStringLiteral("Registrazione schema causale automatizzata"),
                 .place = WindowPlace::MainArea,
                 .size = TwipsRect{0, 0, 7920, buttonsTop + 735},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25});
    text1->setFocus();
}

void regxx::buildRows()
{
    MakeControlAt<QLabel>(this, "Label3", {600, 930, 3600, 255}, QStringLiteral("Sottoconto"));
    MakeControlAt<QLabel>(this, "Label4", {4260, 930, 1500, 255}, QStringLiteral("Descr.aggiuntiva"));
    // The field's text is the row's account: a name not in the chart, a mastro or a conto can't be
    // left there. Only an empty field passes unchecked; a single blank is a name like others.
    AccountFieldSetup accountSetup = PostableAccountFieldSetup();
    accountSetup.blankIsEmpty = false;
    // The name check is the row's rule, so the confirm checks every row, entered or not.
    QWidget* previous = text2;
    for (int k = 0; k < Rows; ++k) {
        const std::size_t i = std::size_t(k);
        const double top = RowTop + k * RowHeight;
        conto[i] = MakeArrayControlAt<AccountField>(this, "conto", k, {600, top, 3600, 285}, accountSetup);
        agg[i] = MakeArrayControlAt<EditField>(this, "agg", k, {4260, top, 1500, 285});
        agg[i]->setMaxLength(10);
        Frame1[i] = MakeArrayControlAt<QFrame>(this, "Frame1", k, {5880, top - 15, 1920, 300});
        Option1[i] = MakeArrayControlAt<OptionButton>(Frame1[i], "Option1", k, {60, 15, 840, 270}, QStringLiteral("Dare"));
        Option2[i] = MakeArrayControlAt<OptionButton>(Frame1[i], "Option2", k, {960, 15, 900, 270}, QStringLiteral("Avere"));
        ApplyDialogControlColour({Frame1[i], Option1[i], Option2[i]});
        for (QWidget* field : {static_cast<QWidget*>(conto[i]), static_cast<QWidget*>(agg[i]), static_cast<QWidget*>(Option1[i]),
                               static_cast<QWidget*>(Option2[i])}) {
            setTabOrder(previous, field);
            previous = field;
        }
    }
}

AutoEntryScheme regxx::shownScheme() const
{
    AutoEntryScheme scheme;
    scheme.description = text2->text();
    for (std::size_t i = 0; i < std::size_t(Rows); ++i) {
        const QString side = Option1[i]->isChecked() ? QStringLiteral("d") : Option2[i]->isChecked() ? QStringLiteral("a") : QString();
        scheme.rows[i] = {conto[i]->text(), agg[i]->text(), side};
    }
    return scheme;
}

// The window is emptied first, so that nothing of the scheme shown before stays under this one.
void regxx::showScheme(const AutoEntryScheme& scheme)
{
    text2->setText(scheme.description);
    for (std::size_t i = 0; i < std::size_t(Rows); ++i) {
        const SchemeRow& row = scheme.rows[i];
        conto[i]->setText(row.account);
        agg[i]->setText(row.description);
        ClearSide(Option1[i], Option2[i]);
        // Every row shows a side: "Dare" for "d", "Avere" for anything else, unused rows included.
        (row.side == QLatin1String("d") ? Option1[i] : Option2[i])->setChecked(true);
    }
}

void regxx::lookUpScheme()
{
    const std::optional<AutoEntryScheme> scheme = FindAutoEntryScheme(text1->text());
    if (!scheme)
        return;
    showScheme(*scheme);
    command2->setEnabled(true);
}

void regxx::emptyTexts()
{
    for (std::size_t i = 0; i < std::size_t(Rows); ++i) {
        conto[i]->clear();
        agg[i]->clear();
    }
    text1->clear();
    text2->clear();
    text1->setFocus();
}

void regxx::SaveScheme()
{
    const AutoEntryScheme scheme = shownScheme();
    if (const std::optional<SchemeSaveFault> fault = CheckSchemeBeforeSave(text1->text(), scheme)) {
        if (fault->kind == SchemeSaveFault::NoCode)
            text1->setFocus();
        else if (fault->kind == SchemeSaveFault::NoSide)
            conto[std::size_t(fault->row)]->setFocus();
        return;
    }
    // A write that failed (reported) keeps what is shown, to be saved again.
    if (SaveAutoEntryScheme(text1->text(), scheme))
        emptyTexts();
}

// Closed from an account field, the window takes its search hint away with it.
void regxx::closeEvent(QCloseEvent* event)
{
    ClearStatusHint();
    ProgramWindow::closeEvent(event);
}

void regxx::DeleteScheme()
{
    // A delete that failed (reported) keeps the scheme shown.
    if (DeleteAutoEntryScheme(text1->text()))
        emptyTexts();
}
