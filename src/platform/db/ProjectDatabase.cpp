#include "ProjectDatabase.h"

#include "DbError.h"
#include "FileLock.h"
#include "JetImport.h"

#include <QFileInfo>
#include <unistd.h>

namespace db {

FileKind detectFileKind(const QByteArray& header)
{
    if (header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return FileKind::SQLite;
    if (header.size() >= 0x15 && header.startsWith(QByteArray("\x00\x01\x00\x00", 4))) {
        const QByteArray engine = header.mid(4, 16);
        if (engine == QByteArray("Standard ACE DB\0", 16))
            return FileKind::Ace;
        if (engine == QByteArray("Standard Jet DB\0", 16)) {
            const auto version = static_cast<unsigned char>(header[0x14]);
            return version == 0 ? FileKind::Jet3 : version == 1 ? FileKind::Jet4 : FileKind::Ace;
        }
    }
    return FileKind::Unknown;
}

std::unique_ptr<Database> openProjectDatabase(const QString& path)
{
    auto lock = FileLock::acquire(path);
    QByteArray header(32, '\0');
    const ssize_t got = ::pread(lock->descriptor(), header.data(), static_cast<size_t>(header.size()), 0);
    header.resize(got > 0 ? static_cast<qsizetype>(got) : 0);

    std::unique_ptr<Database> db;
    switch (detectFileKind(header)) {
    case FileKind::SQLite:
        db = Database::open(path, OpenMode::ReadOnlyUntrusted);
        break;
    case FileKind::Jet3:
    case FileKind::Jet4:
    case FileKind::Ace: {
        db = importAccessFile(path);
        db->execute(QStringLiteral("PRAGMA query_only = 1"));
        db->connection()->readOnly = true;
        db->connection()->path = QFileInfo(path).absoluteFilePath();
        break;
    }
    case FileKind::Unknown:
        raise(ErrUnrecognizedFormat, path);
    }
    db->connection()->lock = std::move(lock);
    // Nobody else opens the project while the lock above is held, and the player never
    // writes it: the engine keeps its read lock from the first read on, so a screen's
    // queries neither lock the file again nor check whether it changed under them.
    db->execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    return db;
}

} // namespace db
