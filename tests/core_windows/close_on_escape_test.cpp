// Esc closing a window, as the view and list windows close.
#include "core/messages/ShowMessage.h"
#include "core/windows/messages/WidgetMessagePresenter.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "support/ModalSteps.h"
#include "support/WidgetTestApp.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A button of the window shows a box, then goes on with the window's field. Esc typed right after
// the click reaches the window before the box is in front (the window still active): the window
// stays until the box is answered and the button's work is done. Then Esc closes it.
TEST(CloseOnEscape, AWindowStaysWhileABoxItShowsWaits)
{
    WidgetTestApp app;
    WidgetMessagePresenter presenter;
    QPointer<QWidget> window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(window);
    auto* field = new QLineEdit(window);
    auto* button = new QPushButton(QStringLiteral("&Varia"), window);
    layout->addWidget(field);
    layout->addWidget(button);
    CloseOnEscape(window);
    bool done = false;
    QObject::connect(button, &QPushButton::clicked, window, [&] {
        ShowMessage(QStringLiteral("Non è stato inserito l'importo"), MessageStyle::Exclamation, QString());
        field->setFocus();
        done = true;
    });
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    field->setFocus();

    WhenModalShows([&](QWidget* box) {
        QApplication::setActiveWindow(window);
        QTest::keyClick(field, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setActiveWindow(box);
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    button->click();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(done);

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(field, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

} // namespace
