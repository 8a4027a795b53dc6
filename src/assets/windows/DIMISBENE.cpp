/*
 * Takes an asset's description, a date and a note, passes them to DisposeAsset and lets the
 * outcome decide what becomes of the fields. They are emptied only after a disposal, ready for the
 * next asset.
 */
#include "assets/windows/DIMISBENE.h"

#include "assets/AssetDisposal.h"
#include "assets/windows/AssetDescriptionField.h"
#include "assets/windows/AssetFields.h"
#include "core/fonts/DesignFont.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/YearDateField.h"

#include <QPushButton>

DIMISBENE::DIMISBENE()
{
    const TwipsRect descriptionAt{240, 360, 3735, 285}, dateAt{4200, 360, 1200, 285}, noteAt{240, 960, 7740, 285};
    CaptionAbove(this, "Label17", descriptionAt, "Bene ammortizzabile");
    text17 = MakeControlAt<AssetDescriptionField>(this, "text17", descriptionAt, [](const FoundAsset&) {}, false);
    text17->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    text17->setMaxLength(30);
    CaptionAbove(this, "Label4", dateAt, "Data");
    text4 = MakeControlAt<MaskedEdit>(this, "text4", dateAt);
    CaptionAbove(this, "Label10", noteAt, "Note");
    text10 = AssetTextField(this, "text10", noteAt, 64);
    command1 = MakeControlAt<QPushButton>(this, "command1", {4920, 2400, 1455, 375}, QStringLiteral("&Registra"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {6480, 2400, 1455, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &DIMISBENE::Dispose);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    StartDateFromYearOnEntry(text4);
    AssetDateField(text4);
    applyDesign(FixedDialogDesign(QStringLiteral("Dismissione bene ammortizzabile"), WindowPlace::MainArea, {1, 1, 8220, 3000}));
}

void DIMISBENE::Dispose()
{
    // An untouched date field counts as today's date here, even if the button was pressed without
    // the field ever being entered.
    QString date = AssetDateShown(text4);
    const AssetDisposal outcome = DisposeAsset(text17->text(), date, text10->text());
    switch (outcome) {
    case AssetDisposal::DateRefused:
        // Puts the date that was judged back into the field, so the user sees what was refused and
        // can correct it there.
        text4->setText(date);
        text4->setFocus();
        return;
    case AssetDisposal::Disposed:
        text17->clear();
        // An emptied date counts as untouched, so the next disposal takes today's date unless
        // another is typed.
        text4->clear();
        text10->clear();
        text17->setFocus();
        return;
    // What was typed stays for another try. The outcomes are named one by one without a default,
    // so a compiler can warn when a new one is not handled.
    case AssetDisposal::Ignored:
    case AssetDisposal::Refused:
    case AssetDisposal::NotConfirmed:
    case AssetDisposal::Failed:
        return;
    }
}
