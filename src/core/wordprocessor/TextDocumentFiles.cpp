/*
 * Turns bytes into a QTextDocument and back, by format code. RTF goes to its own reader and
 * writer, while plain text and HTML are decoded and encoded here. HTML also carries the page in an
 * @page rule and the pictures as data links. HtmlPage reads back the rule that htmlBytes writes,
 * so a change to the form of one must be matched in the other. Lengths are held in twips, a
 * twentieth of a point.
 */
#include "core/wordprocessor/TextDocumentFiles.h"

#include "core/richtext/CodePages.h"
#include "core/richtext/RichTextPictures.h"
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfWriter.h"
#include "core/wordprocessor/DocumentFormats.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// UTF-8 is tried first because it can be told apart: in Windows-1252 "é" is the single byte E9,
// which is an error in UTF-8 when a plain letter follows. On an error the whole input is decoded
// again, not just the rest.
QString textOf(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    // A byte order mark is no part of the text, so it is cut before either decoding.
    if (view.startsWith("\xef\xbb\xbf"))
        view = view.sliced(3);
    // Stateless makes a sequence cut off at the end an error; otherwise the decoder would wait for
    // more bytes and the fallback would not be reached.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    return FromWindows1252(view.toByteArray());
}

QString htmlTextOf(const QByteArray& bytes)
{
    // Another encoding named by the file is followed as it stands. UTF-8, which is also the answer
    // when the file names none, goes through textOf so that the Windows-1252 fallback still
    // applies.
    if (const auto encoding = QStringConverter::encodingForHtml(bytes); encoding && *encoding != QStringConverter::Utf8)
        return QStringDecoder(*encoding).decode(bytes);
    return textOf(bytes);
}

// A CSS length in twips; 0 for what is not a length.
int twipsOfLength(const QString& number, const QString& unit)
{
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || value <= 0)
        return 0;
    const QString u = unit.toLower();
    // An inch is 1440 twips, so "1in", "2.54cm", "25.4mm" and "72pt" all give 1440. An unknown
    // unit multiplies by 0 and counts as no length.
    const double perUnit = u == QLatin1String("pt") ? 20
        : u == QLatin1String("mm")                  ? 1440 / 25.4
        : u == QLatin1String("cm")                  ? 1440 / 2.54
        : u == QLatin1String("in")                  ? 1440
        : u == QLatin1String("px")                  ? TwipsPerUnit
                                                    : 0;
    // A length beyond the largest paper is none (and would not fit a number of twips).
    const double twips = value * perUnit;
    return twips <= MaxPaperTwips ? qRound(twips) : 0;
}

// Collects the lengths in their order and passes over the text between them: "1in 2cm" gives
// {1440, 1134}, since 2 * 1440 / 2.54 is 1133.86.
std::vector<int> lengths(const QString& values)
{
    static const QRegularExpression length(QStringLiteral("([0-9]+(?:\\.[0-9]+)?)\\s*(pt|mm|cm|in|px)"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<int> twips;
    for (auto it = length.globalMatch(values); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        twips.push_back(twipsOfLength(match.captured(1), match.captured(2)));
    }
    return twips;
}

// 11906 twips give "595.30pt". A twip is 0.05 point, so two decimals hold it exactly and reading
// the length back gives the same number.
QString points(int twips)
{
    return QString::number(twips / 20.0, 'f', 2) + QStringLiteral("pt");
}

// Where the document holds an object replacement character that stands for no picture (text pasted
// from a document that held one brings it), from the last to the first.
std::vector<int> bareObjectsOf(const QTextDocument& document)
{
    std::vector<int> positions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A picture is the same character in a fragment with an image format; those must stay.
            if (fragment.charFormat().isImageFormat())
                continue;
            const QString text = fragment.text();
            for (qsizetype at = text.indexOf(QChar::ObjectReplacementCharacter); at >= 0;
                 at = text.indexOf(QChar::ObjectReplacementCharacter, at + 1))
                positions.push_back(fragment.position() + int(at));
        }
    }
    // Deleting from the end keeps the positions still to be handled valid, as a deletion shifts
    // only what follows it.
    std::reverse(positions.begin(), positions.end());
    return positions;
}

// The document's HTML, less the characters that stand for no picture: the toolkit's writer would
// write each paragraph holding one as an empty paragraph, its text lost. The other formats leave
// the character out too.
QString htmlOf(const QTextDocument& document)
{
    const std::vector<int> bare = bareObjectsOf(document);
    if (bare.empty())
        return document.toHtml();
    // The characters are deleted in a clone, so the document shown and its undo history stay
    // untouched.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    QTextCursor cursor(copy.get());
    for (const int position : bare) {
        cursor.setPosition(position);
        cursor.deleteChar();
    }
    return copy->toHtml();
}

QByteArray htmlBytes(const QTextDocument& document, const PageTwips& page)
{
    QString html = htmlOf(document);
    // Pictures kept as bytes go into the file itself.
    static const QRegularExpression picture(QStringLiteral("src=\"(zelpa-picture:[0-9]+)\""));
    QString withPictures;
    // The end of the last link handled. The text between links is copied as it stands and the rest
    // is added after the loop, so HTML without pictures passes through whole.
    qsizetype last = 0;
    for (auto it = picture.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QByteArray bytes = PictureBytes(document, match.captured(1));
        // Bytes that are not recognised as JPEG are labelled PNG.
        const char* type = KindOfPicture(bytes) == PictureKind::Jpeg ? "image/jpeg" : "image/png";
        withPictures += QStringView(html).sliced(last, match.capturedStart() - last);
        withPictures += QStringLiteral("src=\"data:%1;base64,%2\"").arg(QLatin1String(type), QString::fromLatin1(bytes.toBase64()));
        last = match.capturedEnd();
    }
    withPictures += QStringView(html).sliced(last);
    html = withPictures;

    QStringList rules;
    // The size needs both values, while a single margin above 0 is enough to write all four, the
    // others then as "0.00pt".
    if (page.width > 0 && page.height > 0)
        rules << QStringLiteral("size: %1 %2;").arg(points(page.width), points(page.height));
    if (page.marginTop > 0 || page.marginRight > 0 || page.marginBottom > 0 || page.marginLeft > 0)
        rules << QStringLiteral("margin: %1 %2 %3 %4;")
                     .arg(points(page.marginTop), points(page.marginRight), points(page.marginBottom), points(page.marginLeft));
    // An A4 page gives "size: 595.30pt 841.85pt;" inside the rule. toHtml escapes the brackets in
    // the document's own text, so a "</head>" typed there is not matched.
    if (!rules.isEmpty())
        html.replace(QStringLiteral("</head>"),
            QStringLiteral("<style type=\"text/css\">@page { %1 }</style></head>").arg(rules.join(u' ')));
    return html.toUtf8();
}

} // namespace

PageTwips HtmlPage(const QString& html)
{
    PageTwips page;
    // The first @page rule counts, up to its first closing brace; later rules are not looked at.
    static const QRegularExpression rule(QStringLiteral("@page\\s*\\{([^}]*)\\}"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = rule.match(html);
    if (!found.hasMatch())
        return page;
    for (const QString& declaration : found.captured(1).split(u';')) {
        const QString name = declaration.section(u':', 0, 0).trimmed().toLower();
        const std::vector<int> values = lengths(declaration.section(u':', 1));
        // A size given by name, such as A4, holds no length with a unit and leaves width and
        // height at 0.
        if (name == QLatin1String("size") && values.size() == 2) {
            page.width = values[0];
            page.height = values[1];
        } else if (name == QLatin1String("margin") && !values.empty()) {
            // One to four values, clockwise from the top, as CSS has them.
            const int top = values[0];
            // With two values, "1in 2cm", top and bottom become 1440, right and left 1134.
            const int right = values.size() > 1 ? values[1] : top;
            const int bottom = values.size() > 2 ? values[2] : top;
            const int left = values.size() > 3 ? values[3] : right;
            page.marginTop = top;
            page.marginRight = right;
            page.marginBottom = bottom;
            page.marginLeft = left;
        } else if (values.size() == 1) {
            // Declarations apply in the order written, so a margin-left after margin changes just
            // that side, and a margin after it overrides it again.
            if (name == QLatin1String("margin-top"))
                page.marginTop = values[0];
            else if (name == QLatin1String("margin-right"))
                page.marginRight = values[0];
            else if (name == QLatin1String("margin-bottom"))
                page.marginBottom = values[0];
            else if (name == QLatin1String("margin-left"))
                page.marginLeft = values[0];
        }
    }
    return page;
}

std::optional<RtfRead> ReadDocumentBytes(const QByteArray& bytes, int format, QTextDocument& document)
{
    switch (format) {
    case DocumentFormat::OwnDocument:
    case DocumentFormat::Rtf:
        return ReadRtf(bytes, document);
    case DocumentFormat::Html: {
        const QString html = htmlTextOf(bytes);
        document.setHtml(html);
        // The page comes from the HTML text itself, not from the document that was filled with it.
        return RtfRead{HtmlPage(html)};
    }
    // Any code without a case of its own is treated as plain text, here and in DocumentBytes.
    default:
        document.setPlainText(textOf(bytes));
        return RtfRead{};
    }
}

QByteArray DocumentBytes(const QTextDocument& document, int format, const PageTwips& page)
{
    switch (format) {
    case DocumentFormat::OwnDocument:
    case DocumentFormat::Rtf:
        return WriteRtf(document, page);
    case DocumentFormat::Html:
        return htmlBytes(document, page);
    default:
        return document.toPlainText().toUtf8();
    }
}
