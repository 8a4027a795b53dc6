#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

// The application object a widget test needs; hold one as the first member of the fixture.
class WidgetTestApp {
public:
    WidgetTestApp() : m_app(m_argc, m_argv) {}

private:
    int m_argc = 1;
    char m_name[6] = "tests";
    char* m_argv[2] = {m_name, nullptr};
    QApplication m_app;
};

// Deletes the windows a test left behind, save `keep`: those it closed, whose deletion the event
// loop the test never returns to would not carry out, and those still open. None of them then
// answers a signal or a timer in a later test of the same run. Call it while the test's data
// directory and scripted messages are still there.
inline void DeleteWindowsLeftBehind(const QWidget* keep)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QPointer<QWidget>> left;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != keep && window->testAttribute(Qt::WA_DeleteOnClose))
            left << window;
    }
    for (const QPointer<QWidget>& window : left)
        delete window.data();
}
