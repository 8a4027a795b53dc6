/*
 * Turns the numeric errors of a disc drive and of the writing itself into English sentences. A
 * drive code picks its text by its position in a table, while the kind of a writing error picks a
 * sentence in a switch. The two meet at kind 3, which goes through the drive table except for the
 * one code that also needs the extended text. Nothing is kept between calls, and an unknown code
 * or kind still yields a text.
 */
#include "core/cdwriter/CdWriterErrors.h"

#include <array>

namespace {

constexpr int FirstDriveCode = 1000;
constexpr int UnknownDeviceError = 1051;

// The position is the code less 1000, so the order carries meaning: code 1008 finds entry 8, the
// buffer under-run. An entry put in or taken out midway would shift the later codes to wrong
// texts. The size must equal the number of texts, as a larger one would leave null pointers at the
// end.
constexpr std::array<const char*, 54> DriveErrorTexts = {
    "No additional error data was reported",
    "Abnormal I/O Termination",
    "The drive is not ready",
    "Communication with drive unit failed",
    "The drive could not track properly",
    "Writing error of unknown origin",
    "Writing occurred, but recovery is needed",
    "Recovery attempt failed",
    "A buffer under-run has occurred",
    "The disc could not be read",
    "The drive's attempts at reading retries failed",
    "The read timed out",
    "While reading, the LEC was not recovered",
    "The CIRC could not be validated",
    "Reading of the UPC failed",
    "Reading of the ISRC failed",
    "Streaming while reading was interrupted",
    "Drive could not position media",
    "An incompatible parameter length was sent to the drive",
    "A transfer error occurred to the drive",
    "An invalid command was sent to the drive",
    "Error trying to write past the end of the media",
    "Invalid command field",
    "An incompatible parameter field was sent to the drive",
    "A command parameter is not supported",
    "A command parameter had an invalid value",
    "The SCSI/ATAPI bus was reset and caused a write failure",
    "A command parameter changed while in progress",
    "The disc is not compatible with the drive mode",
    "The drive does not recognize the format of the disc",
    "The disc format is not compatible with the drive",
    "The disc is of an unknown format",
    "The drive cannot write because of an incompatible format",
    "A disc is not present",
    "The drive had an unknown failure",
    "The drive has timed out while completing a command",
    "The disc could not be erased",
    "The Table of Contents is unrecoverable",
    "Error trying to write past the user area of the media",
    "Packet recording is not configured correctly",
    "The current track mode is incompatible with the disc format",
    "Packet recording has incorrect size",
    "A generic session closing error occurred",
    "Error closing Lead-in area",
    "Error closing Lead-out area",
    "While closing, the track was never completed",
    "Error attempting to write to a reserved track",
    "Power calibration area is full",
    "A flaw exists in the Power calibration area",
    "The disc's PMA could not be updated",
    "The disc's PMA is full",
    "Unknown error - use extended data for more information",
    "No Error Reported",
    "A seek command was interrupted by another command",
};

QString inBrackets(int code)
{
    // The blank and the full stop are added here because the table's texts carry neither: 1002
    // ends as "The drive is not ready (1002)."
    return QStringLiteral(" (") + QString::number(code) + QStringLiteral(").");
}

} // namespace

QString DescribeCdDriveError(int code)
{
    // Widened before the subtraction, as taking 1000 from a code near the lowest int would
    // overflow. A code below 1000 gives a negative index, which the next test turns away before
    // the cast to an unsigned type.
    const long long index = static_cast<long long>(code) - FirstDriveCode;
    const QString text = index >= 0 && index < static_cast<long long>(DriveErrorTexts.size())
        ? QString::fromLatin1(DriveErrorTexts[static_cast<std::size_t>(index)])
        : QString();
    return text + inBrackets(code);
}

QString DescribeCdWriteError(const QString& extendedErrorText, int kind, int code)
{
    // Only kind 3 looks at the code and the extended text; the other kinds ignore both.
    switch (kind) {
    case 0:
        return QStringLiteral("The read buffer could not be initialized...check your memory/disc resources.");
    case 1:
        return QStringLiteral("The write buffer could not be initialized...check your memory/disc resources.");
    case 2:
        return QStringLiteral("A file error was encountered while writing the disc.");
    case 3:
        // Tested before the table is used, because the table has a text for 1051 too (entry 51)
        // and going there would drop the extended data.
        if (code == UnknownDeviceError)
            return QStringLiteral("An unknown device error has occurred") + inBrackets(code) + QStringLiteral("\r\n")
                + QStringLiteral("Extended Error Data - ") + extendedErrorText;
        return DescribeCdDriveError(code);
    case 4:
        return QStringLiteral("Tracks have been added the disc image...Please add tracks and try again.");
    case 5:
        return QStringLiteral("Tracks have been added the disc image with an invalid format...Please try again.");
    // Negative kinds and those above 5 end here.
    default:
        return QStringLiteral("Unknown writing error.");
    }
}
