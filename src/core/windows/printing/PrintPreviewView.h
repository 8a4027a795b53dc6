#pragma once

#include <QScrollArea>

class PrintControl;

// The print control's preview: the page it shows, drawn at its zoom on a white sheet.
class PrintPreviewView : public QScrollArea {
    Q_OBJECT
public:
    explicit PrintPreviewView(PrintControl& control, QWidget* parent = nullptr);

    // The size that shows the page drawn at its zoom whole, frame included, without scroll bars.
    QSize wholePageSize() const;

private:
    void fitSheet();

    PrintControl& m_control;
    QWidget* m_sheet;
};
