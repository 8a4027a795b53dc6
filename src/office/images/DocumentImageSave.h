#pragma once

#include "office/images/DocumentImageFiles.h"

#include <QImage>
#include <QString>

// Saves a document's page as the image format setting says (JPEG, BMP or TIFF; JPEG for any other
// setting), 24 bits per pixel, an existing file replaced only by a complete new one. The error
// text when the page could not be written (empty on success).
QString SaveDocumentImage(const QImage& page, const QString& path, int formatSetting);

// What the capture and the viewer check of a document's fields before they use its files, in this
// order: the folder, the register, the number (named as the side calls it). The first fault's
// message, or empty when the fields name a document.
QString DocumentFieldsFault(const QString& folder, int registerNumber, DocumentSide side, double number);
