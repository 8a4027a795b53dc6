#pragma once

#include "core/richtext/RichTextUnits.h"

#include <QObject>
#include <QString>

class QTextDocument;

// What the word processor's text control keeps besides its text, and its loads and saves: the page
// in twips and the load-and-save attributes (0 page width, 1 page height, 2 to 5 left, top, right and
// bottom margin of a file; 37 asks a load to report them). The text lives in a QTextDocument that
// the control shows.
class TextControlDocument : public QObject {
    Q_OBJECT
public:
    explicit TextControlDocument(QTextDocument& document, QObject* parent = nullptr);

    QTextDocument& document() { return m_document; }
    const QTextDocument& document() const { return m_document; }

    const PageTwips& page() const { return m_page; }
    void setPage(const PageTwips& page);
    int pageWidth() const { return m_page.width; }
    int pageHeight() const { return m_page.height; }
    int pageMarginL() const { return m_page.marginLeft; }
    int pageMarginT() const { return m_page.marginTop; }
    int pageMarginR() const { return m_page.marginRight; }
    int pageMarginB() const { return m_page.marginBottom; }
    void setPageWidth(int twips) { setPageValue(&PageTwips::width, twips); }
    void setPageHeight(int twips) { setPageValue(&PageTwips::height, twips); }
    void setPageMarginL(int twips) { setPageValue(&PageTwips::marginLeft, twips); }
    void setPageMarginT(int twips) { setPageValue(&PageTwips::marginTop, twips); }
    void setPageMarginR(int twips) { setPageValue(&PageTwips::marginRight, twips); }
    void setPageMarginB(int twips) { setPageValue(&PageTwips::marginBottom, twips); }

    int loadSaveAttribute(int number) const;
    void setLoadSaveAttribute(int number, int value);

    // How a load went. Refused: the file cannot be read, does not hold that format or does not hold
    // the whole document (RTF cut short, or the own format missing even its closing braces); nothing
    // changed. OpenEnd: loaded from an RTF file whose closing braces are missing after whole paragraphs.
    enum class Load { Refused, Whole, OpenEnd };

    // Loads the file from the byte offset in a format (DocumentFormat). With attribute 37 set,
    // attributes 0 to 5 then give the page the file holds (0 where it holds none).
    Load load(const QString& path, qint64 offset, int format);
    // The text in a format; for RTF and HTML the page of attributes 0 to 5 where they are above 0.
    QByteArray data(int format) const;
    // Replaces the file with the text in a format, through a temporary file; false when it fails.
    bool save(const QString& path, int format) const;

    // Files larger than this are not loaded.
    static constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;

signals:
    void pageChanged();

private:
    void setPageValue(qint32 PageTwips::*value, int twips);

    QTextDocument& m_document;
    PageTwips m_page;
    int m_attributes[6] = {};
    bool m_reportPage = false;
};
