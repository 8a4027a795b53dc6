#pragma once

#include "documents_windows/DocumentWindowFixture.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>

#include <string>
#include <vector>

// How a refused text goes into its field.
enum class Typed {
    Text,       // typed after a click in the field, over what it holds
    Date,       // day and month typed after a click on the field's day
    WholeDate,  // a whole date typed after a click on the field's day
};

// A field whose check refuses a text and keeps the focus, in a window the menu opens.
struct RefusingField {
    const char* key;     // the menu item that opens the window
    const char* window;  // the window's name
    const char* field;
    Typed typed;
    const char* text;
    const char* message;  // what the refusal shows besides its beep: nothing when empty
};

// Every window whose field check refuses a text and keeps the focus in the field, with such a field.
extern const std::vector<RefusingField> RefusingFields;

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

    // Clicks into `field` of `row` as a user does who types there and, if the focus went into
    // it, types the row's refused text: whether it did.
    static bool typeRefusedText(QWidget* field, const RefusingField& row);

    // Every window left open, boxes included, deleted.
    void deleteWindows() const;
    // Everything the toolkit has posted, carried out: what follows a click or a key at once.
    static void settle();
    // The main window active again, as the window manager makes it once a box has gone.
    void backToMain() const;
};

// The focus as a name, for messages: the control and the window it lies in.
std::string FocusedControl();
// Messages as one line.
std::string Joined(const QStringList& texts);

// The program's own message box, really shown modally and closed by `key` once on screen: the focus
// goes to the box and comes back as it does for the user, the window behind active again only once
// the test makes it so (backToMain), as a window manager does after the box has gone. Every box is
// counted; a box shown more than `most` times in a row is no longer shown, so that a box coming back
// for ever fails the test rather than hangs it.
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
