#pragma once

#include <QApplication>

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
