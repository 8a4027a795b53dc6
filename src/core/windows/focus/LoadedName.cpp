/*
 * Tells whether a field still names what its window loaded, comparing keys rather than texts: with
 * a key function, two spellings of one key count as the same name. loaded() sets the mark from the
 * field's text at that moment, forget() clears it, and refusal() reads the field again at each
 * call.
 */
#include "core/windows/focus/LoadedName.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <utility>

LoadedName::LoadedName(QWidget* field, NotRead notRead, KeyOf keyOf)
    : QObject(field), m_field(field), m_notRead(std::move(notRead)), m_keyOf(std::move(keyOf))
{
}

QString LoadedName::shown() const
{
    if (const auto* line = qobject_cast<const QLineEdit*>(m_field.data()))
        return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(m_field.data()))
        return combo->currentText();
    return {};
}

std::optional<QString> LoadedName::keyOf(const QString& name) const
{
    if (m_keyOf)
        return m_keyOf(name);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

void LoadedName::loaded()
{
    m_name = shown();
    // A name of nobody's (the window loaded for a name its key does not know) is marked as it
    // stands, so that any other name is told.
    m_key = keyOf(m_name).value_or(m_name);
}

void LoadedName::forget()
{
    m_key.reset();
    m_name.clear();
}

std::optional<Refusal> LoadedName::refusal() const
{
    const QString name = shown();
    const std::optional<QString> key = keyOf(name);
    // With nothing loaded m_key is unset and differs from a key that is set, so such a name is
    // refused too.
    if (!key || key == m_key)
        return std::nullopt;
    return Refusal{m_notRead(name, m_name)};
}

bool LoadedName::confirmMay() const
{
    const std::optional<Refusal> refused = refusal();
    if (!refused)
        return true;
    ShowRefusal(*refused);
    if (m_field)
        m_field->setFocus(Qt::OtherFocusReason);
    return false;
}

LoadedName::NotRead DataNotReadYet(const QString& fieldCaption)
{
    return [fieldCaption](const QString& shown, const QString&) {
        // Both values go into one arg() call, so a "%2" inside the name is not taken for the
        // caption's place.
        return QStringLiteral("I dati di %1 non sono ancora stati letti: lasciare il campo %2 per leggerli.").arg(shown, fieldCaption);
    };
}
