#pragma once

#include "documents_windows/DocumentWindowFixture.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>

// The whole program's windows under a main window on screen, on the test company with customers,
// a supplier and their accounts: windows opened from the menu as a user does, into the main
// window's area.
class FocusWindowTest : public DocumentWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Chooses the menu item with that key, as a user does.
    void choose(const char* key) const;
    // The open window of that name and the frame it lies in within the main window's area.
    static QWidget* window(const QString& name);
    static QMdiSubWindow* frameOf(const QWidget* window);
    // The messages shown and the beeps heard since the last call.
    QStringList takeMessages();
    int takeBeeps();

    // Everything the toolkit has posted, carried out: what follows a click or a key at once.
    static void settle();
    // The main window active again, as the window manager makes it once a box has gone.
    void backToMain() const;
};

// The program's own message box, really shown modally and closed by `key` once on screen: the focus
// goes to the box and comes back as it does for the user, the window behind active again only once
// the test makes it so (backToMain), as a window manager does after the box has gone. Every box is counted; a box shown more
// than `most` times in a row is no longer shown, so that a box coming back for ever fails the test
// rather than hangs it.
class RealBoxes : public MessagePresenter {
public:
    // `after` takes the messages again once this one goes.
    RealBoxes(MessagePresenter& after, Qt::Key key, int most = 5);
    ~RealBoxes() override;

    int present() override;
    void beep() override { ++beeps; }

    QStringList shown;
    int beeps = 0;
    // What happens while the box is on screen, before the user closes it.
    std::function<void()> whileShown;

private:
    MessagePresenter& m_after;
    Qt::Key m_key;
    int m_most;
};
