#pragma once

#include "core/isam/Record.h"

#include <QString>
#include <array>
#include <cstdint>

// One depreciable asset, "ba", keyed by the "ba" counter in five digits. Its depreciation plan
// occupies elements 0 to LastPlanRow of the plan arrays, one element per year.
struct FixedAssetRecord : RecordOf<FixedAssetRecord> {
    static constexpr const char* Spec =
        "X30$,$,$,#,$,$,#,#,#,%,$,%,%,%,$,$,A61%,A61#,A61#,A61#,A61#,A61#,A61#,A61#,A61#,A61$,A61%,$,$,$,#,#,#";
    static constexpr int KeyLength = 5;
    static constexpr int PlanRows = 61;

    QString Description;                // 1, index 1: trimmed
    QString Category;                   // 2: "Categoria"
    QString AssetClass;                 // 3: "Classe"
    double DepreciationPercent = 0;     // 4
    QString Document;                   // 5: "Documento"
    QString PurchaseDate;               // 6: as typed
    double Cost = 0;                    // 7: "Importo"
    double AlreadyDepreciated = 0;      // 8: "Importo già ammort."
    double ToDepreciate = 0;            // 9: "Importo da ammort."
    std::int16_t LastPlanRow = 0;       // 10
    QString AssetNotes;                 // 11: "Note"
    std::int16_t FirstYearHalfRate = 0; // 12: "Riduzione 50% primo anno"
    std::int16_t Disposed = 0;          // 13
    std::int16_t ManualPlan = 0;        // 14
    QString DisposalDate;               // 15
    QString DisposalNotes;              // 16
    std::array<std::int16_t, PlanRows> PlanYear{};          // 17
    std::array<double, PlanRows> PlanCost{};                // 18: "costo"
    std::array<double, PlanRows> PlanOrdinaryRate{};        // 19: "%ord."
    std::array<double, PlanRows> PlanRateChange{};          // 20: "-ri+an"
    std::array<double, PlanRows> PlanTotalRate{};           // 21: "%tot."
    std::array<double, PlanRows> PlanOrdinaryQuota{};       // 22: "quota ordin."
    std::array<double, PlanRows> PlanAnticipatedRate{};     // 23: "%ant."
    std::array<double, PlanRows> PlanAnticipatedQuota{};    // 24: "quota antic."
    std::array<double, PlanRows> PlanTotalQuota{};          // 25: "quota totale"
    std::array<QString, PlanRows> PlanText;                 // 26
    std::array<std::int16_t, PlanRows> PlanPosted{};        // 27: 1 once the row's depreciation is posted
    QString Reserved28, Reserved29, Reserved30;
    double Reserved31 = 0, Reserved32 = 0, Reserved33 = 0;

    template <class R = FixedAssetRecord>
    static constexpr auto members()
    {
        return std::tuple{&R::Description, &R::Category, &R::AssetClass, &R::DepreciationPercent, &R::Document,
                          &R::PurchaseDate, &R::Cost, &R::AlreadyDepreciated, &R::ToDepreciate, &R::LastPlanRow,
                          &R::AssetNotes, &R::FirstYearHalfRate, &R::Disposed, &R::ManualPlan, &R::DisposalDate,
                          &R::DisposalNotes, &R::PlanYear, &R::PlanCost, &R::PlanOrdinaryRate, &R::PlanRateChange,
                          &R::PlanTotalRate, &R::PlanOrdinaryQuota, &R::PlanAnticipatedRate,
                          &R::PlanAnticipatedQuota, &R::PlanTotalQuota, &R::PlanText, &R::PlanPosted,
                          &R::Reserved28, &R::Reserved29, &R::Reserved30, &R::Reserved31, &R::Reserved32,
                          &R::Reserved33};
    }
};
extern template class RecordOf<FixedAssetRecord>;
