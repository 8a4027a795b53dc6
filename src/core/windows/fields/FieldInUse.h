#pragma once

class QWidget;

// A field whose value is read only while it is in use: out of use it is disabled and shows grey
// (224, 224, 224), in use it takes the system's window colour again.
void ShowFieldInUse(QWidget* field, bool inUse);
