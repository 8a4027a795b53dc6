/*
 * Paints window backgrounds through palettes and places child windows in the main window's area.
 * One shared picture is set and cleared from outside, and ApplyDialogBackground uses whichever is
 * there when it is called, so windows painted earlier keep theirs. The placing functions work only
 * on a window held directly by a QMdiSubWindow that is in an area.
 */
#include "core/windows/look/DialogLook.h"

#include "core/RunValues.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/look/Twips.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace {

// Made only while the application lives, as a picture needs it.
std::unique_ptr<QPixmap> dialogBackground;

} // namespace

void SetDialogBackgroundPicture(const QPixmap& picture)
{
    dialogBackground = std::make_unique<QPixmap>(picture);
}

void ClearDialogBackgroundPicture()
{
    // Must run before the application object goes, or the static pointer would release the pixmap
    // only at program exit.
    dialogBackground.reset();
}

void ApplyDialogBackground(QWidget* window)
{
    if (ParameterArchive.Read.DialogBackgroundOption <= 0 || !dialogBackground || dialogBackground->isNull())
        return;
    QPalette palette = window->palette();
    palette.setBrush(QPalette::Window, QBrush(*dialogBackground));
    window->setPalette(palette);
    // A child widget does not paint its Window brush by itself; this flag makes it do so.
    window->setAutoFillBackground(true);
}

void ApplyBackgroundColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void ApplySelectionColour(QWidget* list, const QColor& colour)
{
    QPalette palette = list->palette();
    // Inactive is the group used while the window lacks the focus; the disabled colours are left
    // as they are.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, colour);
        palette.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    list->setPalette(palette);
}

void PlaceInMainArea(QWidget* window, double topDivisor)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!frame || !frame->mdiArea())
        return;
    const QSize area = frame->mdiArea()->viewport()->size();
    const QSize outer = frame->frameGeometry().size();
    // The frame is what moves, so its outer size counts, title bar included. In an area 1200 by
    // 800 with a side panel of 200 pixels, a frame of 600 by 400 leaves 400 free and goes to x
    // 200, y 400 / 8 = 50.
    const int free = area.width() - outer.width() - TwipsToPixelsX(SidePanelWidth);
    // A frame larger than the area would give a negative place; 0 keeps its top left corner in
    // view.
    frame->move(std::max(0, free / 2), std::max(0, int((area.height() - outer.height()) / topDivisor)));
}

void PlaceInMainAreaAt(QWidget* window, const QPoint& corner)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()); frame && frame->mdiArea())
        frame->move(corner);
}

QRect MainAreaOnScreen()
{
    // Takes the first visible main window that has a visible area; with no screen either, the
    // result is an empty rectangle.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(top);
        if (!main || !main->isVisible())
            continue;
        if (const auto* area = main->findChild<QMdiArea*>(); area && area->isVisible())
            return {area->mapToGlobal(QPoint(0, 0)), area->size()};
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
