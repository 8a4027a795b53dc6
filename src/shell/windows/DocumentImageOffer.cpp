/*
 * Decides after a registration whether the image window opens, from the option in the parameter
 * record and the register kind left in the shared variables. The decision reaches that window
 * through ImageCaptureRequested.
 */
#include "shell/windows/DocumentImageOffer.h"

#include "core/messages/ShowMessage.h"
#include "core/records/ParameterRecord.h"
#include "shell/windows/ShellServices.h"
#include "shell/windows/WindowRegistry.h"

namespace {

const QString ImageWindow = QStringLiteral("SCANN");

enum class Offer { None, Capture, Ask };

// The options count the kinds of register as digits: 1 purchases, 2 sales, 3 both; ten more asks first.
Offer offerFor(int option, int kind)
{
    if (kind != 1 && kind != 2)
        return Offer::None;
    // With option 3, kind 2 captures at once; with 13 it asks (the second test); with 11 it
    // matches neither test and gives None.
    if (option == kind || option == 3)
        return Offer::Capture;
    if (option == 10 + kind || option == 13)
        return Offer::Ask;
    return Offer::None;
}

} // namespace

void OfferDocumentImageCapture()
{
    // Cleared ahead of the early returns, so a request from an earlier document can't linger.
    ImageCaptureRequested = 0;
    if (!IsWindowRegistered(ImageWindow))
        return;
    switch (offerFor(ParameterArchive.Read.DocumentImageOption, ImageRegisterKind)) {
    case Offer::None: return;
    case Offer::Capture: ImageCaptureRequested = 1; break;
    case Offer::Ask:
        if (ShowMessage(QStringLiteral("Registrare l'immagine del documento?"), MessageStyle::QuestionYes, QString()) ==
            MessageResult::Yes)
            ImageCaptureRequested = 1;
        break;
    }
    if (ImageCaptureRequested == 1)
        ShowProgramWindow(ImageWindow, menu_table::Shown::Modal);
}
