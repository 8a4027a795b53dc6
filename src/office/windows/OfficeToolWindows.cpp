/*
 * Registers the window factories for the agenda, notes, notes settings and image window, and the
 * two notes menu commands. The commands carry no box of their own: when run, they look for an open
 * notes window and ask it for the box named by NotesPopupTarget, which the box set before its menu
 * opened. If none is found they do nothing.
 */
#include "office/windows/OfficeToolWindows.h"

#include "core/contextmenus/ContextMenuCommands.h"
#include "core/richtext/RtfWriter.h"
#include "core/windows/richtext/SelectionFontDialog.h"
#include "office/notes/NotesPages.h"
#include "office/windows/AGENDA.h"
#include "office/windows/NotesWindow.h"
#include "office/windows/PARNOTE.h"
#include "office/windows/SCANN.h"
#include "shell/windows/WindowRegistry.h"

#include <QTextEdit>

namespace {

// The box of the open notes window that the context menu was opened on.
QTextEdit* notesMenuTarget()
{
    for (const QString& name : {QStringLiteral("NOTES"), QStringLiteral("NOTES2")}) {
        if (auto* notes = qobject_cast<NotesWindow*>(OpenWindow(name)))
            return notes->targetBox(NotesPopupTarget);
    }
    return nullptr;
}

} // namespace

void RegisterOfficeToolWindows()
{
    // The layout passed here decides which object name the window takes, and PARNOTE looks up
    // "NOTES" and "NOTES2" by these names, so the pairs must stay together.
    RegisterWindow(QStringLiteral("AGENDA"), [] { return new AGENDA; });
    RegisterWindow(QStringLiteral("NOTES"), [] { return new NotesWindow(NotesLayoutKind::Notebook); });
    RegisterWindow(QStringLiteral("NOTES2"), [] { return new NotesWindow(NotesLayoutKind::Cards); });
    RegisterWindow(QStringLiteral("PARNOTE1"), [] { return new PARNOTE(NotesLayoutKind::Notebook); });
    RegisterWindow(QStringLiteral("PARNOTE2"), [] { return new PARNOTE(NotesLayoutKind::Cards); });
    RegisterWindow(QStringLiteral("SCANN"), [] { return new SCANN; });
    // "Font" and "Stampa" of the notes' context menu act on the box it was opened on.
    RegisterContextMenuCommand(QStringLiteral("pop7e"), [] {
        if (QTextEdit* box = notesMenuTarget()) {
            ChooseSelectionFont(box);
            // The font dialog takes the focus, so it is given back for typing to go on.
            box->setFocus();
        }
    });
    RegisterContextMenuCommand(QStringLiteral("pop7f"), [] {
        // Prints the whole document as the box shows it, not the selection and not the stored
        // copy.
        if (QTextEdit* box = notesMenuTarget())
            PrintNotesPage(QString::fromLatin1(WriteRtf(*box->document())));
    });
}
