#include "core/print/PageDocument.h"

QStringList PageDocument::pageText(int page) const
{
    QStringList text;
    if (page < 1 || page > pageCount())
        return text;
    for (const PageLine& line : pages[page - 1].lines)
        text << line.text;
    for (const PageBoxedText& boxed : pages[page - 1].boxedTexts)
        text << boxed.text;
    return text;
}
