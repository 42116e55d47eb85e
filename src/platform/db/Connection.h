#pragma once
// The open engine connection shared by a database and its recordsets: a recordset keeps
// it alive, and once the database is closed every recordset reports itself invalid.
#include "FileLock.h"
#include "platform/vb/Value.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Fields;

struct IndexKey {
    QString column;
    bool descending = false;
};

// An index of a table as the player names it, with the engine's own index behind it.
struct IndexInfo {
    QString name;          // the name the player asks for ("textos_pk", "PrimaryKey")
    QString engineName;    // the index in the engine's catalogue
    std::vector<IndexKey> keys;
    bool unique = false;
};

// A statement kept by its connection for reuse (see Connection::preparadas).
struct Preparada {
    sqlite3_stmt* stmt = nullptr;
    bool emUso = false;
    // The fields of its rows, described at the first snapshot read through it, with the
    // engine's name and declared type of each column then (a change of the schema makes
    // the engine prepare the statement again, with other columns).
    std::shared_ptr<const Fields> campos;
    std::vector<std::pair<QByteArray, QByteArray>> colunas;
    // A schema version (the engine's schema cookie, which grows with every change of the
    // schema) at which `campos` were the query's fields; -1 when none is known.
    int versaoEsquema = -1;
};

// The text of a snapshot of a table's columns with one of them read up to a prefix
// (Database::openSnapshotPrefix), built from the table's catalogue at one schema version.
struct ConsultaPrefixo {
    QString sql;
    bool comPrefixo = false;   // whether the table has the column (its prefix is bound first)
    int versaoEsquema = -1;
};

struct HashTexto {
    size_t operator()(const QString& texto) const noexcept { return qHash(texto); }
};

// The state of a database that what was read from it depends on: its schema version, its
// data version (which grows when another connection commits a change to the file) and the
// connection's count of rows changed (its own writes, committed or not). What was read at
// one state reads the same while all three hold.
struct EstadoDados {
    int versaoEsquema = -1;
    qint64 versaoDados = -1;
    qint64 mudancas = -1;
    bool valido() const { return versaoEsquema >= 0 && versaoDados >= 0 && mudancas >= 0; }
    bool operator==(const EstadoDados&) const = default;
};

// Which tables hold no row at all, as asked at one state of the database (any change of it
// makes every answer stale).
struct TabelasVazias {
    EstadoDados estado;
    // For each group of snapshots asked (see SnapshotGroup), whether each of its tables
    // holds no row.
    struct Grupo {
        const void* grupo = nullptr;
        QString pergunta;   // the group's question, which names its tables
        std::vector<char> vazia;
    };
    std::vector<Grupo> grupos;
};

// The rows of one query as the engine gave them, shared by every snapshot of that query over
// the same values while the database is as it was (see SnapshotsGuardados).
struct LinhasLidas {
    std::shared_ptr<const Fields> campos;
    std::vector<std::vector<vb::Value>> linhas;
    // What the rows hold in memory, about: their values and their texts' characters.
    qint64 bytes = 0;
};

// The rows of the latest snapshots of a connection that only reads (a lesson's project),
// by their query and values, as read at one state of the database: a lesson's screens are
// read again each time they are shown (back and forth, a loop of screens, a link back to
// the start), and the same query over the same values gives the same rows while the state
// holds. Any change of the state drops them all. At most kMaxBytes are held, the latest
// kept first; a snapshot larger than that is not kept.
struct SnapshotsGuardados {
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaxEntradas = 64;
    struct Entrada {
        QString sql;
        std::vector<vb::Value> valores;
        std::shared_ptr<const LinhasLidas> linhas;
    };
    EstadoDados estado;
    std::vector<Entrada> entradas;   // the latest used last
    qint64 bytes = 0;

    // The rows kept of `sql` over `valores` at `agora` (which becomes the state kept, the
    // rows of any other dropped), or null.
    std::shared_ptr<const LinhasLidas> procura(const QString& sql, const std::vector<vb::Value>& valores,
                                               const EstadoDados& agora);
    // Keeps `linhas` as the rows of `sql` over `valores` read at `lidas` (the state read
    // before the query ran): not kept when the state has changed since, or when too large.
    void guarda(const QString& sql, const std::vector<vb::Value>& valores, std::shared_ptr<const LinhasLidas> linhas,
                const EstadoDados& lidas);
    void esquece();
};

struct Connection {
    sqlite3* db = nullptr;
    bool readOnly = false;
    QString path;
    std::unique_ptr<FileLock> lock;
    // Indexes re-created from an imported file keep their own names here: an index name
    // belongs to its table there, whereas the engine wants names unique in the file.
    std::map<QString, IndexInfo> importedIndexes;   // key: indexKey(table, name)
    int transactionDepth = 0;
    // Prepared statements of the snapshots, kept for reuse: every screen opens the same
    // queries. A statement lent out is marked in use; one asked for again meanwhile is
    // prepared afresh. Finalized when the connection closes.
    std::unordered_map<QString, Preparada, HashTexto> preparadas;
    // How many times the statements above were let go of at a close: a statement lent
    // before then no longer belongs to them.
    quint64 fechamentos = 0;
    static constexpr size_t kMaxPreparadas = 64;
    // The texts of openSnapshotPrefix's queries, by their table, column, condition and
    // order: a screen reads its texts through one at every screen, and the catalogue of a
    // table of many columns was read and the text built again each time. Kept while the
    // schema version they were built at holds.
    std::unordered_map<QString, ConsultaPrefixo, HashTexto> consultasPrefixo;
    // Most payload tables of a lesson hold no row at all: each screen would otherwise ask
    // them for its rows.
    TabelasVazias tabelasVazias;
    // The rows of the latest snapshots, on a connection that only reads.
    SnapshotsGuardados snapshots;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { close(); }

    bool isOpen() const { return db != nullptr; }
    // Raises "object invalid" once the database has been closed.
    sqlite3* handle() const;
    void close();

    static QString indexKey(const QString& table, const QString& name);
    // The schema version now (the engine's schema cookie, which grows with every change of
    // the schema), through a statement kept for it; -1 when it cannot be read.
    int schemaVersion();
    // The database's state now (see EstadoDados), the schema version given when it was
    // just read; invalid parts are -1.
    EstadoDados estadoDados(int versaoEsquema);

    // The table's name as stored (names compare without letter case), empty when absent.
    QString tableName(const QString& table) const;
    QStringList tableNames() const;
    // Column names and declared types of a table, in table order.
    std::vector<std::pair<QString, QString>> columns(const QString& table) const;
    std::optional<IndexInfo> index(const QString& table, const QString& name) const;
    // The same for a table named as stored (tableName's answer), without looking it up.
    std::optional<IndexInfo> indexOfStoredTable(const QString& storedTable, const QString& name) const;
};

// An identifier (table, column or index name) quoted for SQL text. Names come from the
// database's own catalogue or from the player's code, never from data.
QString quoteName(const QString& name);

} // namespace db
