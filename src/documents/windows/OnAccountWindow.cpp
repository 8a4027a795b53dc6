/*
 * Posts a part payment against one open item of a party. Choosing a line looks the item up again
 * by its key, stores it in m_chosen and fills in the residual and the due date. m_residual
 * remembers which amount the residual was worked out from, so that a later change of the amount
 * refreshes it but a figure typed by hand survives. The two are reset together whenever the item
 * is dropped, and the confirm brings the residual up to date before it checks and posts.
 */
#include "documents/windows/OnAccountWindow.h"

#include "accounts/windows/AccountField.h"
#include "core/RunValues.h"
#include "core/dates/DateForms.h"
#include "core/dates/DateValidation.h"
#include "core/text/NumericText.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/look/Twips.h"
#include "core/windows/focus/FieldRules.h"
#include "core/windows/focus/LeaveField.h"
#include "core/windows/focus/WorkedOutFigures.h"
#include "documents/CollectionCheck.h"
#include "documents/windows/CollectionHeaderFields.h"
#include "documents/windows/CollectionWindowDesign.h"
#include "documents/windows/DocumentRowFields.h"
#include "parties/OpenItemLines.h"
#include "shell/windows/ShellServices.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

// With the list at 1860 and 2160 high, the residual row falls at 4140 and the buttons at 4620.
constexpr double ListTop = 1860, ListHeight = 2160, ResidualTop = ListTop + ListHeight + 120, ButtonsTop = ResidualTop + 480;

} // namespace

OnAccountWindow::OnAccountWindow(const CollectionWindowDesign& design) : m_design(design)
{
    List1 = MakeControlAt<ListControl>(this, "List1", {120, ListTop, 8160, ListHeight});
    // The callback drops the chosen item with the figures taken from it. It uses text10 and
    // text11, which are created further down, so it must not run before they exist.
    m_fields = new CollectionHeaderFields(this, design, List1, [this] {
        forgetItem();
        text10->clear();
        text11->clear();
    });
    // The headings stand over the list's columns, whose places the list's fixed-pitch font gives.
    const double column = PixelsToTwipsX(QFontMetrics(List1->font()).horizontalAdvance(u'0'));
    // The at values are character columns of the list's lines: the date heading stands at 8, the
    // same position chooseItem cuts the date from. A change to the line's layout has to be made in
    // both places.
    const struct {
        const char* name;
        int at;
        QString text;
    } headings[] = {{"Label8", 0, QStringLiteral("N. fattura")},
                    {"Label9", 8, QStringLiteral("Data fattura")},
                    {"Label12", 19, design.amountHeading},
                    {"Label13", 36, design.dueDateHeading}};
    for (const auto& heading : headings)
        MakeControlAt<QLabel>(this, heading.name, {150 + heading.at * column, ListTop - 270, 14 * column, 255}, heading.text);

    MakeControlAt<QLabel>(this, "Label10", {120, ResidualTop + 30, 1600, 255}, QStringLiteral("Importo residuo:"));
    text10 = MakeControlAt<NumericEdit>(this, "text10", {1800, ResidualTop, 1500, 285});
    MakeControlAt<QLabel>(this, "Label11", {3600, ResidualTop + 30, 900, 255}, QStringLiteral("Scadenza:"));
    text11 = MakeControlAt<MaskedEdit>(this, "text11", {4560, ResidualTop, 1200, 285});
    text11->setEditMask(QStringLiteral("%%/%%/%%%%"));

    command1 = MakeControlAt<QPushButton>(this, "command1", {600, ButtonsTop, 1455, 375}, QStringLiteral("&Registra"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {2400, ButtonsTop, 1455, 375}, design.newPartyCaption);
    command3 = MakeControlAt<QPushButton>(this, "command3", {4200, ButtonsTop, 1455, 375}, QStringLiteral("Nuovo &sottoc."));
    command4 = MakeControlAt<QPushButton>(this, "command4", {6000, ButtonsTop, 1455, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &OnAccountWindow::PostOnAccountTyped);
    // The design is captured by reference here and kept so in m_design, so it has to outlive the
    // window.
    connect(command2, &QPushButton::clicked, this, [&design] { ShowProgramWindow(design.newPartyWindow, menu_table::Shown::Child); });
    connect(command3, &QPushButton::clicked, this, [] { ShowProgramWindow(QStringLiteral("RPC"), menu_table::Shown::Child); });
    connect(command4, &QPushButton::clicked, this, &QWidget::close);
    ConfirmReads(command2, {});
    ConfirmReads(command3, {});
    // The signal also comes when the keyboard moves the current line, and with -1 when no line is
    // current.
    connect(List1, &QListWidget::currentRowChanged, this, &OnAccountWindow::chooseItem);
    // An amount typed after the click leaves the item less that amount, unless the residual was
    // typed by hand; a confirm works it out for an amount not yet left.
    onLeave(m_fields->text6, nullptr, [this] { showResidualNotTyped(); });
    // Qt emits textEdited for the user's edits but not for setText, which keeps figures set by the
    // program apart from typed ones.
    connect(text10, &QLineEdit::textEdited, this, [this] { m_residual.typed(); });
    // With no item chosen, a date whose leading number is zero passes as empty; once an item is
    // chosen, the due date must pass the date rule.
    onLeave(text11, [this]() -> std::optional<Refusal> {
        if (!m_chosen && LeadingNumberValue(text11->text()) == 0)
            return std::nullopt;
        return DateRefusal(text11->text());
    }, nullptr);
    QWidget::setTabOrder(m_fields->text7, List1);
    QWidget::setTabOrder(List1, text10);
    QWidget::setTabOrder(text10, text11);
    DecimalKeyAsComma(this);

    applyDesign(FixedDialogDesign(design.caption, WindowPlace::MainArea, TwipsRect{0, 0, 8400, ButtonsTop + 540}));
    m_fields->text4->setText(design.descriptionPreset);
    m_fields->text1->setText(YearDateMask);
    m_fields->text1->setFocus();
}

void OnAccountWindow::chooseItem(int line)
{
    if (line < 0)
        return;
    const QString text = List1->ListItemText(line);
    const auto item = ScheduleItemByKey(m_design.kind->schedule, ListedItemKey(List1, line));
    if (!item)
        return;
    // The number is cut from the first six characters and the date from the ten starting at 8: "
    // 123  15/03/2024" gives "123" and "15/03/2024".
    m_chosen = ChosenItem{*item, text.left(6).trimmed(), text.mid(8, 10)};
    showResidual();
    text11->setText(YmdToDate(item->dueDate));
}

// Needs a chosen item. An item of 1000 with an amount of 300 shows 700 and records 300 as the
// amount it came from. The subtraction is done in Money, not on the doubles.
void OnAccountWindow::showResidual()
{
    const Money amount = DocumentAmountOf(m_fields->text6);
    text10->setEditNumericValue((Money::fromDouble(m_chosen->item.amount) - amount).toDouble());
    m_residual.workedOut(amount);
}

// If the amount then goes from 300 to 400, the record no longer matches and the residual becomes
// 600; an unchanged amount leaves the field alone.
void OnAccountWindow::showResidualNotTyped()
{
    if (m_chosen && !m_residual.standsFor(DocumentAmountOf(m_fields->text6)))
        showResidual();
}

// The record of the residual goes with the item; otherwise a residual typed for one item would
// count as typed for the next.
void OnAccountWindow::forgetItem()
{
    m_chosen.reset();
    m_residual = {};
}

void OnAccountWindow::PostOnAccountTyped()
{
    m_fields->fillDocumentDate();
    // The confirm can arrive before the amount field has been left, so the residual is worked out
    // here first; a false result ends the confirm.
    if (!WorkedOutFiguresShown({text10}, [this] { showResidualNotTyped(); }))
        return;
    const CollectionHeader header = m_fields->header();
    // An item counts as chosen only while a line is still selected. The uses of m_chosen after the
    // check rely on CheckOnAccount reporting a fault when this is empty.
    const std::optional<Money> chosen =
        m_chosen && List1->ListSelectedIndex() >= 0 ? std::optional(Money::fromDouble(m_chosen->item.amount)) : std::nullopt;
    const Money residual = DocumentAmountOf(text10);
    if (const auto fault = CheckOnAccount(m_design.checks, header, chosen, residual)) {
        m_fields->focus(*fault);
        return;
    }
    const OnAccountAmount amount{header, m_fields->text6->text(), m_chosen->invoiceNumber, m_chosen->invoiceDate};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CollectionOutcome outcome = PostOnAccount(*m_design.kind, amount, *m_chosen, residual, text11->text(), m_design.positions);
    QApplication::restoreOverrideCursor();
    if (!outcome.posted) {
        // What was typed stays; the list shows the items as they are now, to be chosen again.
        if (outcome.itemsChanged) {
            // The stored item is dropped before the list is read again, so that no figure from the
            // old state can be posted.
            forgetItem();
            m_fields->listOpenItems();
        }
        return;
    }
    m_fields->rememberAndClear(false);
    forgetItem();
    text10->clear();
    text11->clear();
    // Emptying the list can report row -1, which chooseItem ignores, so the cleared fields stay
    // empty.
    List1->ListClear();
    m_fields->text1->setFocus();
}
