#pragma once

#include "core/messages/Refusal.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What a window loaded for the name typed in one of its fields (a card, an account, an asset, a
// register's heading, forecasts), marked as it loads and forgotten as it empties, the same way in
// every such window. Its confirm acts on what was loaded only while the field still names it: a
// name typed since and never read is refused in words, with the focus in the field and everything
// typed kept, rather than one record saved under another's name, or nothing saved without a word.
class LoadedName : public QObject {
public:
    // The key a name stands for (an account's code), or none when the name is nobody's: the
    // window's own check tells that case.
    using KeyOf = std::function<std::optional<QString>(const QString& name)>;
    // The refusal's words, for the name the field shows and the name loaded (empty: none).
    using NotRead = std::function<QString(const QString& shown, const QString& loaded)>;

    // `field` holds the name, and owns the mark; `keyOf` none: a name is its own key, an empty
    // field names nobody.
    LoadedName(QWidget* field, NotRead notRead, KeyOf keyOf = {});

    // The window shows what it loaded for the name the field shows now.
    void loaded();
    // The window shows nothing loaded for any name (emptied, or the field entered anew).
    void forget();

    // For a confirm: the refusal when the field names another than the one loaded, or nothing was
    // loaded for the name it shows; none when it names the one loaded, or nobody.
    std::optional<Refusal> refusal() const;
    // The confirm's check: the refusal told, the focus in the field, and false.
    bool confirmMay() const;

private:
    QString shown() const;
    std::optional<QString> keyOf(const QString& name) const;

    QPointer<QWidget> m_field;
    NotRead m_notRead;
    KeyOf m_keyOf;
    std::optional<QString> m_key;  // the key of the name loaded; none: nothing loaded
    QString m_name;                // the name as the field showed it then
};

// The words most windows use: "I dati di <nome> non sono ancora stati letti: lasciare il campo
// <campo> per leggerli."
LoadedName::NotRead DataNotReadYet(const QString& fieldCaption);
