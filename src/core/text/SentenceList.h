#pragma once

#include <QString>
#include <QStringList>

// Items named as a sentence lists them: "a", "a e b", "a, b e c"; empty for none.
QString SentenceList(const QStringList& items);
