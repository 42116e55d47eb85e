#pragma once
// A database of the player: the project database (see ProjectDatabase.h), the files the
// player creates for grades, progress and ballots (encrypted), and plain SQLite files
// written by the demo and the tests. Every outside value reaches the engine as a bound
// parameter: SQL text is written by the code, values never become part of it.
#include "Connection.h"
#include "platform/vb/Value.h"
#include "platform/vb/VbError.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {

class Recordset;
class TableRecordset;

enum class OpenMode {
    ReadOnly,    // an existing file, never written
    // An existing file from outside (a project), never written, whose schema is not
    // trusted: its triggers never run, and its views call only the engine's plain
    // built-in functions (see Database.cpp).
    ReadOnlyUntrusted,
    ReadWrite,   // an existing file
    // An existing file of the player's own kinds (grades, progress, ballots) that lies
    // where others may have changed it: read and written, but its triggers never run and
    // its views call only the engine's plain built-in functions, as above.
    ReadWriteUntrusted,
    Create,      // a new file; fails with 3204 when the file exists
};

// How long an opener waits for a lock that another connection holds (a second writer of
// the same file) before it gives up with 3218.
constexpr int kBusyTimeoutMs = 5000;

// Where the data of a database came from.
enum class SourceFormat { SQLite, Jet3, Jet4, Ace, Memory };

using Values = std::vector<vb::Value>;

// Queries whose snapshots are opened together over the same values (see
// Database::openSnapshots), each taking those values through its '?' marks in order,
// with the statement that asks in one row which of them give any row. Made once and kept.
// `tables`, when given, names for each query the one table whose rows it reads (empty for
// a query that reads no single table): a query on a table that holds no row at all gives
// none either.
class SnapshotGroup {
public:
    explicit SnapshotGroup(std::vector<QString> queries, std::vector<QString> tables = {});
    const std::vector<QString>& queries() const { return m_queries; }
    // The statement that asks in one row which of the queries `which` (positions in
    // queries(), in order) give any row.
    QString probe(const std::vector<size_t>& which) const;
    // The distinct tables named, and for each query its table's position among them (-1
    // for none).
    const std::vector<QString>& tables() const { return m_tables; }
    const std::vector<int>& tableOfQuery() const { return m_tableOfQuery; }
    // The statement that asks in one row whether each of tables() holds any row.
    const QString& tablesProbe() const { return m_tablesProbe; }

private:
    std::vector<QString> m_queries;
    std::vector<QString> m_exists;   // each query's part of a probe
    QString m_probe;                 // the probe of every query
    std::vector<QString> m_tables;
    std::vector<int> m_tableOfQuery;
    QString m_tablesProbe;
};

// One snapshot of a group: the recordset, or the failure its opening raised.
struct OpenedSnapshot {
    std::unique_ptr<Recordset> recordset;
    std::optional<vb::VbError> error;
};
// Column names with their values, for one new row.
using Columns = std::vector<std::pair<QString, vb::Value>>;

class Database {
public:
    // Opens a SQLite file. With a key the file is encrypted with it (a new file) or must
    // have been encrypted with it (an existing one), always with the same cipher settings
    // (whatever the engine's defaults): a wrong key raises 3031 "Senha inválida.",
    // and so does an empty key (an encrypted file needs one); a file that is no database
    // raises 3343; a missing one 3024.
    static std::unique_ptr<Database> open(const QString& path, OpenMode mode,
                                          const std::optional<QString>& key = std::nullopt);
    // An empty database in memory.
    static std::unique_ptr<Database> openMemory();

    // Creates the database file `path` whole or not at all, encrypted with `key` when one
    // is given. The file is made under a hidden name beside `path`, readable and writable
    // by its owner only; `build` writes its content in one transaction, `beforePlacing`
    // (when given) runs on it after the commit, and the file is synced and only then
    // takes its name. A kill or a failure at any moment leaves no file at `path`, or the
    // whole one. A file (or a link) already at `path` is never replaced, unless
    // `mayReplace` (when given) says it may go; otherwise the creation raises 3204.
    static void createWhole(const QString& path, const std::optional<QString>& key,
                            const std::function<void(Database&)>& build,
                            const std::function<void(Database&)>& beforePlacing = {},
                            const std::function<bool()>& mayReplace = {});

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const;
    SourceFormat format() const { return m_format; }
    bool isReadOnly() const;
    bool isOpen() const;
    // Closes the database; its recordsets report 3420 from then on.
    void close();

    // Runs one statement with its '?' placeholders bound to `params`; gives the number
    // of rows it changed.
    int execute(const QString& sql, const Values& params = {});
    // Runs several statements without values (a schema).
    void executeScript(const QString& sql);
    // The first column of the first row, Null when the query has no row.
    vb::Value scalar(const QString& sql, const Values& params = {});
    qint64 lastInsertRowId() const;
    // Adds one row with the given columns (the others take their defaults, Null unless
    // the schema says otherwise); names are quoted, values bound. Gives the new row id.
    qint64 insertRow(const QString& table, const Columns& columns);

    // A table-type recordset: the table itself, read through an index with seek.
    // Raises 3078 when the table does not exist.
    std::unique_ptr<TableRecordset> openTable(const QString& table);
    // A snapshot: a static, read-only copy of a query's rows.
    std::unique_ptr<Recordset> openSnapshot(const QString& sql, const Values& params = {});
    // A snapshot of the rows of `table` that `where` chooses (an SQL condition with '?'
    // placeholders, taking `params`), in the order of `orderBy` (column names), with every
    // column of the table, and `column` only up to its first `prefix` characters (bytes for
    // a binary value): the rest of a long value is never read from the file. A table
    // without that column gives its columns as stored.
    std::unique_ptr<Recordset> openSnapshotPrefix(const QString& table, const QString& column, qint64 prefix,
                                                  const QString& where, const Values& params,
                                                  const QString& orderBy = QString());
    // The snapshots of the group's queries over `params`, element i as openSnapshot opens
    // query i (with what it raises kept in place of the recordset). The group's probe
    // first tells which queries give rows; a query that gives none is not run when its
    // fields are known from an earlier snapshot of it at the present schema, and gets a
    // snapshot without rows of those fields. (Most of a screen's payload queries find no
    // row.) When the probe cannot run (a table or column missing), every query runs.
    // A query whose table the connection knows to hold no row at all is not even probed:
    // that knowledge is asked once and kept while nothing is written to the database, by
    // this connection (its count of changed rows) or another (the file's data version),
    // and while its schema holds.
    std::vector<OpenedSnapshot> openSnapshots(const SnapshotGroup& group, const Values& params);
    // A dynaset: the rows of one table chosen by `where` (an SQL condition with '?'
    // placeholders, empty for every row), in the order of `orderBy` (column names, empty
    // for the table's own order), that can be added to, edited and deleted.
    std::unique_ptr<Recordset> openDynaset(const QString& table, const QString& where = QString(),
                                           const Values& params = {}, const QString& orderBy = QString());

    QStringList tableNames() const;
    bool hasTable(const QString& table) const;
    QStringList columnNames(const QString& table) const;
    std::optional<IndexInfo> index(const QString& table, const QString& name) const;

    // Transactions; they nest. Prefer the Transaction guard below.
    void beginTransaction();
    void commit();
    void rollback();
    int transactionDepth() const;
    // Whether the engine still holds the open transaction: a full disk or an I/O failure
    // makes it roll the whole transaction back on its own.
    bool engineInTransaction() const;

    // Copies the whole database into the file `target` through the engine's online
    // backup, encrypted with `key` when one is given. The copy is written to a new file
    // beside the target, synced and then renamed over it: an existing target stays whole
    // until the new copy is complete, and a link at the target's name is replaced, never
    // followed.
    void backupTo(const QString& target, const std::optional<QString>& key = std::nullopt) const;

    // For the project opener and the Access import.
    const std::shared_ptr<Connection>& connection() const { return m_conn; }
    void setFormat(SourceFormat format) { m_format = format; }

private:
    explicit Database(std::shared_ptr<Connection> conn, SourceFormat format);
    // For each query of `group`, whether its table holds no row at all (see openSnapshots),
    // at schema version `versao`. Raises when a table of the group cannot be read.
    std::vector<char> queriesOnEmptyTables(const SnapshotGroup& group, int versao);
    // Opens the engine on `path` with `flags`, keyed and configured; `cannotOpen` is the
    // failure when the engine cannot open the file.
    static std::shared_ptr<Connection> connect(const QString& path, int flags, const std::optional<QString>& key,
                                               int cannotOpen);
    std::shared_ptr<Connection> m_conn;
    SourceFormat m_format = SourceFormat::SQLite;
};

// Creates `path` as a new, empty file readable and writable by its owner only, and gives
// its open descriptor (close-on-exec). A file or a link of that name (even a link to
// nowhere) is never opened or followed: it raises 3204.
int createNewFile(const QString& path);

// Whether `path` opens with `key` and holds no schema object at all: an empty file, or
// one whose making was cut short before its tables were stored. Such a file holds nothing
// to lose. False for a file that cannot be opened so (another key, damaged, missing).
bool holdsNothing(const QString& path, const std::optional<QString>& key);

// How many encryption keys were derived from a password in this process: each keyed file's
// once in the run, whatever the number of times it is opened.
int keyDerivations();

// Derives ahead the keys of the encrypted files `paths` that exist (from their salts) and
// makes `freshSalts` salts with their keys ready for files yet to be made with `key`, so
// that opening or making them later derives nothing. Some tens of milliseconds a key: for a
// thread beside the window's.
void prepareKeys(const QStringList& paths, const QString& key, int freshSalts);

// A transaction that is rolled back unless it is committed before it goes out of scope.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace db
