#pragma once

#include <QScrollArea>

class PrintControl;

// The print control's preview: the page it shows, drawn at its zoom on a white sheet.
class PrintPreviewView : public QScrollArea {
    Q_OBJECT
public:
    explicit PrintPreviewView(PrintControl& control, QWidget* parent = nullptr);

private:
    void fitSheet();

    PrintControl& m_control;
    QWidget* m_sheet;
};
