#pragma once

#include "core/print/PageDocument.h"
#include "core/windows/richtext/RichTextControl.h"

#include <QColor>
#include <QTextOption>
#include <QPointer>

#include <optional>

class QPaintDevice;
class WriterFindDialog;
class WriterRuler;
class WriterStatusBar;
class WriterFormatBar;

// The word processor's text control: the rich text on its page with numbered fields, the edit
// commands, find and replace, zoom, control marks, overwrite mode, tab stops, pictures, tables and
// files inserted at the caret, and its pages as they print. Members carry the roles' names; lengths
// are in twips.
class VisualWriter : public RichTextControl {
    Q_OBJECT
public:
    explicit VisualWriter(QWidget* parent = nullptr);
    ~VisualWriter() override;

    QString PlainText() const { return toPlainText(); }
    int SelectionStart() const;
    void setSelectionStart(int start);
    int SelectionLength() const;
    void setSelectionLength(int length);

    // 1 cut, 2 copy, 3 paste.
    void ClipboardAction(int action);
    void UndoLast() { undo(); }
    void RedoLast() { redo(); }
    // 1 find, 2 find and replace.
    void FindReplaceDialog(int kind);

    void setTextForeColor(const QColor& colour);
    void setTextBackColor(const QColor& colour);

    int ZoomPercent() const { return m_zoom; }
    void setZoomPercent(int percent);
    bool ControlMarksVisible() const { return m_marks; }
    void setControlMarksVisible(bool visible);
    // True: typing overwrites.
    bool TypingModeSwitch() const { return overwriteMode(); }
    void setTypingModeSwitch(bool overwrite) { setOverwriteMode(overwrite); }

    // Tab stops 1 to 14 of the paragraphs of the selection; a position of 0 is no stop.
    static constexpr int TabStopCount = 14;
    int TabStopIndex() const { return m_tabIndex; }
    void setTabStopIndex(int index);
    int TabStopPosition() const;
    void setTabStopPosition(int twips);
    // The stops of the caret's paragraph, in twips from the left margin.
    QList<int> tabStops() const;
    void setTabStops(const QList<int>& twips);
    // The kind of the stops set from now on (left, centre, right, decimal).
    QTextOption::TabType newTabKind() const { return m_tabKind; }
    void setNewTabKind(QTextOption::TabType kind) { m_tabKind = kind; }

    // Fields 1, 2, 3 ... in the order of the text. Making a field current fails when there is none.
    bool setCurrentFieldIndex(int n);
    int CurrentFieldIndex() const { return m_field; }
    QString CurrentFieldText() const;
    bool setCurrentFieldText(const QString& text);
    void InsertField(const QString& text);

    bool InsertImage(const QString& path);
    void InsertTable(int rows, int columns);
    TextControlDocument::Load InsertRtfFile(const QString& path);
    bool InsertTextFile(const QString& path);
    void TableBordersDialog();

    // The pages as they print, laid out on the document's page.
    int PageCount();
    const PageDocument& pages();
    int PrintScalePercent() const { return m_printScale; }
    void setPrintScalePercent(int percent) { m_printScale = percent; }
    // Draws page n, at PrintScalePercent, on the device last given as PrintDeviceContext.
    void setPrintDeviceContext(QPaintDevice* device) { m_printDevice = device; }
    void PrintPage(int n);

    // The companions show the control's state and change it.
    void setRulerHandle(WriterRuler* ruler);
    void setStatusBarHandle(WriterStatusBar* statusBar);
    void setButtonBarHandle(WriterFormatBar* buttonBar);

    // The ground field texts show on, on screen only: it is never saved or printed.
    static QColor fieldShading() { return QColor(224, 224, 224); }

    // The page (from 1), line and column (from 1) of the caret.
    int caretPage();
    int caretLine() const;
    int caretColumn() const;

signals:
    void TextChangeEvent();
    void ControlKeyDown(int& keyCode, int shift);
    void ControlMouseDown(int button, int shift, int x, int y);
    void ControlError(int number, const QString& description, bool& handled);
    void StateChanged();  // caret, selection, format or page: the companions show it again

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void reportError(int number, const QString& description);
    void leaveFieldAtItsEnd();
    void shadeFields();
    void applyZoom();
    void insertDocumentAtCaret(const QTextDocument& inserted);

    int m_zoom = 100;
    bool m_marks = false;
    int m_tabIndex = 1;
    QTextOption::TabType m_tabKind = QTextOption::LeftTab;
    int m_field = 0;
    int m_printScale = 100;
    QPaintDevice* m_printDevice = nullptr;
    std::optional<PageDocument> m_pages;
    QPointer<WriterFindDialog> m_find;
};
