/*
 * Takes an asset's description from a field and has that asset deleted at the press of a button;
 * the window itself only reacts to the outcome.
 */
#include "assets/windows/ANNBENE.h"

#include "assets/AssetDeletion.h"
#include "assets/windows/AssetDescriptionField.h"
#include "assets/windows/AssetFields.h"
#include "core/fonts/DesignFont.h"
#include "core/windows/controls/Controls.h"

#include <QPushButton>

ANNBENE::ANNBENE()
{
    const TwipsRect descriptionAt{240, 360, 3735, 285};
    CaptionAbove(this, "Label17", descriptionAt, "Bene ammortizzabile");
    // The callback does nothing and the look-up after a pick is off: this window shows no data of
    // the asset, so the field serves only to name it and to refuse an unknown description.
    text17 = MakeControlAt<AssetDescriptionField>(this, "text17", descriptionAt, [](const FoundAsset&) {}, false);
    text17->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    text17->setMaxLength(30);
    command1 = MakeControlAt<QPushButton>(this, "command1", {960, 960, 1455, 375}, QStringLiteral("&Elimina"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {2520, 960, 1455, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &ANNBENE::Delete);
    connect(command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Annullamento bene ammortizzabile"), WindowPlace::Screen, {0, 0, 4170, 1515}));
}

void ANNBENE::Delete()
{
    // Any outcome but a deletion leaves the text in place, so it can be corrected or tried again.
    if (DeleteAsset(text17->text()) == AssetDeletion::Deleted) {
        text17->clear();
        text17->setFocus();
    }
}
