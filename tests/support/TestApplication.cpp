/*
 * Static storage keeps argc and argv alive as long as the application that refers to them.
 */
#include "support/TestApplication.h"

#include <QApplication>

void EnsureTestApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "zelpa-test";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}
