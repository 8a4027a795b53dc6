#pragma once

#include "office/labels/LabelLayout.h"

#include <QString>
#include <functional>
#include <vector>

class PrintControl;

// The label sheets on the label window's own print control: one table a sheet, a cell a label, at
// the left and top margins, on a page of the paper's height and the printer's paper width.

inline constexpr double TwipsPerMillimetre = 56.7;

// The page height of the layout's paper in twips (single precision, as the control keeps it), and
// whether it is a size of the user's own.
float LabelPaperHeight(const LabelLayout& layout);

// The preview: one sheet whose every label holds the free text, with lines around and between the
// labels, kept in the control to be shown.
void DrawLabelPreview(PrintControl& control, const LabelLayout& layout);

// The free text on `total` labels, sheet after sheet, straight to the printer chosen in the
// printer dialog. False when the dialog was cancelled: nothing is printed then.
bool PrintFreeTextLabels(PrintControl& control, const LabelLayout& layout, int total);

// The addresses of the accounts under `codes`, `copies` labels each, straight to the printer
// chosen in the printer dialog; the texts are built once the printer is chosen and handed to
// `built`. False when the dialog was cancelled: nothing is built nor printed then. A run that
// cannot be completed (the memory runs out) prints nothing and says "Impossibile completare la
// stampa.".
bool PrintAddressLabels(PrintControl& control, const LabelLayout& layout, const QStringList& codes, int copies,
                        const std::function<void(const std::vector<QString>&)>& built = {});
