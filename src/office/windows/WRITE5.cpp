/*
 * Lets the user pick the accounts a circular letter goes to and sends it to them. Choosing
 * customers or suppliers refills m_lines, and the list shows those lines by row number. On OK the
 * selected rows are turned back into account codes through the same m_lines, so list rows and
 * m_lines must keep the same order and length. The word processor's window then handles each
 * account passed back to it.
 */
#include "office/windows/WRITE5.h"

#include "core/ScreenPointer.h"
#include "core/fonts/DesignFont.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/lists/LongListControl.h"
#include "office/windows/ZPWRITE.h"
#include "office/writer/CircularLetters.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// These captions also hold the state of Command6: toggleSelection compares the button's text with
// Deselect to decide what a click does, so the button must carry one of these two texts.
const QString Deselect = QStringLiteral("Deseleziona tutto");
const QString Select = QStringLiteral("Seleziona tutto");

} // namespace

WRITE5::WRITE5()
{
    setObjectName(QStringLiteral("WRITE5"));
    Option2 = MakeControlAt<QRadioButton>(this, "Option2", {240, 120, 1500, 285}, QStringLiteral("Clienti"));
    Option12 = MakeControlAt<QRadioButton>(this, "Option12", {1900, 120, 1500, 285}, QStringLiteral("Fornitori"));
    Label1 = MakeControlAt<QLabel>(this, "Label1", {240, 480, 9600, 285},
        QStringLiteral("  Nominativo                     Indirizzo                      Città"));
    List1 = MakeControlAt<LongListControl>(this, "List1", {240, 780, 9600, 4800});
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    // The heading is spaced out with blanks to stand over the columns of the list, which works
    // only while both use the same fixed-pitch font.
    for (QWidget* fixed : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(List1)})
        fixed->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    command1 = MakeControlAt<QPushButton>(this, "command1", {240, 5760, 1215, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {1560, 5760, 1215, 375}, QStringLiteral("&Annulla"));
    Command6 = MakeControlAt<QPushButton>(this, "Command6", {8040, 5760, 1800, 375}, Deselect);
    applyDesign(FixedDialogDesign(QStringLiteral("Selezione"), WindowPlace::Screen, {0, 0, 10080, 6300}));

    // Switching the choice makes both radio buttons emit toggled; testing for on fills the list
    // once, for the button just chosen.
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            fillList(QStringLiteral("c"));
    });
    connect(Option12, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            fillList(QStringLiteral("f"));
    });
    connect(command1, &QPushButton::clicked, this, &WRITE5::sendLetters);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command6, &QPushButton::clicked, this, &WRITE5::toggleSelection);
    // Checked only after the connections are made, so that its toggled signal fills the list for
    // the first time.
    Option2->setChecked(true);
}

// The row function reads m_lines through this, so the lines are replaced first and their new count
// is handed over with it. A fresh list starts with all its lines selected.
void WRITE5::fillList(const QString& type)
{
    m_lines = CircularListLines(type);
    // A chart of tens of thousands of customers: the list lays out only the lines it shows.
    List1->setLines(int(m_lines.size()), [this](int row) { return m_lines[row]; });
    List1->selectAll();
    List1->setListCurrentIndex(0);
}

void WRITE5::toggleSelection()
{
    if (List1->ListCount() == 0)
        return;
    const bool deselecting = Command6->text() == Deselect;
    if (deselecting)
        List1->clearSelection();
    else
        List1->selectAll();
    List1->setListCurrentIndex(0);
    Command6->setText(deselecting ? Select : Deselect);
}

// An empty list leaves the dialog open. Otherwise the dialog closes, even when no word processor
// window could be had and nothing was sent.
void WRITE5::sendLetters()
{
    if (List1->ListCount() == 0)
        return;
    ShowHourglassPointer();
    QStringList codes;
    for (int row : List1->ListSelectedIndexes())
        codes << CodeOfCircularLine(m_lines[row]);
    if (ZPWRITE* window = ZPWRITE::open())
        SendCircularLetters(codes, [window](const AccountRecord& account) { window->Circolare(account); });
    ShowArrowPointer();
    accept();
}
