#pragma once

#include <QLabel>

// A label for a file path: a long path without blanks breaks anywhere at the label's edge instead
// of running out of sight.
class PathLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
