#pragma once

#include "core/dialogs/SystemDialogs.h"

// The system dialogs as Qt's dialogs, modal to the active window; installed for the lifetime of the
// object.
class WidgetSystemDialogs : public SystemDialogs {
public:
    WidgetSystemDialogs() { SetSystemDialogs(this); }
    ~WidgetSystemDialogs() override { SetSystemDialogs(nullptr); }

    std::optional<FileDialogAnswer> chooseFile(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;
    std::optional<int> chooseColour(int initial, int flags) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
};
