#pragma once

#include <QHash>
#include <QString>
#include <optional>

// The texts of a window that stores each change at once (the notes' pages, the agenda's days) that
// the archive refused to store: kept while the window is open, shown again in their place when the
// user comes back to them, and stored again at their next change. The first refusal of each is
// told once, not at every key typed, and the window does not close over them unless the user lets
// them go.
class TextsNotStored {
public:
    // After a store of `text` under `key`: the key is forgotten when it was `stored`; otherwise the
    // text is kept, and true says this is the key's first refusal, which the caller tells.
    bool noteStore(const QString& key, const QString& text, bool stored);
    // The text kept for `key`, when its store was refused.
    std::optional<QString> kept(const QString& key) const;
    // True when the window may close: nothing is kept, or the user answers Yes to `question`.
    bool mayClose(const QString& question) const;

private:
    QHash<QString, QString> m_texts;
};
