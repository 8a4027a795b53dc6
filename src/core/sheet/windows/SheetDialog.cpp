/*
 * Carries the shared behaviour of the sheet dialogs: OK and Enter both run confirm() and close the
 * dialog only when it returns true, while Cancel and Esc just close it. The static helpers find
 * the spreadsheet window anew on each call.
 */
#include "core/sheet/windows/SheetDialog.h"

#include "core/windows/controls/Controls.h"
#include "core/sheet/windows/F1Book1.h"
#include "core/sheet/windows/Foglio.h"
#include "core/windows/focus/CloseOnEscape.h"

#include <QKeyEvent>
#include <QPushButton>

SheetDialog::SheetDialog(const TwipsRect& okPlace, const TwipsRect& cancelPlace)
    : command1(MakeControlAt<QPushButton>(this, "command1", okPlace, QStringLiteral("OK"))),
      Command2(MakeControlAt<QPushButton>(this, "Command2", cancelPlace, QStringLiteral("&Annulla")))
{
    connect(command1, &QPushButton::clicked, this, [this] {
        if (confirm())
            close();
    });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    CloseOnEscape(this);
}

void SheetDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Goes through the button, so Enter follows the same path as a mouse click.
        command1->click();
        return;
    }
    ProgramWindow::keyPressEvent(event);
}

sheet::SheetModel* SheetDialog::openSheet()
{
    // The sheet belongs to the window, so callers should not keep the pointer.
    Foglio* window = SpreadsheetWindow();
    return window ? &window->book()->sheet() : nullptr;
}

void SheetDialog::sheetChanged(bool changed)
{
    if (Foglio* window = SpreadsheetWindow(); window && changed)
        window->SheetModified = 1;
}
