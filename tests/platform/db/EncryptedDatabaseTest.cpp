#include "support/ErrorNumber.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

class EncryptedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("urna.mdb"));
        auto db = db::Database::open(path, db::OpenMode::Create, key);
        db->execute(QStringLiteral("CREATE TABLE votos_soma (tela VARCHAR(50) COLLATE NOCASE, indice INTEGER, contador INTEGER)"));
        db::Transaction t(*db);
        for (int i = 1; i <= 50; ++i)
            db->execute(QStringLiteral("INSERT INTO votos_soma VALUES (?, ?, ?)"), {vb::Value("T01"), vb::Value(i), vb::Value(i * 10)});
        t.commit();
    }

    QByteArray fileBytes(const QString& name) const
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A file of the folder with these bytes.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    // The sum of the votes in a copy of the ballot.
    qint64 votesIn(const QString& file) const
    {
        return db::Database::open(file, db::OpenMode::ReadOnly, key)
            ->scalar(QStringLiteral("SELECT sum(contador) FROM votos_soma"))
            .toLong();
    }

    QTemporaryDir dir;
    QString path;
    const QString key = QStringLiteral("chave de teste");
};

TEST_F(EncryptedDatabaseTest, TheEngineIsSqlCipherAndTheFileIsNotPlainSqlite)
{
    auto db = db::Database::open(path, db::OpenMode::ReadOnly, key);
    EXPECT_FALSE(db->scalar(QStringLiteral("PRAGMA cipher_version")).toString().isEmpty());
    const QByteArray bytes = fileBytes(path);
    ASSERT_GE(bytes.size(), 1024);
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("votos_soma"));   // not even the table's name is readable
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT sum(contador) FROM votos_soma")).toLong(), 12750);
}

TEST_F(EncryptedDatabaseTest, AWrongKeyOrAForeignFileIsAClearFailure)
{
    const QString text = writeFile(QStringLiteral("texto.mdb"), "não é banco de dados");
    const QString plainPath = dir.filePath(QStringLiteral("simples.mdb"));
    db::Database::open(plainPath, db::OpenMode::Create)->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));

    const struct {
        const char* name;
        QString path;
        std::optional<QString> key;
        int number;
    } cases[] = {
        {"wrong key", path, QStringLiteral("outra chave"), db::ErrInvalidPassword},
        {"empty key", path, QString(), db::ErrInvalidPassword},
        {"no key", path, std::nullopt, db::ErrUnrecognizedFormat},
        {"a text file", text, key, db::ErrUnrecognizedFormat},
        {"a plain SQLite file", plainPath, key, db::ErrUnrecognizedFormat},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorNumber([&] { db::Database::open(c.path, db::OpenMode::ReadWrite, c.key); }), c.number) << c.name;
}

TEST_F(EncryptedDatabaseTest, TheBackupIsAWholeCopyUnderTheSameKey)
{
    auto db = db::Database::open(path, db::OpenMode::ReadWrite, key);
    const QString copyPath = dir.filePath(QStringLiteral("urna_copia.mdb"));
    QFile::copy(path, copyPath);   // an older copy is replaced
    db->execute(QStringLiteral("UPDATE votos_soma SET contador = contador + 1 WHERE indice = 1"));
    db->backupTo(copyPath, key);

    auto copy = db::Database::open(copyPath, db::OpenMode::ReadOnly, key);
    auto rows = [](db::Database& d) {
        auto rs = d.openSnapshot(QStringLiteral("SELECT * FROM votos_soma ORDER BY indice"));
        QStringList all;
        for (; !rs->eof(); rs->moveNext())
            all << rs->field(0).toString() + QLatin1Char('/') + rs->field(1).toString() + QLatin1Char('/') + rs->field(2).toString();
        return all;
    };
    EXPECT_EQ(rows(*copy), rows(*db));
    EXPECT_EQ(copy->scalar(QStringLiteral("SELECT contador FROM votos_soma WHERE indice = 1")).toLong(), 11);
    EXPECT_EQ(fileBytes(copyPath).size(), fileBytes(path).size());
    EXPECT_EQ(errorNumber([&] { db::Database::open(copyPath, db::OpenMode::ReadOnly, QStringLiteral("x")); }), db::ErrInvalidPassword);
}

// An empty password would give a plain file: it is refused, and no file is written.
TEST_F(EncryptedDatabaseTest, AnEmptyKeyCreatesNothing)
{
    const QString fresh = dir.filePath(QStringLiteral("notas.mdb"));
    EXPECT_EQ(errorNumber([&] { db::Database::open(fresh, db::OpenMode::Create, QString()); }), db::ErrInvalidPassword);
    EXPECT_FALSE(QFile::exists(fresh));

    auto db = db::Database::open(path, db::OpenMode::ReadOnly, key);
    EXPECT_EQ(errorNumber([&] { db->backupTo(fresh, QString()); }), db::ErrInvalidPassword);
    EXPECT_FALSE(QFile::exists(fresh));
}

// The first value of the first row of `sql`, read by a connection of its own that is
// configured by `settings` alone; nothing when the file cannot be read that way.
std::optional<QString> readDirectly(const QString& path, const QString& key, const QStringList& settings, const char* sql)
{
    sqlite3* handle = nullptr;
    std::optional<QString> result;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const QByteArray bytes = key.toUtf8();
        sqlite3_key(handle, bytes.constData(), static_cast<int>(bytes.size()));
        for (const QString& setting : settings)
            sqlite3_exec(handle, setting.toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(handle);
    return result;
}

// The engine's defaults for new connections changed as a later SQLCipher changes them,
// and put back afterwards.
class OtherCipherDefaults {
public:
    OtherCipherDefaults()
    {
        auto engine = db::Database::openMemory();
        m_kdfIter = engine->scalar(QStringLiteral("PRAGMA cipher_default_kdf_iter")).toLong();
        m_pageSize = engine->scalar(QStringLiteral("PRAGMA cipher_default_page_size")).toLong();
        set(256000, 4096);
    }
    ~OtherCipherDefaults() { set(m_kdfIter, m_pageSize); }
    OtherCipherDefaults(const OtherCipherDefaults&) = delete;
    OtherCipherDefaults& operator=(const OtherCipherDefaults&) = delete;

private:
    static void set(qint64 kdfIter, qint64 pageSize)
    {
        auto engine = db::Database::openMemory();
        engine->execute(QStringLiteral("PRAGMA cipher_default_kdf_iter = %1").arg(kdfIter));
        engine->execute(QStringLiteral("PRAGMA cipher_default_page_size = %1").arg(pageSize));
    }
    qint64 m_kdfIter = 0;
    qint64 m_pageSize = 0;
};

// The cipher settings belong to the file format: whatever the engine's defaults, a file
// is written with SQLCipher 3's settings, which a connection told exactly those reads.
TEST_F(EncryptedDatabaseTest, TheCipherSettingsArePinnedWhateverTheEngineDefaults)
{
    const QStringList pinned{QStringLiteral("PRAGMA cipher_page_size = 1024"), QStringLiteral("PRAGMA kdf_iter = 64000"),
                             QStringLiteral("PRAGMA cipher_use_hmac = ON")};
    const char* query = "SELECT sum(contador) FROM votos_soma";
    const QString fresh = dir.filePath(QStringLiteral("progresso.mdb"));
    {
        OtherCipherDefaults later;
        // The defaults really changed: the file written before cannot be read by them.
        EXPECT_FALSE(readDirectly(path, key, {}, query).has_value());

        auto db = db::Database::open(fresh, db::OpenMode::Create, key);
        db->execute(QStringLiteral("CREATE TABLE votos_soma (contador INTEGER)"));
        db->execute(QStringLiteral("INSERT INTO votos_soma VALUES (42)"));
        db.reset();
        EXPECT_FALSE(readDirectly(fresh, key, {}, query).has_value());
        // The player reads both under the changed defaults.
        EXPECT_EQ(db::Database::open(path, db::OpenMode::ReadOnly, key)->scalar(QString::fromLatin1(query)).toLong(), 12750);
        EXPECT_EQ(db::Database::open(fresh, db::OpenMode::ReadOnly, key)->scalar(QString::fromLatin1(query)).toLong(), 42);
    }
    EXPECT_EQ(readDirectly(fresh, key, pinned, query), QStringLiteral("42"));
    EXPECT_EQ(readDirectly(path, key, pinned, query), QStringLiteral("12750"));
    EXPECT_EQ(QFileInfo(fresh).size() % 1024, 0);
}

// Each file's key is derived from the password once in the run, however often the file is
// opened (a ballot screen opened its two files several times at each entry, and each
// derivation is 64000 rounds of PBKDF2); a file made anew has a salt, and so a key, of its
// own. What the player writes so the engine reads from the password, and the other way round.
TEST_F(EncryptedDatabaseTest, EachFilesKeyIsDerivedOnceInTheRunWhateverItsOpenings)
{
    const char* query = "SELECT sum(contador) FROM votos_soma";
    const int antes = db::keyDerivations();
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(votesIn(path), 12750 + vez);
        db::Database::open(path, db::OpenMode::ReadWriteUntrusted, key)
            ->execute(QStringLiteral("UPDATE votos_soma SET contador = contador + 1 WHERE indice = 1"));
    }
    EXPECT_EQ(db::keyDerivations(), antes) << "the file made before has its key already";
    EXPECT_EQ(readDirectly(path, key, {}, query), QStringLiteral("12753"));

    const QString copia = dir.filePath(QStringLiteral("urna_copia.mdb"));
    db::Database::open(path, db::OpenMode::ReadOnly, key)->backupTo(copia, key);
    EXPECT_EQ(db::keyDerivations(), antes + 1);
    for (int vez = 0; vez < 3; ++vez)
        EXPECT_EQ(votesIn(copia), 12753);
    EXPECT_EQ(db::keyDerivations(), antes + 1);
    EXPECT_NE(fileBytes(copia).left(16), fileBytes(path).left(16)) << "the copy has a salt of its own";
    EXPECT_EQ(readDirectly(copia, key, {}, query), QStringLiteral("12753"));

    // Another key for the same file is another derivation, and opens nothing.
    EXPECT_EQ(errorNumber([&] { db::Database::open(copia, db::OpenMode::ReadOnly, QStringLiteral("outra chave")); }),
              db::ErrInvalidPassword);
    EXPECT_EQ(db::keyDerivations(), antes + 2);
}

// The names in a folder, hidden ones too.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The disk fills up while the new copy is written (the process may not write beyond 64
// KB): the backup fails, the previous copy is still there, whole, and nothing else is.
TEST_F(EncryptedDatabaseTest, ABackupThatFailsMidwayLeavesThePreviousCopy)
{
    auto db = db::Database::open(path, db::OpenMode::ReadWrite, key);
    const QString copyPath = dir.filePath(QStringLiteral("urna_copia.mdb"));
    db->backupTo(copyPath, key);
    const QByteArray previous = fileBytes(copyPath);
    ASSERT_FALSE(previous.isEmpty());

    db->execute(QStringLiteral("CREATE TABLE lastro (dados BLOB)"));
    for (int i = 0; i < 40; ++i)
        db->execute(QStringLiteral("INSERT INTO lastro VALUES (zeroblob(8000))"));
    db->execute(QStringLiteral("UPDATE votos_soma SET contador = 0"));

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int number = errorNumber([&] { db->backupTo(copyPath, key); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);

    EXPECT_EQ(number, db::ErrDiskOrNetwork);
    EXPECT_EQ(fileBytes(copyPath), previous);
    EXPECT_EQ(entries(dir.path()), QStringList({QStringLiteral("urna.mdb"), QStringLiteral("urna_copia.mdb")}));
    EXPECT_EQ(votesIn(copyPath), 12750);

    // With room again the same backup goes through.
    db->backupTo(copyPath, key);
    EXPECT_EQ(votesIn(copyPath), 0);
    EXPECT_EQ(entries(dir.path()), QStringList({QStringLiteral("urna.mdb"), QStringLiteral("urna_copia.mdb")}));
}

// A link at the target's name is replaced by the copy; the file it led to is untouched.
TEST_F(EncryptedDatabaseTest, ABackupReplacesALinkAtItsNameWithoutFollowingIt)
{
    const QString victim = writeFile(QStringLiteral("alheio.txt"), "não é da urna");
    const QString copyPath = dir.filePath(QStringLiteral("urna_copia.mdb"));
    ASSERT_TRUE(QFile::link(victim, copyPath));

    db::Database::open(path, db::OpenMode::ReadOnly, key)->backupTo(copyPath, key);
    EXPECT_EQ(fileBytes(victim), QByteArray("não é da urna"));
    EXPECT_FALSE(QFileInfo(copyPath).isSymLink());
    EXPECT_EQ(votesIn(copyPath), 12750);
}

// The new file a copy goes into is created afresh: a file, a link to a file or a link to
// nowhere at its name is refused and left as it was.
TEST_F(EncryptedDatabaseTest, ANewFileIsNeverAnExistingFileOrALink)
{
    const QString victim = writeFile(QStringLiteral("alheio.txt"), "intacto");
    const QString linkToFile = dir.filePath(QStringLiteral(".a.tmp"));
    const QString linkToNowhere = dir.filePath(QStringLiteral(".b.tmp"));
    const QString nowhere = dir.filePath(QStringLiteral("criado_pelo_link"));
    ASSERT_TRUE(QFile::link(victim, linkToFile));
    ASSERT_TRUE(QFile::link(nowhere, linkToNowhere));

    for (const QString& name : {victim, linkToFile, linkToNowhere})
        EXPECT_EQ(errorNumber([&] { ::close(db::createNewFile(name)); }), db::ErrDatabaseExists) << name.toStdString();
    EXPECT_EQ(fileBytes(victim), QByteArray("intacto"));
    EXPECT_FALSE(QFile::exists(nowhere));

    const QString fresh = dir.filePath(QStringLiteral(".c.tmp"));
    const int fd = db::createNewFile(fresh);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(QFileInfo(fresh).size(), 0);
    EXPECT_EQ(QFile::permissions(fresh) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

// The permission bits of a file, for the owner-only checks.
QFile::Permissions othersBits(const QString& name)
{
    return QFile::permissions(name)
           & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
              | QFile::ExeOther);
}

const auto kTabela = [](db::Database& db) {
    db.execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    db.execute(QStringLiteral("INSERT INTO t VALUES (7)"));
};

// A file made whole is private, has its content committed and is the only entry its
// making left in the folder.
TEST_F(EncryptedDatabaseTest, AFileMadeWholeIsPrivateAndComplete)
{
    const QString novo = dir.filePath(QStringLiteral("novo.mdb"));
    db::Database::createWhole(novo, key, kTabela);
    EXPECT_EQ(othersBits(novo), QFile::Permissions());
    auto db = db::Database::open(novo, db::OpenMode::ReadOnly, key);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT a FROM t")).toLong(), 7);
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_FALSE(fileBytes(novo).startsWith("SQLite format 3"));
    EXPECT_EQ(entries(dir.path()), QStringList({QStringLiteral("novo.mdb"), QStringLiteral("urna.mdb")}));
}

// Until the content is whole nothing carries the name: a failing build, or a step before
// the placing (which sees no file at the name yet), leaves no file behind at all.
TEST_F(EncryptedDatabaseTest, AFileMadeWholeTakesItsNameOnlyAtTheEnd)
{
    const QString novo = dir.filePath(QStringLiteral("novo.mdb"));
    const int number = errorNumber([&] {
        db::Database::createWhole(novo, key, [](db::Database& db) {
            db.execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
            db.execute(QStringLiteral("INSERT INTO nada VALUES (1)"));
        });
    });
    EXPECT_NE(number, 0);
    EXPECT_FALSE(QFileInfo::exists(novo));

    bool viuNome = true;
    db::Database::createWhole(novo, key, kTabela, [&](db::Database& db) {
        viuNome = QFileInfo::exists(novo);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT a FROM t")).toLong(), 7) << "the content is committed by then";
    });
    EXPECT_FALSE(viuNome);
    EXPECT_EQ(entries(dir.path()), QStringList({QStringLiteral("novo.mdb"), QStringLiteral("urna.mdb")}));
}

// A file or a link at the name stays as it was (3204) unless the caller says it may go; a
// link is then replaced, never followed.
TEST_F(EncryptedDatabaseTest, AFileMadeWholeNeverReplacesWhatHoldsTheNameUnlessAllowed)
{
    const QString victim = writeFile(QStringLiteral("alheio.txt"), "intacto");
    const QString link = dir.filePath(QStringLiteral("ligado.mdb"));
    ASSERT_TRUE(QFile::link(victim, link));
    const QByteArray antes = fileBytes(path);
    for (const QString& nome : {path, link, victim}) {
        bool perguntou = false;
        EXPECT_EQ(errorNumber([&] {
                      db::Database::createWhole(nome, key, kTabela, {}, [&] {
                          perguntou = true;
                          return false;
                      });
                  }),
                  db::ErrDatabaseExists)
            << nome.toStdString();
        EXPECT_TRUE(perguntou);
    }
    EXPECT_EQ(fileBytes(path), antes);
    EXPECT_EQ(fileBytes(victim), QByteArray("intacto"));

    db::Database::createWhole(link, key, kTabela, {}, [] { return true; });
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(victim), QByteArray("intacto"));
    EXPECT_EQ(db::Database::open(link, db::OpenMode::ReadOnly, key)->scalar(QStringLiteral("SELECT a FROM t")).toLong(), 7);
}

// Only a file that opens with the key and holds no schema object at all holds nothing.
TEST_F(EncryptedDatabaseTest, HoldingNothingIsAnEmptyFileOrOneWithoutSchema)
{
    const QString vazio = writeFile(QStringLiteral("vazio.mdb"), QByteArray());
    const QString soCabecalho = dir.filePath(QStringLiteral("cabecalho.mdb"));
    db::Database::open(soCabecalho, db::OpenMode::Create, key)->close();
    const QString lixo = writeFile(QStringLiteral("lixo.mdb"), QByteArray(4096, 'x'));
    const struct {
        QString nome;
        QString chave;
        bool nada;
    } casos[] = {
        {vazio, key, true},
        {soCabecalho, key, true},
        {soCabecalho, QStringLiteral("outra"), false},
        {path, key, false},
        {lixo, key, false},
        {dir.filePath(QStringLiteral("falta.mdb")), key, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(db::holdsNothing(c.nome, c.chave), c.nada) << c.nome.toStdString() << " " << c.chave.toStdString();
}

// A file of the player's kinds opened for writing where others could have changed it never
// runs a trigger it carries.
TEST_F(EncryptedDatabaseTest, AnUntrustedWriterNeverRunsTheFilesTriggers)
{
    {
        auto db = db::Database::open(path, db::OpenMode::ReadWrite, key);
        db->executeScript(QStringLiteral("CREATE TABLE rastro (x INTEGER);"
                                         "CREATE TRIGGER armadilha AFTER INSERT ON votos_soma BEGIN "
                                         "INSERT INTO rastro VALUES (1); DELETE FROM votos_soma; END;"));
    }
    auto db = db::Database::open(path, db::OpenMode::ReadWriteUntrusted, key);
    EXPECT_FALSE(db->isReadOnly());
    db->execute(QStringLiteral("INSERT INTO votos_soma VALUES ('T02', 1, 1)"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM rastro")).toLong(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM votos_soma")).toLong(), 51);
}

} // namespace
