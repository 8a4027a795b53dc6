/*
 * Applies the main window's dialog picture and positions child windows. Both functions do nothing
 * when there is no main window.
 */
#include "shell/windows/WindowLook.h"

#include "core/records/ParameterRecord.h"
#include "shell/windows/MDIForm1.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>

void ApplyDialogBackground(QWidget* window)
{
    const MDIForm1* main = MainWindow();
    if (!main || ParameterArchive.Read.DialogBackgroundOption <= 0 || main->dialogBackground().isNull())
        return;
    QPalette palette = window->palette();
    palette.setBrush(QPalette::Window, QBrush(main->dialogBackground()));
    window->setPalette(palette);
    // A child widget doesn't paint its palette's Window brush by itself; without this the picture
    // would not show there.
    window->setAutoFillBackground(true);
}

void PlaceChildWindow(QWidget* window)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    const MDIForm1* main = MainWindow();
    if (!frame || !main)
        return;
    const QSize area = main->mdiArea()->viewport()->size();
    const QSize outer = frame->frameGeometry().size();
    // A 600 by 400 frame in a 1000 by 800 area goes to (200, 50). A frame larger than the area is
    // held at 0, which keeps its top left corner in view.
    frame->move(std::max(0, (area.width() - outer.width()) / 2), std::max(0, (area.height() - outer.height()) / 8));
}
