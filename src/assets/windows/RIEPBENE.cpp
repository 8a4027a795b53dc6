/*
 * Lists the depreciation quotas of one year and prints the lines listed. Compute checks the typed
 * year and then calls fill, while Print calls fill by itself when the list is empty. List1 is the
 * state they share: fill empties it before asking for new lines, so a list still empty afterwards
 * tells Print that there is nothing to send.
 */
#include "assets/windows/RIEPBENE.h"

#include "assets/DepreciationRun.h"
#include "assets/DepreciationSummary.h"
#include "assets/windows/AssetFields.h"
#include "core/RunValues.h"
#include "core/fonts/DesignFont.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/lists/ListControl.h"
#include "core/text/ListText.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRegularExpressionValidator>

RIEPBENE::RIEPBENE()
{
    const TwipsRect yearAt{240, 360, 855, 285};
    CaptionAbove(this, "Label1", yearAt, "Anno");
    // A year shows without a thousands point.
    text1 = MakeControlAt<EditField>(this, "text1", yearAt);
    text1->setMaxLength(4);
    // The star accepts an empty field too, so emptiness is tested later, in Compute. With four
    // digits at most, the number lies between 0 and 9999.
    text1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), text1));
    auto* options = new QButtonGroup(this);
    Option1 = MakeControlAt<OptionButton>(this, "Option1", {1440, 240, 1800, 255}, QStringLiteral("Generale"));
    Option2 = MakeControlAt<OptionButton>(this, "Option2", {1440, 510, 1800, 255}, QStringLiteral("Per categoria"));
    Option3 = MakeControlAt<OptionButton>(this, "Option3", {1440, 780, 1800, 255}, QStringLiteral("Per classe"));
    for (OptionButton* option : {Option1, Option2, Option3})
        options->addButton(option);
    // The group allows one tick at a time, and this one makes sure that an option is ticked from
    // the start.
    Option1->setChecked(true);
    Check1 = MakeControlAt<CheckBox>(this, "Check1", {1440, 1110, 4320, 255},
                                     QStringLiteral("Solo beni effettivamente ammortizzati"));
    List1 = MakeControlAt<ListControl>(this, "List1", {240, 1500, 6015, 2475});
    List1->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    command3 = MakeControlAt<QPushButton>(this, "command3", {1080, 4140, 1335, 375}, QStringLiteral("OK"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {2580, 4140, 1335, 375}, QStringLiteral("&Stampa"));
    Command1 = MakeControlAt<QPushButton>(this, "Command1", {4080, 4140, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command3, &QPushButton::clicked, this, &RIEPBENE::Compute);
    connect(command2, &QPushButton::clicked, this, &RIEPBENE::Print);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    text1->setText(QString::number(CurrentYear.toInt()));
    applyDesign(FixedDialogDesign(QStringLiteral("Riepilogo ammortamenti"), WindowPlace::MainArea, {0, 0, 6495, 4740}));
}

void RIEPBENE::fill(int year)
{
    // Cleared before the lines are requested, so a failed request leaves an empty list and not the
    // lines of an earlier one.
    List1->ListClear();
    SummaryRequest request;
    request.year = year;
    // Option1 needs no test of its own: with neither of the other two ticked, the grouping is
    // General.
    request.grouping = Option2->isChecked()   ? SummaryGrouping::ByCategory
                       : Option3->isChecked() ? SummaryGrouping::ByClass
                                              : SummaryGrouping::General;
    request.bookedOnly = Check1->isChecked();
    const std::optional<QStringList> lines = DepreciationSummaryLines(request);
    if (!lines)
        return;
    // Begun after the early return above, so the update cannot be left open without its
    // ListEndUpdate.
    List1->ListBeginUpdate();
    for (const QString& line : *lines)
        List1->ListAddItem(DoubledAmpersands(line));
    List1->ListEndUpdate();
}

void RIEPBENE::Compute()
{
    // Emptied before the year is checked, so that an empty or refused year leaves no old lines on
    // show.
    List1->ListClear();
    DepreciationRunRequest typed;
    typed.yearEmpty = text1->text().isEmpty();
    typed.year = text1->text().toDouble();
    switch (CheckDepreciationRunYear(typed)) {
    case DepreciationRunYear::Empty: return;
    case DepreciationRunYear::Refused: text1->setFocus(); return;
    case DepreciationRunYear::Valid: fill(text1->text().toInt()); return;
    }
}

void RIEPBENE::Print()
{
    // The lines shown are printed as they stand; an empty list is computed first, whatever the year.
    if (List1->ListCount() == 0)
        fill(text1->text().toInt());
    if (List1->ListCount() == 0)
        return;  // the archive could not be read: reported, nothing to print
    QStringList lines;
    // SingledAmpersands is the counterpart of DoubledAmpersands in fill; the two must stay paired,
    // or the printed text would differ from the summary's own lines.
    for (int i = 0; i < List1->ListCount(); ++i)
        lines << SingledAmpersands(List1->ListItemText(i));
    PrintDepreciationSummary(text1->text(), lines);
}
