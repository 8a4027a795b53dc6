/*
 * Remembers by key the texts whose store was refused, so that a window can show them again and ask
 * before closing over them.
 */
#include "office/windows/TextsNotStored.h"

#include "core/messages/ShowMessage.h"

bool TextsNotStored::noteStore(const QString& key, const QString& text, bool stored)
{
    if (stored) {
        m_texts.remove(key);
        return false;
    }
    // Asked before the insert, after which the key would look already told.
    const bool told = m_texts.contains(key);
    m_texts.insert(key, text);
    return !told;
}

std::optional<QString> TextsNotStored::kept(const QString& key) const
{
    const auto found = m_texts.constFind(key);
    if (found == m_texts.constEnd())
        return std::nullopt;
    return *found;
}

bool TextsNotStored::mayClose(const QString& question) const
{
    return m_texts.isEmpty() || ShowMessage(question, MessageStyle::ExclamationNo, QStringLiteral("Attenzione")) == MessageResult::Yes;
}
