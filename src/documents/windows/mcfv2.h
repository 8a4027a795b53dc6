#pragma once

#include "documents/windows/DocumentRevisionWindow.h"

// "Revisione fattura vendita": a sales invoice corrected or deleted from the journal review.
class mcfv2 : public DocumentRevisionWindow {
    Q_OBJECT
public:
    mcfv2();
};
