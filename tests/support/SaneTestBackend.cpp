#include "support/SaneTestBackend.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

void write(const QString& path, const char* text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}

} // namespace

void UseSaneTestBackend()
{
    static QTemporaryDir* folder = nullptr;
    if (folder)
        return;
    folder = new QTemporaryDir;  // kept to the end of the run, which SANE's configuration outlives
    write(folder->filePath(QStringLiteral("dll.conf")), "test\n");
    // 200 dpi over a little more than 0.5 by 0.75 inches: the backend rounds the pixels down.
    write(folder->filePath(QStringLiteral("test.conf")),
          "number_of_devices 2\n"
          "mode Color\n"
          "depth 8\n"
          "resolution 200\n"
          "test-picture \"Color pattern\"\n"
          "tl_x 0.0\n"
          "tl_y 0.0\n"
          "br_x 12.75\n"
          "br_y 19.1\n");
    setenv("SANE_CONFIG_DIR", folder->path().toLocal8Bit().constData(), 1);
}
