/*
 * Shows one asset and its plan without a way to change them. Naming an asset in text17 calls
 * display, which writes the record into framed labels, fills m_plan and m_booked and makes the
 * grid read them again. The grid is set up once over those two members, so new contents need a
 * rebind to appear.
 */
#include "assets/windows/VISBENE.h"

#include "assets/AssetLookup.h"
#include "assets/windows/AssetDescriptionField.h"
#include "assets/windows/AssetFields.h"
#include "assets/windows/PlanGrid.h"
#include "core/fonts/DesignFont.h"
#include "core/money/NumberFormat.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/lists/DataGrid.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/focus/CloseOnEscape.h"

#include <QLabel>

namespace {

constexpr double BoxHeight = 255;
// The 0 places are filled even without a digit, so an amount of zero still shows two decimals.
const QString AmountFormat = QStringLiteral("###,###,##0.00");

// A bordered box showing a value in Courier New.
QLabel* valueBox(QWidget* window, const char* name, const TwipsRect& place, Qt::Alignment alignment)
{
    auto* box = MakeControlAt<QLabel>(window, name, place);
    box->setFrameShape(QFrame::Box);
    box->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    // The caller picks only the horizontal side; vertical centring is added for every box.
    box->setAlignment(alignment | Qt::AlignVCenter);
    return box;
}

} // namespace

VISBENE::VISBENE()
{
    buildControls();
    applyDesign(FixedDialogDesign(QStringLiteral("Bene ammortizzabile"), WindowPlace::MainAreaAt, {1, 1, 10950, 6285}));
}

void VISBENE::buildControls()
{
    // Each rectangle places both a box and its caption. The two marks have none here because they
    // carry no caption: Label11 stands right of the description, which ends at 240 + 3855 = 4095,
    // and Label12 right of the rate, which ends at 4320 + 855 = 5175.
    const TwipsRect at1{240, 360, 3855, BoxHeight}, at2{240, 960, 3855, BoxHeight}, at3{4320, 960, 3735, BoxHeight},
        at4{240, 1560, 1335, BoxHeight}, at5{1800, 1560, 2295, BoxHeight}, at6{4320, 1560, 1815, BoxHeight},
        at7{240, 2160, 1815, BoxHeight}, at8{2280, 2160, 1815, BoxHeight}, at9{4320, 2160, 855, BoxHeight},
        at10{240, 2760, 10455, BoxHeight}, at17{240, 5880, 3735, BoxHeight};
    const Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;
    CaptionAbove(this, "Label1", at1, "Descrizione");
    text1 = valueBox(this, "text1", at1, left);
    Label11 = MakeControlAt<QLabel>(this, "Label11", {4320, 360, 2400, BoxHeight});
    // The label's own font is copied and only its weight changed, so family and size stay as they
    // were.
    QFont bold = Label11->font();
    bold.setBold(true);
    Label11->setFont(bold);
    CaptionAbove(this, "Label2", at2, "Categoria");
    text2 = valueBox(this, "text2", at2, left);
    CaptionAbove(this, "Label3", at3, "Classe");
    text3 = valueBox(this, "text3", at3, left);
    CaptionAbove(this, "Label4", at4, "Data");
    text4 = valueBox(this, "text4", at4, left);
    CaptionAbove(this, "Label5", at5, "Documento");
    text5 = valueBox(this, "text5", at5, left);
    CaptionAbove(this, "Label6", at6, "Importo");
    text6 = valueBox(this, "text6", at6, right);
    CaptionAbove(this, "Label7", at7, "Importo già ammort.");
    text7 = valueBox(this, "text7", at7, right);
    CaptionAbove(this, "Label8", at8, "Importo da ammort.");
    text8 = valueBox(this, "text8", at8, right);
    CaptionAbove(this, "Label9", at9, "%");
    text9 = valueBox(this, "text9", at9, Qt::AlignHCenter);
    Label12 = MakeControlAt<QLabel>(this, "Label12", {5400, 2160, 3090, BoxHeight});
    CaptionAbove(this, "Label10", at10, "Note");
    text10 = valueBox(this, "text10", at10, left);
    TDBGrid1 = MakeControlAt<DataGrid>(this, "TDBGrid1", {240, 3240, 10455, 2295});
    // With the View use no cellEdited handler is connected here, unlike in the window that changes
    // assets.
    SetUpPlanGrid(*TDBGrid1, m_plan, &m_booked, PlanGridUse::View);
    CaptionAbove(this, "Label17", at17, "Bene ammortizzabile");
    text17 = MakeControlAt<AssetDescriptionField>(this, "text17", at17, [this](const FoundAsset& a) { display(a); }, true);
    text17->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    CloseOnEscape(this);
    DecimalKeyAsComma(this);
}

// Each asset shown replaces the whole display, marks included.
void VISBENE::display(const FoundAsset& asset)
{
    const FixedAssetRecord& r = asset.record;
    // The empty text matters as much as the mark: when an asset in use follows a disposed one, it
    // removes "Bene dismesso". The same goes for Label12 below.
    Label11->setText(r.Disposed == 1 ? QStringLiteral("Bene dismesso") : QString());
    text1->setText(r.Description);
    text2->setText(r.Category);
    text3->setText(r.AssetClass);
    text4->setText(r.PurchaseDate);
    text5->setText(r.Document);
    text6->setText(FormatNumber(r.Cost, AmountFormat));
    text7->setText(FormatNumber(r.AlreadyDepreciated, AmountFormat));
    text8->setText(FormatNumber(r.ToDepreciate, AmountFormat));
    text9->setText(FormatNumber(r.DepreciationPercent, QStringLiteral("#0.00")));
    Label12->setText(r.FirstYearHalfRate == 1 ? QStringLiteral("Riduzione 50% primo anno") : QString());
    text10->setText(r.AssetNotes);
    TDBGrid1->setCaption(PlanCaptionOf(r));
    // Both members are refilled in place, then the rebind makes the grid show them; text17 is
    // cleared last, ready for another name.
    PlanOfAsset(r, m_plan, m_booked);
    TDBGrid1->rebind();
    text17->clear();
}
