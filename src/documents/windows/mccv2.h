#pragma once

#include "documents/windows/DocumentRevisionWindow.h"

// "Revisione nota credito cliente": a customer credit note corrected or deleted from the journal
// review.
class mccv2 : public DocumentRevisionWindow {
    Q_OBJECT
public:
    mccv2();
};
