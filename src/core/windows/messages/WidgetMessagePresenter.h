#pragma once

#include "core/messages/ShowMessage.h"

// Shows every message in the program's own box, modally; installed for the lifetime of the object.
class WidgetMessagePresenter : public MessagePresenter {
public:
    WidgetMessagePresenter() { SetMessagePresenter(this); }
    ~WidgetMessagePresenter() override { SetMessagePresenter(nullptr); }

    int present() override;
    void beep() override;
};
