/*
 * Keeps the page and the load-and-save attributes beside a QTextDocument, and moves text between
 * that document and files. Page and attributes are separate: load fills the attributes without
 * touching the page, data reads the attributes, and callers copy values between the two. The
 * document is held by reference and not owned, so it must outlive this object.
 */
#include "core/wordprocessor/TextControlDocument.h"

#include "core/files/OwnFiles.h"
#include "core/wordprocessor/DocumentFormats.h"
#include "core/wordprocessor/OwnDocumentFile.h"
#include "core/wordprocessor/TextDocumentFiles.h"

#include <QFile>
#include <QTextDocument>

namespace {

constexpr int ReportPageAttribute = 37;

} // namespace

TextControlDocument::TextControlDocument(QTextDocument& document, QObject* parent)
    : QObject(parent), m_document(document), m_page(OlderDocumentPage)
{
}

void TextControlDocument::setPage(const PageTwips& page)
{
    // An unchanged page emits nothing, so a listener that sets the same page again starts no loop.
    if (page == m_page)
        return;
    m_page = page;
    emit pageChanged();
}

// Changes a copy, so that setPage can still compare it with the old page and signal a real change.
void TextControlDocument::setPageValue(qint32 PageTwips::*value, int twips)
{
    PageTwips page = m_page;
    page.*value = twips;
    setPage(page);
}

int TextControlDocument::loadSaveAttribute(int number) const
{
    if (number == ReportPageAttribute)
        return m_reportPage ? 1 : 0;
    // Numbers other than 37 and 0 to 5 read as 0, and setting them has no effect.
    return number >= 0 && number < 6 ? m_attributes[number] : 0;
}

void TextControlDocument::setLoadSaveAttribute(int number, int value)
{
    if (number == ReportPageAttribute)
        m_reportPage = value != 0;
    else if (number >= 0 && number < 6)
        m_attributes[number] = value;
}

TextControlDocument::Load TextControlDocument::load(const QString& path, qint64 offset, int format)
{
    QFile file;
    // The size is tested before readAll, so an oversized file is never pulled into memory. A file
    // of exactly MaxFileBytes still loads.
    if (offset < 0 || !own_files::openForReading(file, path) || file.size() > MaxFileBytes || !file.seek(offset))
        return Load::Refused;
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even after an error; the error state tells a partial read from a
    // whole one.
    if (file.error() != QFileDevice::NoError)
        return Load::Refused;
    if (format == DocumentFormat::OwnDocument || format == DocumentFormat::Rtf) {
        // Read aside first: a document that is refused leaves the one shown as it was.
        QTextDocument aside;
        const std::optional<RtfRead> trial = ReadRtf(bytes, aside);
        if (!trial || trial->ending == RtfEnding::Incomplete
            || (format == DocumentFormat::OwnDocument && trial->ending != RtfEnding::Whole))
            return Load::Refused;
    }
    // The same bytes are parsed again, now into the document shown. Plain text and HTML come here
    // without a trial because reading them does not fail.
    const std::optional<RtfRead> read = ReadDocumentBytes(bytes, format, m_document);
    if (!read)
        return Load::Refused;
    const PageTwips& page = read->page;
    const int found[6] = {page.width, page.height, page.marginLeft, page.marginTop, page.marginRight, page.marginBottom};
    // Without attribute 37 the six values are cleared, so those of an earlier file do not linger.
    for (int i = 0; i < 6; ++i)
        m_attributes[i] = m_reportPage ? found[i] : 0;
    return read->ending == RtfEnding::Whole ? Load::Whole : Load::OpenEnd;
}

QByteArray TextControlDocument::data(int format) const
{
    // PageTwips starts with the margins and ends with height and width, hence the order 2 to 5, 1,
    // 0.
    const PageTwips page{m_attributes[2], m_attributes[3], m_attributes[4], m_attributes[5], m_attributes[1],
        m_attributes[0]};
    return DocumentBytes(m_document, format, page);
}

bool TextControlDocument::save(const QString& path, int format) const
{
    return own_files::replaceWhole(path, data(format), own_files::Reached::AsNamed);
}
