/*
 * Shows the index rebuild dialog and runs the rebuild from its OK button. The work is done inside
 * the click handler, which receives progress through two callbacks, one adding report lines to the
 * list and one updating the label, and repaints after both. A run without errors closes the
 * window; otherwise the list stays readable and OK can start another run.
 */
#include "maintenance/windows/VALL2.h"

#include "core/ScreenPointer.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/lists/ListControl.h"
#include "maintenance/IndexRebuild.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

VALL2::VALL2()
{
    List1 = MakeControlAt<ListControl>(this, "List1", {120, 120, 7815, 3360});
    List1->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    // The archive in work and how far the run is.
    Label1 = MakeControlAt<QLabel>(this, "Label1", {120, 3540, 7815, 255}, QString());
    Label2 = MakeControlAt<QLabel>(this, "Label2", {120, 3840, 7815, 255},
                                   QStringLiteral("Questa operazione deve essere effettuata solo se si sono riscontrati problemi negli archivi"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {2040, 4200, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {4680, 4200, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &VALL2::rebuild);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Ricostruzione indici archivi"), WindowPlace::Screen, {0, 0, 8175, 5100}));
}

void VALL2::rebuild()
{
    List1->ListClear();
    Label1->clear();
    ShowHourglassPointer();
    // Control does not return to the event loop until the rebuild ends, so the window is repainted
    // by hand. User input is held back, which keeps a second OK or a close from running in the
    // middle of the rebuild.
    const auto repaint = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    const int errors = RunIndexRebuild(
        EngineRepairCalls(),
        [&](const QString& line) {
            List1->ListAddItem(line);
            repaint();
        },
        [&](const QString& dataFile, int percent) {
            // An empty file name clears the line; otherwise the folder is dropped, so "x/abc.dat"
            // at 40 shows "abc.dat  40%".
            Label1->setText(dataFile.isEmpty() ? QString() : QStringLiteral("%1  %2%").arg(QFileInfo(dataFile).fileName()).arg(percent));
            repaint();
        });
    ShowArrowPointer();
    if (errors == 0)
        close();
}
