/*
 * Builds the program's context menus from a table into one shared PopupMenuControl and opens them
 * at the mouse pointer. BuildContextMenus() has to run first: as long as popupControl is null, the
 * functions that open a menu do nothing. An event filter on the whole application turns menu
 * requests on entry fields into the edit menu. A chosen command travels as its key, through
 * PopupItemChosen to DispatchContextMenuCommand, so the keys of the table and of the registered
 * commands must agree.
 */
#include "core/windows/controls/PopupMenus.h"

#include "core/contextmenus/ContextMenuCommands.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/fields/EditCommands.h"
#include "core/windows/look/Twips.h"
#include "core/windows/frame/WindowHooks.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Becomes null by itself when the owner window deletes the control, which is what the null test in
// showAtPointer() relies on.
QPointer<PopupMenuControl> popupControl;

// The entry field a context-menu request is aimed at: the field itself, the field whose inner
// editor or viewport received it, or nullptr when it is no entry field.
QWidget* entryFieldOf(QObject* receiver)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return nullptr;
    // An editable combo box and a spin box hold a line edit inside. The outer field is returned,
    // because its context-menu policy is the one that counts.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QWidget* parent = edit->parentWidget();
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent))
            return parent;
        return edit;
    }
    // A combo box that only offers a list has no text to edit.
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->isEditable() ? combo : nullptr;
    if (qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget))
        return widget;
    // The mouse reaches the viewport of a text edit, not the edit itself, so the scroll area
    // around it is judged in its place.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget()); area && area->viewport() == widget)
        return entryFieldOf(area);
    return nullptr;
}

// Takes the right-button menu request of every entry field of the program before the field sees it.
class EntryFieldMenus : public QObject {
public:
    // Installed on the application object, so fields created later are covered without registering
    // them.
    explicit EntryFieldMenus(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees every event of the program's widgets, so the others leave at once.
        if (event->type() != QEvent::ContextMenu)
            return false;
        QWidget* field = entryFieldOf(watched);
        if (!field)
            return false;
        // The policy is read at each request, so a window may change it at any time. Returning
        // false lets the field handle the request; returning true ends it here, and the toolkit's
        // menu does not open. A request from the keyboard takes the same path and also opens the
        // menu at the pointer.
        switch (field->contextMenuPolicy()) {
        case Qt::CustomContextMenu: return false;  // the window shows a menu of its own
        case Qt::NoContextMenu:
        case Qt::PreventContextMenu: return true;
        default:
            ShowEditPopupMenu();
            return true;
        }
    }
};

void showAtPointer(const char* menuKey)
{
    if (!popupControl)
        return;
    // The menu's commands act on the focused popupControl, which the right click has made the field.
    popupControl->ResetPopup();
    // ShowPopup() takes twips and turns them back into pixels: at 15 twips per pixel, x = 200
    // travels as 3000.
    const QPointF at = ScreenPixelsToTwips(QCursor::pos(), TwipsPerPixelX(), TwipsPerPixelY());
    popupControl->ShowPopup(QLatin1String(menuKey), float(at.x()), float(at.y()));
}

} // namespace

PopupMenuControl::PopupMenuControl(QWidget* owner) : QObject(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("XPPop1"));
}

// The menu is a child of the owner widget; m_menus only refers to it. Sub-menu items added earlier
// that name this key get their menu now.
QMenu* PopupMenuControl::AddPopupMenu(const QString& key)
{
    auto* menu = new QMenu(m_owner);
    menu->setObjectName(key);
    m_menus.insert(key, menu);
    // take() also removes the waiting list, so each item is linked once.
    for (QAction* opening : m_waitingForSubMenu.take(key))
        opening->setMenu(menu);
    return menu;
}

// Which arguments count depends on the kind: a separator uses none of the texts, a sub-menu item
// uses `subMenuKey` but not `key`, and a command the reverse.
void PopupMenuControl::AddPopupItem(QMenu* menu, context_menus::ItemKind kind, const QString& caption,
                                    const QString& subMenuKey, const QString& key)
{
    switch (kind) {
    case context_menus::ItemKind::Separator: menu->addSeparator(); break;
    case context_menus::ItemKind::SubMenu: {
        QAction* opening = menu->addAction(caption);
        // The table may list a menu before the sub-menu it opens. The item then waits under that
        // key until AddPopupMenu() creates the menu.
        if (QMenu* sub = m_menus.value(subMenuKey))
            opening->setMenu(sub);
        else
            m_waitingForSubMenu[subMenuKey] << opening;
        break;
    }
    case context_menus::ItemKind::Command: {
        QAction* item = menu->addAction(caption);
        item->setObjectName(key);
        connect(item, &QAction::triggered, this, [this, key] { emit PopupItemChosen(key); });
        break;
    }
    }
}

void PopupMenuControl::ResetPopup()
{
    for (QMenu* menu : std::as_const(m_menus)) {
        if (menu->isVisible())
            menu->hide();
    }
}

void PopupMenuControl::ShowPopup(const QString& menuKey, float x, float y)
{
    // An unknown key opens nothing. popup() returns at once, so the choice comes later, through
    // PopupItemChosen.
    if (QMenu* menu = m_menus.value(menuKey))
        menu->popup(QPoint(TwipsToPixelsX(x), TwipsToPixelsY(y)));
}

void BuildContextMenus(QWidget* owner)
{
    // On a second call the old control goes together with its event filter, so two filters never
    // answer the same click.
    delete popupControl;
    popupControl = new PopupMenuControl(owner);
    for (const context_menus::Menu& def : context_menus::Menus()) {
        QMenu* menu = popupControl->AddPopupMenu(QLatin1String(def.key));
        for (const context_menus::Item& item : def.items)
            popupControl->AddPopupItem(menu, item.kind, QString::fromUtf8(item.caption), QLatin1String(item.subMenu),
                                  QLatin1String(item.key));
    }
    QObject::connect(popupControl, &PopupMenuControl::PopupItemChosen, popupControl, &DispatchContextMenuCommand);
    // The key is the only link between an item and its function: an item reports the key it was
    // given by the table.
    RegisterContextMenuCommand(QStringLiteral("popa"), CutFocusedSelection);
    RegisterContextMenuCommand(QStringLiteral("popb"), CopyFocusedSelection);
    RegisterContextMenuCommand(QStringLiteral("popc"), PasteIntoFocusedField);
    RegisterContextMenuCommand(QStringLiteral("popd"), SelectAllOfFocusedField);
    // The notes menu's edit items are the entry fields' own commands.
    RegisterContextMenuCommand(QStringLiteral("pop7a"), CutFocusedSelection);
    RegisterContextMenuCommand(QStringLiteral("pop7b"), CopyFocusedSelection);
    RegisterContextMenuCommand(QStringLiteral("pop7c"), PasteIntoFocusedField);
    RegisterContextMenuCommand(QStringLiteral("pop7d"), SelectAllOfFocusedField);
    RegisterContextMenuCommand(QStringLiteral("pop7g"), ShowNotesSettings);
    // As a child of the control, the filter lives exactly as long as the menus can be opened
    // through it.
    new EntryFieldMenus(popupControl);
}

PopupMenuControl* ContextMenuControl()
{
    return popupControl;
}

void ShowEditPopupMenu()
{
    showAtPointer(context_menus::EditMenu);
}

void ShowSpreadsheetPopupMenu()
{
    showAtPointer(context_menus::SpreadsheetMenu);
}

void ShowWordProcessorPopupMenu()
{
    showAtPointer(context_menus::WordProcessorMenu);
}

void ShowNotesPopupMenu()
{
    showAtPointer(context_menus::NotesMenu);
}

void ShowNotesSettings()
{
    // A parameter without a value counts as layout "1".
    const QString layout = ParameterArchive.Read.NotesLayout;
    if (layout.isEmpty() || layout == QLatin1String("1"))
        ShowProgramWindowModally(QStringLiteral("PARNOTE1"));
    else if (layout == QLatin1String("2"))
        ShowProgramWindowModally(QStringLiteral("PARNOTE2"));
}

void WithoutEditPopupMenu(QWidget* field)
{
    // EntryFieldMenus reads this policy and swallows the request.
    field->setContextMenuPolicy(Qt::NoContextMenu);
}

QPointF ScreenPixelsToTwips(const QPoint& pixels, double twipsPerPixelX, double twipsPerPixelY)
{
    // Rounded to single precision, the type in which ShowPopup() receives its position.
    return {double(float(pixels.x() * twipsPerPixelX)), double(float(pixels.y() * twipsPerPixelY))};
}
