// Snapshots opened together skip the tables that hold no row at all, and see at once a row
// written since, by this connection or another.
#include "support/ConsultasVistas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kTextos = QStringLiteral("select * from objtexto where tela=? order by tipoobj, indice");
const QString kSons = QStringLiteral("select * from objsom where tela=? order by tipoobj, indice");
const QString kFilmes = QStringLiteral("select * from objfilme where tela=? order by tipoobj, indice");

const char* const kEsquema =
    "CREATE TABLE objtexto (tela VARCHAR(50) COLLATE NOCASE, tipoobj BYTE, indice INTEGER, Texto LONGTEXT);"
    "CREATE TABLE objsom (tela VARCHAR(50) COLLATE NOCASE, tipoobj BYTE, indice INTEGER, arquivo VARCHAR(255));"
    "CREATE TABLE objfilme (tela VARCHAR(50) COLLATE NOCASE, tipoobj BYTE, indice INTEGER, arquivo VARCHAR(255));"
    "INSERT INTO objtexto VALUES ('T1', 3, 1, 'um texto');";

// The rows of each snapshot of the group, as "tipoobj|indice|last column".
std::vector<QStringList> linhas(std::vector<db::OpenedSnapshot> abertos)
{
    std::vector<QStringList> todas;
    for (db::OpenedSnapshot& aberto : abertos) {
        QStringList vistas;
        if (!aberto.recordset) {
            vistas << QStringLiteral("erro %1").arg(aberto.error ? aberto.error->number : -1);
        } else {
            db::Recordset& rs = *aberto.recordset;
            for (; !rs.eof(); rs.moveNext())
                vistas << rs.field("tipoobj").toString() + '|' + rs.field("indice").toString() + '|'
                              + rs.field(rs.fieldCount() - 1).toString();
        }
        todas.push_back(vistas);
    }
    return todas;
}

} // namespace

// A screen's group asks its empty tables once: the next screens run no statement on them,
// until a row is written to one (by the reading connection itself, by another connection to
// the file, or into a table made anew), which the next screen then reads.
TEST(TabelasVazias, EmptyTablesAreAskedOnceAndARowWrittenSinceIsSeenAtOnce)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("trovo.mdb"));
    db::Database::open(arquivo, db::OpenMode::Create)->executeScript(QString::fromUtf8(kEsquema));

    const struct {
        const char* nome;
        // Writes a sound of screen T1 (kind 90, index 0, "novo.wav"), given the reading
        // connection and the file's name.
        std::function<void(db::Database&, const QString&)> escreve;
    } casos[] = {
        {"by the reading connection", [](db::Database& leitor, const QString&) {
             leitor.execute(QStringLiteral("INSERT INTO objsom VALUES ('T1', 90, 0, 'novo.wav')"));
         }},
        {"by the reading connection, inside its transaction", [](db::Database& leitor, const QString&) {
             db::Transaction t(leitor);
             leitor.execute(QStringLiteral("INSERT INTO objsom VALUES ('T1', 90, 0, 'novo.wav')"));
             t.commit();
         }},
        {"by another connection", [](db::Database&, const QString& nome) {
             db::Database::open(nome, db::OpenMode::ReadWrite)
                 ->execute(QStringLiteral("INSERT INTO objsom VALUES ('T1', 90, 0, 'novo.wav')"));
         }},
        {"by another connection, into the table made anew", [](db::Database&, const QString& nome) {
             auto outro = db::Database::open(nome, db::OpenMode::ReadWrite);
             outro->executeScript(QStringLiteral(
                 "DROP TABLE objsom;"
                 "CREATE TABLE objsom (tela VARCHAR(50), tipoobj BYTE, indice INTEGER, volume INTEGER, arquivo TEXT);"
                 "INSERT INTO objsom VALUES ('T1', 90, 0, 5, 'novo.wav');"));
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        {
            auto limpa = db::Database::open(arquivo, db::OpenMode::ReadWrite);
            limpa->executeScript(QStringLiteral(
                "DROP TABLE objsom;"
                "CREATE TABLE objsom (tela VARCHAR(50) COLLATE NOCASE, tipoobj BYTE, indice INTEGER, arquivo VARCHAR(255));"));
        }
        auto leitor = db::Database::open(arquivo, db::OpenMode::ReadWrite);
        const db::SnapshotGroup grupo({kTextos, kSons, kFilmes},
                                      {QStringLiteral("objtexto"), QStringLiteral("objsom"), QStringLiteral("objfilme")});
        const std::vector<QStringList> antes{{"3|1|um texto"}, {}, {}};
        EXPECT_EQ(linhas(leitor->openSnapshots(grupo, {vb::Value("T1")})), antes);

        ConsultasVistas vistas(*leitor);
        for (const char* tela : {"T1", "T2", "T1"})
            EXPECT_EQ(linhas(leitor->openSnapshots(grupo, {vb::Value(tela)})).size(), 3u);
        EXPECT_EQ(vistas.queLeem(QStringLiteral("objsom")), QStringList()) << "an empty table was asked again";
        EXPECT_EQ(vistas.queLeem(QStringLiteral("objfilme")), QStringList());
        EXPECT_FALSE(vistas.queLeem(QStringLiteral("objtexto")).isEmpty());

        caso.escreve(*leitor, arquivo);
        const std::vector<QStringList> depois{{"3|1|um texto"}, {"90|0|novo.wav"}, {}};
        EXPECT_EQ(linhas(leitor->openSnapshots(grupo, {vb::Value("T1")})), depois);
        EXPECT_EQ(linhas(leitor->openSnapshots(grupo, {vb::Value("T2")})), (std::vector<QStringList>{{}, {}, {}}));
        EXPECT_EQ(linhas(leitor->openSnapshots(grupo, {vb::Value("T1")})), depois);
    }
}

// A table missing from the file (an older project's) fails alone, at every screen, and
// the other empty tables are still asked only once.
TEST(TabelasVazias, AMissingTableFailsAloneAndTheOtherEmptyTablesAreAskedOnce)
{
    auto bd = db::Database::openMemory();
    bd->executeScript(QString::fromUtf8(kEsquema));
    const db::SnapshotGroup grupo({kTextos, QStringLiteral("select * from ausente where tela=?"), kSons},
                                  {QStringLiteral("objtexto"), QStringLiteral("ausente"), QStringLiteral("objsom")});
    const std::vector<QStringList> esperadas{{"3|1|um texto"}, {"erro 3078"}, {}};
    EXPECT_EQ(linhas(bd->openSnapshots(grupo, {vb::Value("T1")})), esperadas);
    ConsultasVistas vistas(*bd);
    for (int tela = 0; tela < 3; ++tela)
        EXPECT_EQ(linhas(bd->openSnapshots(grupo, {vb::Value("T1")})), esperadas);
    EXPECT_EQ(vistas.queLeem(QStringLiteral("objsom")), QStringList());

    bd->execute(QStringLiteral("CREATE TABLE ausente (tela TEXT, tipoobj BYTE, indice INTEGER, nome TEXT)"));
    bd->execute(QStringLiteral("INSERT INTO ausente VALUES ('T1', 4, 2, 'achada')"));
    EXPECT_EQ(linhas(bd->openSnapshots(grupo, {vb::Value("T1")})),
              (std::vector<QStringList>{{"3|1|um texto"}, {"4|2|achada"}, {}}));
}
