#pragma once

#include "core/print/ReportPreview.h"

#include <QString>

#include <vector>

// Keeps the text of every line of the document previewed when asked to; prints nothing.
class KeepingPreview : public PreviewPresenter {
public:
    PrintOutcome present(PrintControl& control) override
    {
        lines.clear();
        if (keep) {
            const PageDocument& document = control.document();
            for (const Page& page : document.pages) {
                for (const PageLine& line : page.lines)
                    lines.push_back(document.lineText(line).toString());
            }
        }
        return PrintOutcome::NotPrinted;
    }
    bool keep = false;
    std::vector<QString> lines;
};

// How many texts of `raw` the document's lines hold in the same order, with other lines (headings,
// page rules) between them: all of them when the two sides made the same texts.
inline std::size_t TextsHeldInOrder(const std::vector<QString>& document, const std::vector<QString>& raw)
{
    std::size_t next = 0;
    for (const QString& line : document) {
        if (next < raw.size() && line == raw[next])
            ++next;
    }
    return next;
}
