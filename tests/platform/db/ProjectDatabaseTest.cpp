#include "support/CanoVigiado.h"
#include "support/ErrorNumber.h"
#include "platform/db/DbError.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/db/Recordset.h"
#include "support/ProjetoFixture.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

TEST(ProjectDatabase, FileKindComesFromTheFirstBytes)
{
    auto jet = [](char version, const char* engine = "Standard Jet DB") {
        QByteArray h("\x00\x01\x00\x00", 4);
        h += QByteArray(engine, 15) + '\0';
        h += version;
        return h + QByteArray(11, '\0');
    };
    const struct {
        const char* name;
        QByteArray header;
        db::FileKind kind;
    } cases[] = {
        {"SQLite", QByteArray("SQLite format 3\0rest", 20), db::FileKind::SQLite},
        {"Jet 3", jet(0), db::FileKind::Jet3},
        {"Jet 4", jet(1), db::FileKind::Jet4},
        {"Access 2007 with a Jet name", jet(2), db::FileKind::Ace},
        {"ACE", jet(3, "Standard ACE DB"), db::FileKind::Ace},
        {"text", QByteArray("Standard Jet DB, said the text"), db::FileKind::Unknown},
        {"too short", QByteArray("\x00\x01\x00\x00Stand", 9), db::FileKind::Unknown},
        {"empty", QByteArray(), db::FileKind::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::detectFileKind(c.header), c.kind) << c.name;
}

TEST(ProjectDatabase, ASQLiteProjectIsReadOnly)
{
    ProjetoFixture projeto;
    projeto.addScreen(QStringLiteral("T01"), {{"titulo", "Início"}});
    auto db = projeto.openProject();
    EXPECT_EQ(db->format(), db::SourceFormat::SQLite);
    EXPECT_TRUE(db->isReadOnly());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT titulo FROM tela WHERE codigo = ?"), {vb::Value("t01")}).toString(),
              QStringLiteral("Início"));
    EXPECT_EQ(errorNumber([&] { db->execute(QStringLiteral("DELETE FROM tela")); }), db::ErrReadOnly);
}

TEST(ProjectDatabase, ASecondOpenerIsRefusedUntilTheFirstCloses)
{
    ProjetoFixture projeto;
    auto first = projeto.openProject();
    try {
        projeto.openProject();
        FAIL() << "the second open succeeded";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number, db::ErrDatabaseInUse);
        // The user reads why, in Portuguese.
        EXPECT_TRUE(e.description.contains(QStringLiteral("aberto exclusivamente por outro usuário")));
    }
    first.reset();
    EXPECT_NO_THROW(projeto.openProject());
}

TEST(ProjectDatabase, AnotherProcessIsRefusedToo)
{
    ProjetoFixture projeto;
    auto probe = [&] {
        QProcess p;
        p.start(QStringLiteral(DB_LOCK_PROBE), {projeto.databasePath()});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().toInt();
    };
    {
        auto db = projeto.openProject();
        EXPECT_EQ(probe(), db::ErrDatabaseInUse);
    }
    EXPECT_EQ(probe(), 0);
}

// The player keeps the engine's read lock from its first read to its close, so that each
// screen's queries neither lock the file again nor check whether it changed: another
// connection can still read the file, but none can write it until the project is closed.
TEST(ProjectDatabase, TheReadLockIsKeptBetweenQueriesUntilTheProjectCloses)
{
    ProjetoFixture projeto;
    projeto.addScreen(QStringLiteral("T01"));
    sqlite3* outra = nullptr;
    ASSERT_EQ(sqlite3_open_v2(projeto.databasePath().toUtf8().constData(), &outra, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    auto executa = [&](const char* sql) { return sqlite3_exec(outra, sql, nullptr, nullptr, nullptr); };
    {
        auto db = projeto.openProject();
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM tela")).toInteger(), 1);
        // No query of the player is running now.
        EXPECT_EQ(executa("SELECT count(*) FROM tela"), SQLITE_OK);
        EXPECT_EQ(executa("DELETE FROM tela"), SQLITE_BUSY);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM tela")).toInteger(), 1);
    }
    EXPECT_EQ(executa("DELETE FROM tela"), SQLITE_OK);
    sqlite3_close(outra);
}

// A crafted project: its "tela" is a view that calls functions a schema has no business
// calling (loading code, writing another file, reading the engine's internals), and a
// trigger would write on every change of the screens. The player reads the plain data
// and plain views, never those functions; triggers are off.
TEST(ProjectDatabase, ACraftedSchemaRunsNoTriggerAndNoUnsafeFunctionInItsViews)
{
    ProjetoFixture projeto;
    projeto.addScreen(QStringLiteral("T01"), {{"titulo", "Abertura"}});
    projeto.database().executeScript(QStringLiteral(
        "ALTER TABLE tela RENAME TO tela_dados;"
        "CREATE VIEW tela AS SELECT codigo, titulo, load_extension('libnada.so') AS x FROM tela_dados;"
        "CREATE VIEW exporta AS SELECT sqlcipher_export('main') AS x;"
        "CREATE VIEW opcoes AS SELECT sqlite_compileoption_get(0) AS x;"
        "CREATE VIEW maiusculas AS SELECT upper(titulo) AS titulo, length(codigo) AS n FROM tela_dados;"
        "CREATE TABLE registro (n INTEGER);"
        "CREATE TRIGGER grava AFTER UPDATE ON tela_dados BEGIN INSERT INTO registro VALUES (1); END;"));

    auto db = projeto.openProject();
    for (const char* view : {"tela", "exporta", "opcoes"}) {
        EXPECT_EQ(errorNumber([&] { db->openSnapshot(QStringLiteral("SELECT x FROM %1").arg(QLatin1String(view))); }),
                  db::ErrReserved)
            << view;
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT titulo FROM maiusculas")).toString(), QStringLiteral("ABERTURA"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT titulo FROM tela_dados")).toString(), QStringLiteral("Abertura"));
    // The player's own statements call what they need.
    EXPECT_FALSE(db->scalar(QStringLiteral("SELECT sqlite_compileoption_get(0)")).isNull());
    int triggers = -1;
    sqlite3_db_config(db->connection()->db, SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &triggers);
    EXPECT_EQ(triggers, 0);

    // The same view read by a trusting connection runs its function: the refusal above
    // comes from the project's distrust, not from the function itself.
    db.reset();
    auto trusting = db::Database::open(projeto.databasePath(), db::OpenMode::ReadOnly);
    EXPECT_FALSE(trusting->scalar(QStringLiteral("SELECT x FROM opcoes")).isNull());
}

TEST(ProjectDatabase, MissingAndForeignFilesGiveTheirOwnFailures)
{
    ProjetoFixture projeto;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(projeto.folder() + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // A pipe would hold a reader that waits on it until someone writes.
    CanoVigiado cano(projeto.folder() + QStringLiteral("/cano.mdb"));
    ASSERT_TRUE(cano.feito());
    QByteArray fakeJet("\x00\x01\x00\x00Standard Jet DB\0\x01", 21);
    fakeJet += QByteArray(8192, '\0');
    const struct {
        const char* name;
        QString path;
        int number;
    } cases[] = {
        {"missing", projeto.folder() + QStringLiteral("/nada.mdb"), db::ErrFileNotFound},
        {"text", write("texto.mdb", "Projeto de teste: nada aqui."), db::ErrUnrecognizedFormat},
        {"empty", write("vazio.mdb", QByteArray()), db::ErrUnrecognizedFormat},
        {"Access header over nothing", write("falso.mdb", fakeJet), db::ErrUnrecognizedFormat},
        {"a folder", projeto.folder(), db::ErrUnrecognizedFormat},
        {"a pipe", projeto.folder() + QStringLiteral("/cano.mdb"), db::ErrUnrecognizedFormat},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorNumber([&] { db::openProjectDatabase(c.path); }), c.number) << c.name;
    cano.release();
    EXPECT_FALSE(cano.blocked());
}

} // namespace
