#include "JetImport.h"
#include "platform/paths/SafeRead.h"

#include "ChildProcess.h"
#include "DbError.h"
#include "JetText.h"
#include "JetValues.h"
#include "Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <stdexcept>
#include <mdbtools.h>
#include <sqlite3.h>
#include <vector>

namespace db {

namespace {

// The file is no database that can be read whole: 3343, with the reason.
[[noreturn]] void raiseDamaged(const QString& path, const QString& why)
{
    throw vb::VbError(ErrUnrecognizedFormat, error(ErrUnrecognizedFormat, path).description + QLatin1Char(' ') + why);
}

struct MdbCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};

struct TableCloser {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

// The bytes of a fixed-size kind; 0 for kinds of any size.
int fixedSize(int columnType)
{
    switch (columnType) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_COMPLEX:
    case MDB_FLOAT: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    case MDB_REPID: return 16;
    case MDB_NUMERIC: return 17;
    default: return 0;
    }
}

class TableImporter {
public:
    TableImporter(MdbHandle* mdb, Connection& conn, const QString& path, quint32 pageCount)
        : m_mdb(mdb), m_conn(conn), m_target(conn.handle()), m_path(path), m_pageCount(pageCount),
          m_pageSize(static_cast<int>(mdb->fmt->pg_size)), m_rowCountOffset(mdb->fmt->row_count_offset),
          m_jet3(mdb->f->jet_version == MDB_VER_JET3)
    {
    }

    void import(MdbCatalogEntry* entry, QSet<QString>& takenNames);

private:
    [[noreturn]] void damaged(const QString& why) const { raiseDamaged(m_path, why); }
    QString text(const char* data, qsizetype size) const
    {
        return m_jet3 ? decodeCp1252(data, size) : decodeJetUnicode(data, size);
    }
    bool rowHeaderFits(const MdbTableDef* table, int rowStart, int rowSize) const;
    QByteArray longValueRow(quint32 pageRow, const QString& where);
    QByteArray longValue(const unsigned char* field, int size, const QString& where);
    void bindField(sqlite3_stmt* stmt, int index, const MdbColumn* col, const MdbField& field, int rowStart, int rowEnd,
                   const QString& where);

    MdbHandle* m_mdb;
    Connection& m_conn;
    sqlite3* m_target;
    QString m_path;
    quint32 m_pageCount;
    int m_pageSize;
    int m_rowCountOffset;
    bool m_jet3;
};

// The row's own header (its column count, null mask and table of variable columns) lies
// inside the row: libmdb takes it on trust when it splits the row into fields.
bool TableImporter::rowHeaderFits(const MdbTableDef* table, int rowStart, int rowSize) const
{
    const unsigned char* page = m_mdb->pg_buf;
    const int countSize = m_jet3 ? 1 : 2;
    if (rowSize < countSize + 1)
        return false;
    const int rowColumns = m_jet3 ? page[rowStart] : qFromLittleEndian<quint16>(page + rowStart);
    const int maskSize = (rowColumns + 7) / 8;
    const int rowEnd = rowStart + rowSize - 1;   // the last byte of the row
    if (rowColumns == 0 || countSize + maskSize > rowSize)
        return false;
    if (table->num_var_cols == 0)
        return true;
    if (m_jet3) {
        // The count of variable columns, then their one-byte offsets and the jump table.
        const int varColumns = page[rowEnd - maskSize];
        return countSize + maskSize + 1 + varColumns + 1 + (rowSize - 1) / 256 <= rowSize;
    }
    if (countSize + maskSize + 2 > rowSize)
        return false;
    const int varColumns = qFromLittleEndian<quint16>(page + rowEnd - maskSize - 1);
    return countSize + maskSize + 2 + 2 * (varColumns + 1) <= rowSize;
}

// One row of a long-value page, found by its page-and-row number.
QByteArray TableImporter::longValueRow(quint32 pageRow, const QString& where)
{
    const quint32 page = pageRow >> 8;
    const int row = static_cast<int>(pageRow & 0xff);
    if (page == 0 || page >= m_pageCount || mdb_read_alt_pg(m_mdb, page) != m_pageSize)
        damaged(QStringLiteral("O valor da %1 aponta para a página %2, que não pode ser lida.").arg(where).arg(page));
    const unsigned char* buf = m_mdb->alt_pg_buf;
    const int rows = qFromLittleEndian<quint16>(buf + m_rowCountOffset);
    const int table = m_rowCountOffset + 2 + 2 * rows;
    if (buf[0] != 0x01 || row >= rows || table > m_pageSize)
        damaged(QStringLiteral("O valor da %1 aponta para a linha %2 da página %3, que não existe.").arg(where).arg(row).arg(page));
    const int start = qFromLittleEndian<quint16>(buf + m_rowCountOffset + 2 + 2 * row) & 0x1fff;
    const int end = row == 0 ? m_pageSize : qFromLittleEndian<quint16>(buf + m_rowCountOffset + 2 * row) & 0x1fff;
    if (start < table || end < start || end > m_pageSize)
        damaged(QStringLiteral("O valor da %1 fica fora da página %2.").arg(where).arg(page));
    return QByteArray(reinterpret_cast<const char*>(buf + start), end - start);
}

// The whole of a memo or OLE value. Its 12-byte header says where it is: inline after the
// header, in one row of a long-value page, or in a chain of such rows, each starting with
// the page-and-row number of the next (0 ends the chain).
QByteArray TableImporter::longValue(const unsigned char* field, int size, const QString& where)
{
    const quint32 header = qFromLittleEndian<quint32>(field);
    const quint32 pageRow = qFromLittleEndian<quint32>(field + 4);
    if (header & 0x80000000u)
        return QByteArray(reinterpret_cast<const char*>(field + MDB_MEMO_OVERHEAD), size - MDB_MEMO_OVERHEAD);
    if (header & 0x40000000u)
        return longValueRow(pageRow, where);
    const qint64 declared = header & 0x3fffffffu;
    QByteArray value;
    QSet<quint32> visited;
    for (quint32 next = pageRow; next != 0;) {
        if (visited.contains(next))
            damaged(QStringLiteral("As páginas da %1 andam em círculo.").arg(where));
        visited.insert(next);
        const QByteArray row = longValueRow(next, where);
        if (row.size() < 4)
            damaged(QStringLiteral("Uma página da %1 está danificada.").arg(where));
        next = qFromLittleEndian<quint32>(row.constData());
        value.append(row.constData() + 4, row.size() - 4);
        // A chain longer than the value it holds, by more than a page, is damaged.
        if (value.size() > declared + m_pageSize)
            damaged(QStringLiteral("As páginas da %1 passam dos seus %2 bytes.").arg(where).arg(declared));
    }
    return value;
}

void TableImporter::bindField(sqlite3_stmt* stmt, int index, const MdbColumn* col, const MdbField& field, int rowStart,
                              int rowEnd, const QString& where)
{
    // Yes/No lives in the row's null mask: a set bit is True.
    if (col->col_type == MDB_BOOL) {
        sqlite3_bind_int(stmt, index, field.is_null ? 0 : -1);
        return;
    }
    // A field must lie inside its row; one that does not (a damaged row) has no value.
    // A fixed-size value shorter than its kind (a column added after the row was
    // written) has no value either.
    const int need = fixedSize(col->col_type);
    if (field.is_null || field.siz < 0 || field.start < rowStart || field.start > rowEnd - field.siz ||
        field.siz < need || ((col->col_type == MDB_NUMERIC || col->col_type == MDB_REPID) && field.siz != need)) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    const unsigned char* p = m_mdb->pg_buf + field.start;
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
    case MDB_NUMERIC:
        // libmdb keeps the column's scale byte in col_prec (see jetDeclaredType's caller).
        sqlite3_bind_double(stmt, index, decodeJetDecimal(p, col->col_prec));
        return;
    case MDB_REPID: {
        const QString guid = formatJetGuid(p);
        sqlite3_bind_text16(stmt, index, guid.utf16(), static_cast<int>(guid.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    case MDB_TEXT: {
        const QString s = text(reinterpret_cast<const char*>(p), field.siz);
        sqlite3_bind_text16(stmt, index, s.utf16(), static_cast<int>(s.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    case MDB_MEMO:
    case MDB_OLE: {
        if (field.siz > 0 && field.siz < MDB_MEMO_OVERHEAD) {   // too short for its header
            sqlite3_bind_null(stmt, index);
            return;
        }
        const QByteArray raw = field.siz == 0 ? QByteArray() : longValue(p, field.siz, where);
        if (col->col_type == MDB_OLE) {
            sqlite3_bind_blob(stmt, index, raw.constData(), static_cast<int>(raw.size()), SQLITE_TRANSIENT);
        } else {
            const QString s = text(raw.constData(), raw.size());
            sqlite3_bind_text16(stmt, index, s.utf16(), static_cast<int>(s.size() * 2), SQLITE_TRANSIENT);
        }
        return;
    }
    default:   // binary and kinds without a conversion of their own: the stored bytes
        sqlite3_bind_blob(stmt, index, p, field.siz, SQLITE_TRANSIENT);
        return;
    }
}

void TableImporter::import(MdbCatalogEntry* entry, QSet<QString>& takenNames)
{
    const QString tableName = QString::fromUtf8(entry->object_name);
    std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table(entry));
    if (!table)
        damaged(QStringLiteral("A definição da tabela '%1' não pode ser lida.").arg(tableName));
    const int columnCount = static_cast<int>(table->num_cols);
    if (!mdb_read_columns(table.get()) || !table->columns || table->columns->len != table->num_cols)
        damaged(QStringLiteral("As colunas da tabela '%1' não podem ser lidas.").arg(tableName));
    // libmdb 1.0 answers Null from mdb_read_indices whether it read them or not: the list
    // it leaves on the table tells.
    mdb_read_indices(table.get());
    if (!table->indices || table->indices->len != table->num_idxs)
        damaged(QStringLiteral("Os índices da tabela '%1' não podem ser lidos.").arg(tableName));
    mdb_rewind_table(table.get());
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
        // libmdb reads a Decimal's precision byte into col_scale and its scale byte into
        // col_prec.
        definitions << quoteName(QString::fromUtf8(col->name)) + QLatin1Char(' ') +
                           jetDeclaredType(col->col_type, col->col_size, col->col_scale, col->col_prec);
        marks << QStringLiteral("?%1").arg(i + 1);
    }
    Statement(m_target, QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(tableName), definitions.join(QStringLiteral(", "))))
        .step();

    Statement insert(m_target, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoteName(tableName), marks.join(QStringLiteral(", "))));
    std::vector<MdbField> fields(static_cast<size_t>(columnCount));
    quint64 rowsRead = 0;
    while (mdb_fetch_row(table.get())) {
        const QString where = QStringLiteral("linha %1 da tabela '%2'").arg(rowsRead + 1).arg(tableName);
        // The row just fetched is still on the page in memory: cracking it again gives
        // each field's place and, unlike the bound text, whether it is Null.
        int rowStart = 0;
        size_t rowSize = 0;
        if (table->cur_row == 0 || mdb_find_row(m_mdb, static_cast<int>(table->cur_row) - 1, &rowStart, &rowSize) != 0)
            damaged(QStringLiteral("O lugar da %1 não pode ser achado.").arg(where));
        rowStart &= 0x1fff;
        const int headerEnd = m_rowCountOffset + 2;
        if (rowStart < headerEnd || rowSize == 0 || rowSize > size_t(m_pageSize - rowStart) ||
            !rowHeaderFits(table.get(), rowStart, static_cast<int>(rowSize)))
            damaged(QStringLiteral("A página da %1 está danificada.").arg(where));
        const int rowColumns = mdb_crack_row(table.get(), rowStart, rowSize, fields.data());
        if (rowColumns <= 0)
            damaged(QStringLiteral("A %1 está danificada.").arg(where));
        const int rowEnd = rowStart + static_cast<int>(rowSize);
        insert.reset();
        sqlite3_clear_bindings(insert.handle());
        for (int i = 0; i < columnCount; ++i) {
            const MdbColumn* col = columns[static_cast<size_t>(i)];
            if (col->col_num >= rowColumns) {
                // A column added after the row was written: Access reads a Yes/No there
                // as No, anything else as Null.
                if (col->col_type == MDB_BOOL)
                    sqlite3_bind_int(insert.handle(), i + 1, 0);
                continue;
            }
            bindField(insert.handle(), i + 1, col, fields[static_cast<size_t>(i)], rowStart, rowEnd, where);
        }
        insert.step();
        ++rowsRead;
    }
    // A row that could not be reached (a damaged page, a file cut short) leaves the
    // count short: the table would play with data missing. More rows than the table
    // declares is no damage: a recent Access may leave its count behind.
    if (rowsRead < table->num_rows)
        damaged(QStringLiteral("A tabela '%1' tem %2 linhas, das quais %3 puderam ser lidas.")
                    .arg(tableName)
                    .arg(table->num_rows)
                    .arg(rowsRead));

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
        info.engineName = engineIndexName(tableName, info.name, takenNames);
        Statement(m_target, QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                .arg(quoteName(info.engineName), quoteName(tableName), keys.join(QStringLiteral(", "))))
            .step();
        m_conn.importedIndexes[Connection::indexKey(tableName, info.name)] = info;
    }
}

// The catalogue (the table of objects, defined on page 2) is read whole or not at all:
// cut short, it would leave tables out without a word.
void checkCatalogue(MdbHandle* mdb, const QString& path)
{
    MdbCatalogEntry entry{};
    entry.mdb = mdb;
    entry.object_type = MDB_TABLE;
    entry.table_pg = 2;
    std::strcpy(entry.object_name, "MSysObjects");
    std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table(&entry));
    if (!table || !mdb_read_columns(table.get()) || table->columns->len != table->num_cols)
        raiseDamaged(path, QStringLiteral("O seu catálogo de objetos não pode ser lido."));
    for (unsigned i = 0; i < table->num_cols; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        col->bind_ptr = nullptr;
        col->len_ptr = nullptr;
    }
    mdb_rewind_table(table.get());
    unsigned rows = 0;
    while (mdb_fetch_row(table.get()))
        ++rows;
    if (rows < table->num_rows)
        raiseDamaged(path, QStringLiteral("O seu catálogo tem %1 objetos, dos quais %2 puderam ser lidos.")
                               .arg(table->num_rows)
                               .arg(rows));
}

// Reads the whole file into `target` (in the child process).
SourceFormat readAccessFile(const QString& path, quint32 pageCount, Database& target)
{
    const QByteArray name = QFile::encodeName(path);
    std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(name.constData(), MDB_NOFLAGS));
    if (!mdb)
        raiseDamaged(path, QStringLiteral("O seu cabeçalho não pode ser lido."));
    checkCatalogue(mdb.get(), path);
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        raiseDamaged(path, QStringLiteral("O seu catálogo de objetos não pode ser lido."));

    const guint32 version = mdb->f->jet_version;
    const SourceFormat format = version == MDB_VER_JET3 ? SourceFormat::Jet3
                                : version == MDB_VER_JET4 ? SourceFormat::Jet4
                                                          : SourceFormat::Ace;
    std::vector<MdbCatalogEntry*> tables;
    QSet<QString> takenNames;   // index names must not clash with any table's
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry))
            continue;
        tables.push_back(entry);
        takenNames.insert(QString::fromUtf8(entry->object_name).toLower());
    }
    TableImporter importer(mdb.get(), *target.connection(), path, pageCount);
    Transaction transaction(target);
    for (MdbCatalogEntry* entry : tables) {
        importer.import(entry, takenNames);
    }
    transaction.commit();
    return format;
}

// What the child sends back: "D", the format and the re-created indexes; or "F", the
// number and description of the failure. Texts are UTF-8 with a 32-bit length.
class ResultWriter {
public:
    void byte(quint8 b) { m_bytes.append(static_cast<char>(b)); }
    void number(quint32 n)
    {
        char b[4];
        qToLittleEndian(n, b);
        m_bytes.append(b, 4);
    }
    void text(const QString& s)
    {
        const QByteArray utf8 = s.toUtf8();
        number(static_cast<quint32>(utf8.size()));
        m_bytes.append(utf8);
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Reads what ResultWriter wrote; anything out of shape sets `ok` to false.
class ResultReader {
public:
    explicit ResultReader(const QByteArray& bytes) : m_bytes(bytes) {}
    bool ok = true;
    quint8 byte()
    {
        if (!need(1))
            return 0;
        return static_cast<quint8>(m_bytes[m_pos++]);
    }
    quint32 number()
    {
        if (!need(4))
            return 0;
        const quint32 n = qFromLittleEndian<quint32>(m_bytes.constData() + m_pos);
        m_pos += 4;
        return n;
    }
    QString text()
    {
        const quint32 size = number();
        if (!need(size))
            return QString();
        const QString s = QString::fromUtf8(m_bytes.constData() + m_pos, static_cast<qsizetype>(size));
        m_pos += size;
        return s;
    }
    bool atEnd() const { return m_pos == m_bytes.size(); }

private:
    bool need(quint64 n)
    {
        if (!ok || n > quint64(m_bytes.size() - m_pos))
            ok = false;
        return ok;
    }
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
};

constexpr quint8 kDone = 'D';
constexpr quint8 kFailed = 'F';

QByteArray importInChild(const QString& path, quint32 pageCount, const QString& outputPath)
{
    ResultWriter out;
    try {
        // A new file that only the parent reads, once the child is done: no journal, no
        // waits for the disk, and up to 64 MB of pages kept in memory until the end (the
        // indexes are built from them), so that each is written once.
        auto db = Database::open(outputPath, OpenMode::Create);
        db->execute(QStringLiteral("PRAGMA journal_mode = OFF"));
        db->execute(QStringLiteral("PRAGMA synchronous = OFF"));
        db->execute(QStringLiteral("PRAGMA cache_size = -65536"));
        const SourceFormat format = readAccessFile(path, pageCount, *db);
        const auto indexes = db->connection()->importedIndexes;
        db->close();
        out.byte(kDone);
        out.byte(static_cast<quint8>(format));
        out.number(static_cast<quint32>(indexes.size()));
        for (const auto& [key, info] : indexes) {
            out.text(key);
            out.text(info.name);
            out.text(info.engineName);
            out.byte(info.unique ? 1 : 0);
            out.number(static_cast<quint32>(info.keys.size()));
            for (const IndexKey& k : info.keys) {
                out.text(k.column);
                out.byte(k.descending ? 1 : 0);
            }
        }
    } catch (const vb::VbError& e) {
        ResultWriter failed;
        failed.byte(kFailed);
        failed.number(static_cast<quint32>(e.number));
        failed.text(e.description);
        return failed.bytes();
    }
    return out.bytes();
}

// The child's limits: room for the reader and the tables it writes, and time to match.
ChildLimits limitsFor(qint64 fileSize)
{
    ChildLimits limits;
    limits.memoryBytes = (quint64(256) << 20) + 8 * quint64(fileSize);
    limits.seconds = 10 + static_cast<int>(fileSize >> 20);
    return limits;
}

} // namespace

std::unique_ptr<Database> importAccessFile(const QString& path)
{
    // Pages are 2 KB in Jet 3 files (version byte 0 at 0x14), 4 KB in later ones. A size
    // that is not a whole number of pages means the file was cut short.
    QFile file(path);
    if (!paths::openForReading(file))
        raise(ErrCannotOpenFile, path);
    const QByteArray header = file.read(0x15);
    const qint64 size = file.size();
    file.close();
    if (header.size() < 0x15)
        raiseDamaged(path, QStringLiteral("É curto demais para um arquivo do Access."));
    const qint64 pageSize = header[0x14] == 0 ? 2048 : 4096;
    if (size < 3 * pageSize)   // the header, the catalogue's definition and more
        raiseDamaged(path, QStringLiteral("É curto demais (%1 bytes) para um arquivo do Access.").arg(size));
    if (size % pageSize != 0)
        raiseDamaged(path, QStringLiteral("O seu tamanho (%1 bytes) não é um número inteiro das suas páginas de %2 bytes: foi cortado.")
                               .arg(size)
                               .arg(pageSize));
    const auto pageCount = static_cast<quint32>(size / pageSize);

    // The child writes the tables into a private folder (mode 0700) that goes away with
    // this call: the open database keeps its file until it is closed.
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/trovo-import-XXXXXX"));
    if (!scratch.isValid())
        raise(ErrDiskOrNetwork);
    const QString scratchPath = scratch.filePath(QStringLiteral("tables.db"));
    const ChildOutcome outcome = runInChild(limitsFor(size), importProgram(),
                                            {path, QString::number(pageCount), scratchPath});
    if (!outcome.finished)
        raiseDamaged(path, QStringLiteral("A sua leitura parou: %1.").arg(outcome.failure));

    ResultReader in(outcome.result);
    const quint8 kind = in.byte();
    if (in.ok && kind == kFailed) {
        const auto number = static_cast<int>(in.number());
        const QString description = in.text();
        if (in.ok && in.atEnd() && number > 0)
            throw vb::VbError(number, description);
    }
    const auto format = static_cast<SourceFormat>(in.byte());
    std::map<QString, IndexInfo> indexes;
    for (quint32 i = 0, n = in.number(); in.ok && i < n; ++i) {
        const QString key = in.text();
        IndexInfo info;
        info.name = in.text();
        info.engineName = in.text();
        info.unique = in.byte() != 0;
        for (quint32 k = 0, keys = in.number(); in.ok && k < keys; ++k) {
            IndexKey indexKey;
            indexKey.column = in.text();
            indexKey.descending = in.byte() != 0;
            info.keys.push_back(indexKey);
        }
        indexes[key] = info;
    }
    if (!in.ok || !in.atEnd() || kind != kDone ||
        (format != SourceFormat::Jet3 && format != SourceFormat::Jet4 && format != SourceFormat::Ace))
        raiseDamaged(path, QStringLiteral("A sua leitura deu uma resposta fora de forma."));

    std::unique_ptr<Database> db;
    try {
        db = Database::open(scratchPath, OpenMode::ReadOnly);
    } catch (const vb::VbError&) {
        raiseDamaged(path, QStringLiteral("A sua leitura não deixou tabelas legíveis."));
    }
    db->connection()->importedIndexes = std::move(indexes);
    db->setFormat(format);
    return db;
}

QString importProgram()
{
    // Only the program beside the running one: an installed or copied player never runs a
    // program from the folder it was built in.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath() +
           QStringLiteral("/" TROVO_IMPORT_PROGRAM_NAME);
}

void importProgramMain(int argc, char** argv)
{
    childMain(argc, argv, [](const QStringList& arguments) {
        bool countOk = false;
        const quint32 pageCount = arguments.value(1).toUInt(&countOk);
        if (arguments.size() != 3 || !countOk)
            throw std::invalid_argument("usage: trovoimport MEMORY SECONDS ACCESS-FILE PAGES TABLES-FILE");
        return importInChild(arguments[0], pageCount, arguments[2]);
    });
}

} // namespace db
