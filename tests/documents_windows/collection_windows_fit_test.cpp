// The collection and payment windows opened from the menu of a main window at the size the
// program starts with: each stands whole in the main window's area, its list shown too.
#include "DocumentWindowFixture.h"

#include "documents/windows/DocumentWindows.h"
#include "shell/windows/MenuDispatcher.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class CollectionWindowsFit : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        RegisterDocumentWindows();
    }
};

TEST_F(CollectionWindowsFit, EachWindowStandsWholeInTheMainWindowsAreaAtItsStartingSize)
{
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    QWidget* area = main->mdiArea()->viewport();
    struct Case {
        const char* key;
        const char* window;
        const char* listButton;  // shows the list, where the list starts hidden
        QStringList controls;
    };
    const QStringList rows{QStringLiteral("nfatt(9)"), QStringLiteral("abbuono(9)")};
    for (const Case& c : {Case{"sb7", "MCIF", "Command5", rows + QStringList{"command1", "Command5", "List1"}},
                          Case{"sb8", "MCPF", "Command5", rows + QStringList{"command1", "Command5", "List1"}},
                          Case{"sb10", "MCIFAC", nullptr, {"List1", "text11", "command1", "command4"}},
                          Case{"sb11", "MCPFAC", nullptr, {"List1", "text11", "command1", "command4"}},
                          Case{"sb13", "MCIF5", nullptr, {"List1", "command1", "command4"}}}) {
        DispatchMenuCommand(QString::fromLatin1(c.key));
        QMdiSubWindow* frame = main->mdiArea()->activeSubWindow();
        ASSERT_NE(frame, nullptr) << c.key;
        QWidget* window = frame->widget();
        ASSERT_EQ(window->objectName(), QLatin1String(c.window));
        if (c.listButton) {
            // A registration date the field takes, so that the click on the button leaves it.
            typeDate(window, QStringLiteral("text1"), QStringLiteral("1503"));
            click(window, c.listButton);
        }
        EXPECT_TRUE(area->rect().contains(frame->geometry()))
            << c.window << ": frame " << frame->width() << "x" << frame->height() << " at " << frame->y() << " in an area of "
            << area->width() << "x" << area->height();
        for (const QString& name : c.controls) {
            auto* control = find(window, name);
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(control->isVisible()) << c.window << " " << name.toStdString();
            const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
            EXPECT_TRUE(window->rect().contains(inWindow)) << c.window << " " << name.toStdString();
        }
        main->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
