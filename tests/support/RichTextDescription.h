#pragma once

#include <QString>

class QTextDocument;

// A line-by-line description of a rich-text document (paragraphs with their format, tables, runs with
// their format, pictures by size and content, fields by order), for comparing two documents in tests.
QString DescribeRichText(const QTextDocument& document);
