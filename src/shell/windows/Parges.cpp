/*
 * Builds the six-tab settings window, fills it from the stored parameters and writes it back on
 * OK. The constructor makes the controls first, then loads: showSettings spreads a ParametersShown
 * over the controls and shownSettings gathers one from them, so the two must stay mirror images.
 * The choice between one workstation and a server takes another path: showWorkstation reads it
 * from "rr" and save writes it there, after the parameters. The browse and colour handlers change
 * only what the window shows; nothing is stored until save runs.
 */
#include "shell/windows/Parges.h"

#include "core/RunValues.h"
#include "shell/StartupValues.h"
#include "core/dialogs/SystemDialogs.h"
#include "core/messages/ShowMessage.h"
#include "core/records/ParameterRecord.h"
#include "core/text/ListText.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/controls/PopupMenus.h"
#include "shell/DataDirectory.h"
#include "shell/ParametersShown.h"
#include "shell/PickedFolder.h"
#include "shell/Startup.h"
#include "shell/windows/CommandStep.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/PrinterFonts.h"
#include "shell/windows/StockPictures.h"
#include "shell/windows/TabControlLook.h"
#include "shell/windows/WindowRegistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const char* const ZoomTexts[] = {"40", "50", "60", "70", "75", "80", "85", "90", "95", "100", "110", "120", "130", "140", "150"};

// Field heights, in twips.
constexpr double Line = 255;
// At 96 dots per inch 15 twips make a pixel, so Line is 17 pixels high and Field 21.
constexpr double Field = 315;

// An etched box around an option group.
void makeGroupBox(QWidget* page, const TwipsRect& place)
{
    auto* box = new QFrame(page);
    box->setFrameStyle(QFrame::Box | QFrame::Sunken);
    PlaceInTwips(box, place);
}

// The user can select and copy the path but not type one, so its text changes only through code:
// when the window loads and when a browse dialog is answered.
QLabel* makePathLabel(QWidget* page, const char* name, const TwipsRect& place)
{
    auto* label = MakeControlAt<QLabel>(page, name, place);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A whole-number field of the settings: 0 to 32767.
NumericEdit* makeCountField(QWidget* page, const char* name, const TwipsRect& place)
{
    auto* field = MakeControlAt<NumericEdit>(page, name, place);
    field->setDecimals(0);
    // Five digits alone would let 99999 through; the maximum narrows that to 32767.
    field->setIntegerDigits(5);
    field->setNegativeAllowed(false);
    field->setMaximum(32767);
    return field;
}

// Numbers the options from 0 in the order given. For styles, notes, orientations and image formats
// those ids become setting values, as they are or plus 1, so reordering a list at a call changes
// what a stored value means. Separate groups also let two sets on the same page, such as styles
// and notes, each keep a choice.
QButtonGroup* groupOf(QObject* owner, std::initializer_list<QRadioButton*> options)
{
    auto* group = new QButtonGroup(owner);
    int id = 0;
    for (QRadioButton* option : options)
        group->addButton(option, id++);
    return group;
}

// Chooses the option with this id, or none.
void choose(QButtonGroup* group, int id)
{
    // A group gives a null button for an id it does not know, such as the -1 that an imageFormat
    // of 0 turns into; the code below then clears the choice.
    if (QAbstractButton* option = group->button(id)) {
        option->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
    // options are cleared and then restored. checkedId() is -1 afterwards, and shownSettings turns
    // that back into an imageFormat or notesLayout of 0.
    group->setExclusive(false);
    for (QAbstractButton* option : group->buttons())
        option->setChecked(false);
    group->setExclusive(true);
}

} // namespace

// Order matters here: the controls must exist before anything is put in them, and the font and
// zoom lists must be filled before showSettings looks its values up in them.
Parges::Parges()
{
    TabPro1 = MakeControlAt<QTabWidget>(this, "TabPro1", {120, 120, 8160, 5400});
    const char* const tabs[] = {"Ambiente", "Stampante", "Contabile", "Rete", "Excel", "Immagine"};
    QWidget* pages[std::size(tabs)];
    for (std::size_t i = 0; i < std::size(tabs); ++i) {
        // The page is made without a parent because addTab gives it to TabPro1. Its index is both
        // the tab's position and the one used for the build calls below: pages[3] is "Rete".
        pages[i] = new QWidget;
        TabPro1->addTab(pages[i], QString::fromUtf8(tabs[i]));
    }
    buildEnvironmentTab(pages[0]);
    buildPrinterTab(pages[1]);
    buildAccountingTab(pages[2]);
    buildNetworkTab(pages[3]);
    buildSpreadsheetTab(pages[4]);
    buildImageTab(pages[5]);
    command1 = MakeControlAt<QPushButton>(this, "command1", {4920, 5640, 1575, 405}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {6660, 5640, 1575, 405}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &Parges::save);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    DecimalKeyAsComma(this);

    // The size leaves a margin of 120 twips: TabPro1 ends at 120 + 8160 = 8280 of 8400, and the
    // buttons at 5640 + 405 = 6045 of 6165.
    applyDesign(FixedDialogDesign(QStringLiteral("Parametri di gestione"), WindowPlace::MainArea, {0, 0, 8400, 6165}));
    ApplyTabControlLook(TabPro1);

    // Amounts in euro: two decimals and at most three digits before them.
    text1->setDecimals(2);
    text1->setIntegerDigits(3);
    // List items carry doubled ampersands, so code that reads List3 must pass the text through
    // SingledAmpersands before comparing or storing it.
    for (const QString& font : PrinterFontNames())
        List3->ListAddItem(DoubledAmpersands(font));
    for (const char* zoom : ZoomTexts)
        Combo5->addItem(QLatin1String(zoom));
    // showSettings is given its values from ParameterArchive.Read, so this read has to come first.
    ReadParametersForWindow();
    showSettings(ShownParameters(ParameterArchive.Read));
    showWorkstation();
    // browseImagesFolder opens the window "SCANN2", so without it the button would have nothing to
    // show; the folder can still be typed into TEXT700.
    Command11->setEnabled(IsWindowRegistered(QStringLiteral("SCANN2")));
}

void Parges::buildEnvironmentTab(QWidget* page)
{
    makeGroupBox(page, {120, 120, 2400, 1620});
    Option5 = MakeControlAt<OptionButton>(page, "Option5", {240, 240, 2160, Line}, QStringLiteral("Senza sfondo"));
    Option6 = MakeControlAt<OptionButton>(page, "Option6", {240, 600, 2160, Line}, QStringLiteral("Stile 1"));
    Option19 = MakeControlAt<OptionButton>(page, "Option19", {240, 960, 2160, Line}, QStringLiteral("Stile 2"));
    Option20 = MakeControlAt<OptionButton>(page, "Option20", {240, 1320, 2160, Line}, QStringLiteral("Stile 3"));
    // Ids follow this list, not the names of the buttons: Option19 has id 2 and Option20 id 3.
    m_styles = groupOf(this, {Option5, Option6, Option19, Option20});
    makeGroupBox(page, {2640, 120, 2400, 900});
    Option3 = MakeControlAt<OptionButton>(page, "Option3", {2760, 240, 2160, Line}, QStringLiteral("Notebook"));
    Option4 = MakeControlAt<OptionButton>(page, "Option4", {2760, 600, 2160, Line}, QStringLiteral("Notecards"));
    m_notes = groupOf(this, {Option3, Option4});
    Check1 = MakeControlAt<CheckBox>(page, "Check1", {5280, 240, 2760, Line}, QStringLiteral("Mostra toolbar"));
    Check11 = MakeControlAt<CheckBox>(page, "Check11", {5280, 600, 2760, Line}, QStringLiteral("Mostra barra di stato"));
    Check21 = MakeControlAt<CheckBox>(page, "Check21", {5280, 960, 2760, Line}, QStringLiteral("Immagine sfondo programma"));
    Label1 = MakeControlAt<QLabel>(page, "Label1", {2640, 1230, 2760, Line}, QStringLiteral("Colore di sfondo programma:"));
    Label22 = MakeControlAt<QLabel>(page, "Label22", {5400, 1200, 600, Field});
    Label22->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    command8 = MakeControlAt<QPushButton>(page, "command8", {6060, 1200, 420, Field}, QStringLiteral("..."));
    connect(command8, &QPushButton::clicked, this, &Parges::chooseBackColour);
    Check12 = MakeControlAt<CheckBox>(page, "Check12", {120, 2040, 5400, Line},
                                       QStringLiteral("Mostra agenda all'avvio del programma"));
    Check4A = MakeControlAt<CheckBox>(page, "Check4A", {120, 2400, 5400, Line},
                                       QStringLiteral("Completamento automatico descrizioni"));
    Check80 = MakeControlAt<CheckBox>(page, "Check80", {120, 2760, 5400, Line},
                                       QStringLiteral("Finestra alternativa Condizioni pagamento"));
    // Captions sit 30 twips below the top of their field, here 3330 against 3300: half the 60 by
    // which Field is taller than Line, so the two are centred on each other.
    Label9 = MakeControlAt<QLabel>(page, "Label9", {120, 3330, 5160, Line},
                                   QStringLiteral("Numero massimo descrizioni nelle finestre di ricerca:"));
    text100 = makeCountField(page, "text100", {5400, 3300, 900, Field});
    Label36 = MakeControlAt<QLabel>(page, "Label36", {120, 3750, 5160, Line}, QStringLiteral("Segnalazione backup giorni:"));
    text800 = makeCountField(page, "text800", {5400, 3720, 900, Field});
    WithoutEditPopupMenu(text800);
    Label9->setBuddy(text100);
    Label36->setBuddy(text800);
}

void Parges::buildPrinterTab(QWidget* page)
{
    Label6 = MakeControlAt<QLabel>(page, "Label6", {120, 270, 1800, Line}, QStringLiteral("Zoom anteprima:"));
    Combo5 = MakeControlAt<QComboBox>(page, "Combo5", {1980, 240, 1080, Field});
    Combo5->setEditable(true);
    // Text typed here and confirmed with Enter is not added to the list; it stays only as the edit
    // text, which shownSettings reads.
    Combo5->setInsertPolicy(QComboBox::NoInsert);
    makeGroupBox(page, {120, 780, 3120, 900});
    Option10 = MakeControlAt<OptionButton>(page, "Option10", {240, 900, 2880, Line}, QStringLiteral("Orientamento verticale"));
    Option11 = MakeControlAt<OptionButton>(page, "Option11", {240, 1260, 2880, Line},
                                           QStringLiteral("Orientamento orizzontale"));
    m_orientations = groupOf(this, {Option10, Option11});
    Label41 = MakeControlAt<QLabel>(page, "Label41", {120, 1950, 2280, Line}, QStringLiteral("Margine sinistro mm:"));
    // The numbers run against the layout: text802 is the left margin and text801, below it, the
    // top one. Swapping them in showSettings or shownSettings would exchange the margins without
    // any error.
    text802 = makeCountField(page, "text802", {2460, 1920, 780, Field});
    Label40 = MakeControlAt<QLabel>(page, "Label40", {120, 2370, 2280, Line}, QStringLiteral("Margine alto mm:"));
    text801 = makeCountField(page, "text801", {2460, 2340, 780, Field});
    Label5 = MakeControlAt<QLabel>(page, "Label5", {120, 2790, 2280, Line}, QStringLiteral("Numero righe per pagina:"));
    text51 = makeCountField(page, "text51", {2460, 2760, 780, Field});
    Label10 = MakeControlAt<QLabel>(page, "Label10", {3600, 270, 4200, Line}, QStringLiteral("Carattere di stampa"));
    List3 = MakeControlAt<ListControl>(page, "List3", {3600, 540, 4200, 2820});
    Label4 = MakeControlAt<QLabel>(page, "Label4", {3600, 3510, 1200, Line}, QStringLiteral("Dimensione:"));
    text50 = makeCountField(page, "text50", {4860, 3480, 780, Field});
    Label11 = MakeControlAt<QLabel>(page, "Label11", {3600, 3960, 4200, 540},
                                    QStringLiteral("Il carattere non deve essere proporzionale (selezionare ad esempio il "
                                                   "Courier New)"));
    Label11->setWordWrap(true);
    Label6->setBuddy(Combo5);
    Label41->setBuddy(text802);
    Label40->setBuddy(text801);
    Label5->setBuddy(text51);
    Label4->setBuddy(text50);
}

void Parges::buildAccountingTab(QWidget* page)
{
    Label7 = MakeControlAt<QLabel>(page, "Label7", {120, 390, 3000, Line}, QStringLiteral("Importo minimo iva a debito:"));
    text1 = MakeControlAt<NumericEdit>(page, "text1", {3180, 360, 1200, Field});
    text1->setNegativeAllowed(false);
    Check28 = MakeControlAt<CheckBox>(page, "Check28", {120, 900, 5400, Line},
                                       QStringLiteral("Registrazione costo Iva indetraibile"));
    Label7->setBuddy(text1);
}

void Parges::buildNetworkTab(QWidget* page)
{
    makeGroupBox(page, {120, 120, 3000, 900});
    Option1 = MakeControlAt<OptionButton>(page, "Option1", {240, 240, 2760, Line}, QStringLiteral("Monoutente"));
    Option2 = MakeControlAt<OptionButton>(page, "Option2", {240, 600, 2760, Line}, QStringLiteral("Rete "));
    m_workstations = groupOf(this, {Option1, Option2});
    Label28 = MakeControlAt<QLabel>(page, "Label28", {120, 1320, 7800, Line},
                                    QStringLiteral("Percorso completo del programma (Zelpa6-Vestoria) sul server"));
    Label29 = makePathLabel(page, "Label29", {120, 1650, 6480, Field});
    Command9 = MakeControlAt<QPushButton>(page, "Command9", {6720, 1620, 1200, 375}, QStringLiteral("Sfoglia"));
    Label2 = MakeControlAt<QLabel>(page, "Label2", {120, 2400, 7800, 510},
                                   QStringLiteral("Dopo aver confermato riavviare  il programma per rendere effettiva la scelta"));
    Label2->setWordWrap(true);
    // The clicked signal comes from the user's click, not from setChecked, so showWorkstation
    // calls updateNetworkPathControls itself after choosing an option in code.
    for (QRadioButton* option : {Option1, Option2})
        connect(option, &QRadioButton::clicked, this, &Parges::updateNetworkPathControls);
    connect(Command9, &QPushButton::clicked, this, &Parges::browseServerProgram);
}

void Parges::buildSpreadsheetTab(QWidget* page)
{
    Check25 = MakeControlAt<CheckBox>(page, "Check25", {120, 360, 7800, Line},
                                       QStringLiteral("Carica dati in Excel al posto del foglio elettronico di Zelpa"));
    Label39 = MakeControlAt<QLabel>(page, "Label39", {120, 900, 7800, Line},
                                    QStringLiteral("Percorso completo del programma Excel.exe "));
    Label32 = makePathLabel(page, "Label32", {120, 1230, 6480, Field});
    Command12 = MakeControlAt<QPushButton>(page, "Command12", {6720, 1200, 1200, 375}, QStringLiteral("Sfoglia"));
    connect(Command12, &QPushButton::clicked, this, &Parges::browseSpreadsheetProgram);
}

void Parges::buildImageTab(QWidget* page)
{
    Check17 = MakeControlAt<CheckBox>(page, "Check17", {120, 240, 4200, Line},
                                       QStringLiteral("Registra immagine fattura acquisto"));
    Check18 = MakeControlAt<CheckBox>(page, "Check18", {120, 600, 4200, Line},
                                       QStringLiteral("Registra immagine fattura vendita"));
    Check19 = MakeControlAt<CheckBox>(page, "Check19", {120, 960, 4200, Line}, QStringLiteral("Richiesta conferma"));
    makeGroupBox(page, {4560, 120, 1800, 1260});
    Option7 = MakeControlAt<OptionButton>(page, "Option7", {4680, 240, 1560, Line}, QStringLiteral("JPEG"));
    Option8 = MakeControlAt<OptionButton>(page, "Option8", {4680, 600, 1560, Line}, QStringLiteral("BMP"));
    Option9 = MakeControlAt<OptionButton>(page, "Option9", {4680, 960, 1560, Line}, QStringLiteral("TIF"));
    m_imageFormats = groupOf(this, {Option7, Option8, Option9});
    Label37 = MakeControlAt<QLabel>(page, "Label37", {120, 1770, 960, Line}, QStringLiteral("Percorso"));
    TEXT700 = MakeControlAt<EditField>(page, "TEXT700", {1140, 1740, 5400, Field});
    WithoutEditPopupMenu(TEXT700);
    Command11 = MakeControlAt<QPushButton>(page, "Command11", {6600, 1740, 420, Field}, QStringLiteral("..."));
    connect(Command11, &QPushButton::clicked, this, &Parges::browseImagesFolder);
    Label37->setBuddy(TEXT700);
}

// Spreads the values over the controls. A setting added to ParametersShown needs a line here and
// one in shownSettings: if it is missed here, OK replaces the stored value with whatever the
// untouched control holds.
void Parges::showSettings(const ParametersShown& shown)
{
    text1->setEditNumericValue(shown.minimumVatDebit);
    showBackColour(shown.backColour);
    Check1->setChecked(shown.toolbar);
    choose(m_styles, shown.dialogStyle);
    Check21->setChecked(shown.mainPicture);
    Check11->setChecked(shown.statusPanel);
    Check12->setChecked(shown.agendaAtStart);
    text50->setEditNumericValue(shown.fontSize);
    text51->setEditNumericValue(shown.linesPerPage);
    text100->setEditNumericValue(shown.searchEntries);
    text800->setEditNumericValue(shown.backupDays);
    Check4A->setChecked(shown.autoComplete);
    Check25->setChecked(shown.externalSpreadsheet);
    Label32->setText(shown.spreadsheetPath);
    Check17->setChecked(shown.imagePurchases);
    Check18->setChecked(shown.imageSales);
    Check19->setChecked(shown.imageConfirmation);
    // imageFormat and notesLayout count from 1 while button ids count from 0, so an imageFormat of
    // 3 chooses id 2, "TIF". dialogStyle and orientation equal the id and are passed as they are.
    choose(m_imageFormats, shown.imageFormat - 1);
    TEXT700->setText(shown.imagesFolder);
    text801->setEditNumericValue(shown.topMargin);
    text802->setEditNumericValue(shown.leftMargin);
    choose(m_orientations, shown.orientation);
    choose(m_notes, shown.notesLayout - 1);
    Check28->setChecked(shown.nonDeductibleToCost);
    Check80->setChecked(shown.alternativePaymentTerms);

    // The last font equal to the setting stays chosen; a zoom outside the list stays as text.
    List3->setListSelectedIndex(-1);
    for (int i = 0; i < List3->ListCount(); ++i) {
        if (SingledAmpersands(List3->ListItemText(i)) == shown.printFont)
            List3->setListSelectedIndex(i);
    }
    // Adding the first zoom to the empty box made "40" current, so the index is set even when
    // nothing matches: "100" gives 9, while "125" gives -1, which deselects, and its text is then
    // put in separately.
    Combo5->setCurrentIndex(Combo5->findText(shown.zoom, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (Combo5->currentIndex() < 0)
        Combo5->setEditText(shown.zoom);
}

// Gathers the controls into a fresh record without checking anything; the number fields limit
// their own input. The workstation choice is left out, since save writes it to "rr".
ParametersShown Parges::shownSettings() const
{
    ParametersShown shown;
    shown.dialogStyle = m_styles->checkedId();
    shown.notesLayout = m_notes->checkedId() + 1;
    shown.toolbar = Check1->isChecked();
    shown.statusPanel = Check11->isChecked();
    shown.mainPicture = Check21->isChecked();
    // Taken from the kept number, because the label holds only a converted colour; an untouched
    // colour thus goes back exactly as showSettings received it.
    shown.backColour = m_backColour;
    shown.agendaAtStart = Check12->isChecked();
    shown.autoComplete = Check4A->isChecked();
    shown.alternativePaymentTerms = Check80->isChecked();
    shown.searchEntries = text100->EditNumericValue();
    shown.backupDays = text800->EditNumericValue();
    shown.zoom = Combo5->currentText();
    shown.orientation = m_orientations->checkedId();
    shown.leftMargin = text802->EditNumericValue();
    shown.topMargin = text801->EditNumericValue();
    shown.linesPerPage = text51->EditNumericValue();
    shown.fontSize = text50->EditNumericValue();
    const int font = List3->ListSelectedIndex();
    // With no font chosen the index is -1; the test keeps -1 from reaching ListItemText and leaves
    // the name empty.
    shown.printFont = font < 0 ? QString() : SingledAmpersands(List3->ListItemText(font));
    shown.minimumVatDebit = text1->EditNumericValue();
    shown.nonDeductibleToCost = Check28->isChecked();
    shown.externalSpreadsheet = Check25->isChecked();
    shown.spreadsheetPath = Label32->text();
    shown.imagePurchases = Check17->isChecked();
    shown.imageSales = Check18->isChecked();
    shown.imageConfirmation = Check19->isChecked();
    shown.imageFormat = m_imageFormats->checkedId() + 1;
    shown.imagesFolder = TEXT700->text();
    return shown;
}

// A server named in "rr" chooses "Rete " with its program's path; anything else "Monoutente".
void Parges::showWorkstation()
{
    const auto server = ServerDataFolderFromRr();
    (server ? Option2 : Option1)->setChecked(true);
    Label29->setText(server ? ServerProgramPathOf(*server) : QString());
    updateNetworkPathControls();
}

// Disabling leaves the text of Label29 alone, so going to "Monoutente" and back to "Rete " keeps
// the path. The casts are there because a braced list needs a single element type.
void Parges::updateNetworkPathControls()
{
    const bool network = Option2->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(Command9), static_cast<QWidget*>(Label29), static_cast<QWidget*>(Label28)})
        control->setEnabled(network);
}

void Parges::showBackColour(std::int32_t colour)
{
    m_backColour = colour;
    ApplyBackgroundColour(Label22, StoredColor(colour));
}

// A cancelled dialog leaves the colour, or the path, as it was.
void Parges::chooseBackColour()
{
    if (const auto colour = CurrentSystemDialogs().chooseColour(m_lastDialogColour, 0)) {
        m_lastDialogColour = *colour;
        showBackColour(*colour);
    }
}

void Parges::browseServerProgram()
{
    const QString name = QLatin1String(ServerProgramFileName);
    FileDialogRequest request;
    // The part before the bar is the description, the part after it the pattern; for a name X this
    // gives "(X)|X", so only files of that name are offered. The answer is checked later, by
    // IsServerProgramPath in save.
    request.filter = u'(' + name + QStringLiteral(")|") + name;
    request.initialFolder = QStringLiteral("/");
    request.flags = FileDialogFlags::HideReadOnly;
    if (const auto answer = CurrentSystemDialogs().chooseFile(request))
        Label29->setText(answer->path);
}

void Parges::browseSpreadsheetProgram()
{
    FileDialogRequest request;
    request.filter = QStringLiteral("(*)|*");
    request.initialFolder = QStringLiteral("/usr/bin");
    request.flags = FileDialogFlags::HideReadOnly;
    if (const auto answer = CurrentSystemDialogs().chooseFile(request))
        Label32->setText(answer->path);
}

// The folder picker opens at the stored images folder; a cancelled picker changes nothing.
void Parges::browseImagesFolder()
{
    // PickedDirectoryPath outlives this call, so it is emptied first; otherwise a cancelled
    // picker, or one that failed to load, would put an earlier folder into the field.
    PickedDirectoryPath.clear();
    // Modal matters: the call must not return before the picker closes, because the next line
    // reads its answer.
    ShowWindowReportingFailure(QStringLiteral("SCANN2"), menu_table::Shown::Modal);
    if (!PickedDirectoryPath.isEmpty())
        TEXT700->setText(PickedDirectoryPath);
}

// Runs in a fixed order: check the server path, store the parameters, apply them, write "rr",
// close. Each early return keeps the window open, and the path is checked first so that a wrong
// one stops the save before anything is stored.
void Parges::save()
{
    const bool network = Option2->isChecked();
    if (network && !IsServerProgramPath(Label29->text())) {
        ShowMessage(QStringLiteral("Non è stato inserito il percorso di rete"), MessageStyle::Exclamation,
                    QStringLiteral("Errore"));
        return;
    }
    // A save the archive refuses leaves the window open with what was typed, for another try once
    // the cause is put right.
    if (!StoreParameters(shownSettings()))
        return;

    // The record in the archive is applied rather than the window's values, so this must follow a
    // successful StoreParameters. It also comes before "rr" is tried, so a failure there does not
    // hold the new settings back.
    const ParameterRecord& settings = ParameterArchive.Read;
    if (MDIForm1* main = MainWindow())
        main->applySettings(settings);
    SidePanelWidth = 0;
    startup::SetPrintValues();
    EuroMode = 1;
    QString why;
    if (!SaveRr(network ? ServerFolderOf(Label29->text()) : QStringLiteral("mono"), &why)) {
        ShowMessage(QStringLiteral("I parametri sono stati salvati, ma non il file rr. ") + why, MessageStyle::Exclamation,
                    QStringLiteral("Attenzione"));
        // The workstation's choice that "rr" would have kept, and the next start would not read,
        // stays in the window for another try.
        if (network || ServerDataFolderFromRr())
            return;
    }
    // Reached after "rr" is written, and also after a failed write when "Monoutente" was chosen
    // and "rr" names no server: the next start finds no server either way, so there is nothing to
    // retry.
    close();
}
