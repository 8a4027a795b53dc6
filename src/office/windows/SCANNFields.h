#pragma once

#include "office/images/DocumentImageFiles.h"

#include <QObject>

class EditField;
class ImagingControl;
class NumericEdit;
class OptionButton;
class QLabel;
class QPushButton;
class QWidget;
class SpinArrows;

// The controls the image capture and the image viewer share, made in `window` under their names
// (the window places them): the folder with "Sfoglia", the side, the VAT register (0 becomes 1 on
// leaving it), the number, the zoom buttons with the zoom shown, and "Ruota" turning the image of
// `lead`. Their entry fields open the edit menu on the right button, as every entry field does.
class DocumentImageFields : public QObject {
    Q_OBJECT
public:
    DocumentImageFields(QWidget* window, ImagingControl* lead);

    // The document the fields name, in the open company and year.
    DocumentImageKey key() const;
    DocumentSide side() const;
    // Side, register and number from the document handed over by the document windows.
    void takeHandOver();
    // Beeps and shows the first fault of folder, register and number (DocumentFieldsFault); true
    // when there is none.
    bool checkFields() const;

    EditField* text1;          // folder
    QLabel* Label2;            // "Percorso"
    QPushButton* command11;    // "Sfoglia"
    OptionButton* Option1;     // "Acquisto"
    OptionButton* Option2;     // "Vendita"
    QLabel* Label5;            // "Registro:"
    NumericEdit* text2;        // VAT register
    QLabel* Label3;            // "Numero:"
    NumericEdit* text3;        // protocol or number
    SpinArrows* CSSpin1;       // zoom buttons
    QLabel* Label8;            // the zoom, "###"
    QLabel* Label7;            // "Zoom"
    QPushButton* Command9;     // "Ruota"

private:
    void browse();
    void zoomBy(double step);

    ImagingControl* m_lead;
};
