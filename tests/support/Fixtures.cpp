/*
 * Finds and reads test files below the compiled-in fixtures folder; an unopenable file reads as
 * empty.
 */
#include "support/Fixtures.h"

#include <QFile>

QString FixturePath(const char* name)
{
    return QStringLiteral(ZELPA_FIXTURES_DIR "/") + QString::fromUtf8(name);
}

QByteArray FixtureBytes(const char* name)
{
    QFile file(FixturePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
