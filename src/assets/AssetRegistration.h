#pragma once

#include "assets/GridRowArray.h"
#include "core/records/FixedAssetRecord.h"

#include <QString>

// A depreciable asset as the registration window holds it.
struct AssetEntry {
    QString description;  // "Descrizione"
    QString category;     // "Categoria"
    QString assetClass;   // "Classe"
    QString date;         // "Data", "dd/mm/yyyy"
    QString document;     // "Documento"
    QString note;         // "Note"
    double amount = 0;              // "Importo"
    double alreadyDepreciated = 0;  // "Importo già ammort."
    double toDepreciate = 0;        // "Importo da ammort."
    double rate = 0;                // "%"
    bool halfFirstYear = false;     // "Riduzione 50% primo anno"
    bool fullyDepreciated = false;  // "Già ammortizzato al 100%"
};

enum class AssetRegistration {
    Ignored,     // no description, or nothing to depreciate: nothing said
    Refused,     // beeped and said why
    Registered,
    Failed,      // an archive call failed and was reported; nothing stored, the counter as it was
};

struct AssetRegistrationResult {
    AssetRegistration outcome = AssetRegistration::Failed;
    QString key;  // the new asset's key, when registered
};

// Checks the asset and its plan (rows 0 to the plan's last), then stores it in the company's
// assets under the next value of the counter "ba", in five digits. The counter moves and the
// asset is written in one unit of work under the counter's lock: a key that is taken already
// (assets written while the counter stood back) moves the counter 200 further, again until a
// free key comes. A counter that would pass 99999 refuses with a message.
AssetRegistrationResult RegisterAsset(const AssetEntry& entry, const GridRowArray& plan);

// True when an asset of the company is described as `typed` is, blanks around it apart (the
// descriptions are stored without them).
bool AssetDescriptionTaken(const QString& typed);

QString AssetCounterFullText();

// The asset's data and plan rows (0 to the plan's last, at most the record's 61) in place of
// `asset`: the description without blanks around it, every other member and slot cleared.
void PutAssetEntry(const AssetEntry& entry, const GridRowArray& plan, FixedAssetRecord& asset);
// The plan's rows (at most the record's 61) into the plan slots and the last row's index; the slots
// past the plan emptied, booked flags included. The booked flags of the plan's rows are left alone.
void PutPlanRows(const GridRowArray& plan, FixedAssetRecord& asset);
