#pragma once
// Values and names of an Access file as the import writes them, apart from the file's
// reader so that each rule stands on its own: the standard text of a GUID, the value of
// a Decimal (a sign byte, then a whole number in four little-endian 32-bit words, most
// significant word first), the declared type of a column, and the engine's name
// for a re-created index.
#include <QSet>
#include <QString>

namespace db {

// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}: the first three groups are little-endian
// numbers, the last two the bytes as stored. `bytes` holds 16 bytes.
QString formatJetGuid(const unsigned char* bytes);

// The number held by a Decimal's 17 bytes, with `scale` digits after the point.
double decodeJetDecimal(const unsigned char* bytes, int scale);

// The column's type as declared in the engine's table. `precision` and `scale` count
// only for Decimal columns.
QString jetDeclaredType(int columnType, int size, int precision, int scale);

// The engine keeps one namespace for tables and indexes in the whole database, the file
// one per table. `taken` holds every name already used, in lower case, and must start
// with the names of all the tables; the name given is added to it. An index keeps its
// own name where that is free, else takes "table.index" (and a number where even that
// is taken).
QString engineIndexName(const QString& table, const QString& index, QSet<QString>& taken);

} // namespace db
