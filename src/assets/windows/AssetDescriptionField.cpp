/*
 * Looks up the typed text as an asset's description, first to decide whether it is accepted and
 * then to pass the asset on. The two steps search separately, so the asset handed on is read anew
 * after the check. F5 goes through the same two steps at once when the look-up after a pick is on;
 * otherwise they wait until the field is left.
 */
#include "assets/windows/AssetDescriptionField.h"

#include "accounts/windows/PickerCalls.h"
#include "core/windows/fields/KeyCodes.h"
#include "core/windows/focus/LeaveField.h"
#include "shell/windows/ShellServices.h"

#include <QFocusEvent>

AssetDescriptionField::AssetDescriptionField(std::function<void(const FoundAsset&)> found, bool loadAfterPick, QWidget* parent)
    : EditField(parent), m_found(std::move(found)), m_loadAfterPick(loadAfterPick)
{
    setMaxLength(30);
    connect(this, &EditField::EditKeyDown, this, &AssetDescriptionField::keyDown);
    // The hint shown on entry goes as the field loses the focus (ShowSearchKeyHint).
    onLeave(this, [this] { return refusal(); }, [this] { handOn(); });
}

std::optional<Refusal> AssetDescriptionField::refusal() const
{
    // An empty field is accepted, so the user can leave it without naming an asset.
    if (text().isEmpty() || FindAssetByDescription(text()))
        return std::nullopt;
    return Refusal{};
}

void AssetDescriptionField::handOn()
{
    if (text().isEmpty() || !m_found)
        return;
    if (const std::optional<FoundAsset> asset = FindAssetByDescription(text()))
        m_found(*asset);
}

void AssetDescriptionField::focusInEvent(QFocusEvent* event)
{
    EditField::focusInEvent(event);
    // Focus coming back from a closed popup, such as the context menu, is no new entry into the
    // field.
    if (event->reason() != Qt::PopupFocusReason)
        ShowSearchKeyHint();
}

void AssetDescriptionField::keyDown(int& keyCode, int)
{
    if (keyCode != KeyCode::F5)
        return;
    // The key code is a reference, so the sender sees that F5 has been used up.
    keyCode = KeyCode::None;
    const QString typed = text();
    clear();
    setText(ShowSearchPicker(QStringLiteral("ricercab"), typed));
    if (!m_loadAfterPick)
        return;
    if (const std::optional<Refusal> refused = refusal())
        ShowRefusal(*refused);
    else
        handOn();
}
