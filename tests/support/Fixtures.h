#pragma once

#include <QByteArray>
#include <QString>

// Small files kept under tests/fixtures that show a fault of a reader (damaged or foreign files).
QString FixturePath(const char* name);
QByteArray FixtureBytes(const char* name);
