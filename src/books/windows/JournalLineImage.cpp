/*
 * Finds the document behind a journal line, leaves its register and number in the shared Image
 * values and opens the image window. Those values must be set before the window opens, since it
 * takes them while loading; a key without a document changes nothing.
 */
#include "books/windows/JournalLineImage.h"

#include "books/AccountCard.h"
#include "shell/windows/CommandStep.h"
#include "shell/windows/DocumentImageOffer.h"
#include "shell/windows/WindowRegistry.h"

#include <QWidget>

void ShowJournalLineImage(const QString& key)
{
    const std::optional<JournalLineDocument> document = DocumentOfJournalLine(key);
    if (!document)
        return;
    ImageRegisterKind = std::int16_t(document->registerKind);
    ImageRegisterNumber = std::int16_t(document->registerNumber);
    ImageDocumentNumber = document->documentNumber;
    ImageCaptureRequested = 1;
    // The image window takes the document when it loads.
    const QString window = QStringLiteral("SCANN1");
    if (QWidget* open = OpenWindow(window))
        open->close();
    ShowWindowReportingFailure(window, menu_table::Shown::Child);
}
