#include "shell/windows/ShellServices.h"

#include "shell/windows/MDIForm1.h"
#include "shell/windows/WindowRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>

namespace {

// The control that had the focus when the hint was shown: the hint goes when that control loses
// the focus, but to a popup of its own (a list, a menu), leave check or not. Its window may close
// without the control being left ("&Annulla", Esc, the close box skip the leave checks), and the
// user may turn to another window, which leaves no control.
QPointer<QWidget> hintOwner;
QPointer<QObject> hintOwnerWatch;

class HintOwnerWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != hintOwner)
            return false;
        if (event->type() == QEvent::Hide
            || (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason))
            ClearStatusHint();
        return false;
    }
};

void setHint(MDIForm1* main, const QString& text)
{
    main->setStatusHint(text);
    if (!hintOwnerWatch)
        hintOwnerWatch = new HintOwnerWatch(main);
    if (hintOwner)
        hintOwner->removeEventFilter(hintOwnerWatch);
    hintOwner = text.isEmpty() ? nullptr : QApplication::focusWidget();
    if (hintOwner)
        hintOwner->installEventFilter(hintOwnerWatch);
}

} // namespace

void ShowProgramWindow(const QString& name, menu_table::Shown how)
{
    ShowWindow(name, how);
}

void SetMenuItemEnabled(const QString& menuKey, const QString& itemKey, bool enabled)
{
    if (MDIForm1* main = MainWindow())
        main->setMenuBarItemEnabled(menuKey, itemKey, enabled);
}

void SetToolbarButtonEnabled(int index, bool enabled)
{
    if (MDIForm1* main = MainWindow())
        main->setToolbarButtonEnabled(index, enabled);
}

void ShowCompanyInStatusPanel(const QString& year, const QString& companyName)
{
    if (MDIForm1* main = MainWindow())
        main->showCompany(year, companyName);
}

void ShowSearchKeyHint()
{
    if (MDIForm1* main = MainWindow())
        setHint(main, QStringLiteral("F5 ricerca facilitata"));
}

void ShowStatusHint(const QString& text)
{
    if (MDIForm1* main = MainWindow())
        setHint(main, text);
}

void ClearStatusHint()
{
    if (MDIForm1* main = MainWindow())
        setHint(main, QString());
}
