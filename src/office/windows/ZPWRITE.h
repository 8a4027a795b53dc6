#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "core/wordprocessor/WordProcessorDocuments.h"

#include <QStyle>

class AccountField;
class QComboBox;
class QPushButton;
class QWidget;
class VisualWriter;
class WriterFormatBar;
class WriterRuler;
class WriterStatusBar;
struct AccountRecord;

// "ZelpaWrite": the word processor, one window for the whole program. Letters and the company's
// notes are written here, opened and saved as the program's own documents, RTF, HTML or text, and
// printed with the data of the customer, supplier or agent named in the recipient field merged in.
class ZPWRITE : public ProgramWindow, public WordProcessorWindowPort {
    Q_OBJECT
public:
    ZPWRITE();

    // The open word-processor window, or nullptr.
    static ZPWRITE* open();

    void zpwrite_dialog1();
    void zpwrite_inserisci_immagine();
    // One circular letter for the account named in the recipient field.
    void Circolare();
    // One circular letter for the account given (the chooser's line): its own data, whatever its name.
    void Circolare(const AccountRecord& account);
    void Inserisci_testo();

    VisualWriter* writer() const { return VisualWriter1; }
    AccountField* recipientField() const { return text1; }

    // WordProcessorWindowPort
    TextControlDocument& textControl() override;
    void setCaption(const QString& caption) override;

    int TextChanged = 0;
    int ControlMarksShown = 0;
    int TypingModeOn = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QPushButton* commandButton(int number, const QString& text, QStyle::StandardPixmap icon);
    void connectControl();

    void newText();
    void openDocument();
    // Saves as the user chooses; false when the dialog was cancelled or the save failed.
    bool save();
    void print();
    void chooseColour(bool background);
    void toggleControlMarks();
    void fillMergeFields();
    // The close question when the text changed: false when the text must stay (its save failed).
    bool askToSave();

    QWidget* Picture1;
    QPushButton* CSCmdBtn[17] = {};
    QComboBox* combo1;
    AccountField* text1;
    WriterFormatBar* VWButtonBar1;
    WriterRuler* VWRuler1;
    VisualWriter* VisualWriter1;
    WriterStatusBar* VWStatusBar1;
};
