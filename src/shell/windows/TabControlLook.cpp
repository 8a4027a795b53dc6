/*
 * Carries the dialog style over to a tab control: first the picture on each page, then the tab
 * colour on the control itself. Pages added after the call are not touched.
 */
#include "shell/windows/TabControlLook.h"

#include "core/records/ParameterRecord.h"
#include "core/windows/look/DialogLook.h"
#include "shell/windows/StockPictures.h"

#include <QPalette>
#include <QTabWidget>

void ApplyTabControlLook(QTabWidget* tabs)
{
    const double style = ParameterArchive.Read.DialogBackgroundOption;
    if (style <= 0)
        return;
    for (int i = 0; i < tabs->count(); ++i)
        ApplyDialogBackground(tabs->widget(i));
    // The option is a double: 2.5 or 4 still gives the pages their picture but leaves the
    // control's palette alone.
    if (style == 1.0 || style == 2.0 || style == 3.0) {
        QPalette palette = tabs->palette();
        palette.setColor(QPalette::Window, DialogTabColor(int(style)));
        palette.setColor(QPalette::Button, DialogTabColor(int(style)));
        tabs->setPalette(palette);
    }
}
