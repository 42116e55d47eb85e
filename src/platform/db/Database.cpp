#include "Database.h"

#include "DbError.h"
#include "Recordset.h"
#include "Statement.h"
#include "TableRecordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace db {

namespace {

// Marks the files the player creates (written into the SQLite header).
constexpr int kApplicationId = 0x4C54524F;

// After a failed first read of a keyed file: a wrong key, or a file that is no
// encrypted database at all. An encrypted file is whole pages of unreadable bytes;
// anything else (a plain SQLite file, a text, a truncated file) is no database of ours.
[[noreturn]] void raiseUnreadableKeyedFile(const QString& path)
{
    QFile file(path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = file.read(16);
    const qint64 size = file.size();
    if (head != QByteArray("SQLite format 3\0", 16) && size >= 1024 && size % 512 == 0)
        raise(ErrInvalidPassword);
    raise(ErrUnrecognizedFormat, path);
}

void applyKey(sqlite3* handle, const QString& key)
{
    const QByteArray bytes = key.toUtf8();
    const int rc = sqlite3_key(handle, bytes.constData(), static_cast<int>(bytes.size()));
    if (rc != SQLITE_OK)
        raiseEngineError(handle, rc, QString());
}

} // namespace

Database::Database(std::shared_ptr<Connection> conn, SourceFormat format)
    : m_conn(std::move(conn)), m_format(format)
{
}

Database::~Database() = default;

std::unique_ptr<Database> Database::open(const QString& path, OpenMode mode, const QString& key)
{
    const QFileInfo info(path);
    if (mode == OpenMode::Create) {
        if (info.exists())
            raise(ErrDatabaseExists);
        if (!info.absoluteDir().exists())
            raise(ErrInvalidPath, path);
    } else {
        if (!info.exists())
            raise(ErrFileNotFound, path);
        if (!info.isFile())
            raise(ErrUnrecognizedFormat, path);
        if (!info.isReadable())
            raise(ErrCannotOpenFile, path);
    }

    int flags = SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::ReadOnly)
        flags = SQLITE_OPEN_READONLY;
    else if (mode == OpenMode::Create)
        flags |= SQLITE_OPEN_CREATE;

    auto conn = std::make_shared<Connection>();
    conn->path = info.absoluteFilePath();
    conn->readOnly = mode == OpenMode::ReadOnly;
    const QByteArray name = path.toUtf8();
    const int rc = sqlite3_open_v2(name.constData(), &conn->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int ext = conn->db ? sqlite3_extended_errcode(conn->db) : rc;
        conn->close();
        if ((ext & 0xff) == SQLITE_CANTOPEN)
            raise(mode == OpenMode::Create ? ErrInvalidPath : ErrCannotOpenFile, path);
        raise(ErrDiskOrNetwork);
    }
    sqlite3_extended_result_codes(conn->db, 1);
    if (!key.isEmpty())
        applyKey(conn->db, key);

    // The first read tells whether the file is a database (and the key the right one).
    sqlite3_stmt* probe = nullptr;
    int probeRc = sqlite3_prepare_v2(conn->db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (probeRc == SQLITE_OK)
        probeRc = sqlite3_step(probe) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(conn->db);
    sqlite3_finalize(probe);
    if (probeRc != SQLITE_OK) {
        const int code = probeRc & 0xff;
        conn->close();
        if (code == SQLITE_NOTADB && !key.isEmpty())
            raiseUnreadableKeyedFile(path);
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
            raise(ErrUnrecognizedFormat, path);
        raise(ErrDiskOrNetwork);
    }

    std::unique_ptr<Database> db(new Database(std::move(conn), SourceFormat::SQLite));
    if (mode == OpenMode::Create) {
        // Writes the header at once, so that a new file is a whole (encrypted) database
        // even before anything is stored in it.
        db->execute(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
    }
    return db;
}

std::unique_ptr<Database> Database::openMemory()
{
    auto conn = std::make_shared<Connection>();
    conn->path = QStringLiteral(":memory:");
    const int rc = sqlite3_open_v2(":memory:", &conn->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        conn->close();
        raise(ErrDiskOrNetwork);
    }
    sqlite3_extended_result_codes(conn->db, 1);
    return std::unique_ptr<Database>(new Database(std::move(conn), SourceFormat::Memory));
}

QString Database::path() const { return m_conn->path; }

bool Database::isReadOnly() const { return m_conn->readOnly; }

bool Database::isOpen() const { return m_conn->isOpen(); }

void Database::close() { m_conn->close(); }

int Database::execute(const QString& sql, const Values& params)
{
    Statement st(m_conn->handle(), sql);
    st.bindAll(params);
    while (st.step()) {
    }
    return sqlite3_changes(m_conn->db);
}

void Database::executeScript(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    char* message = nullptr;
    const int rc = sqlite3_exec(m_conn->handle(), text.constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        raiseEngineError(m_conn->db, rc, QString());
}

vb::Value Database::scalar(const QString& sql, const Values& params)
{
    Statement st(m_conn->handle(), sql);
    st.bindAll(params);
    return st.step() ? st.value(0) : vb::Value::null();
}

qint64 Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(m_conn->handle()); }

qint64 Database::insertRow(const QString& table, const Columns& columns)
{
    if (columns.empty()) {
        execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(table)));
        return lastInsertRowId();
    }
    QStringList names;
    QStringList marks;
    Values values;
    for (const auto& [name, value] : columns) {
        names << quoteName(name);
        marks << QStringLiteral("?");
        values.push_back(value);
    }
    execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoteName(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
    return lastInsertRowId();
}

std::unique_ptr<TableRecordset> Database::openTable(const QString& table)
{
    return TableRecordset::open(m_conn, table);
}

std::unique_ptr<Recordset> Database::openSnapshot(const QString& sql, const Values& params)
{
    return Recordset::snapshot(m_conn, sql, params);
}

std::unique_ptr<Recordset> Database::openDynaset(const QString& table, const QString& where, const Values& params,
                                                 const QString& orderBy)
{
    return Recordset::dynaset(m_conn, table, where, params, orderBy);
}

QStringList Database::tableNames() const { return m_conn->tableNames(); }

bool Database::hasTable(const QString& table) const { return !m_conn->tableName(table).isEmpty(); }

QStringList Database::columnNames(const QString& table) const
{
    QStringList names;
    for (const auto& column : m_conn->columns(table))
        names << column.first;
    return names;
}

std::optional<IndexInfo> Database::index(const QString& table, const QString& name) const
{
    return m_conn->index(table, name);
}

void Database::beginTransaction()
{
    Connection& c = *m_conn;
    if (c.transactionDepth == 0)
        execute(c.readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    else
        execute(QStringLiteral("SAVEPOINT trovo_%1").arg(c.transactionDepth));
    ++c.transactionDepth;
}

void Database::commit()
{
    Connection& c = *m_conn;
    if (c.transactionDepth == 0)
        raise(ErrNoTransaction);
    if (c.transactionDepth == 1)
        execute(QStringLiteral("COMMIT"));
    else
        execute(QStringLiteral("RELEASE trovo_%1").arg(c.transactionDepth - 1));
    --c.transactionDepth;
}

void Database::rollback()
{
    Connection& c = *m_conn;
    if (c.transactionDepth == 0)
        raise(ErrNoTransaction);
    --c.transactionDepth;
    if (c.transactionDepth == 0) {
        execute(QStringLiteral("ROLLBACK"));
    } else {
        execute(QStringLiteral("ROLLBACK TO trovo_%1").arg(c.transactionDepth));
        execute(QStringLiteral("RELEASE trovo_%1").arg(c.transactionDepth));
    }
}

int Database::transactionDepth() const { return m_conn->transactionDepth; }

void Database::backupTo(const QString& target, const QString& key) const
{
    sqlite3* source = m_conn->handle();
    if (QFileInfo::exists(target) && !QFile::remove(target))
        raise(ErrCannotOpenFile, target);
    auto copy = Database::open(target, OpenMode::Create, key);
    sqlite3* destination = copy->connection()->db;
    sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
    if (!backup)
        raiseEngineError(destination, sqlite3_errcode(destination), target);
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        try {
            raiseEngineError(destination, rc, target);
        } catch (...) {
            copy->close();
            QFile::remove(target);
            throw;
        }
    }
}

Transaction::Transaction(Database& db) : m_db(db) { m_db.beginTransaction(); }

Transaction::~Transaction()
{
    if (!m_done && m_db.isOpen()) {
        try {
            m_db.rollback();
        } catch (const vb::VbError&) {
            // The database refused the rollback (it was lost with the connection): there
            // is nothing left to undo.
        }
    }
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

} // namespace db
