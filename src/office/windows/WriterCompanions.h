#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;
class VisualWriter;

// The companions of the word processor's text control. Once attached they follow the control and
// change it by themselves.

// The ruler: the page's text width in centimetres with the margins shaded and the tab stops of the
// caret's paragraph; a click sets a stop there (of the kind the format bar chose), a click on a stop
// takes it away.
class WriterRuler : public QWidget {
    Q_OBJECT
public:
    explicit WriterRuler(QWidget* parent = nullptr);
    void attach(VisualWriter* writer);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    double pixelsPerTwip() const;
    double textLeft() const;

    QPointer<VisualWriter> m_writer;
};

// The status bar: "Pag.", "Riga" and "Colonna" of the caret.
class WriterStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit WriterStatusBar(QWidget* parent = nullptr);
    void attach(VisualWriter* writer);

private:
    void refresh();

    QPointer<VisualWriter> m_writer;
    QLabel* m_page;
    QLabel* m_line;
    QLabel* m_column;
};

// The format bar: font and size, tab stops, bold, italic, underline, and the four alignments.
class WriterFormatBar : public QWidget {
    Q_OBJECT
public:
    explicit WriterFormatBar(QWidget* parent = nullptr);
    void attach(VisualWriter* writer);

private:
    void refresh();
    QToolButton* button(const char* name, const QString& text, const QString& hint, bool checkable);

    QPointer<VisualWriter> m_writer;
    QComboBox* m_font;
    QComboBox* m_size;
    QToolButton* m_tabs;
    QToolButton* m_bold;
    QToolButton* m_italic;
    QToolButton* m_underline;
    QToolButton* m_left;
    QToolButton* m_centre;
    QToolButton* m_right;
    QToolButton* m_justify;
};
