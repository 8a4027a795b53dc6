#include "shell/windows/ShellServices.h"

#include "shell/windows/MDIForm1.h"
#include "shell/windows/WindowRegistry.h"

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
        main->setStatusHint(QStringLiteral("F5 ricerca facilitata"));
}

void ShowStatusHint(const QString& text)
{
    if (MDIForm1* main = MainWindow())
        main->setStatusHint(text);
}

void ClearStatusHint()
{
    if (MDIForm1* main = MainWindow())
        main->setStatusHint(QString());
}
