/*
 * Checks the texts for errors of the CD drive and for errors while writing a disc. A drive code
 * gives its description with the code in parentheses. A writing error is chosen by its kind; in
 * these cases the code changes the text for kind 3 alone, which takes the drive's text, except
 * that 1051 has its own words followed by the extended error data.
 */
#include "core/cdwriter/CdWriterErrors.h"

#include <gtest/gtest.h>

namespace {

TEST(CdWriterErrors, DriveErrorsByCode)
{
    // A code with no description still gives the blank, the parentheses and the full stop. 999 and
    // 1054 are the neighbours of the described 1000 and 1053.
    const std::pair<int, const char*> cases[] = {
        {1000, "No additional error data was reported (1000)."},
        {1002, "The drive is not ready (1002)."},
        {1008, "A buffer under-run has occurred (1008)."},
        {1033, "A disc is not present (1033)."},
        {1051, "Unknown error - use extended data for more information (1051)."},
        {1053, "A seek command was interrupted by another command (1053)."},
        {999, " (999)."},
        {1054, " (1054)."},
        {-5, " (-5)."},
        {2147483647, " (2147483647)."},
        {-2147483647 - 1, " (-2147483648)."},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(DescribeCdDriveError(code).toStdString(), text) << code;
}

TEST(CdWriterErrors, WritingErrorsByKind)
{
    struct Case {
        int kind;
        int code;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "The read buffer could not be initialized...check your memory/disc resources."},
        {1, 1002, "The write buffer could not be initialized...check your memory/disc resources."},
        {2, 0, "A file error was encountered while writing the disc."},
        {3, 1008, "A buffer under-run has occurred (1008)."},
        {3, 999, " (999)."},
        {3, 1051, "An unknown device error has occurred (1051).\r\nExtended Error Data - sense 5/24/00"},
        {4, 0, "Tracks have been added the disc image...Please add tracks and try again."},
        {5, 0, "Tracks have been added the disc image with an invalid format...Please try again."},
        {7, 1002, "Unknown writing error."},
        {-1, 0, "Unknown writing error."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribeCdWriteError(QStringLiteral("sense 5/24/00"), c.kind, c.code).toStdString(), c.text)
            << c.kind << "/" << c.code;
    // Empty extended data leaves the heading in place, trailing blank included.
    EXPECT_EQ(DescribeCdWriteError(QString(), 3, 1051).toStdString(),
        "An unknown device error has occurred (1051).\r\nExtended Error Data - ");
}

} // namespace
