#pragma once

#include <cstdint>

// The document whose image may be captured, set by the document windows after a registration and
// read by the image window "SCANN".
inline std::int16_t ImageRegisterKind = 0;    // 1 purchases, 2 sales
inline std::int16_t ImageRegisterNumber = 0;  // the digit of the document's VAT register
inline double ImageDocumentNumber = 0;        // a sales document's number, a purchase document's protocol
// 1 when the image window is to capture the document's image; cleared by the image window.
inline std::int16_t ImageCaptureRequested = 0;

// Called by the document windows once a document is registered and the values above are set: as
// the setting DocumentImageOption says for the kind of register, opens the image window at once,
// asks first ("Registrare l'immagine del documento?"), or does nothing. While the program has no
// image window it asks nothing and shows nothing.
//
//   option   purchases   sales
//   1        capture     -
//   2        -           capture
//   3        capture     capture
//   11       ask         -
//   12       -           ask
//   13       ask         ask
void OfferDocumentImageCapture();
