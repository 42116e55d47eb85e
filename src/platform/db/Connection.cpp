#include "Connection.h"

#include "DbError.h"
#include "platform/vb/VbError.h"
#include "Statement.h"

#include <algorithm>
#include <sqlite3.h>

namespace db {

QString quoteName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

sqlite3* Connection::handle() const
{
    if (!db)
        raise(ErrObjectInvalid);
    return db;
}

void Connection::close()
{
    for (auto& [sql, preparada] : preparadas) {
        if (!preparada.emUso)   // one lent out is finalized by its borrower
            sqlite3_finalize(preparada.stmt);
    }
    preparadas.clear();
    snapshots.esquece();
    ++fechamentos;
    if (db) {
        // A recordset still holding a statement keeps the engine's side alive until it
        // lets go; the database counts as closed from now on all the same.
        sqlite3_close_v2(db);
        db = nullptr;
    }
    lock.reset();
}

int Connection::schemaVersion()
{
    try {
        Statement cookie(*this, QStringLiteral("PRAGMA schema_version"));
        if (cookie.step())
            return static_cast<int>(cookie.int64(0));
    } catch (const vb::VbError&) {
        // A closed or unreadable database: what asks for the version reports it.
    }
    return -1;
}

EstadoDados Connection::estadoDados(int versaoEsquema)
{
    EstadoDados estado;
    estado.versaoEsquema = versaoEsquema;
    try {
        Statement dados(*this, QStringLiteral("PRAGMA data_version"));
        if (dados.step())
            estado.versaoDados = dados.int64(0);
        estado.mudancas = sqlite3_total_changes(handle());
    } catch (const vb::VbError&) {
        // A closed or unreadable database: nothing read at any state holds.
    }
    return estado;
}

std::shared_ptr<const LinhasLidas> SnapshotsGuardados::procura(const QString& sql, const std::vector<vb::Value>& valores,
                                                               const EstadoDados& agora)
{
    if (!(agora == estado)) {
        esquece();
        estado = agora;
        return nullptr;
    }
    if (!agora.valido())
        return nullptr;
    for (auto e = entradas.rbegin(); e != entradas.rend(); ++e) {
        if (e->sql == sql && e->valores == valores) {
            std::shared_ptr<const LinhasLidas> linhas = e->linhas;
            // The latest used goes last, kept longest.
            std::rotate(e.base() - 1, e.base(), entradas.end());
            return linhas;
        }
    }
    return nullptr;
}

void SnapshotsGuardados::guarda(const QString& sql, const std::vector<vb::Value>& valores,
                                std::shared_ptr<const LinhasLidas> linhas, const EstadoDados& lidas)
{
    if (!lidas.valido() || !(lidas == estado) || !linhas || linhas->bytes > kMaxBytes)
        return;
    // The same query over the same values read again (when a snapshot of it was lent
    // meanwhile) replaces what was kept.
    const auto mesma = std::find_if(entradas.begin(), entradas.end(),
                                    [&](const Entrada& e) { return e.sql == sql && e.valores == valores; });
    if (mesma != entradas.end()) {
        bytes -= mesma->linhas->bytes;
        entradas.erase(mesma);
    }
    while (!entradas.empty() && (bytes + linhas->bytes > kMaxBytes || entradas.size() >= kMaxEntradas)) {
        bytes -= entradas.front().linhas->bytes;
        entradas.erase(entradas.begin());
    }
    bytes += linhas->bytes;
    entradas.push_back({sql, valores, std::move(linhas)});
}

void SnapshotsGuardados::esquece()
{
    entradas.clear();
    bytes = 0;
    estado = EstadoDados();
}

QString Connection::indexKey(const QString& table, const QString& name)
{
    return table.toLower() + QLatin1Char('\n') + name.toLower();
}

QString Connection::tableName(const QString& table) const
{
    Statement st(handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    st.bind(1, table);
    if (st.step())
        return st.value(0).toString();
    // Names outside ASCII (such as "Umsätze") differ in letter case beyond what the
    // engine folds: compare them here.
    for (const QString& name : tableNames()) {
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

QStringList Connection::tableNames() const
{
    Statement st(handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    QStringList names;
    while (st.step())
        names << st.value(0).toString();
    return names;
}

std::vector<std::pair<QString, QString>> Connection::columns(const QString& table) const
{
    std::vector<std::pair<QString, QString>> result;
    Statement st(handle(), QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(table)));
    while (st.step())
        result.emplace_back(st.value(1).toString(), st.value(2).isNull() ? QString() : st.value(2).toString());
    return result;
}

std::optional<IndexInfo> Connection::index(const QString& table, const QString& name) const
{
    const QString stored = tableName(table);
    if (stored.isEmpty())
        return std::nullopt;
    return indexOfStoredTable(stored, name);
}

std::optional<IndexInfo> Connection::indexOfStoredTable(const QString& stored, const QString& name) const
{
    const auto imported = importedIndexes.find(indexKey(stored, name));
    if (imported != importedIndexes.end())
        return imported->second;

    Statement list(handle(), QStringLiteral("PRAGMA index_list(%1)").arg(quoteName(stored)));
    while (list.step()) {
        const QString engineName = list.value(1).toString();
        if (engineName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        IndexInfo info;
        info.name = engineName;
        info.engineName = engineName;
        info.unique = list.value(2).toLong() != 0;
        // index_xinfo lists the key columns first (key = 1), then the row id.
        Statement keys(handle(), QStringLiteral("PRAGMA index_xinfo(%1)").arg(quoteName(engineName)));
        while (keys.step()) {
            if (keys.value(5).toLong() == 0 || keys.value(2).isNull())
                continue;
            info.keys.push_back({keys.value(2).toString(), keys.value(3).toLong() != 0});
        }
        return info;
    }
    return std::nullopt;
}

} // namespace db
