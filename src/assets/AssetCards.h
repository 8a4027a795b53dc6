#pragma once

#include "books/BookFrame.h"
#include "core/records/CompanyRecord.h"
#include "core/records/FixedAssetRecord.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The asset cards: for each asset its data, its whole depreciation plan year by year and the
// plan's totals, on 96 fixed-pitch columns. One writer serves the three prints; a row of the
// table below tells them apart.

struct AssetCardPrint {
    enum class Assets {
        Described,         // the one asset whose description is typed
        CategoryAndClass,  // those of the category and class typed (an empty text takes any)
        All,
    };
    Assets assets;
    bool pageOfItsOwn;  // every card on a page of its own
    bool sheetNumbers;       // the company line may carry the sheet number
};

extern const AssetCardPrint SingleAssetCardPrint;
extern const AssetCardPrint CategoryAndClassCardPrint;
extern const AssetCardPrint AllAssetCardsPrint;

// The window's choices.
struct AssetCardChoices {
    QString description;      // the single asset
    QString category;         // the category and class to print, compared without regard to case
    QString assetClass;
    bool rowNotes = false;    // "Stampa riga di note di ogni anno"
    // Company block, sheet numbers, year/number form, first sheet and preview.
    BookOptions frame;
};

// How one card is laid out.
struct AssetCardLayout {
    bool rowNotes = false;
    bool companyBlock = true;
    std::optional<std::int32_t> sheet;  // the number the company line carries, if any
    bool yearAndNumber = false;         // written as year "/" number
};

// The title, centred over the 96 columns (half the room left before it, a half rounded to even).
QString AssetCardTitle(const QString& description);

// The company's name, with the sheet number at column 94, or with the year and the number and the
// "/" at column 93. A name too long for that room is followed by one blank and the number.
QString AssetCardCompanyLine(const QString& name, std::optional<std::int32_t> sheet, bool yearAndNumber);

// The line of plan row `row`: 91 columns, " ammort." after them when the row is booked.
QString AssetCardRowLine(const FixedAssetRecord& asset, int row);

// Every line of one card.
QStringList AssetCardLines(const FixedAssetRecord& asset, const CompanyRecord& company, const AssetCardLayout& layout);

// The print of `print` as one document, previewed or printed. The single print beeps and starts
// nothing when no asset bears the description, and does nothing for an empty one. A read of the
// assets that fails before their end is reported and nothing is printed: the cards read so far
// would pass for all of them. False when no document was made.
bool PrintAssetCards(const AssetCardPrint& print, const AssetCardChoices& choices);

inline bool PrintSingleAssetCard(const AssetCardChoices& choices)
{
    return PrintAssetCards(SingleAssetCardPrint, choices);
}
inline bool PrintAssetCardsByCategoryAndClass(const AssetCardChoices& choices)
{
    return PrintAssetCards(CategoryAndClassCardPrint, choices);
}
inline bool PrintAllAssetCards(const AssetCardChoices& choices)
{
    return PrintAssetCards(AllAssetCardsPrint, choices);
}
