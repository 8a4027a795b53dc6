/*
 * Lists the withholding registrations from a start date on and deletes the chosen one. The list is
 * first filled when text1 is left, not by the constructor. The key of the record to delete comes
 * back out of the text of the selected line, so a line has to stay in List1 exactly as
 * WithholdingDeletionLines gave it. After a deletion the list either loses that one line or is
 * read again, depending on the result.
 */
#include "withholding/windows/ANNRA.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/dates/DateFieldText.h"
#include "core/dates/DateValidation.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/focus/FieldRules.h"
#include "core/windows/focus/LeaveField.h"
#include "withholding/WithholdingRecords.h"

#include <QLabel>
#include <QPushButton>

ANNRA::ANNRA()
{
    MakeControlAt<QLabel>(this, "Label1", {120, 150, 1080, 255}, QStringLiteral("Dalla data:"));
    text1 = MakeControlAt<MaskedEdit>(this, "text1", {1200, 120, 1200, 285});
    text1->setEditMask(QStringLiteral("%%/%%/%%%%"));
    text1->setText(YearStartDate);
    // The caption's blanks stand for column positions, so heading and list need the same
    // fixed-width font and size to line up.
    auto* heading = MakeControlAt<QLabel>(this, "Label2", {120, 600, 7200, 255},
                                          QStringLiteral(" Data       Fornitore                          Ritenuta "));
    heading->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    List1 = MakeControlAt<ListControl>(this, "List1", {120, 855, 7200, 3600});
    List1->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    command1 = MakeControlAt<QPushButton>(this, "command1", {2040, 4680, 1455, 375}, QStringLiteral("&Elimina"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {3960, 4680, 1455, 375}, QStringLiteral("&Annulla"));
    setTabOrder(text1, List1);
    setTabOrder(List1, command1);
    setTabOrder(command1, command2);

    // Check and action both go through DateOrToday, so the date judged is the date written back.
    // The text is set before fill(), which reads the field again.
    onLeave(text1, [this] { return DateInWorkingYearRefusal(DateOrToday(text1->text())); }, [this] {
        text1->setText(DateOrToday(text1->text()));
        fill();
    });
    // Deleting acts on the line chosen in the list: it reads no field.
    ConfirmReads(command1, {});
    connect(command1, &QPushButton::clicked, this, &ANNRA::deleteSelected);
    connect(command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Annullamento registrazione ritenuta d'acconto"), WindowPlace::Screen,
                                  {0, 0, 7440, 5280}));
}

void ANNRA::fill()
{
    ShowHourglassPointer();
    List1->ListBeginUpdate();
    List1->ListClear();
    // A list read in part would offer registrations as if they were all there were: none is listed.
    if (const std::optional<QStringList> lines = WithholdingDeletionLines(text1->text())) {
        for (const QString& line : *lines)
            List1->ListAddItem(line);
    }
    List1->ListEndUpdate();
    // No line is chosen after a fill, and deleteSelected does nothing at a negative index: the
    // user has to pick a line first.
    List1->setListSelectedIndex(-1);
    ShowArrowPointer();
}

void ANNRA::deleteSelected()
{
    const int selected = List1->ListSelectedIndex();
    if (selected < 0)
        return;
    if (ShowMessage(QStringLiteral("Cancellare la registrazione selezionata?"), MessageStyle::QuestionNo, QStringLiteral("Attenzione"))
        != MessageResult::Yes)
        return;
    switch (DeleteWithholdingRegistration(WithholdingKeyOfLine(List1->ListItemText(selected)))) {
    case WithholdingDeletion::Deleted:
        List1->ListRemoveItem(selected);
        break;
    case WithholdingDeletion::Missing:
        // Another copy of the program deleted it meanwhile: the user hears so, and the list shows
        // the archive as it is now.
        ShowMessage(QStringLiteral("La registrazione selezionata è stata già cancellata da un'altra postazione"),
                    MessageStyle::Exclamation, QStringLiteral("Attenzione"));
        fill();
        break;
    case WithholdingDeletion::Failed:
        break;  // reported; the line stays
    }
    // Reached after each of the three results, but not when nothing was selected or the question
    // was not answered with Yes.
    command2->setFocus();
}
