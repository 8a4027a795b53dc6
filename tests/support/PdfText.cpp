#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>

double PdfTextPitch(const PageDocument& document)
{
    for (const Page& page : document.pages) {
        if (!page.lines.empty())
            return 0.6 * document.fonts[page.lines.front().font].pointSize;
    }
    return 6.0;
}

std::vector<QStringList> PdfPages(const QString& path, double pitch)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-fixed"), QString::number(pitch), path, QStringLiteral("-")});
    pdftotext.waitForFinished();
    const QString all = QString::fromUtf8(pdftotext.readAllStandardOutput());
    std::vector<QStringList> pages;
    static const QRegularExpression trailing(QStringLiteral("\\s+$"));
    for (const QString& page : all.split(u'\f')) {
        QStringList lines;
        for (const QString& line : page.split(u'\n'))
            lines << QString(line).remove(trailing);
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        pages.push_back(lines);
    }
    if (!pages.empty() && pages.back().isEmpty())
        pages.pop_back();
    return pages;
}

QStringList WithoutBlankLines(QStringList lines)
{
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines;
}

QString ShownOnPaper(QStringList lines)
{
    for (QString& line : lines)
        while (line.endsWith(u' '))
            line.chop(1);
    return WithoutBlankLines(lines).join(u'\n');
}

QStringList OnPaper(const PageDocument& document, int page)
{
    const QString margin(qRound(document.setup.leftMargin / PdfTextPitch(document)), u' ');
    QStringList lines;
    for (const QString& line : document.pageText(page))
        lines << margin + line;
    return lines;
}
