/*
 * Builds the main window around an MDI area, with menus and toolbar buttons generated from the
 * menu and toolbar tables. Their handlers pass a key or an index to the dispatcher inside RunStep,
 * so a failing command is reported. refreshCommandStates works out which commands are enabled from
 * the registered windows and the two switched-off sets. Menu items, buttons and status panel
 * controls are found again by object name, so the names given while building must match those used
 * in the lookups. A close request is refused and handed to the exit sequence instead.
 */
#include "shell/windows/MDIForm1.h"

#include "core/RunValues.h"
#include "core/dates/Today.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/look/DialogLook.h"
#include "core/windows/controls/PopupMenus.h"
#include "shell/MenuTable.h"
#include "shell/StatusPanelLayout.h"
#include "shell/ToolbarTable.h"
#include "shell/windows/ExitSequence.h"
#include "shell/windows/CommandStep.h"
#include "shell/windows/MenuDispatcher.h"
#include "shell/windows/StockPictures.h"
#include "shell/windows/ToolbarIcons.h"
#include "shell/windows/WindowRegistry.h"

#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A QPointer becomes null by itself when the window is deleted; the destructor clears it earlier
// still, before the children go.
QPointer<MDIForm1> mainWindow;

const QString Caption = QStringLiteral("Zelpa 6 - Contabilità Vestoria   ");

// Heights and places of the status panel, in twips.
constexpr double PanelHeight = 285;
constexpr double LineTop = 30;
constexpr double LineBottom = 230;
constexpr double LabelTop = 45;
constexpr double LabelHeight = 200;
constexpr double HintLeft = 60;
constexpr double HintWidth = 4500;
constexpr double CellLabelWidth = 720;

// One registered target is enough: a command that can open either of two windows is available as
// soon as one of them exists. With no targets at all it is unavailable.
bool commandAvailable(const menu_table::Item& command)
{
    for (const QString& target : menu_table::CommandTargets(command)) {
        if (IsWindowRegistered(target))
            return true;
    }
    return false;
}

// Exit, cascade and calculator need no registered window and so are available throughout; notes
// need either of their two layouts.
bool buttonAvailable(const toolbar_table::Button& button)
{
    using toolbar_table::Action;
    switch (button.action) {
    case Action::Exit:
    case Action::Cascade:
    case Action::Calculator: return true;
    case Action::Notes: return IsWindowRegistered(QStringLiteral("NOTES")) || IsWindowRegistered(QStringLiteral("NOTES2"));
    case Action::ShowWindow:
    case Action::Backup: return IsWindowRegistered(QLatin1String(button.target));
    }
    return false;
}

// The line gets no geometry here; layoutStatusPanel places it on each resize.
QFrame* makeLine(QWidget* parent, const char* name, const QColor& color)
{
    auto* line = MakeControl<QFrame>(parent, name);
    ApplyBackgroundColour(line, color);
    return line;
}

} // namespace

MDIForm1* MainWindow()
{
    return mainWindow;
}

MDIForm1::MDIForm1()
{
    mainWindow = this;
    setObjectName(QStringLiteral("MDIForm1"));
    // Background 1 holds until chooseDialogPicture finds a setting of 1, 2 or 3.
    SetDialogBackgroundPicture(DialogBackgroundPicture(1));

    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_area = new QMdiArea(centre);
    m_area->setObjectName(QStringLiteral("MDIClient"));
    // The stretch of 1 gives the area all the spare height, while the panel below keeps its fixed
    // height.
    layout->addWidget(m_area, 1);
    // Sets m_statusPanel, which the next line adds to the layout and the resize handling relies
    // on.
    buildStatusPanel();
    layout->addWidget(m_statusPanel);
    setCentralWidget(centre);

    buildMenuBar();
    BuildContextMenus(this);
    buildToolbar();
    // Comes after the menus and the toolbar are built, because the callback handed over here looks
    // items up in both.
    SetWindowHost(this, m_area, [this] { refreshCommandStates(); });
    refreshCommandStates();
    applyDesign({.title = Caption,
                 .place = WindowPlace::Free,
                 .size = TwipsRect{0, 0, 12000, 9000},
                 .paintsOwnBackground = true});
}

MDIForm1::~MDIForm1()
{
    // While the children are torn down the main window is gone for the rest of the program: a
    // window hidden then (its field clearing the status hint) finds no status panel to write to.
    mainWindow = nullptr;
    // Takes back what the constructor handed over, including the callback that holds this window's
    // pointer.
    SetWindowHost(nullptr, nullptr, {});
    ClearDialogBackgroundPicture();
}

void MDIForm1::buildMenuBar()
{
    auto* bar = menuBar();
    bar->setObjectName(QStringLiteral("Menu1"));
    // The captions of the bar, the menus, their items and their tips share one font.
    const QFont menuFont = DesignFont(QStringLiteral("MS Sans Serif"), 8.25);
    bar->setFont(menuFont);
    QPalette silver = bar->palette();
    // Styles differ in the role they draw menu text with, so the disabled colour is set for all
    // three text roles.
    silver.setColor(QPalette::Disabled, QPalette::WindowText, QColor(192, 192, 192));
    silver.setColor(QPalette::Disabled, QPalette::Text, QColor(192, 192, 192));
    silver.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(192, 192, 192));
    bar->setPalette(silver);

    // Sub-menus are made first so that the items opening them can attach them.
    QHash<QString, QMenu*> menus;
    for (const menu_table::Menu& def : menu_table::Menus()) {
        auto* menu = new QMenu(QString::fromUtf8(def.caption), this);
        menu->setObjectName(QLatin1String(def.key));
        menu->setFont(menuFont);
        menu->setPalette(silver);
        menus.insert(QLatin1String(def.key), menu);
    }
    // Second pass: every menu now exists in the hash, so an item can open a sub-menu whatever the
    // order of the table.
    for (const menu_table::Menu& def : menu_table::Menus()) {
        QMenu* menu = menus.value(QLatin1String(def.key));
        for (const menu_table::Item& item : def.items) {
            switch (item.kind) {
            case menu_table::ItemKind::Separator: menu->addSeparator(); break;
            case menu_table::ItemKind::SubMenu: {
                QMenu* sub = menus.value(QLatin1String(item.subMenu));
                // The sub-menu takes the caption of the item that opens it, in place of the one
                // from its own definition.
                sub->setTitle(QString::fromUtf8(item.caption));
                menu->addMenu(sub);
                break;
            }
            case menu_table::ItemKind::Command: {
                QAction* action = menu->addAction(QString::fromUtf8(item.caption));
                const QString key = QLatin1String(item.key);
                // findMenuBarItem recognises the action by this name, and with it
                // refreshCommandStates.
                action->setObjectName(key);
                // The key is captured by value because the handler outlives this loop; the inner
                // lambda runs at once and can use references.
                connect(action, &QAction::triggered, this, [key] { RunStep([&] { DispatchMenuCommand(key); }); });
                break;
            }
            }
        }
        if (def.onBar())
            bar->addMenu(menu);
    }
}

void MDIForm1::buildToolbar()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Picture5"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    for (const toolbar_table::Button& def : toolbar_table::Buttons()) {
        auto* button = new QToolButton(m_toolbar);
        // Index 2 gives "Button2", the name toolbarButton composes again to find the button.
        button->setObjectName(QStringLiteral("Button") + QString::number(def.index));
        button->setToolTip(QString::fromUtf8(def.tip));
        button->setText(QString::fromUtf8(def.tip));  // shown only where the icon theme lacks the picture
        button->setIcon(ToolbarIcon(def.index));
        button->setAutoRaise(true);
        const int index = def.index;
        connect(button, &QToolButton::clicked, this, [index] { RunStep([&] { RunToolbarButton(index); }); });
        m_toolbar->addWidget(button);
        if (index == 2 || index == 8 || index == 20)
            m_toolbar->addSeparator();
    }
}

void MDIForm1::buildStatusPanel()
{
    m_statusPanel = new QFrame(this);
    m_statusPanel->setObjectName(QStringLiteral("XPPanel3"));
    m_statusPanel->setFrameShape(QFrame::StyledPanel);
    m_statusPanel->setFixedHeight(TwipsToPixelsY(PanelHeight));
    const QColor dark(128, 128, 128);
    const QColor light(224, 224, 224);
    makeLine(m_statusPanel, "Line1", dark);
    makeLine(m_statusPanel, "Line2", light);
    makeLine(m_statusPanel, "Line3", light);
    makeLine(m_statusPanel, "Line4", light);
    makeLine(m_statusPanel, "Line5", dark);
    makeLine(m_statusPanel, "Line6", dark);
    // The hint label gets its place here; the lines and the other labels are created without one
    // and wait for layoutStatusPanel.
    MakeControlAt<QLabel>(m_statusPanel, "Label1", {HintLeft, LabelTop, HintWidth, LabelHeight});
    MakeControl<QLabel>(m_statusPanel, "Label2");
    MakeControl<QLabel>(m_statusPanel, "Label3");
    auto* company = MakeControl<QLabel>(m_statusPanel, "Label4");
    // A QLabel has no double-click signal, so eventFilter watches for the event.
    company->installEventFilter(this);
}

// Places the panel's controls anew for the current window width. Label4 takes whatever lies to its
// right: at a width of 12000 and a left of 9000 it gets 3000 twips, while the other labels placed
// here get 720.
void MDIForm1::layoutStatusPanel()
{
    const double width = PixelsToTwipsX(this->width());
    // Starts at -1 so that the first line may lie at pixel 0.
    int previousLine = -1;
    for (const StatusPanelPlace& place : StatusPanelPlaces(width)) {
        QWidget* control = m_statusPanel->findChild<QWidget*>(QLatin1String(place.control));
        if (qobject_cast<QLabel*>(control)) {
            const double labelWidth = qstrcmp(place.control, "Label4") == 0 ? width - place.left : CellLabelWidth;
            // When the window is narrower than Label4's left edge the difference is negative, so
            // the width is held at zero.
            PlaceInTwips(control, place.left, LabelTop, std::max(0.0, labelWidth), LabelHeight);
        } else {
            // The light line of each pair lies less than a pixel right of the dark one: it takes
            // the next pixel, so that it never hides the dark line.
            const int x = std::max(TwipsToPixelsX(place.left), previousLine + 1);
            // If the dark line is at pixel 400 and the light one also rounds to 400, the light one
            // goes to 401. This needs the dark line to come first in the list.
            control->setGeometry(x, TwipsToPixelsY(LineTop), 1, TwipsToPixelsY(LineBottom - LineTop));
            previousLine = x;
        }
    }
}

void MDIForm1::applySettings(const ParameterRecord& settings)
{
    // Only 1 and 0 change the toolbar; another value leaves it as it is. The status panel differs:
    // anything but 1 hides it.
    if (settings.ToolbarVisible == 1)
        m_toolbar->show();
    else if (settings.ToolbarVisible == 0)
        m_toolbar->hide();
    m_statusPanel->setVisible(settings.StatusPanelVisible == 1);
    if (settings.MainWindowPicture == 1.0)
        m_area->setBackground(MainBackgroundPicture());
    else
        m_area->setBackground(StoredColor(settings.MainWindowBackColor));
}

void MDIForm1::chooseDialogPicture(const ParameterRecord& settings)
{
    const double style = settings.DialogBackgroundOption;
    // Any other value keeps the background already set.
    if (style == 1.0 || style == 2.0 || style == 3.0)
        SetDialogBackgroundPicture(DialogBackgroundPicture(int(style)));
}

// Searches the named menu's own actions and not those inside its sub-menus; an item there is found
// under the sub-menu's key. Returns null when the menu or the item doesn't exist.
QAction* MDIForm1::findMenuBarItem(const QString& menuKey, const QString& itemKey) const
{
    const QMenu* menu = findChild<QMenu*>(menuKey);
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == itemKey)
            return action;
    }
    return nullptr;
}

void MDIForm1::setMenuBarItemEnabled(const QString& menuKey, const QString& itemKey, bool enabled)
{
    // An unknown menu or item changes nothing, so the set gains no key that was not found in the
    // given menu.
    if (!findMenuBarItem(menuKey, itemKey))
        return;
    if (enabled)
        m_switchedOffItems.remove(itemKey);
    else
        m_switchedOffItems.insert(itemKey);
    refreshCommandStates();
}

QToolButton* MDIForm1::toolbarButton(int index) const
{
    return m_toolbar->findChild<QToolButton*>(QStringLiteral("Button") + QString::number(index));
}

// The set remembers the choice, so a later refresh doesn't enable the button again just because
// its window is registered.
void MDIForm1::setToolbarButtonEnabled(int index, bool enabled)
{
    if (enabled)
        m_switchedOffButtons.remove(index);
    else
        m_switchedOffButtons.insert(index);
    refreshCommandStates();
}

// Applies both conditions afresh to each command and button. Switching an item back on therefore
// enables it only if one of its windows is registered, and registering a window doesn't override a
// switched-off item.
void MDIForm1::refreshCommandStates()
{
    for (const menu_table::Menu& menu : menu_table::Menus()) {
        for (const menu_table::Item& item : menu.items) {
            if (item.kind != menu_table::ItemKind::Command)
                continue;
            const QString key = QLatin1String(item.key);
            if (QAction* action = findMenuBarItem(QLatin1String(menu.key), key))
                action->setEnabled(commandAvailable(item) && !m_switchedOffItems.contains(key));
        }
    }
    for (const toolbar_table::Button& def : toolbar_table::Buttons()) {
        if (QToolButton* button = toolbarButton(def.index))
            button->setEnabled(buttonAvailable(def) && !m_switchedOffButtons.contains(def.index));
    }
}

void MDIForm1::setStatusHint(const QString& text)
{
    m_statusPanel->findChild<QLabel*>(QStringLiteral("Label1"))->setText(text);
}

void MDIForm1::showCompany(const QString& year, const QString& companyName)
{
    auto* yearLabel = m_statusPanel->findChild<QLabel*>(QStringLiteral("Label3"));
    yearLabel->setText(year);
    QPalette palette = yearLabel->palette();
    // Text that is not a number converts to 0 and so counts as another year.
    const bool otherYear = year.toInt() != Today().year();
    // Black is set explicitly, or the red of a company shown earlier would remain.
    palette.setColor(QPalette::WindowText, otherYear ? QColor(Qt::red) : QColor(Qt::black));
    yearLabel->setPalette(palette);
    m_statusPanel->findChild<QLabel*>(QStringLiteral("Label4"))->setText(companyName);
}

QMenu* MDIForm1::createPopupMenu()
{
    return nullptr;
}

// The caption never changes: a maximised child window would add its own title to it.
void MDIForm1::changeEvent(QEvent* event)
{
    ProgramWindowBase::changeEvent(event);
    // setWindowTitle raises this event again; the comparison then finds the caption in place and
    // ends the recursion.
    if (event->type() == QEvent::WindowTitleChange && windowTitle() != Caption)
        setWindowTitle(Caption);
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // The window never closes through this event: RequestExit either ends the program or returns
    // with it still open.
    event->ignore();
    RunStep(RequestExit);
}

void MDIForm1::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize first; the panel's places are then computed from the new
    // width.
    ProgramWindowBase::resizeEvent(event);
    layoutStatusPanel();
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the double click; every other event goes on to the base class.
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("Label4")) {
        ShowMessage(QStringLiteral("Codice azienda: ") + CompanyCode, MessageStyle::Information, QString());
        return true;
    }
    return ProgramWindowBase::eventFilter(watched, event);
}
