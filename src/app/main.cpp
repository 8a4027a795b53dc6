#include "core/windows/SystemPrinter.h"
#include "core/windows/WidgetMessagePresenter.h"
#include "core/windows/WidgetPreviewPresenter.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    WidgetMessagePresenter messages;
    WidgetPreviewPresenter preview;
    SystemPrinter printer;
    QApplication::setApplicationName(QStringLiteral("Zelpa6-Vestoria"));
    QMainWindow window;
    window.setObjectName(QStringLiteral("MDIForm1"));
    window.setWindowTitle(QStringLiteral("Zelpa 6 - Contabilità Vestoria   "));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
