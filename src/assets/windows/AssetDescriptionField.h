#pragma once

#include "assets/AssetLookup.h"
#include "core/windows/EditField.h"

#include <functional>

// The field that names an asset by its description, the same in every asset window: "F5 ricerca
// facilitata" in the status panel while it has the focus; F5 hands its text to the asset picker,
// empties it and takes the picker's answer; leaving it with a text looks the asset up exactly,
// and when no asset bears the text it beeps and takes the focus back, saying nothing.
class AssetDescriptionField : public EditField {
    Q_OBJECT
public:
    // `found` gets the asset looked up; with `loadAfterPick` the look-up also runs as soon as the
    // picker has answered a description.
    AssetDescriptionField(std::function<void(const FoundAsset&)> found, bool loadAfterPick, QWidget* parent = nullptr);

    // The look-up of the text, as leaving the field runs it; true when an asset was found or the
    // text is empty.
    bool lookUp();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void keyDown(int& keyCode, int shift);

    std::function<void(const FoundAsset&)> m_found;
    bool m_loadAfterPick;
};
