#pragma once

#include <QString>

// At the start, once the company and year are chosen: books of the data directory that this
// account cannot change (archives another account made without the group's write, a disk mounted
// read-only) are told once, before any work is typed that could not be saved.
namespace startup {

void TellBooksNotWritable();

// The text told, or empty when this account can change every archive of the company and year.
QString BooksNotWritableText(const QString& companyCode, const QString& year);

} // namespace startup
