#include "support/ScriptedMessages.h"

int ScriptedMessagePresenter::present()
{
    shown.push_back(Shown{MessageBoxText, MessageBoxStyle, MessageBoxTitle});
    if (whileShown)
        whileShown();
    if (!answers.empty()) {
        const int code = answers.front();
        answers.pop_front();
        return code;
    }
    const bool okStyle = MessageBoxStyle == MessageStyle::Stop || MessageBoxStyle == MessageStyle::Exclamation
        || MessageBoxStyle == MessageStyle::Information;
    return okStyle ? MessageResult::Ok : MessageResult::Closed;
}

QStringList ScriptedMessagePresenter::texts() const
{
    QStringList texts;
    for (const Shown& box : shown)
        texts << box.text;
    return texts;
}
