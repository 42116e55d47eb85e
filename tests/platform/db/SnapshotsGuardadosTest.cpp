// A connection that only reads (a lesson's project) keeps the rows of its latest snapshots:
// the same query over the same values, opened again while the database is as it was, reads
// the same rows without running the query; anything written since (by another connection,
// or a change of the schema) is read at once, and what is kept stays within its bound.
#include "support/ConsultasVistas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kRotulos = QStringLiteral("select * from rotulos where tela=? order by indice");

const char* const kEsquema =
    "CREATE TABLE rotulos (tela VARCHAR(50) COLLATE NOCASE, indice INTEGER, legenda LONGTEXT);"
    "INSERT INTO rotulos VALUES ('T1', 1, 'um');"
    "INSERT INTO rotulos VALUES ('T1', 2, 'dois');"
    "INSERT INTO rotulos VALUES ('T2', 1, 'outra tela');";

// The rows of a snapshot from where it stands, as "indice|last column".
QStringList linhas(db::Recordset& rs)
{
    QStringList vistas;
    for (; !rs.eof(); rs.moveNext())
        vistas << rs.field("indice").toString() + '|' + rs.field(rs.fieldCount() - 1).toString();
    return vistas;
}

QStringList le(db::Database& bd, const char* tela)
{
    return linhas(*bd.openSnapshot(kRotulos, {vb::Value(tela)}));
}

struct Arquivo {
    QTemporaryDir pasta;
    QString nome;
    Arquivo()
    {
        nome = pasta.filePath(QStringLiteral("trovo.mdb"));
        db::Database::open(nome, db::OpenMode::Create)->executeScript(QString::fromUtf8(kEsquema));
    }
};

} // namespace

// Screens shown again (back and forth between two) read their rows once; each snapshot of
// the kept rows walks, finds and closes on its own.
TEST(SnapshotsGuardados, AScreenReadAgainOnAnUnchangedLessonRunsNoQueryAndReadsTheSame)
{
    Arquivo arquivo;
    ASSERT_TRUE(arquivo.pasta.isValid());
    auto leitor = db::Database::open(arquivo.nome, db::OpenMode::ReadOnlyUntrusted);
    const QStringList t1{"1|um", "2|dois"};
    const QStringList t2{"1|outra tela"};
    EXPECT_EQ(le(*leitor, "T1"), t1);

    ConsultasVistas vistas(*leitor);
    EXPECT_EQ(le(*leitor, "T2"), t2);
    EXPECT_EQ(le(*leitor, "T1"), t1);
    EXPECT_EQ(le(*leitor, "T2"), t2);
    EXPECT_EQ(le(*leitor, "T3"), QStringList());
    EXPECT_EQ(le(*leitor, "T3"), QStringList());
    // T2 and T3 the first time only; T1 not at all.
    EXPECT_EQ(vistas.queLeem(QStringLiteral("rotulos")).size(), 2) << vistas.textos().join('\n').toStdString();

    auto a = leitor->openSnapshot(kRotulos, {vb::Value("T1")});
    auto b = leitor->openSnapshot(kRotulos, {vb::Value("T1")});
    a->moveNext();
    EXPECT_EQ(a->field("legenda").toString(), "dois");
    EXPECT_EQ(b->field("legenda").toString(), "um");
    b->findFirst(db::Criteria().equal(QStringLiteral("indice"), vb::Value(2)));
    ASSERT_FALSE(b->noMatch());
    EXPECT_EQ(b->field("legenda").toString(), "dois");
    a->close();
    EXPECT_FALSE(a->isOpen());
    b->moveFirst();
    EXPECT_EQ(linhas(*b), t1) << "closing one snapshot emptied another";
    EXPECT_EQ(le(*leitor, "T1"), t1);
    // A value of another type is another query's value.
    EXPECT_EQ(linhas(*leitor->openSnapshot(QStringLiteral("select * from rotulos where indice=? order by tela"),
                                           {vb::Value(int32_t(1))})),
              (QStringList{"1|um", "1|outra tela"}));
    EXPECT_EQ(linhas(*leitor->openSnapshot(QStringLiteral("select * from rotulos where indice=? order by tela"),
                                           {vb::Value("2")})),
              QStringList{"2|dois"});
}

// What another connection writes to the file while the lesson runs is read by the next
// snapshot, whatever the reader kept; so is a change of the schema.
TEST(SnapshotsGuardados, WhatAnotherConnectionWritesIsReadAtOnce)
{
    const struct {
        const char* nome;
        const char* escrita;
        QStringList t1;
        QStringList t2;
    } casos[] = {
        {"a row added", "INSERT INTO rotulos VALUES ('T1', 3, 'três')", {"1|um", "2|dois", "3|três"}, {"1|outra tela"}},
        {"a row changed", "UPDATE rotulos SET legenda = 'UM' WHERE tela = 'T1' AND indice = 1", {"1|UM", "2|dois"},
         {"1|outra tela"}},
        {"a row deleted", "DELETE FROM rotulos WHERE tela = 'T1' AND indice = 2", {"1|um"}, {"1|outra tela"}},
        {"a column added", "ALTER TABLE rotulos ADD COLUMN cor INTEGER DEFAULT 7", {"1|7", "2|7"}, {"1|7"}},
        {"the table made anew",
         "DROP TABLE rotulos; CREATE TABLE rotulos (tela VARCHAR(50), indice INTEGER, fonte TEXT);"
         "INSERT INTO rotulos VALUES ('T1', 5, 'Arial')",
         {"5|Arial"}, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Arquivo arquivo;
        ASSERT_TRUE(arquivo.pasta.isValid());
        auto leitor = db::Database::open(arquivo.nome, db::OpenMode::ReadOnlyUntrusted);
        for (const char* tela : {"T1", "T2", "T1"})
            le(*leitor, tela);
        ASSERT_EQ(le(*leitor, "T1"), (QStringList{"1|um", "2|dois"}));

        db::Database::open(arquivo.nome, db::OpenMode::ReadWrite)->executeScript(QString::fromUtf8(caso.escrita));
        EXPECT_EQ(le(*leitor, "T1"), caso.t1);
        EXPECT_EQ(le(*leitor, "T2"), caso.t2);
        EXPECT_EQ(le(*leitor, "T1"), caso.t1);
    }
}

// A connection that writes keeps nothing: a write it rolls back is read as undone, though
// the count of its changes stays where the write left it.
TEST(SnapshotsGuardados, AConnectionThatWritesReadsItsOwnRolledBackWritesAsUndone)
{
    Arquivo arquivo;
    ASSERT_TRUE(arquivo.pasta.isValid());
    auto bd = db::Database::open(arquivo.nome, db::OpenMode::ReadWrite);
    const QStringList antes{"1|um", "2|dois"};
    EXPECT_EQ(le(*bd, "T1"), antes);
    {
        db::Transaction t(*bd);
        bd->execute(QStringLiteral("INSERT INTO rotulos VALUES ('T1', 3, 'três')"));
        EXPECT_EQ(le(*bd, "T1"), (QStringList{"1|um", "2|dois", "3|três"}));
    }
    EXPECT_EQ(le(*bd, "T1"), antes);
    bd->execute(QStringLiteral("UPDATE rotulos SET legenda = 'UM' WHERE indice = 1 AND tela = 'T1'"));
    EXPECT_EQ(le(*bd, "T1"), (QStringList{"1|UM", "2|dois"}));
}

// A lesson's screens of ordinary rows are all kept; of screens of large texts the latest are
// kept within the bound; a screen whose rows pass the bound alone is read again each time;
// and the rows kept never pass the bound.
TEST(SnapshotsGuardados, WhatIsKeptStaysWithinItsBound)
{
    Arquivo arquivo;
    ASSERT_TRUE(arquivo.pasta.isValid());
    {
        auto escritor = db::Database::open(arquivo.nome, db::OpenMode::ReadWrite);
        db::Transaction t(*escritor);
        const auto insere = [&](const QString& tela, int indice, const QString& texto) {
            escritor->execute(QStringLiteral("INSERT INTO rotulos VALUES (?, ?, ?)"),
                              {vb::Value(tela), vb::Value(int32_t(indice)), vb::Value(texto)});
        };
        // Twenty screens of forty labels with short captions.
        for (int s = 0; s < 20; ++s)
            for (int i = 1; i <= 40; ++i)
                insere(QStringLiteral("C%1").arg(s), i, QStringLiteral("rótulo %1").arg(i));
        // Four screens of one text of 768 K characters each: two fit in the bound at once.
        for (int s = 0; s < 4; ++s)
            insere(QStringLiteral("G%1").arg(s), 1, QString(768 * 1024, QLatin1Char('g')));
        // Two screens of three texts of 1 M characters each: more than the bound alone.
        for (int s = 0; s < 2; ++s)
            for (int i = 1; i <= 3; ++i)
                insere(QStringLiteral("H%1").arg(s), i, QString(1024 * 1024, QLatin1Char('h')));
        t.commit();
    }
    auto leitor = db::Database::open(arquivo.nome, db::OpenMode::ReadOnlyUntrusted);
    // The rows read of each screen (each checked to be of its screen), and how many
    // times the query ran.
    const auto le = [&](const char* prefixo, std::initializer_list<int> numeros, int& consultas) {
        ConsultasVistas vistas(*leitor);
        int lidas = 0;
        for (const int s : numeros) {
            const QString codigo = QStringLiteral("%1%2").arg(QLatin1String(prefixo)).arg(s);
            auto rs = leitor->openSnapshot(kRotulos, {vb::Value(codigo)});
            for (; !rs->eof(); rs->moveNext()) {
                EXPECT_EQ(rs->field("tela").toString(), codigo);
                ++lidas;
            }
        }
        consultas = static_cast<int>(vistas.queLeem(QStringLiteral("rotulos")).size());
        return lidas;
    };
    const db::SnapshotsGuardados& guardados = leitor->connection()->snapshots;
    const std::initializer_list<int> vinte{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    int consultas = 0;

    EXPECT_EQ(le("C", vinte, consultas), 20 * 40);
    EXPECT_EQ(consultas, 20);
    EXPECT_EQ(le("C", vinte, consultas), 20 * 40);
    EXPECT_EQ(consultas, 0) << "an ordinary screen was read again";

    EXPECT_EQ(le("G", {0, 1, 2, 3}, consultas), 4);
    EXPECT_EQ(consultas, 4);
    EXPECT_LE(guardados.bytes, db::SnapshotsGuardados::kMaxBytes);
    EXPECT_EQ(le("G", {3}, consultas), 1);
    EXPECT_EQ(consultas, 0) << "the latest large screen was not kept";
    EXPECT_EQ(le("G", {0}, consultas), 1);
    EXPECT_EQ(consultas, 1) << "more large screens were kept than the bound holds";

    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(le("H", {0, 1}, consultas), 2 * 3);
        EXPECT_EQ(consultas, 2) << "a screen past the bound was kept";
        EXPECT_LE(guardados.bytes, db::SnapshotsGuardados::kMaxBytes);
    }
}
