/*
 * Starts the real application for shell tests, with fake windows that log how they were shown and
 * close themselves when modal, so that nobody has to answer the company choice.
 */
#include "ShellFixture.h"

#include "shell/windows/WindowRegistry.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QTimer>

std::vector<FakeWindow::Showing>& FakeWindow::log()
{
    // One log shared by every fake window, which is why SetUp clears it.
    static std::vector<Showing> shown;
    return shown;
}

void FakeWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const bool modal = window()->windowModality() != Qt::NonModal;
    log().push_back({objectName(), modal, qobject_cast<QMdiSubWindow*>(parentWidget()) != nullptr,
                     isWindow() && !modal});
    // Closing is queued so that it happens after the show event has finished.
    if (modal)
        QTimer::singleShot(0, this, &QWidget::close);
}

void RegisterFakeWindow(const QString& name)
{
    RegisterWindow(name, [] { return new FakeWindow; });
}

void ShellTest::SetUp()
{
    FakeWindow::log().clear();
    // Must be registered before StartApplication asks for it.
    RegisterFakeWindow("SCELTA");
    main.reset(StartApplication(StartupOptions{QDate(2024, 3, 8)}));
    ASSERT_NE(main, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed choice goes
    FakeWindow::log().clear();
}

void ShellTest::TearDown()
{
    main.reset();
}

QStringList ShellTest::takeMessages()
{
    QStringList texts;
    for (const auto& shown : messages.shown)
        texts << shown.text;
    messages.shown.clear();
    return texts;
}
