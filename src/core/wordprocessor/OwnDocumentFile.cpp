/*
 * Reads and writes the header that stands before the control's document in an own file. Reading
 * takes at most 28 bytes, lets the version decide how long the header is and reports where the
 * document starts, so that the caller can load it from that offset. Writing puts the same fields
 * first and appends the control's data; the field order must match in both functions.
 */
#include "core/wordprocessor/OwnDocumentFile.h"

#include "core/files/OwnFiles.h"
#include "core/wordprocessor/DocumentFormats.h"
#include "core/wordprocessor/TextControlDocument.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr qint64 VersionBytes = 4;
// The version and six page values of 4 bytes each: 4 + 6 * 4 = 28.
constexpr qint64 HeaderBytes = 28;

void appendNumber(QByteArray& bytes, qint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

// Four bytes must exist from this position on; the callers test the size first.
qint32 numberAt(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

} // namespace

OwnDocumentHeader ReadOwnDocumentHeader(const QString& path)
{
    OwnDocumentHeader header;
    QFile file;
    if (!own_files::openForReading(file, path))
        return header;
    const QByteArray bytes = file.read(HeaderBytes);
    // Fewer than 4 bytes give version 0, which matches neither known version and so ends as
    // WrongType.
    header.version = bytes.size() >= VersionBytes ? numberAt(bytes, 0) : 0;
    // This version carries no page, so header.page keeps its default and the document follows
    // right after the version.
    if (header.version == OlderOwnDocumentVersion) {
        header.status = OwnDocumentHeader::Status::Read;
        header.dataOffset = VersionBytes;
    } else if (header.version != OwnDocumentVersion) {
        header.status = OwnDocumentHeader::Status::WrongType;
    } else if (bytes.size() < HeaderBytes) {
        header.status = OwnDocumentHeader::Status::Cut;
    } else {
        // The values are in the order of PageTwips: left, top, right and bottom margin, then
        // height before width.
        header.page = {numberAt(bytes, 4), numberAt(bytes, 8), numberAt(bytes, 12), numberAt(bytes, 16),
            numberAt(bytes, 20), numberAt(bytes, 24)};
        const auto isLength = [](qint32 twips) { return twips >= 0 && twips <= MaxPageTwips; };
        const PageTwips& page = header.page;
        header.status = isLength(page.marginLeft) && isLength(page.marginTop) && isLength(page.marginRight)
                && isLength(page.marginBottom) && isLength(page.height) && isLength(page.width)
            ? OwnDocumentHeader::Status::Read
            : OwnDocumentHeader::Status::Damaged;
        header.dataOffset = HeaderBytes;
    }
    return header;
}

bool WriteOwnDocumentFile(const QString& path, const TextControlDocument& control)
{
    const PageTwips& page = control.page();
    QByteArray bytes;
    for (const qint32 value : {OwnDocumentVersion, page.marginLeft, page.marginTop, page.marginRight, page.marginBottom,
             page.height, page.width})
        appendNumber(bytes, value);
    // The header above holds the control's page(), while data() gives the RTF the page of
    // attributes 0 to 5.
    bytes.append(control.data(DocumentFormat::OwnDocument));
    return own_files::replaceWhole(path, bytes, own_files::Reached::AsNamed);
}
