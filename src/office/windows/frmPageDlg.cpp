/*
 * Edits the paper size and margins held in the shared PageLayout and PaperSizeIndex. The
 * constructor loads both into the controls and then connects them: a changed text runs validate,
 * which decides whether OK is enabled; a size chosen in the list overwrites width and height; a
 * typed size is matched back to the list by recognise. Only confirm writes the shared values, so a
 * cancelled dialog leaves them as they were.
 */
#include "office/windows/frmPageDlg.h"

#include "core/windows/controls/Controls.h"
#include "core/wordprocessor/WordProcessorDocuments.h"
#include "office/writer/PageFormat.h"
#include "office/writer/WriterRunValues.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

frmPageDlg::frmPageDlg()
{
    setObjectName(QStringLiteral("frmPageDlg"));
    // Comes first because the control pointers have no initial value and the rest of the
    // constructor uses them.
    buildControls();
    applyDesign(FixedDialogDesign(QStringLiteral("Formato pagina"), WindowPlace::Screen, {0, 0, 4700, 4300}));

    for (QLabel* label : lblMeasurement)
        label->setText(QStringLiteral("cm"));
    for (const PaperSize& size : PaperSizes())
        cboPaperSize->addItem(QString::fromUtf8(size.name));
    cboPaperSize->addItem(QString::fromUtf8(CustomPaperName));
    const PageTexts texts = PageTextsOf(PageLayout);
    txtLeftMargin->setText(texts.left);
    txtTopMargin->setText(texts.top);
    txtRightMargin->setText(texts.right);
    txtBottomMargin->setText(texts.bottom);
    txtPaperWidth->setText(texts.width);
    txtPaperHeight->setText(texts.height);
    {
        // The dialog opens showing the document's own values, whatever size the list shows.
        const QSignalBlocker quiet(cboPaperSize);
        cboPaperSize->setCurrentIndex(std::clamp(PaperSizeIndex, 0, CustomPaperIndex));
    }
    // activated is emitted for the user's choice, not for setCurrentIndex, so showing a recognised
    // size in the list does not overwrite the typed width and height.
    connect(cboPaperSize, &QComboBox::activated, this, &frmPageDlg::chooseSize);
    for (QLineEdit* field : {txtPaperWidth, txtPaperHeight, txtLeftMargin, txtTopMargin, txtRightMargin, txtBottomMargin})
        connect(field, &QLineEdit::textChanged, this, &frmPageDlg::validate);
    for (QLineEdit* size : {txtPaperWidth, txtPaperHeight}) {
        // textEdited, unlike textChanged, ignores setText: a size that chooseSize writes into the
        // fields does not count as typed.
        connect(size, &QLineEdit::textEdited, this, [this] { m_sizeTyped = true; });
        onLeave(size, nullptr, [this] { recognise(); });
    }
    connect(btnOK, &QPushButton::clicked, this, &frmPageDlg::confirm);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The texts were set before validate was connected, so the state of OK has to be worked out
    // once here.
    validate();
}

void frmPageDlg::buildControls()
{
    cboPaperSize = MakeControlAt<QComboBox>(this, "cboPaperSize", {120, 120, 2200, 315});
    auto* paper = new QGroupBox(QStringLiteral("Foglio"), this);
    PlaceInTwips(paper, 120, 540, 4460, 1100);
    auto* margins = new QGroupBox(QStringLiteral("Margini"), this);
    PlaceInTwips(margins, 120, 1740, 4460, 1900);
    // Builds one row of a group and returns its edit. Rows are 400 apart, so row 3 puts its edit
    // at 270 + 3 * 400 = 1470. `unit` is the index in lblMeasurement; the six calls must cover 0
    // to 5, because the constructor writes to all six labels.
    const auto field = [this](QWidget* box, const char* name, const char* caption, int row, int unit) {
        auto* label = new QLabel(QString::fromUtf8(caption), box);
        PlaceInTwips(label, 120, 300 + row * 400, 1300, 285);
        auto* edit = MakeControlAt<QLineEdit>(box, name, {1500, 270 + double(row) * 400, 1400, 315});
        lblMeasurement[unit] = MakeControlAt<QLabel>(box, ControlArrayName("lblMeasurement", unit).toLatin1().constData(),
            {3000, 300 + double(row) * 400, 500, 285});
        return edit;
    };
    txtPaperWidth = field(paper, "txtPaperWidth", "Larghezza:", 0, 0);
    txtPaperHeight = field(paper, "txtPaperHeight", "Lunghezza:", 1, 1);
    txtLeftMargin = field(margins, "txtLeftMargin", "Sinistro:", 0, 2);
    txtTopMargin = field(margins, "txtTopMargin", "Superiore:", 1, 3);
    txtRightMargin = field(margins, "txtRightMargin", "Destro:", 2, 4);
    txtBottomMargin = field(margins, "txtBottomMargin", "Inferiore:", 3, 5);
    btnOK = MakeControlAt<QPushButton>(this, "btnOK", {1900, 3800, 1215, 375}, QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnCancel = MakeControlAt<QPushButton>(this, "btnCancel", {3240, 3800, 1215, 375}, QStringLiteral("&Annulla"));
}

void frmPageDlg::chooseSize(int index)
{
    // The custom entry stands after the last paper size and has no measures of its own, so
    // choosing it leaves the fields alone.
    if (index < 0 || index >= CustomPaperIndex)
        return;
    const PaperSize& size = PaperSizes()[index];
    // PageTwips takes the height before the width, while PageTexts takes the width first; swapping
    // them here would turn the sheet on its side.
    const PageTexts texts = PageTextsOf({0, 0, 0, 0, size.height, size.width});
    txtPaperWidth->setText(texts.width);
    txtPaperHeight->setText(texts.height);
}

void frmPageDlg::validate()
{
    btnOK->setEnabled(ValidatePageValues({txtLeftMargin->text(), txtTopMargin->text(), txtRightMargin->text(),
        txtBottomMargin->text(), txtPaperWidth->text(), txtPaperHeight->text()}));
}

void frmPageDlg::recognise()
{
    const PageTwips page = PageOfTexts({{}, {}, {}, {}, txtPaperWidth->text(), txtPaperHeight->text()});
    // Recognising a size shows it in the list; the typed values stay.
    const QSignalBlocker quiet(cboPaperSize);
    cboPaperSize->setCurrentIndex(RecognisePaperSize(page.width, page.height));
    m_sizeTyped = false;
}

void frmPageDlg::confirm()
{
    if (!btnOK->isEnabled())
        return;
    // A size typed and confirmed from its field (Enter) is recognised as leaving it would; else
    // the list stays as shown, as the dialog opened it or as the user chose.
    if (m_sizeTyped)
        recognise();
    PageLayout = PageOfTexts({txtLeftMargin->text(), txtTopMargin->text(), txtRightMargin->text(), txtBottomMargin->text(),
        txtPaperWidth->text(), txtPaperHeight->text()});
    // Read after recognise, which may just have moved the list to the typed size; both shared
    // values are set before accept closes the dialog.
    PaperSizeIndex = cboPaperSize->currentIndex();
    accept();
}
