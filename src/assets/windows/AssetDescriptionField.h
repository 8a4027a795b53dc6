#pragma once

#include "assets/AssetLookup.h"
#include "core/messages/Refusal.h"
#include "core/windows/fields/EditField.h"

#include <functional>
#include <optional>

// The field that names an asset by its description, the same in every asset window: "F5 ricerca
// facilitata" in the status panel while it has the focus; F5 hands its text to the asset picker,
// empties it and takes the picker's answer. A text no asset bears exactly is refused with a beep
// alone, saying nothing (its rule, which the window's confirms run too); leaving it with an
// asset's description hands that asset on, which no confirm does.
class AssetDescriptionField : public EditField {
    Q_OBJECT
public:
    // `found` gets the asset looked up; with `loadAfterPick` the look-up also runs as soon as the
    // picker has answered a description.
    AssetDescriptionField(std::function<void(const FoundAsset&)> found, bool loadAfterPick, QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void keyDown(int& keyCode, int shift);
    std::optional<Refusal> refusal() const;
    void handOn();

    std::function<void(const FoundAsset&)> m_found;
    bool m_loadAfterPick;
};
