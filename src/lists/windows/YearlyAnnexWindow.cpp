/*
 * Asks for the VAT codes of a yearly annex and prints it. The base class holds the code fields,
 * the buttons and the printing, while elc and ELF add the captions, the positions and the list
 * kind. Their constructors must call placeCodeFields, since request reads the four fields without
 * testing for null.
 */
#include "lists/windows/YearlyAnnexWindow.h"

#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"

#include <QLabel>
#include <QPushButton>

YearlyAnnexWindow::YearlyAnnexWindow(AnnualListKind kind) : m_kind(kind) {}

void YearlyAnnexWindow::placeCodeFields(const std::array<TwipsRect, 4>& places, bool text4Shown)
{
    // Names and places go by the same index, which is also the one request reads: 0 to 2 for
    // column C, 3 for column D.
    static const char* const names[] = {"Text1", "Text2", "Text3", "Text4"};
    for (std::size_t i = 0; i < m_codes.size(); ++i) {
        m_codes[i] = MakeControlAt<EditField>(this, names[i], places[i]);
        m_codes[i]->setMaxLength(2);
    }
    // The field exists even when hidden, so request can read it in both windows.
    m_codes[3]->setVisible(text4Shown);
}

void YearlyAnnexWindow::placeButtons(double left, double top)
{
    auto* ok = MakeControlAt<QPushButton>(this, "command1", {left, top, 1335, 375}, QStringLiteral("OK"));
    // The step of 1560 is the button's width of 1335 and a gap of 225.
    auto* cancel = MakeControlAt<QPushButton>(this, "Command2", {left + 1560, top, 1335, 375}, QStringLiteral("&Annulla"));
    connect(ok, &QPushButton::clicked, this, &YearlyAnnexWindow::printAnnex);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

AnnexRequest YearlyAnnexWindow::request() const
{
    return {m_kind, {m_codes[0]->text(), m_codes[1]->text(), m_codes[2]->text()}, m_codes[3]->text()};
}

// The codes are read once, so those checked are those printed. A fault in them is shown and leaves
// the window open for correction.
void YearlyAnnexWindow::printAnnex()
{
    const AnnexRequest typed = request();
    if (const QString fault = AnnexCodeFault(typed); !fault.isEmpty()) {
        ShowMessage(fault, MessageStyle::Exclamation, QString());
        return;
    }
    // A register that cannot be read whole was reported and printed nothing: the window stays,
    // with its codes, for another try.
    if (!PrintYearlyAnnex(typed))
        return;
    close();
}

elc::elc() : YearlyAnnexWindow(AnnualListKind::Customers)
{
    MakeControlAt<QLabel>(this, "label1", {240, 240, 4335, 255}, QStringLiteral("Codici della tabella iva relativi alle vendite senza"));
    MakeControlAt<QLabel>(this, "Label2", {120, 480, 4695, 255}, QStringLiteral("applicazione imposta da riportare nella colonna 'C'"));
    placeCodeFields({TwipsRect{720, 840, 495, 360}, {1680, 840, 495, 360}, {2640, 840, 495, 360}, {3600, 840, 495, 360}}, false);
    // The buttons stand centred: from 975 they reach 975 + 1560 + 1335 = 3870, which leaves 975 of
    // the window's 4845.
    placeButtons(975, 1800);
    applyDesign(FixedDialogDesign(QStringLiteral("Stampa allegato clienti"), WindowPlace::MainArea, {0, 0, 4845, 2325}));
}

ELF::ELF() : YearlyAnnexWindow(AnnualListKind::Suppliers)
{
    MakeControlAt<QLabel>(this, "label1", {120, 240, 4695, 255}, QStringLiteral("Codici della tabella iva relativi agli acquisti senza"));
    MakeControlAt<QLabel>(this, "Label2", {120, 480, 4695, 255}, QStringLiteral("applicazione imposta da riportare nella colonna 'C'"));
    MakeControlAt<QLabel>(this, "Label3", {0, 1560, 4815, 255}, QStringLiteral("Codice della tabella iva relativo agli acquisti"));
    MakeControlAt<QLabel>(this, "Label4", {840, 1800, 3255, 255}, QStringLiteral("da riportare nella colonna 'D'"));
    // Text4 stands apart from the other three, under the captions of column D at 1560 and 1800.
    placeCodeFields({TwipsRect{1200, 840, 495, 360}, {2160, 840, 495, 360}, {3120, 840, 495, 360}, {2160, 2160, 495, 360}}, true);
    placeButtons(968, 2880);
    applyDesign(FixedDialogDesign(QStringLiteral("Stampa allegato fornitori"), WindowPlace::MainArea, {0, 0, 4830, 3480}));
}
