/*
 * Edits the captions and colours of the notes' tabs, one row of controls per tab. The constructor
 * lays out the rows, reads the settings and fills the controls, which then hold the whole editing
 * state. The chosen colours live in the sample labels: showColour puts a number there and colourOf
 * takes it back. confirm collects the rows in tab order, saves them and refreshes a matching open
 * notes window, while "Annulla" closes without saving.
 */
#include "office/windows/PARNOTE.h"

#include "core/archives/ProgramArchives.h"
#include "core/dialogs/SystemDialogs.h"
#include "core/windows/controls/Controls.h"
#include "office/windows/NotesWindow.h"
#include "shell/windows/StockPictures.h"
#include "shell/windows/WindowRegistry.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Measures in twips. Row 1 starts at 600, row 2 at 1000, row 3 at 1400.
constexpr double RowTop = 600;
constexpr double RowHeight = 400;

void showColour(QLabel* sample, std::int32_t colour)
{
    sample->setAutoFillBackground(true);
    QPalette colours = sample->palette();
    colours.setColor(QPalette::Window, StoredColor(colour));
    sample->setPalette(colours);
    // The number is kept as a property beside the painted colour, so what is saved is exactly what
    // was read or chosen and need not be worked back from a QColor.
    sample->setProperty("colour", colour);
}

std::int32_t colourOf(const QLabel* sample)
{
    // A label that was never given a colour yields 0, as a missing property converts to 0.
    return sample->property("colour").toInt();
}

QLabel* makeSample(QWidget* parent, const QString& name, const TwipsRect& place)
{
    auto* sample = new QLabel(parent);
    sample->setObjectName(name);
    sample->setFrameShape(QFrame::Box);
    PlaceInTwips(sample, place);
    return sample;
}

} // namespace

PARNOTE::PARNOTE(NotesLayoutKind layout) : m_layout(layout)
{
    const bool notebook = layout == NotesLayoutKind::Notebook;
    setObjectName(notebook ? QStringLiteral("PARNOTE1") : QStringLiteral("PARNOTE2"));
    const int rows = NotesTabCount(layout);
    MakeControlAt<QLabel>(this, "Label1", {600, 240, 2400, 285}, QStringLiteral("Etichetta"));
    MakeControlAt<QLabel>(this, "Label2", {3240, 240, 1200, 285}, QStringLiteral("Colore"));
    MakeControlAt<QLabel>(this, "Label3", {4680, 240, 1800, 285}, QStringLiteral("Colore etichetta"));
    // Rows count from 1 for the control names and the number shown, while m_rows and the settings
    // count from 0.
    for (int i = 1; i <= rows; ++i) {
        const double top = RowTop + (i - 1) * RowHeight;
        auto* number = new QLabel(QString::number(i), this);
        PlaceInTwips(number, {240, top + 30, 300, 285});
        Row row;
        row.caption = MakeArrayControlAt<QLineEdit>(this, notebook ? "text1" : "text2", i, {600, top, 2400, 315});
        row.sample = makeSample(this, ControlArrayName(notebook ? "colore1" : "colore2", i), {3240, top, 720, 315});
        row.choose = MakeArrayControlAt<QPushButton>(this, notebook ? "command1" : "command2", i, {4020, top, 420, 315},
                                                      QStringLiteral("..."));
        row.white = MakeArrayControlAt<QRadioButton>(this, notebook ? "Option1" : "Option10", i, {4680, top, 1000, 315},
                                                      QStringLiteral("Bianco"));
        row.black = MakeArrayControlAt<QRadioButton>(this, notebook ? "Option2" : "Option20", i, {5760, top, 900, 315},
                                                      QStringLiteral("Nero"));
        // The two choices of a row are a group of their own.
        auto* group = new QButtonGroup(this);
        // Radio buttons with one parent otherwise exclude each other, so "Bianco" in one row would
        // clear "Nero" in another.
        group->addButton(row.white);
        group->addButton(row.black);
        // The label's pointer is copied into the lambda because row itself ends with this turn of
        // the loop.
        connect(row.choose, &QPushButton::clicked, this, [this, sample = row.sample] { chooseColour(sample); });
        m_rows.push_back(row);
    }
    // The dialog's height follows from the rows. Five rows give 600 + 2000 + 120 = 2720; the cover
    // row adds 520, so the buttons stand at 3240 and the dialog is 3840 high. Eight cards without
    // a cover row put the buttons at 3920.
    double bottom = RowTop + rows * RowHeight + 120;
    if (notebook) {
        MakeControlAt<QLabel>(this, "Label21", {600, bottom + 30, 2400, 285}, QStringLiteral("Colore copertina"));
        Label22 = makeSample(this, QStringLiteral("Label22"), {3240, bottom, 720, 315});
        command8 = MakeControlAt<QPushButton>(this, "command8", {4020, bottom, 420, 315}, QStringLiteral("..."));
        connect(command8, &QPushButton::clicked, this, [this] { chooseColour(Label22); });
        bottom += RowHeight + 120;
    }
    command5 = MakeControlAt<QPushButton>(this, "command5", {3480, bottom, 1455, 405}, QStringLiteral("OK"));
    Command6 = MakeControlAt<QPushButton>(this, "Command6", {5040, bottom, 1455, 405}, QStringLiteral("&Annulla"));
    // Enter in a caption confirms the settings, instead of opening the first row's colour dialog.
    command5->setDefault(true);
    connect(command5, &QPushButton::clicked, this, &PARNOTE::confirm);
    connect(Command6, &QPushButton::clicked, this, &QDialog::reject);
    applyDesign(FixedDialogDesign(notebook ? QStringLiteral("Parametri Notebook") : QStringLiteral("Parametri Notecards"),
                                  WindowPlace::Screen, {0, 0, 6780, bottom + 600}));

    ReadNotesSettings();
    // The list is indexed by row, so it must have at least as many entries as NotesTabCount gave
    // rows.
    const std::vector<NotesTabSetting> tabs = NotesTabSettings(layout);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i].caption->setText(tabs[i].caption);
        showColour(m_rows[i].sample, tabs[i].colour);
        // A caption colour other than 1 or 2 leaves both buttons unchecked, and confirm turns that
        // state into 0.
        m_rows[i].white->setChecked(tabs[i].captionColour == 1);
        m_rows[i].black->setChecked(tabs[i].captionColour == 2);
    }
    // Only the notebook has a cover, so Label22 also serves as the test for it.
    if (Label22)
        showColour(Label22, NotesParameterArchive.Read.NotebookCoverColor);
}

// A cancelled dialog leaves the sample as it was.
void PARNOTE::chooseColour(QLabel* sample)
{
    // The dialog receives the colour now shown in the sample. The choice stays in the sample and
    // reaches the settings only through confirm.
    if (const std::optional<int> chosen = CurrentSystemDialogs().chooseColour(colourOf(sample), 0))
        showColour(sample, *chosen);
}

void PARNOTE::confirm()
{
    std::vector<NotesTabSetting> tabs;
    for (const Row& row : m_rows) {
        const std::int16_t captionColour = row.white->isChecked() ? 1 : row.black->isChecked() ? 2 : 0;
        tabs.push_back({row.caption->text(), colourOf(row.sample), captionColour});
    }
    // Saving comes first, because applyTabSettings takes no values from here and fetches them
    // itself through NotesTabSettings. Cards have no cover colour and pass 0.
    SaveNotesSettings(m_layout, tabs, Label22 ? colourOf(Label22) : 0);
    const QString notesWindow = m_layout == NotesLayoutKind::Notebook ? QStringLiteral("NOTES") : QStringLiteral("NOTES2");
    // With the notes closed, or another kind of window under that name, the cast gives nullptr and
    // only the saving takes place.
    if (auto* notes = qobject_cast<NotesWindow*>(OpenWindow(notesWindow)))
        notes->applyTabSettings();
    accept();
}
