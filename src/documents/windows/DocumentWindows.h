#pragma once

// Registers the document windows under their names.
void RegisterDocumentWindows();
