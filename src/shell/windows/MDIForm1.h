#pragma once

#include "core/windows/frame/ProgramWindow.h"

#include <QMainWindow>
#include <QSet>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMdiArea;
class QToolBar;
class QToolButton;
struct ParameterRecord;

// The program's main window: the child windows open inside its area, between the menu bar and
// toolbar at the top and the status panel at the bottom. A close request runs the exit.
class MDIForm1 : public ProgramWindowBase<QMainWindow> {
    Q_OBJECT
public:
    MDIForm1();
    ~MDIForm1() override;

    QMdiArea* mdiArea() const { return m_area; }

    // The look the settings ask for: toolbar, status panel, background picture and colour.
    void applySettings(const ParameterRecord& settings);
    // The dialog background the other windows take, chosen once at the start of the run.
    void chooseDialogPicture(const ParameterRecord& settings);

    // Menu items and toolbar buttons are enabled while their windows are registered and no
    // window has switched them off.
    QAction* findMenuBarItem(const QString& menuKey, const QString& itemKey) const;
    void setMenuBarItemEnabled(const QString& menuKey, const QString& itemKey, bool enabled);
    QToolButton* toolbarButton(int index) const;
    void setToolbarButtonEnabled(int index, bool enabled);
    void refreshCommandStates();

    void setStatusHint(const QString& text);
    // Year and company of the status panel; the year shows red when it is not the calendar year.
    void showCompany(const QString& year, const QString& companyName);

    // None: the right button on the toolbar or the menu bar opens no menu of the toolkit's own.
    QMenu* createPopupMenu() override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenuBar();
    void buildToolbar();
    void buildStatusPanel();
    void layoutStatusPanel();

    QMdiArea* m_area = nullptr;
    QToolBar* m_toolbar = nullptr;
    QFrame* m_statusPanel = nullptr;
    QSet<QString> m_switchedOffItems;
    QSet<int> m_switchedOffButtons;
};

// The main window while it exists.
MDIForm1* MainWindow();
