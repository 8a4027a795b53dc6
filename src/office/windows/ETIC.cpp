/*
 * Lets the user describe a sheet of labels, choose whose names go on it, preview it and print it.
 * The controls themselves hold the layout, except for the font, which lives in m_font; layout()
 * gathers both into a LabelLayout and showLayout() puts one back, and saving, opening, preview and
 * printing go through that pair. The source options decide whether the labels carry the five typed
 * lines or the accounts selected in the list. Preview and printing share m_control, and the lines
 * in m_names must stay row for row those of the list, since printing turns selected rows into
 * account codes.
 */
#include "office/windows/ETIC.h"

#include "core/dialogs/SystemDialogs.h"
#include "core/files/OwnFiles.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/look/DialogLook.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/lists/LongListControl.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/controls/PopupMenus.h"
#include "core/windows/printing/PrintPreviewView.h"
#include "office/labels/LabelNames.h"
#include "office/labels/LabelPrinting.h"
#include "shell/windows/TabControlLook.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr double FieldHeight = 300;
// These two captions are also the state of Command6: selectAllOrNone compares the button's text
// with DeselectAll to know what the next click does.
const QString SelectAll = QStringLiteral("Seleziona tutto");
const QString DeselectAll = QStringLiteral("Deseleziona tutto");
const QColor GreyedText(224, 224, 224);

// The position in this table is the value kept in LabelLayout::alignment, because layout() and
// showLayout() pass on the index of Combo1 as it is. Moving an entry would change what an existing
// layout means.
const char* const AlignmentCaptions[] = {"in alto a sinistra",  "in alto e centrato",  "in alto a destra",
                                         "in basso a sinistra", "in basso e centrato", "in basso a destra",
                                         "centrato a sinistra", "centrato",            "centrato a destra"};

// Starts every field at 0, the value that print() takes as "not entered", and refuses negative
// numbers, so its checks need only compare with zero. With 3 digits and 1 decimal a field goes up
// to 999,9.
NumericEdit* numberField(QWidget* parent, const char* name, const TwipsRect& place, int digits, int decimals)
{
    auto* field = MakeControlAt<NumericEdit>(parent, name, place);
    field->setIntegerDigits(digits);
    field->setDecimals(decimals);
    field->setNegativeAllowed(false);
    field->setEditNumericValue(0);
    return field;
}

// A buddy ties the caption to its field, so that a mnemonic in the caption would move the focus
// there; without one the caption is plain text.
QLabel* caption(QWidget* parent, const TwipsRect& place, const char* text, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    PlaceInTwips(label, place);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

// Saving asks before overwriting and adds "eti" to a name typed without an extension; opening
// accepts only a file that exists. Both demand an existing folder.
FileDialogRequest layoutFileRequest(bool save)
{
    FileDialogRequest request;
    request.save = save;
    request.title = save ? QStringLiteral("Salva") : QStringLiteral("Apri");
    request.filter = QStringLiteral("*.eti|*.eti");
    if (save) {
        request.defaultExtension = QStringLiteral("eti");
        request.flags = FileDialogFlags::OverwritePrompt | FileDialogFlags::HideReadOnly | FileDialogFlags::PathMustExist;
    } else {
        request.flags = FileDialogFlags::HideReadOnly | FileDialogFlags::PathMustExist | FileDialogFlags::FileMustExist;
    }
    return request;
}

} // namespace

// The order of addTab matters: index 1 is the names tab, which the source options enable and
// rename, and index 2 is the preview, which tabShown looks for.
ETIC::ETIC()
{
    TabPro1 = MakeControlAt<QTabWidget>(this, "TabPro1", {120, 120, 8400, 5520});
    TabPro1->addTab(buildLayoutTab(), QStringLiteral("Etichette"));
    TabPro1->addTab(buildNamesTab(), QStringLiteral("Nominativi"));
    auto* preview = new QWidget;
    auto* view = new PrintPreviewView(m_control, preview);
    view->setObjectName(QStringLiteral("VSPrinter1"));
    PlaceInTwips(view, {60, 60, 8160, 4980});
    TabPro1->addTab(preview, QStringLiteral("Anteprima"));
    m_control.setPreviewZoom(50);
    // Matches the source "Manuale" that buildLayoutTab checks at the start; checking it there does
    // not run chooseManualSource, so the tab is closed here by hand.
    TabPro1->setTabEnabled(1, false);
    connect(TabPro1, &QTabWidget::currentChanged, this, &ETIC::tabShown);

    Command4 = MakeControlAt<QPushButton>(this, "Command4", {2280, 5760, 1575, 405}, QStringLiteral("&Stampa"));
    Command5 = MakeControlAt<QPushButton>(this, "Command5", {4680, 5760, 1575, 405}, QStringLiteral("&Annulla"));
    Label39 = MakeControlAt<QLabel>(this, "Label39", {120, 6300, 8400, 255},
                                    QStringLiteral("ATTENZIONE: DEVE ESSERE IN PRIMO PIANO LA SCHEDA ANTEPRIMA"));
    Label39->setAlignment(Qt::AlignCenter);
    connect(Command4, &QPushButton::clicked, this, &ETIC::print);
    connect(Command5, &QPushButton::clicked, this, &QWidget::close);
    DecimalKeyAsComma(this);
    applyDesign(FixedDialogDesign(QStringLiteral("Etichette"), WindowPlace::MainArea, {0, 0, 8640, 6660}));
    ApplyTabControlLook(TabPro1);
    showFontCaption();
}

// Builds the page from top to bottom, and the order counts wherever a setChecked runs a connected
// slot at once: the controls which that slot touches must exist by then.
QWidget* ETIC::buildLayoutTab()
{
    auto* page = new QWidget;
    // The layout's numbers, one under another with their captions at the left.
    const struct {
        // A pointer to member, so that one loop can both create the field and store it in its own
        // member of the window.
        NumericEdit* ETIC::*field;
        const char* name;
        const char* caption;
        int digits;
        int decimals;
    } numbers[] = {{&ETIC::text1, "text1", "Colonne:", 2, 0},
                   {&ETIC::text2, "text2", "Righe:", 2, 0},
                   {&ETIC::text3, "text3", "Larghezza mm:", 3, 1},
                   {&ETIC::text4, "text4", "Altezza mm:", 3, 1},
                   {&ETIC::text5, "text5", "Margine sn. mm:", 2, 1},
                   {&ETIC::text6, "text6", "Margine alto mm:", 2, 1}};
    // The bound is the number of rows in the table above and must grow with it. Rows lie 360 twips
    // apart: for i = 2 the field is at 150 + 720 = 870 and its caption at 900, 30 lower to line up
    // with the text.
    for (int i = 0; i < 6; ++i) {
        const auto& number = numbers[i];
        this->*number.field = numberField(page, number.name, {1680, 150 + i * 360.0, 800, FieldHeight}, number.digits, number.decimals);
        caption(page, {120, 180 + i * 360.0, 1500, 240}, number.caption, this->*number.field);
    }
    WithoutEditPopupMenu(text6);

    auto* paper = MakeControlAt<QGroupBox>(page, "Frame1", {2760, 60, 2640, 1620}, QStringLiteral("Foglio"));
    Option8 = MakeControlAt<OptionButton>(paper, "Option8", {120, 270, 1300, 255}, QStringLiteral("A4"));
    Option9 = MakeControlAt<OptionButton>(paper, "Option9", {120, 585, 1300, 255}, QStringLiteral("11 pollici"));
    Option10 = MakeControlAt<OptionButton>(paper, "Option10", {120, 900, 1300, 255}, QStringLiteral("12 pollici"));
    Option11 = MakeControlAt<OptionButton>(paper, "Option11", {120, 1215, 1320, 255}, QStringLiteral("Altezza mm:"));
    text25 = numberField(paper, "text25", {1500, 1190, 900, FieldHeight}, 3, 0);
    WithoutEditPopupMenu(text25);
    for (OptionButton* option : {Option8, Option9, Option10, Option11})
        connect(option, &QAbstractButton::toggled, this, [this, option](bool on) {
            // toggled also reports the option that goes off; only the one that comes on decides
            // the paper.
            if (on)
                choosePaper(option);
        });
    // Done after the connections and after text25 exists, since it runs choosePaper, which sets
    // the custom height to 0 and disables its field.
    Option8->setChecked(true);

    auto* source = MakeControlAt<QGroupBox>(page, "Frame2", {5520, 60, 2640, 1170}, QStringLiteral("Etichette"));
    Option1 = MakeControlAt<OptionButton>(source, "Option1", {120, 270, 2200, 255}, QStringLiteral("Manuale"));
    Option2 = MakeControlAt<OptionButton>(source, "Option2", {120, 570, 2200, 255}, QStringLiteral("Clienti"));
    Option12 = MakeControlAt<OptionButton>(source, "Option12", {120, 870, 2200, 255}, QStringLiteral("Fornitori"));
    Option1->setChecked(true);
    // clicked comes only from the user, never from setChecked, so code may check a source option
    // without refilling the list or resetting the mode. It also comes for an option that is
    // already on: a second click on "Clienti" reads the customers again.
    connect(Option1, &QAbstractButton::clicked, this, &ETIC::chooseManualSource);
    connect(Option2, &QAbstractButton::clicked, this, [this] { chooseListSource(true); });
    connect(Option12, &QAbstractButton::clicked, this, [this] { chooseListSource(false); });

    auto* mode = MakeControlAt<QGroupBox>(page, "Frame3", {5520, 1290, 2640, 870}, QStringLiteral("Modalità"));
    Option6 = MakeControlAt<OptionButton>(mode, "Option6", {120, 270, 2200, 255}, QStringLiteral("Singola"));
    Option7 = MakeControlAt<OptionButton>(mode, "Option7", {120, 570, 2200, 255}, QStringLiteral("Circolare"));
    Option6->setChecked(true);
    Option7->setEnabled(false);
    // text7 is created further down. This is no trouble as long as Option7 is not checked while
    // the page is being built.
    connect(Option7, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            text7->setEditNumericValue(1);
    });

    // A font name may be long: its row runs below both frames.
    command1 = MakeControlAt<QPushButton>(page, "command1", {2760, 2220, 1000, 360}, QStringLiteral("Font"));
    Label2 = MakeControlAt<QLabel>(page, "Label2", {3840, 2250, 4320, 300});
    connect(command1, &QPushButton::clicked, this, &ETIC::chooseFont);
    Combo1 = MakeControlAt<QComboBox>(page, "Combo1", {4800, 2670, 3360, 315});
    caption(page, {2760, 2700, 2000, 240}, "Allineamento testo", Combo1);
    for (const char* alignment : AlignmentCaptions)
        Combo1->addItem(QString::fromUtf8(alignment));
    // The seventh entry, "centrato a sinistra", counting from 0.
    Combo1->setCurrentIndex(6);

    text7 = numberField(page, "text7", {120, 2640, 800, FieldHeight}, 3, 0);
    // Over its field: the caption "Numero per nominativo:" is wider than the column of captions.
    Label13 = MakeControlAt<QLabel>(page, "Label13", {120, 2400, 2520, 240}, QStringLiteral("Numero totale:"));
    Label13->setBuddy(text7);
    static const char* const lineNames[] = {"testo1", "testo2", "testo3", "testo4", "testo5"};
    // These lines are the text of manual labels. They run from 3060 to 3060 + 4 * 360 = 4500, and
    // the loop's 5 is the size of the testo array.
    for (int i = 0; i < 5; ++i) {
        testo[std::size_t(i)] = MakeControlAt<EditField>(page, lineNames[i], {120, 3060 + i * 360.0, 4800, FieldHeight});
        testo[std::size_t(i)]->setMaxLength(30);
    }
    Command3 = MakeControlAt<QPushButton>(page, "Command3", {5520, 3600, 1200, 405}, QStringLiteral("Apri"));
    Command2 = MakeControlAt<QPushButton>(page, "Command2", {5520, 4080, 1200, 405}, QStringLiteral("Salva"));
    connect(Command3, &QPushButton::clicked, this, &ETIC::LoadLabelLayout);
    connect(Command2, &QPushButton::clicked, this, &ETIC::SaveLabelLayout);
    return page;
}

QWidget* ETIC::buildNamesTab()
{
    auto* page = new QWidget;
    List1 = MakeControlAt<LongListControl>(page, "List1", {60, 60, 8160, 4440});
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    // Starts as "Deseleziona tutto" because fillList selects every line.
    Command6 = MakeControlAt<QPushButton>(page, "Command6", {60, 4590, 2400, 405}, DeselectAll);
    connect(Command6, &QPushButton::clicked, this, &ETIC::selectAllOrNone);
    return page;
}

// Reads the controls afresh at each call, so a caller gets what is on screen at that moment. The
// casts to int lose nothing, as those fields have no decimals; width, height and margins keep
// their one decimal. NoPaper comes out when no paper option is on, a state showLayout can leave.
LabelLayout ETIC::layout() const
{
    LabelLayout held;
    held.paper = Option8->isChecked()    ? LabelLayout::A4
                 : Option9->isChecked()  ? LabelLayout::Inches11
                 : Option10->isChecked() ? LabelLayout::Inches12
                 : Option11->isChecked() ? LabelLayout::CustomHeight
                                         : LabelLayout::NoPaper;
    held.customHeight = int(text25->EditNumericValue());
    held.columns = int(text1->EditNumericValue());
    held.rows = int(text2->EditNumericValue());
    held.width = text3->EditNumericValue();
    held.height = text4->EditNumericValue();
    held.leftMargin = text5->EditNumericValue();
    held.topMargin = text6->EditNumericValue();
    held.font = m_font;
    held.alignment = Combo1->currentIndex();
    for (std::size_t i = 0; i < testo.size(); ++i)
        held.lines[i] = testo[i]->text();
    return held;
}

void ETIC::showLayout(const LabelLayout& shown)
{
    // Indexed by the paper value itself: the enum must keep A4 at 1 up to CustomHeight at 4, in
    // the order of these buttons. The range check below keeps any other number, such as one out of
    // a file, from indexing the table.
    OptionButton* const papers[] = {nullptr, Option8, Option9, Option10, Option11};
    if (shown.paper >= LabelLayout::A4 && shown.paper <= LabelLayout::CustomHeight) {
        papers[shown.paper]->setChecked(true);
    } else {
        // No option at all: the buttons of a group are exclusive only while one is on.
        for (OptionButton* option : {Option8, Option9, Option10, Option11}) {
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
    }
    // Set after the paper option, because turning on a fixed paper runs choosePaper, which would
    // put this height back to 0.
    text25->setEditNumericValue(shown.customHeight);
    text1->setEditNumericValue(shown.columns);
    text2->setEditNumericValue(shown.rows);
    text3->setEditNumericValue(shown.width);
    text4->setEditNumericValue(shown.height);
    text5->setEditNumericValue(shown.leftMargin);
    text6->setEditNumericValue(shown.topMargin);
    // Before showFontCaption, which reads m_font.
    m_font = shown.font;
    showFontCaption();
    Combo1->setCurrentIndex(shown.alignment);
    for (std::size_t i = 0; i < testo.size(); ++i)
        testo[i]->setText(shown.lines[i]);
}

// Only "Altezza mm:" has a height of its own. A fixed paper clears and locks the field, so going
// from a custom 250 to A4 and back leaves 0, and print() then asks for the height again.
void ETIC::choosePaper(OptionButton* option)
{
    const bool custom = option == Option11;
    if (!custom)
        text25->setEditNumericValue(0);
    text25->setEnabled(custom);
}

void ETIC::chooseFont()
{
    // A cancelled dialog gives no value and leaves m_font as it was.
    if (const std::optional<FontChoice> chosen = CurrentSystemDialogs().chooseFont(FontChoice{m_font, 0}))
        m_font = chosen->font;
    showFontCaption();
}

// Shows the font's description in its own typeface. Only the families are taken over from
// DesignFont: the label keeps its own size, so a large label font does not outgrow the row.
void ETIC::showFontCaption()
{
    Label2->setText(LabelFontCaption(m_font));
    QFont shown = Label2->font();
    shown.setFamilies(DesignFont(m_font.name, 8.25).families());
    Label2->setFont(shown);
}

// Undoes chooseListSource: the five lines can be typed in again, the mode goes back to "Singola",
// and the names tab closes. The number in text7 is left as it stands.
void ETIC::chooseManualSource()
{
    for (EditField* line : testo) {
        line->setEnabled(true);
        ApplyBackgroundColour(line, palette().color(QPalette::Base));
    }
    Option6->setEnabled(true);
    Option6->setChecked(true);
    Option7->setEnabled(false);
    Label13->setText(QStringLiteral("Numero totale:"));
    TabPro1->setTabText(1, QStringLiteral("Nominativi"));
    TabPro1->setTabEnabled(1, false);
}

// The typed lines are greyed but keep their text, so layout() still returns them and a layout
// saved now still holds them. "Circolare" becomes the only mode, and the number now counts labels
// for each name.
void ETIC::chooseListSource(bool customers)
{
    for (EditField* line : testo) {
        line->setEnabled(false);
        ApplyBackgroundColour(line, GreyedText);
    }
    Option7->setEnabled(true);
    Option7->setChecked(true);
    text7->setEditNumericValue(1);  // also when "Circolare" was already on
    Option6->setEnabled(false);
    Label13->setText(QStringLiteral("Numero per nominativo:"));
    TabPro1->setTabText(1, customers ? QStringLiteral("Clienti") : QStringLiteral("Fornitori"));
    TabPro1->setTabEnabled(1, true);
    if (customers)
        FillCustomerList();
    else
        FillSupplierList();
}

void ETIC::FillCustomerList()
{
    fillList(QStringLiteral("c"));
}

void ETIC::FillSupplierList()
{
    fillList(QStringLiteral("f"));
}

// The list does not hold the lines: it asks for each through the function given to setLines, which
// reads m_names. Whatever replaces m_names must therefore call setLines again with the new count.
void ETIC::fillList(const QString& level)
{
    m_names = ReadLabelNames(level);
    // A chart of tens of thousands of customers: the list lays out only the lines it shows.
    List1->setLines(int(m_names.size()), [this](int row) { return m_names[row]; });
    // Everybody is chosen to begin with, so printing without opening the names tab takes in the
    // whole list.
    List1->selectAll();
    List1->setListCurrentIndex(0);
}

// Goes by the button's caption, not by the actual selection: after single lines have been clicked
// off, a button reading "Deseleziona tutto" still clears the rest.
void ETIC::selectAllOrNone()
{
    if (Command6->text() == DeselectAll) {
        List1->clearSelection();
        Command6->setText(SelectAll);
    } else {
        List1->selectAll();
        Command6->setText(DeselectAll);
    }
    List1->setListCurrentIndex(0);
}

// replaceWhole answers with a true value when the write fails, which is why the message stands
// under the if. Cancelling the dialog writes nothing.
void ETIC::SaveLabelLayout()
{
    const std::optional<FileDialogAnswer> answer = CurrentSystemDialogs().chooseFile(layoutFileRequest(true));
    if (!answer || answer->path.isEmpty())
        return;
    // Written whole or not at all: a failed write leaves an existing file as it was, and says so.
    if (!own_files::replaceWhole(answer->path, LabelLayoutBytes(layout()), own_files::Reached::AsNamed))
        ShowMessage(QStringLiteral("Impossibile salvare il file: ") + QDir::toNativeSeparators(answer->path), MessageStyle::Exclamation,
                    QString());
}

void ETIC::LoadLabelLayout()
{
    const std::optional<FileDialogAnswer> answer = CurrentSystemDialogs().chooseFile(layoutFileRequest(false));
    if (!answer || answer->path.isEmpty())
        return;
    QByteArray bytes;
    // A file that cannot be read leaves the window unchanged, without a message.
    if (!own_files::readWhole(answer->path, bytes))
        return;
    // Starts from the present layout rather than an empty one, so that whatever the bytes do not
    // set keeps the value in the window.
    LabelLayout loaded = layout();
    ReadLabelLayoutBytes(bytes, loaded);
    showLayout(loaded);
}

// A number of 0 ends quietly; the other missing values are reported. Only the first fault found is
// shown: with columns and rows both at 0, the user hears of the columns first and of the rows at
// the next attempt.
void ETIC::print()
{
    const int number = int(text7->EditNumericValue());
    if (number == 0)
        return;
    const char* fault = nullptr;
    // The height counts only for custom paper; the fixed papers hold it at 0 on purpose.
    if (Option11->isChecked() && text25->EditNumericValue() == 0)
        fault = "Non è stato inserita l'altezza del foglio personalizzato";
    else if (text1->EditNumericValue() == 0)
        fault = "Non è stato inserito il numero di colonne";
    else if (text2->EditNumericValue() == 0)
        fault = "Non è stato inserito il numero di righe";
    if (fault) {
        Beep();
        ShowMessage(QString::fromUtf8(fault), MessageStyle::Exclamation, QString());
        return;
    }
    if (Option1->isChecked()) {
        PrintFreeTextLabels(m_control, layout(), number);
        return;
    }
    // A selected row is an index into m_names: with rows 0 and 2 selected, the codes are taken
    // from m_names[0] and m_names[2], in the order the list gives its rows.
    QStringList codes;
    for (int row : List1->ListSelectedIndexes())
        codes << AccountCodeOfListLine(m_names[row]);
    // The function passed in keeps the address texts for labelTexts(). A manual run returns before
    // this point, so it leaves the texts of the last address run in place.
    PrintAddressLabels(m_control, layout(), codes, number,
                       [this](const std::vector<QString>& texts) { m_labelTexts = texts; });
}

// The preview is drawn anew each time its tab comes to the front, so changes made on the other
// tabs show up without a separate refresh.
void ETIC::tabShown(int index)
{
    if (index == 2)
        DrawLabelPreview(m_control, layout());
}
