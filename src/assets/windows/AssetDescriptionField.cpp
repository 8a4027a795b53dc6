#include "assets/windows/AssetDescriptionField.h"

#include "accounts/windows/PickerCalls.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/KeyCodes.h"
#include "core/windows/focus/LeaveField.h"
#include "shell/windows/ShellServices.h"

#include <QFocusEvent>

AssetDescriptionField::AssetDescriptionField(std::function<void(const FoundAsset&)> found, bool loadAfterPick, QWidget* parent)
    : EditField(parent), m_found(std::move(found)), m_loadAfterPick(loadAfterPick)
{
    setMaxLength(30);
    connect(this, &EditField::EditKeyDown, this, &AssetDescriptionField::keyDown);
    // The hint shown on entry goes as the field loses the focus (ShowSearchKeyHint).
    onLeave(this, [this] { lookUp(); });
}

bool AssetDescriptionField::lookUp()
{
    if (text().isEmpty())
        return true;
    const std::optional<FoundAsset> asset = FindAssetByDescription(text());
    if (!asset) {
        Beep();
        setFocus();
        return false;
    }
    if (m_found)
        m_found(*asset);
    return true;
}

void AssetDescriptionField::focusInEvent(QFocusEvent* event)
{
    EditField::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        ShowSearchKeyHint();
}

void AssetDescriptionField::keyDown(int& keyCode, int)
{
    if (keyCode != KeyCode::F5)
        return;
    keyCode = KeyCode::None;
    const QString typed = text();
    clear();
    setText(ShowSearchPicker(QStringLiteral("ricercab"), typed));
    if (m_loadAfterPick)
        lookUp();
}
