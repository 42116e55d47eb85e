#include "JetImport.h"

#include "DbError.h"
#include "JetText.h"
#include "Statement.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QtEndian>
#include <cstring>
#include <mdbtools.h>
#include <sqlite3.h>
#include <vector>

namespace db {

namespace {

struct MdbCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};

struct TableCloser {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

QString declaredType(const MdbColumn* col)
{
    switch (col->col_type) {
    case MDB_BOOL: return QStringLiteral("BIT");
    case MDB_BYTE: return QStringLiteral("BYTE");
    case MDB_INT: return QStringLiteral("SMALLINT");
    case MDB_LONGINT:
    case MDB_COMPLEX: return QStringLiteral("INTEGER");
    case MDB_MONEY: return QStringLiteral("CURRENCY");
    case MDB_FLOAT: return QStringLiteral("SINGLE");
    case MDB_DOUBLE: return QStringLiteral("DOUBLE");
    case MDB_DATETIME: return QStringLiteral("DATETIME");
    case MDB_NUMERIC: return QStringLiteral("DECIMAL(%1,%2)").arg(col->col_prec).arg(col->col_scale);
    case MDB_TEXT: return QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(col->col_size);
    case MDB_MEMO: return QStringLiteral("LONGTEXT COLLATE NOCASE");
    case MDB_REPID: return QStringLiteral("GUID COLLATE NOCASE");
    default: return QStringLiteral("BLOB");   // binary, OLE and anything unknown keep their bytes
    }
}

class TableImporter {
public:
    TableImporter(MdbHandle* mdb, sqlite3* target, bool unicode)
        : m_mdb(mdb), m_target(target), m_unicode(unicode), m_longValueBuffer(1 << 20)
    {
    }

    void import(MdbCatalogEntry* entry, QSet<QString>& indexNames, Connection& conn);

private:
    QString text(const char* data, qsizetype size) const
    {
        return m_unicode ? decodeJetUnicode(data, size) : decodeCp1252(data, size);
    }
    QByteArray longValue(MdbColumn* col, const MdbField& field);
    void bindField(sqlite3_stmt* stmt, int index, MdbColumn* col, const MdbField& field);

    MdbHandle* m_mdb;
    sqlite3* m_target;
    bool m_unicode;
    std::vector<char> m_longValueBuffer;
};

// The whole of a memo or OLE value, which may run over several pages. libmdb's reader
// takes the value's 12-byte header from the column's bound buffer and then reuses that
// buffer for each piece (at most a page); the pieces come back joined.
QByteArray TableImporter::longValue(MdbColumn* col, const MdbField& field)
{
    if (field.siz < MDB_MEMO_OVERHEAD)
        return QByteArray();
    std::memcpy(m_longValueBuffer.data(), m_mdb->pg_buf + field.start, MDB_MEMO_OVERHEAD);
    col->bind_ptr = m_longValueBuffer.data();
    col->cur_value_start = field.start;
    col->cur_value_len = field.siz;
    size_t size = 0;
    void* data = mdb_ole_read_full(m_mdb, col, &size);
    col->bind_ptr = nullptr;
    QByteArray bytes(static_cast<const char*>(data), static_cast<qsizetype>(size));
    std::free(data);
    return bytes;
}

void TableImporter::bindField(sqlite3_stmt* stmt, int index, MdbColumn* col, const MdbField& field)
{
    // Yes/No lives in the row's null mask: a set bit is True.
    if (col->col_type == MDB_BOOL) {
        sqlite3_bind_int(stmt, index, field.is_null ? 0 : -1);
        return;
    }
    const unsigned char* p = m_mdb->pg_buf + field.start;
    // A fixed-size value shorter than its kind (a column added after the row was
    // written) has no value.
    const int fixedSize = col->col_type == MDB_BYTE ? 1
                          : col->col_type == MDB_INT ? 2
                          : (col->col_type == MDB_LONGINT || col->col_type == MDB_COMPLEX || col->col_type == MDB_FLOAT) ? 4
                          : (col->col_type == MDB_MONEY || col->col_type == MDB_DOUBLE || col->col_type == MDB_DATETIME) ? 8
                                                                                                                        : 0;
    if (field.is_null || field.siz < fixedSize) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (col->col_type) {
    case MDB_BYTE:
        sqlite3_bind_int(stmt, index, p[0]);
        return;
    case MDB_INT:
        sqlite3_bind_int(stmt, index, qFromLittleEndian<qint16>(p));
        return;
    case MDB_LONGINT:
    case MDB_COMPLEX:
        sqlite3_bind_int(stmt, index, qFromLittleEndian<qint32>(p));
        return;
    case MDB_MONEY:   // a whole number of ten-thousandths
        sqlite3_bind_double(stmt, index, static_cast<double>(qFromLittleEndian<qint64>(p)) / 10000.0);
        return;
    case MDB_FLOAT:
        sqlite3_bind_double(stmt, index, qFromLittleEndian<float>(p));
        return;
    case MDB_DOUBLE:
    case MDB_DATETIME:   // a date is the day count itself, as the player uses it
        sqlite3_bind_double(stmt, index, qFromLittleEndian<double>(p));
        return;
    case MDB_NUMERIC: {
        char* number = mdb_numeric_to_string(m_mdb, field.start, col->col_scale, col->col_prec);
        sqlite3_bind_double(stmt, index, QString::fromLatin1(number).toDouble());
        g_free(number);
        return;
    }
    case MDB_REPID: {
        char* guid = mdb_uuid_to_string(m_mdb->pg_buf, field.start);
        sqlite3_bind_text(stmt, index, guid, -1, SQLITE_TRANSIENT);
        g_free(guid);
        return;
    }
    case MDB_TEXT: {
        const QString s = text(reinterpret_cast<const char*>(p), field.siz);
        sqlite3_bind_text16(stmt, index, s.utf16(), static_cast<int>(s.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    case MDB_MEMO: {
        const QByteArray raw = longValue(col, field);
        const QString s = text(raw.constData(), raw.size());
        sqlite3_bind_text16(stmt, index, s.utf16(), static_cast<int>(s.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    case MDB_OLE: {
        const QByteArray raw = longValue(col, field);
        sqlite3_bind_blob(stmt, index, raw.constData(), static_cast<int>(raw.size()), SQLITE_TRANSIENT);
        return;
    }
    default:   // binary and kinds without a conversion of their own: the stored bytes
        sqlite3_bind_blob(stmt, index, p, field.siz, SQLITE_TRANSIENT);
        return;
    }
}

void TableImporter::import(MdbCatalogEntry* entry, QSet<QString>& indexNames, Connection& conn)
{
    std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table(entry));
    if (!table)
        raise(ErrUnrecognizedFormat, QString::fromUtf8(entry->object_name));
    mdb_read_columns(table.get());
    mdb_read_indices(table.get());
    mdb_rewind_table(table.get());

    const QString tableName = QString::fromUtf8(table->name);
    const int columnCount = static_cast<int>(table->num_cols);
    if (columnCount == 0)
        return;
    std::vector<MdbColumn*> columns;
    QStringList definitions;
    QStringList marks;
    for (int i = 0; i < columnCount; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        col->bind_ptr = nullptr;   // nothing is converted to text while rows are fetched
        col->len_ptr = nullptr;
        columns.push_back(col);
        definitions << quoteName(QString::fromUtf8(col->name)) + QLatin1Char(' ') + declaredType(col);
        marks << QStringLiteral("?%1").arg(i + 1);
    }
    Statement(m_target, QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(tableName), definitions.join(QStringLiteral(", "))))
        .step();

    Statement insert(m_target, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoteName(tableName), marks.join(QStringLiteral(", "))));
    std::vector<MdbField> fields(static_cast<size_t>(columnCount));
    while (mdb_fetch_row(table.get())) {
        // The row just fetched is still on the page in memory: cracking it again gives
        // each field's place and, unlike the bound text, whether it is Null.
        int rowStart = 0;
        size_t rowSize = 0;
        if (mdb_find_row(m_mdb, static_cast<int>(table->cur_row) - 1, &rowStart, &rowSize) != 0)
            continue;
        rowStart &= 0x1fff;
        const int cracked = mdb_crack_row(table.get(), rowStart, rowSize, fields.data());
        if (cracked < 0)
            continue;
        insert.reset();
        sqlite3_clear_bindings(insert.handle());
        for (int i = 0; i < columnCount && i < cracked; ++i) {
            const MdbField& field = fields[static_cast<size_t>(i)];
            if (field.colnum < 0 || field.colnum >= columnCount)
                continue;
            bindField(insert.handle(), field.colnum + 1, columns[static_cast<size_t>(field.colnum)], field);
        }
        insert.step();
    }

    for (unsigned i = 0; i < table->num_idxs; ++i) {
        auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(table->indices, i));
        if (idx->index_type == 2 || idx->num_keys == 0)   // the far side of a relationship
            continue;
        IndexInfo info;
        info.name = QString::fromUtf8(idx->name);
        info.unique = idx->index_type == 1 || (idx->flags & MDB_IDX_UNIQUE);
        QStringList keys;
        for (unsigned k = 0; k < idx->num_keys && k < MDB_MAX_IDX_COLS; ++k) {
            const int colnum = idx->key_col_num[k] - 1;
            if (colnum < 0 || colnum >= columnCount)
                continue;
            IndexKey key;
            key.column = QString::fromUtf8(columns[static_cast<size_t>(colnum)]->name);
            // libmdb's order flag is not to be trusted on primary keys, which ascend.
            key.descending = idx->index_type != 1 && idx->key_col_order[k] != 0;
            keys << quoteName(key.column) + (key.descending ? QStringLiteral(" DESC") : QString());
            info.keys.push_back(key);
        }
        if (info.keys.empty())
            continue;
        // Index names belong to their table in the file but to the whole database in
        // the engine: a name already taken gets the table's name in front.
        QString engineName = info.name;
        for (int n = 1; indexNames.contains(engineName.toLower()); ++n)
            engineName = tableName + QLatin1Char('.') + info.name + (n > 1 ? QString::number(n) : QString());
        indexNames.insert(engineName.toLower());
        info.engineName = engineName;
        Statement(m_target, QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                .arg(quoteName(engineName), quoteName(tableName), keys.join(QStringLiteral(", "))))
            .step();
        conn.importedIndexes[Connection::indexKey(tableName, info.name)] = info;
    }
}

} // namespace

SourceFormat importAccessFile(const QString& path, Database& target)
{
    const QByteArray name = QFile::encodeName(path);
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(name.constData(), MDB_NOFLAGS));
    if (!mdb)
        raise(ErrUnrecognizedFormat, path);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        raise(ErrUnrecognizedFormat, path);

    const guint32 version = mdb->f->jet_version;
    const SourceFormat format = version == MDB_VER_JET3 ? SourceFormat::Jet3
                                : version == MDB_VER_JET4 ? SourceFormat::Jet4
                                                          : SourceFormat::Ace;
    Connection& conn = *target.connection();
    sqlite3* handle = conn.handle();
    TableImporter importer(mdb.get(), handle, format != SourceFormat::Jet3);
    QSet<QString> indexNames;

    Transaction transaction(target);
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry))
            continue;
        importer.import(entry, indexNames, conn);
    }
    transaction.commit();
    return format;
}

} // namespace db
