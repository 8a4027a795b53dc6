#pragma once

#include "core/print/ReportPreview.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

// The text of every line of a document, page after page.
inline std::vector<QString> DocumentLines(const PageDocument& document)
{
    std::vector<QString> lines;
    for (const Page& page : document.pages) {
        for (const PageLine& line : page.lines)
            lines.push_back(document.lineText(line).toString());
    }
    return lines;
}

// Keeps the text of every line of the document previewed when asked to; prints nothing.
class KeepingPreview : public PreviewPresenter {
public:
    PrintOutcome present(PrintControl& control) override
    {
        lines.clear();
        if (keep)
            lines = DocumentLines(control.document());
        return PrintOutcome::NotPrinted;
    }
    bool keep = false;
    std::vector<QString> lines;
};

// Whether both sides laid out the same lines, page headings and rules included; where they first
// differ when they do not.
inline bool SameDocument(const char* what, const std::vector<QString>& engine, const std::vector<QString>& raw)
{
    if (!engine.empty() && engine == raw)
        return true;
    const auto [e, r] = std::mismatch(engine.begin(), engine.end(), raw.begin(), raw.end());
    std::fprintf(stderr, "%s: the sides differ at line %zu of %zu and %zu:\n  %s\n  %s\n", what, std::size_t(e - engine.begin()),
                 engine.size(), raw.size(), e == engine.end() ? "(end)" : e->toUtf8().constData(),
                 r == raw.end() ? "(end)" : r->toUtf8().constData());
    return false;
}
