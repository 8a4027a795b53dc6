/*
 * A box is recorded first, then runs the whileShown hook, then takes its answer, so the hook
 * already finds it counted and can still queue its answer. waitUntilShown builds on that order. It
 * swaps in a hook that ends its event loop at the wanted count.
 */
#include "support/ScriptedMessages.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>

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

bool ScriptedMessagePresenter::waitUntilShown(std::size_t count)
{
    if (shown.size() >= count)
        return true;
    QEventLoop loop;
    // Kept so that a hook set by the test still runs during the wait and is back in place
    // afterwards.
    const std::function<void()> earlier = whileShown;
    whileShown = [&] {
        if (earlier)
            earlier();
        if (shown.size() >= count)
            loop.quit();
    };
    // Only the bound of a wait that never ends: the boxes end it as soon as they come.
    QTimer::singleShot(std::chrono::minutes(2), &loop, &QEventLoop::quit);
    loop.exec();
    whileShown = earlier;
    return shown.size() >= count;
}
