#pragma once

#include "core/contextmenus/ContextMenuTable.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QString>

class QAction;
class QMenu;
class QPoint;
class QWidget;

// The popup-menu control of the main window ("XPPop1"): named menus of keyed items, each opened
// at a screen position in twips without waiting for the choice; choosing an item reports its key.
class PopupMenuControl : public QObject {
    Q_OBJECT
public:
    explicit PopupMenuControl(QWidget* owner);

    QMenu* AddPopupMenu(const QString& key);
    // Appends an item; a sub-menu item opens the menu added under `subMenuKey`, before or after.
    void AddPopupItem(QMenu* menu, context_menus::ItemKind kind, const QString& caption, const QString& subMenuKey,
                      const QString& key);
    // Closes a menu of the control left open, before another opens.
    void ResetPopup();
    void ShowPopup(const QString& menuKey, float x, float y);

    QMenu* menu(const QString& key) const { return m_menus.value(key); }

signals:
    void PopupItemChosen(const QString& key);

private:
    QPointer<QWidget> m_owner;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QList<QAction*>> m_waitingForSubMenu;
};

// Builds the context menus of the table into a popup-menu control owned by `owner` (the main
// window, once, while it loads); their items run DispatchContextMenuCommand, the edit menu's
// items the edit commands. From then on a right click in any entry field of the program opens
// the edit menu, unless the field has none (WithoutEditPopupMenu) or its window shows a menu of
// its own (Qt::CustomContextMenu); the toolkit's own menu of entry fields never shows.
void BuildContextMenus(QWidget* owner);

// The control built by BuildContextMenus, or nullptr.
PopupMenuControl* ContextMenuControl();

// Open their menu at the mouse pointer.
void ShowEditPopupMenu();
void ShowSpreadsheetPopupMenu();
void ShowWordProcessorPopupMenu();
void ShowNotesPopupMenu();

// "Parametri" of the notes menu: the settings window of the notes layout in use ("PARNOTE1" for
// the notebook, "PARNOTE2" for the notecards), modally; nothing for another layout.
void ShowNotesSettings();

// Marks an entry field as opening no menu at all on the right button.
void WithoutEditPopupMenu(QWidget* field);

// A screen position in pixels as twips, at the given twips per pixel (single precision).
QPointF ScreenPixelsToTwips(const QPoint& pixels, double twipsPerPixelX, double twipsPerPixelY);
