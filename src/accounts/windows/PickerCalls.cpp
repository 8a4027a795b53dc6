/*
 * Opens a picker modally and returns what it left in PickedSearchText. The shared texts are set
 * before the window is shown, so an earlier choice is not returned.
 */
#include "accounts/windows/PickerCalls.h"

#include "accounts/SearchPickers.h"
#include "shell/windows/ShellServices.h"

QString ShowSearchPicker(const QString& picker, const QString& typed)
{
    SearchPickerUsed = 1;
    SearchPrefixText = typed;
    PickedSearchText.clear();
    ShowProgramWindow(picker, menu_table::Shown::Modal);
    return PickedSearchText;
}

QString ShowFrequentAccountsPicker()
{
    SearchPickerUsed = 1;
    PickedSearchText.clear();
    ShowProgramWindow(QStringLiteral("RICERCAF"), menu_table::Shown::Modal);
    return PickedSearchText;
}
