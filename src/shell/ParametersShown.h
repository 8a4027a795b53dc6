#pragma once

#include <QString>
#include <cstdint>

struct ParameterRecord;

// The settings as the parameters window shows them, tab by tab, and their way into and out of the
// parameter record. Option groups hold the chosen button, or none.
struct ParametersShown {
    // "Ambiente"
    int dialogStyle = -1;  // 0 "Senza sfondo", 1 to 3 "Stile 1" to "Stile 3"; -1 none chosen
    int notesLayout = 0;   // 1 "Notebook", 2 "Notecards"; 0 none chosen
    bool toolbar = false;
    bool statusPanel = false;
    bool mainPicture = false;
    std::int32_t backColour = 0;
    bool agendaAtStart = false;
    bool autoComplete = false;
    bool alternativePaymentTerms = false;
    double searchEntries = 0;
    double backupDays = 0;
    // "Stampante"
    QString zoom;
    int orientation = -1;  // 0 portrait, 1 landscape; -1 none chosen
    double leftMargin = 0;
    double topMargin = 0;
    double linesPerPage = 0;
    double fontSize = 0;
    QString printFont;  // the chosen font; empty when none is chosen
    // "Contabile"
    double minimumVatDebit = 0;
    bool nonDeductibleToCost = false;
    // "Excel"
    bool externalSpreadsheet = false;
    QString spreadsheetPath;
    // "Immagine"
    bool imagePurchases = false;
    bool imageSales = false;
    bool imageConfirmation = false;
    int imageFormat = 0;  // 1 JPEG, 2 BMP, 3 TIF; 0 none chosen
    QString imagesFolder;
};

// Reads the record into the read buffer for the window: open, read and close, each reported at
// the window's positions.
void ReadParametersForWindow();

// What the window shows of `settings`; a search-entry count of 0 becomes 50 in `settings` first.
ParametersShown ShownParameters(ParameterRecord& settings);

// Stores what the window shows: the read buffer copied into the write buffer, the members the
// window owns replaced (reserved ones cleared), zero counts replaced by their defaults; then the
// record is written and read back into the read buffer, each step reported. False when the write
// failed: the read buffer then keeps the settings in force, and a refused write is told as the
// parameters not saved.
bool StoreParameters(const ParametersShown& shown);

// The three check boxes of the document-image option and back: "Richiesta conferma" counts only
// with one of the other two; a stored value outside 0-3 and 11-13 ticks none.
struct DocumentImageBoxes {
    bool purchases = false;
    bool sales = false;
    bool confirmation = false;
};
DocumentImageBoxes DocumentImageBoxesOf(int option);
int DocumentImageOptionOf(const DocumentImageBoxes& boxes);

// A field's value as a stored integer: the nearest, halves to the even one, within 16 bits.
std::int16_t StoredInteger(double value);
