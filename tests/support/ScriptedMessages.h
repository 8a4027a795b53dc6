#pragma once

#include "core/messages/ShowMessage.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

// Records every message and beep and answers from a queue (1 for OK styles and 0 otherwise when
// the queue is empty), so that no test ever waits on a modal box. Installed while it lives.
class ScriptedMessagePresenter : public MessagePresenter {
public:
    struct Shown {
        QString text;
        int style = 0;
        QString title;
    };

    ScriptedMessagePresenter() { SetMessagePresenter(this); }
    ~ScriptedMessagePresenter() override { SetMessagePresenter(nullptr); }

    void queueAnswer(int code) { answers.push_back(code); }
    // The texts of the boxes shown, in their order.
    QStringList texts() const;
    int present() override;
    // Lets the program's events through until `count` boxes in all have been shown, as ones that a
    // program run in the background reports when it ends; false when they are not within two minutes.
    bool waitUntilShown(std::size_t count);
    void beep() override { ++beeps; }

    // Called as each box is shown, before it is answered: what another copy of the program does
    // while a box waits for the user.
    std::function<void()> whileShown;
    std::deque<int> answers;
    std::vector<Shown> shown;
    int beeps = 0;
};
