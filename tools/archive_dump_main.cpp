// archive-dump PATH: prints an archive (given without extension) as text, one record a line.
#include "core/isam/ArchiveDump.h"
#include "core/isam/ArchiveStatus.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "uso: archive-dump PERCORSO_ARCHIVIO (senza estensione)\n";
        return 2;
    }
    // Lines go out as the scan reaches them: a large archive is never held in memory.
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    const std::int16_t status = archive_dump::dump(args.at(1), [&out](const QString& line) { out << line << '\n'; });
    out.flush();
    if (status == ArchiveStatus::Missing) {
        err << "archivio mancante: " << args.at(1) << '\n';
        return 1;
    }
    if (status != ArchiveStatus::Ok) {
        err << "archivio illeggibile o danneggiato (stato " << status << "): " << args.at(1) << '\n';
        return 1;
    }
    return 0;
}
