#pragma once

#include <QString>

// The English texts of CD-writing failures, as the backup window shows them.

// The text of a drive error followed by " (", the code and ")."; codes without a text (outside
// 1000 to 1053) give only the part in brackets, after its blank.
QString DescribeCdDriveError(int code);

// The text of a writing error of kind 0 to 5; kind 3 is a drive error, whose code 1051 (an unknown
// device error) also gives the writer's extended error text on a second line.
QString DescribeCdWriteError(const QString& extendedErrorText, int kind, int code);
