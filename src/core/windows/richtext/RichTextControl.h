#pragma once

#include "core/wordprocessor/TextControlDocument.h"

#include <QTextEdit>

// The word processor's text control: rich text edited on the width of its page's text area, with the
// page, the load-and-save attributes, loads and saves of its document (TextControlDocument).
class RichTextControl : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextControl(QWidget* parent = nullptr);

    TextControlDocument& control() { return m_control; }

private:
    void fitToPage();

    TextControlDocument m_control;
};
