#pragma once
// The project database trovo.mdb, open read-only for the whole run. The file is locked
// against every other opener (in this process or another) while the database lives. An
// Access file (Jet 3, Jet 4, ACE) is read once into a database in memory, with its
// tables, columns, rows and indexes; a SQLite file is opened as it is. The player never
// writes an Access file.
#include "Database.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace db {

// What the first bytes of a file say it is.
enum class FileKind { Unknown, SQLite, Jet3, Jet4, Ace };
FileKind detectFileKind(const QByteArray& header);

// Raises 3024 when the file is missing, 3356 when another opener holds it (start-up
// turns that number into "Arquivo está sendo utilizado por outro usuário"), 3343 when it is no database it can read, 3051
// when it cannot be read at all.
std::unique_ptr<Database> openProjectDatabase(const QString& path);

} // namespace db
