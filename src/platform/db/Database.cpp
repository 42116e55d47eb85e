#include "Database.h"
#include "platform/paths/SafeRead.h"

#include "DbError.h"
#include "Recordset.h"
#include "Statement.h"
#include "TableRecordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cerrno>
#include <map>
#include <mutex>
#include <openssl/evp.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// Marks the files the player creates (written into the SQLite header).
constexpr int kApplicationId = 0x4C54524F;

// The cipher settings of every encrypted file the player writes and reads: those of
// SQLCipher 3, with which the first files were written (AES-256-CBC, 1024-byte pages,
// a key derived by PBKDF2-HMAC-SHA1 in 64000 rounds, an HMAC-SHA1 on every page). They
// are set on every keyed connection, so an engine with other defaults (SQLCipher 4
// changed every one of them) still reads the files written before and writes the same.
constexpr int kCipherPageSize = 1024;
constexpr int kCipherKdfIterations = 64000;

// After a failed first read of a keyed file: a wrong key, or a file that is no
// encrypted database at all. An encrypted file is whole pages of unreadable bytes;
// anything else (a plain SQLite file, a text, a truncated file) is no database of ours.
[[noreturn]] void raiseUnreadableKeyedFile(const QString& path)
{
    QFile file(path);
    QByteArray head;
    if (paths::openForReading(file))
        head = file.read(16);
    const qint64 size = file.size();
    if (head != QByteArray("SQLite format 3\0", 16) && size >= 1024 && size % 512 == 0)
        raise(ErrInvalidPassword);
    raise(ErrUnrecognizedFormat, path);
}

// An empty key would leave the file unencrypted without a word: refuse it.
void requireUsableKey(const std::optional<QString>& key)
{
    if (key && key->isEmpty())
        throw vb::VbError(ErrInvalidPassword,
                          QStringLiteral("Senha inválida. Um banco de dados cifrado precisa de uma senha que não seja vazia."));
}

void runStatement(sqlite3* handle, const QString& sql)
{
    Statement st(handle, sql);
    while (st.step()) {
    }
}

QString pragmaText(sqlite3* handle, const QString& pragma)
{
    Statement st(handle, QStringLiteral("PRAGMA ") + pragma);
    return st.step() ? st.value(0).toString() : QString();
}

// The major version of the SQLCipher engine ("3.4.1" gives 3, "4.5.4 community" 4).
int cipherMajorVersion(sqlite3* handle)
{
    const QString version = pragmaText(handle, QStringLiteral("cipher_version"));
    return version.section(QLatin1Char('.'), 0, 0).toInt();
}

constexpr int kCipherKeyBytes = 32;
constexpr int kCipherSaltBytes = 16;

std::atomic<int> g_keyDerivations{0};

// The keys derived from a password for a file's salt (the file's first 16 bytes). Deriving
// one takes 64000 rounds of PBKDF2, some tens of milliseconds, and a ballot screen opened
// the same files several times at each entry, on the window's thread: each file's key is
// derived once in the run and handed to the engine raw afterwards (the engine derives
// nothing from a raw key). A file replaced by another has another salt, and so another key.
class DerivedKeys {
public:
    static DerivedKeys& instance()
    {
        static DerivedKeys keys;
        return keys;
    }

    QByteArray key(const QByteArray& password, const QByteArray& salt)
    {
        const QByteArray id = idOf(password) + salt;
        {
            std::lock_guard lock(m_lock);
            if (const auto found = m_keys.find(id); found != m_keys.end())
                return found->second;
        }
        QByteArray derived(kCipherKeyBytes, Qt::Uninitialized);
        if (PKCS5_PBKDF2_HMAC_SHA1(password.constData(), static_cast<int>(password.size()),
                                   reinterpret_cast<const unsigned char*>(salt.constData()),
                                   static_cast<int>(salt.size()), kCipherKdfIterations, kCipherKeyBytes,
                                   reinterpret_cast<unsigned char*>(derived.data()))
            != 1)
            throw vb::VbError(ErrReserved, QStringLiteral("Não foi possível derivar a chave de cifra do banco de dados."));
        ++g_keyDerivations;
        std::lock_guard lock(m_lock);
        m_keys.emplace(id, derived);
        return derived;
    }

    // A salt for a new file with its key: one made ahead for this password when there is
    // one (each is given once), else one made now.
    std::pair<QByteArray, QByteArray> fresh(const QByteArray& password)
    {
        {
            std::lock_guard lock(m_lock);
            std::vector<std::pair<QByteArray, QByteArray>>& ready = m_fresh[idOf(password)];
            if (!ready.empty()) {
                std::pair<QByteArray, QByteArray> taken = ready.back();
                ready.pop_back();
                return taken;
            }
        }
        QByteArray salt(kCipherSaltBytes, Qt::Uninitialized);
        QRandomGenerator::system()->generate(salt.begin(), salt.end());
        return {salt, key(password, salt)};
    }

    // Makes salts with their keys ahead until `count` are ready for this password.
    void reserve(const QByteArray& password, int count)
    {
        const QByteArray id = idOf(password);
        for (;;) {
            {
                std::lock_guard lock(m_lock);
                if (static_cast<int>(m_fresh[id].size()) >= count)
                    return;
            }
            QByteArray salt(kCipherSaltBytes, Qt::Uninitialized);
            QRandomGenerator::system()->generate(salt.begin(), salt.end());
            const QByteArray derived = key(password, salt);
            std::lock_guard lock(m_lock);
            m_fresh[id].emplace_back(salt, derived);
        }
    }

private:
    static QByteArray idOf(const QByteArray& password)
    {
        return QCryptographicHash::hash(password, QCryptographicHash::Sha256);
    }

    std::mutex m_lock;
    std::map<QByteArray, QByteArray> m_keys;
    std::map<QByteArray, std::vector<std::pair<QByteArray, QByteArray>>> m_fresh;
};

// The salt of an encrypted file: its first bytes; none for a file with nothing in it yet.
std::optional<QByteArray> saltOf(const QString& path)
{
    QFile file(path);
    if (!paths::openForReading(file))
        return std::nullopt;
    const QByteArray salt = file.read(kCipherSaltBytes);
    if (salt.size() < kCipherSaltBytes)
        return std::nullopt;
    return salt;
}

// The engine's form of a raw key: x'<key>' for a file that has its salt, x'<key><salt>' for
// a new one, which takes that salt.
QByteArray rawKeyLiteral(const QByteArray& key, const std::optional<QByteArray>& newSalt)
{
    QByteArray literal = "x'" + key.toHex();
    if (newSalt)
        literal += newSalt->toHex();
    return literal + "'";
}

void applyKey(sqlite3* handle, const QString& key, const QString& path)
{
    std::optional<QByteArray> newSalt;
    QByteArray derived;
    if (const std::optional<QByteArray> salt = saltOf(path)) {
        derived = DerivedKeys::instance().key(key.toUtf8(), *salt);
    } else {
        auto [fresh, freshKey] = DerivedKeys::instance().fresh(key.toUtf8());
        newSalt = fresh;
        derived = freshKey;
    }
    const QByteArray literal = rawKeyLiteral(derived, newSalt);
    const int rc = sqlite3_key(handle, literal.constData(), static_cast<int>(literal.size()));
    if (rc != SQLITE_OK)
        raiseEngineError(handle, rc, QString());

    QStringList settings{QStringLiteral("cipher_page_size = %1").arg(kCipherPageSize),
                         QStringLiteral("kdf_iter = %1").arg(kCipherKdfIterations),
                         QStringLiteral("cipher_use_hmac = ON")};
    if (cipherMajorVersion(handle) >= 4) {
        // SQLCipher 4 chooses the hash functions (SHA-512 by default); 3 always used SHA-1.
        settings << QStringLiteral("cipher_hmac_algorithm = HMAC_SHA1")
                 << QStringLiteral("cipher_kdf_algorithm = PBKDF2_HMAC_SHA1");
    } else {
        settings << QStringLiteral("cipher = 'aes-256-cbc'");
    }
    for (const QString& setting : settings)
        runStatement(handle, QStringLiteral("PRAGMA ") + setting);
    // The engine ignores a setting it does not know: make sure the ones that shape the
    // file took hold, rather than write or misread a file with other settings.
    if (pragmaText(handle, QStringLiteral("cipher_page_size")).toInt() != kCipherPageSize
        || pragmaText(handle, QStringLiteral("kdf_iter")).toInt() != kCipherKdfIterations)
        throw vb::VbError(ErrReserved, QStringLiteral("Não foi possível ajustar a cifra do banco de dados."));
}

// The functions that a view or a trigger of an untrusted file may call: the engine's
// built-in functions that only compute a value from their arguments. Anything else
// (loading an extension, exporting into another file, the engine's internals, functions
// added by an application) is refused inside the file's views and triggers.
constexpr const char* kSchemaFunctions[] = {
    "abs", "avg", "char", "coalesce", "count", "current_date", "current_time", "current_timestamp",
    "date", "datetime", "glob", "group_concat", "hex", "ifnull", "instr", "julianday", "length",
    "like", "likelihood", "likely", "lower", "ltrim", "max", "min", "nullif", "printf", "quote",
    "random", "randomblob", "replace", "round", "rtrim", "soundex", "strftime", "substr", "sum",
    "time", "total", "trim", "typeof", "unicode", "unlikely", "upper", "zeroblob",
};

// Called by the engine while it prepares a statement; `accessor` names the view or
// trigger the action comes from, null for the player's own SQL.
int untrustedSchemaAuthorizer(void*, int action, const char*, const char* function, const char*, const char* accessor)
{
    if (action != SQLITE_FUNCTION || accessor == nullptr)
        return SQLITE_OK;
    for (const char* allowed : kSchemaFunctions) {
        if (function && sqlite3_stricmp(function, allowed) == 0)
            return SQLITE_OK;
    }
    return SQLITE_DENY;
}

// A file from outside may hold a crafted schema. Later engines have switches for this
// (defensive mode, schema not trusted), used when present; SQLite 3.15, under the
// SQLCipher of Debian 12, has neither, so the same is done by hand: triggers are off,
// and the authorizer keeps views (and triggers) to the plain built-in functions.
// Extension loading and the FTS3 tokenizer pointer stay off.
void distrustSchema(sqlite3* handle)
{
    const struct {
        int option;
        int value;
    } settings[] = {
#ifdef SQLITE_DBCONFIG_DEFENSIVE
        {SQLITE_DBCONFIG_DEFENSIVE, 1},
#endif
#ifdef SQLITE_DBCONFIG_TRUSTED_SCHEMA
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
#endif
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        {SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
        {SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0},
    };
    for (const auto& setting : settings) {
        const int rc = sqlite3_db_config(handle, setting.option, setting.value, nullptr);
        if (rc != SQLITE_OK)
            raiseEngineError(handle, rc, QString());
    }
    const int rc = sqlite3_set_authorizer(handle, untrustedSchemaAuthorizer, nullptr);
    if (rc != SQLITE_OK)
        raiseEngineError(handle, rc, QString());
}

// What every connection gets: extended result codes, and a short wait for a lock that
// another connection holds instead of failing at once.
void configure(sqlite3* handle)
{
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
}

[[noreturn]] void raiseFileError(int failure, const QString& path)
{
    if (failure == ENOENT || failure == ENOTDIR)
        raise(ErrInvalidPath, path);
    if (failure == EACCES || failure == EPERM || failure == EROFS || failure == EISDIR)
        raise(ErrCannotOpenFile, path);
    raise(ErrDiskOrNetwork);
}

// The new file a copy is written into; removed again unless it was kept.
struct PendingFile {
    QByteArray name;
    int fd = -1;
    bool kept = false;

    PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile()
    {
        if (fd < 0)
            return;
        if (!kept)
            ::unlink(name.constData());
        ::close(fd);
    }

    // The name still leads to the file created, not to anything put in its place.
    void requireUnchanged() const
    {
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) != 0 || ::lstat(name.constData(), &named) != 0 || !S_ISREG(named.st_mode)
            || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
            raise(ErrDiskOrNetwork);
    }
};

// Writes a folder's entries to the disk (after a rename in it). A file system that
// cannot sync a folder says EINVAL: it has nothing more to write.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        raise(ErrDiskOrNetwork);
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    if (!synced)
        raise(ErrDiskOrNetwork);
}

} // namespace

namespace {

// Makes the new hidden file beside `target` that its content is written into, under a
// name nobody can foresee; its folder must exist.
void makePending(PendingFile& pending, const QString& target)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    if (!folder.exists())
        raise(ErrInvalidPath, target);
    QString pendingPath;
    for (int attempt = 1; pending.fd < 0; ++attempt) {
        pendingPath = folder.filePath(QStringLiteral(".%1.%2.tmp")
                                          .arg(info.fileName())
                                          .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
        try {
            pending.fd = createNewFile(pendingPath);
        } catch (const vb::VbError& e) {
            if (e.number != ErrDatabaseExists || attempt == 10)
                throw;
        }
    }
    pending.name = QFile::encodeName(pendingPath);
}

// Syncs the pending file and gives it the name `target`, then syncs the folder. With
// `replace` whatever holds the name goes (a link is replaced, never followed); without,
// a file or link at the name stays and 3204 is raised.
void placePending(PendingFile& pending, const QString& target, bool replace)
{
    if (::fsync(pending.fd) != 0)
        raise(ErrDiskOrNetwork);
    pending.requireUnchanged();
    const QFileInfo info(target);
    const QByteArray to = QFile::encodeName(info.absoluteFilePath());
    const char* from = pending.name.constData();
    if (replace) {
        if (::rename(from, to.constData()) != 0)
            raiseFileError(errno, target);
    } else if (::renameat2(AT_FDCWD, from, AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST)
            raise(ErrDatabaseExists);
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            raiseFileError(errno, target);
        // A file system without that rename: a second name made only when it is free,
        // then the first one removed; without links either, the name tested just before.
        if (::link(from, to.constData()) == 0) {
            ::unlink(from);
        } else {
            if (errno == EEXIST)
                raise(ErrDatabaseExists);
            if (errno != EPERM && errno != EOPNOTSUPP)
                raiseFileError(errno, target);
            struct stat held {};
            if (::lstat(to.constData(), &held) == 0)
                raise(ErrDatabaseExists);
            if (::rename(from, to.constData()) != 0)
                raiseFileError(errno, target);
        }
    }
    pending.kept = true;
    syncFolder(info.absolutePath());
}

} // namespace

int createNewFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST)
            raise(ErrDatabaseExists);
        raiseFileError(errno, path);
    }
    return fd;
}

Database::Database(std::shared_ptr<Connection> conn, SourceFormat format)
    : m_conn(std::move(conn)), m_format(format)
{
}

namespace {
// A connection is used by one thread at a time (the player's, or the one a test or a
// transfer opened it on), so the engine need not lock it around every call: reading a
// screen's rows makes thousands of such calls.
constexpr int kUmaLinhaPorVez = SQLITE_OPEN_NOMUTEX;
} // namespace

Database::~Database() = default;

std::shared_ptr<Connection> Database::connect(const QString& path, int flags, const std::optional<QString>& key,
                                              int cannotOpen)
{
    auto conn = std::make_shared<Connection>();
    conn->path = QFileInfo(path).absoluteFilePath();
    conn->readOnly = (flags & SQLITE_OPEN_READONLY) != 0;
    const QByteArray name = path.toUtf8();
    const int rc = sqlite3_open_v2(name.constData(), &conn->db, flags | kUmaLinhaPorVez, nullptr);
    if (rc != SQLITE_OK) {
        const int ext = conn->db ? sqlite3_extended_errcode(conn->db) : rc;
        conn->close();
        if ((ext & 0xff) == SQLITE_CANTOPEN)
            raise(cannotOpen, path);
        raise(ErrDiskOrNetwork);
    }
    configure(conn->db);
    if (key)
        applyKey(conn->db, *key, path);
    return conn;
}

std::unique_ptr<Database> Database::open(const QString& path, OpenMode mode, const std::optional<QString>& key)
{
    requireUsableKey(key);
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
    const bool untrusted = mode == OpenMode::ReadOnlyUntrusted || mode == OpenMode::ReadWriteUntrusted;

    const bool readOnly = mode == OpenMode::ReadOnly || mode == OpenMode::ReadOnlyUntrusted;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::Create)
        flags |= SQLITE_OPEN_CREATE;

    auto conn = connect(path, flags, key, mode == OpenMode::Create ? ErrInvalidPath : ErrCannotOpenFile);
    if (untrusted)
        distrustSchema(conn->db);

    // The first read tells whether the file is a database (and the key the right one).
    sqlite3_stmt* probe = nullptr;
    int probeRc = sqlite3_prepare_v2(conn->db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (probeRc == SQLITE_OK)
        probeRc = sqlite3_step(probe) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(conn->db);
    sqlite3_finalize(probe);
    if (probeRc != SQLITE_OK) {
        const int code = probeRc & 0xff;
        conn->close();
        if (code == SQLITE_NOTADB && key)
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
    const int rc =
        sqlite3_open_v2(":memory:", &conn->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kUmaLinhaPorVez, nullptr);
    if (rc != SQLITE_OK) {
        conn->close();
        raise(ErrDiskOrNetwork);
    }
    configure(conn->db);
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

std::unique_ptr<Recordset> Database::openSnapshotPrefix(const QString& table, const QString& column, qint64 prefix,
                                                       const QString& where, const Values& params,
                                                       const QString& orderBy)
{
    // The schema version first: a text built at another one may name columns the table
    // no longer has, or miss new ones.
    const int versao = m_conn->schemaVersion();
    const QChar separa(0x1F);
    const QString chave = table + separa + column + separa + where + separa + orderBy;
    auto guardada = m_conn->consultasPrefixo.find(chave);
    if (guardada == m_conn->consultasPrefixo.end() || versao < 0 || guardada->second.versaoEsquema != versao) {
        // The column list is the table's own, each name quoted; the prefix's length is bound.
        ConsultaPrefixo consulta;
        QStringList select;
        for (const auto& [name, type] : m_conn->columns(table)) {
            if (name.compare(column, Qt::CaseInsensitive) == 0 && !consulta.comPrefixo) {
                select << QStringLiteral("substr(%1, 1, ?) AS %1").arg(quoteName(name));
                consulta.comPrefixo = true;
            } else {
                select << quoteName(name);
            }
        }
        // A table the engine does not know fails as the plain query would.
        consulta.sql = QStringLiteral("select %1 from %2")
                           .arg(select.isEmpty() ? QStringLiteral("*") : select.join(QStringLiteral(", ")),
                                quoteName(table));
        if (!where.isEmpty())
            consulta.sql += QStringLiteral(" where ") + where;
        if (!orderBy.isEmpty())
            consulta.sql += QStringLiteral(" order by ") + orderBy;
        consulta.versaoEsquema = versao;
        if (m_conn->consultasPrefixo.size() >= Connection::kMaxPreparadas)
            m_conn->consultasPrefixo.clear();
        guardada = m_conn->consultasPrefixo.insert_or_assign(chave, std::move(consulta)).first;
    }
    const ConsultaPrefixo& consulta = guardada->second;
    Values values;
    values.reserve(params.size() + 1);
    if (consulta.comPrefixo)
        values.emplace_back(static_cast<int32_t>(std::clamp<qint64>(prefix, 0, INT32_MAX)));
    values.insert(values.end(), params.begin(), params.end());
    return Recordset::snapshot(m_conn, consulta.sql, values, versao);
}

SnapshotGroup::SnapshotGroup(std::vector<QString> queries, std::vector<QString> tables)
    : m_queries(std::move(queries))
{
    // Whether a query gives a row does not depend on the columns it gives: one that
    // gives them all is asked for a constant instead, which the engine reads from the
    // index alone.
    const QString todas = QStringLiteral("select * ");
    for (const QString& sql : m_queries) {
        const QString consulta = sql.trimmed();
        m_exists.push_back(QStringLiteral("EXISTS(%1)").arg(consulta.startsWith(todas, Qt::CaseInsensitive)
                                                                ? QStringLiteral("SELECT 1 ") + consulta.mid(todas.size())
                                                                : consulta));
    }
    std::vector<size_t> todasAsConsultas(m_queries.size());
    for (size_t q = 0; q < todasAsConsultas.size(); ++q)
        todasAsConsultas[q] = q;
    m_probe = probe(todasAsConsultas);

    QStringList existe;
    for (size_t q = 0; q < m_queries.size(); ++q) {
        const QString tabela = q < tables.size() ? tables[q] : QString();
        int posicao = -1;
        if (!tabela.isEmpty()) {
            const auto achada = std::find(m_tables.begin(), m_tables.end(), tabela);
            posicao = static_cast<int>(achada - m_tables.begin());
            if (achada == m_tables.end()) {
                m_tables.push_back(tabela);
                existe << QStringLiteral("EXISTS(SELECT 1 FROM %1)").arg(quoteName(tabela));
            }
        }
        m_tableOfQuery.push_back(posicao);
    }
    if (!existe.isEmpty())
        m_tablesProbe = QStringLiteral("SELECT ") + existe.join(QStringLiteral(", "));
}

QString SnapshotGroup::probe(const std::vector<size_t>& which) const
{
    if (which.size() == m_queries.size() && !m_probe.isEmpty())
        return m_probe;
    QString sql = QStringLiteral("SELECT ");
    for (size_t i = 0; i < which.size(); ++i) {
        if (i > 0)
            sql += QStringLiteral(", ");
        sql += m_exists.at(which[i]);
    }
    return sql;
}

std::vector<char> Database::queriesOnEmptyTables(const SnapshotGroup& group, int versao)
{
    std::vector<char> vazias(group.queries().size(), 0);
    const std::vector<QString>& tabelas = group.tables();
    if (tabelas.empty() || versao < 0)
        return vazias;
    // What was known holds while nothing was written since it was asked.
    const EstadoDados agora = m_conn->estadoDados(versao);
    TabelasVazias& sabido = m_conn->tabelasVazias;
    if (!(sabido.estado == agora) || !agora.valido()) {
        sabido.grupos.clear();
        sabido.estado = agora;
    }
    // A group is known by its address and its tables (another group made later at the
    // same address asks again).
    auto grupo = std::find_if(sabido.grupos.begin(), sabido.grupos.end(), [&](const TabelasVazias::Grupo& g) {
        return g.grupo == &group && g.pergunta == group.tablesProbe();
    });
    if (grupo == sabido.grupos.end()) {
        TabelasVazias::Grupo novo{&group, group.tablesProbe(), std::vector<char>(tabelas.size(), 0)};
        try {
            Statement pergunta(*m_conn, group.tablesProbe());
            if (pergunta.step() && pergunta.columnCount() == static_cast<int>(tabelas.size())) {
                for (size_t t = 0; t < tabelas.size(); ++t)
                    novo.vazia[t] = pergunta.int64(static_cast<int>(t)) == 0;
            }
        } catch (const vb::VbError&) {
            // A table the file lacks (an older project's): each of the others is asked
            // alone, and that one counts as holding rows (its query reports its failure).
            for (size_t t = 0; t < tabelas.size(); ++t) {
                try {
                    Statement pergunta(m_conn->handle(),
                                       QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1)").arg(quoteName(tabelas[t])));
                    novo.vazia[t] = pergunta.step() && pergunta.int64(0) == 0;
                } catch (const vb::VbError&) {
                    novo.vazia[t] = 0;
                }
            }
        }
        if (sabido.grupos.size() >= Connection::kMaxPreparadas)
            sabido.grupos.clear();
        sabido.grupos.push_back(std::move(novo));
        grupo = sabido.grupos.end() - 1;
    }
    const std::vector<int>& tabelaDe = group.tableOfQuery();
    for (size_t q = 0; q < vazias.size(); ++q)
        vazias[q] = tabelaDe[q] >= 0 && grupo->vazia[size_t(tabelaDe[q])];
    return vazias;
}

std::vector<OpenedSnapshot> Database::openSnapshots(const SnapshotGroup& group, const Values& params)
{
    const std::vector<QString>& queries = group.queries();
    // Which queries give rows (all, until the probe says otherwise), and the schema
    // version read before any of them runs: fields kept at it describe the queries now.
    std::vector<char> comLinhas(queries.size(), 1);
    int versao = -1;
    std::vector<size_t> aProvar;
    try {
        versao = m_conn->schemaVersion();
        // The queries on tables that hold no row give none; the others are probed
        // together (a probe costs less than a query's snapshot, and most find no row).
        const std::vector<char> vazias = queriesOnEmptyTables(group, versao);
        for (size_t q = 0; q < queries.size(); ++q) {
            if (vazias[q])
                comLinhas[q] = 0;
            else
                aProvar.push_back(q);
        }
    } catch (const vb::VbError&) {
        // Nothing is known of the tables: every query is probed.
        std::fill(comLinhas.begin(), comLinhas.end(), 1);
        aProvar.resize(queries.size());
        for (size_t q = 0; q < queries.size(); ++q)
            aProvar[q] = q;
    }
    try {
        if (!aProvar.empty()) {
            Statement probe(*m_conn, group.probe(aProvar));
            const int marcas = sqlite3_bind_parameter_count(probe.handle());
            if (marcas == static_cast<int>(aProvar.size() * params.size())) {
                probe.bindRepeated(params);
                if (probe.step() && probe.columnCount() == static_cast<int>(aProvar.size())) {
                    for (size_t i = 0; i < aProvar.size(); ++i)
                        comLinhas[aProvar[i]] = probe.int64(static_cast<int>(i)) != 0;
                }
            }
        }
    } catch (const vb::VbError&) {
        // Each query probed then runs, and a failing one raises its own error.
        for (const size_t q : aProvar)
            comLinhas[q] = 1;
    }
    std::vector<OpenedSnapshot> opened(queries.size());
    for (size_t q = 0; q < queries.size(); ++q) {
        try {
            if (!comLinhas[q])
                opened[q].recordset = Recordset::emptySnapshot(m_conn, queries[q], versao);
            if (!opened[q].recordset)
                opened[q].recordset = Recordset::snapshot(m_conn, queries[q], params, versao);
        } catch (const vb::VbError& e) {
            opened[q].error = e;
        }
    }
    return opened;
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

namespace {

// Runs a statement without values through the connection's kept statements: every screen
// reads its payloads in a transaction that begins and ends with the same two.
void runKept(Connection& c, const QString& sql)
{
    Statement st(c, sql);
    while (st.step()) {
    }
}

} // namespace

void Database::beginTransaction()
{
    Connection& c = *m_conn;
    if (c.transactionDepth == 0)
        runKept(c, c.readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    else
        execute(QStringLiteral("SAVEPOINT trovo_%1").arg(c.transactionDepth));
    ++c.transactionDepth;
}

bool Database::engineInTransaction() const { return sqlite3_get_autocommit(m_conn->handle()) == 0; }

void Database::commit()
{
    Connection& c = *m_conn;
    if (c.transactionDepth == 0)
        raise(ErrNoTransaction);
    if (c.transactionDepth == 1)
        runKept(c, QStringLiteral("COMMIT"));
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

void Database::backupTo(const QString& target, const std::optional<QString>& key) const
{
    sqlite3* source = m_conn->handle();
    requireUsableKey(key);
    PendingFile pending;
    makePending(pending, target);
    {
        const auto copy = connect(QFile::decodeName(pending.name), SQLITE_OPEN_READWRITE, key, ErrCannotOpenFile);
        pending.requireUnchanged();
        // A failed copy is thrown away whole: it needs no journal beside it.
        runStatement(copy->db, QStringLiteral("PRAGMA journal_mode = OFF"));
        sqlite3_backup* backup = sqlite3_backup_init(copy->db, "main", source, "main");
        if (!backup)
            raiseEngineError(copy->db, sqlite3_errcode(copy->db), target);
        int rc = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        if (rc == SQLITE_DONE)
            rc = finished;
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            raiseEngineError(copy->db, rc, target);
    }
    placePending(pending, target, true);
}

void Database::createWhole(const QString& path, const std::optional<QString>& key,
                           const std::function<void(Database&)>& build,
                           const std::function<void(Database&)>& beforePlacing,
                           const std::function<bool()>& mayReplace)
{
    requireUsableKey(key);
    PendingFile pending;
    makePending(pending, path);
    {
        Database db(connect(QFile::decodeName(pending.name), SQLITE_OPEN_READWRITE, key, ErrCannotOpenFile),
                    SourceFormat::SQLite);
        pending.requireUnchanged();
        // A creation cut short is thrown away whole: it needs no journal beside it.
        db.execute(QStringLiteral("PRAGMA journal_mode = OFF"));
        {
            Transaction t(db);
            db.execute(QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
            build(db);
            t.commit();
        }
        if (beforePlacing)
            beforePlacing(db);
        db.close();
    }
    struct stat held {};
    const bool taken = ::lstat(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), &held) == 0;
    placePending(pending, path, taken && mayReplace && mayReplace());
}

int keyDerivations() { return g_keyDerivations.load(); }

void prepareKeys(const QStringList& paths, const QString& key, int freshSalts)
{
    if (key.isEmpty())
        return;
    const QByteArray password = key.toUtf8();
    for (const QString& path : paths)
        if (const std::optional<QByteArray> salt = saltOf(path))
            DerivedKeys::instance().key(password, *salt);
    DerivedKeys::instance().reserve(password, freshSalts);
}

bool holdsNothing(const QString& path, const std::optional<QString>& key)
{
    try {
        auto db = Database::open(path, OpenMode::ReadOnlyUntrusted, key);
        return db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toLong() == 0;
    } catch (const vb::VbError&) {
        return false;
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
