#include "loading/TabelasProjeto.h"
#include "platform/db/DbError.h"
#include "support/ErrorNumber.h"
#include "support/ProjetoFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class TabelasProjetoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Lines of three screens, stored out of index order.
        projeto.addObject("T02", "linha", 2, 2, {{"cor", 22}});
        projeto.addObject("T01", "linha", 1, 1, {{"cor", 11}});
        projeto.addObject("T03", "linha", 1, 1, {{"cor", 31}});
        projeto.addObject("T02", "linha", 1, 1, {{"cor", 21}});
        projeto.addObject("T03", "linha", 2, 3, {{"cor", 32}});
    }

    void abre()
    {
        banco = projeto.openProject();
        AbreTabelasProjeto(tabelas, *banco);
    }

    // The colours of the lines that the reading pattern gives for a screen.
    QStringList cores(db::TableRecordset* rs, const QString& tela)
    {
        QStringList lidas;
        PercorreTela(rs, tela, [&](db::TableRecordset& linha) { lidas << linha.field("cor").toString(); });
        return lidas;
    }

    ProjetoFixture projeto;
    std::unique_ptr<db::Database> banco;
    TabelasProjeto tabelas;
};

TEST_F(TabelasProjetoTest, OpensEveryObjectTableOnItsIndex)
{
    abre();
    for (const TabelaProjeto& t : tabelasDoProjeto()) {
        const auto& rs = tabelas.*t.recordset;
        ASSERT_TRUE(rs) << t.tabela;
        EXPECT_TRUE(rs->isOpen()) << t.tabela;
        EXPECT_EQ(rs->tableName(), QString::fromLatin1(t.tabela));
        EXPECT_EQ(rs->index(), QString::fromLatin1(t.indice));
    }
}

TEST_F(TabelasProjetoTest, ReadsTheRowsOfOneScreenInIndexOrder)
{
    abre();
    const struct {
        const char* tela;
        QStringList cores;
    } casos[] = {
        {"T02", {"21", "22"}},       // stops at the next screen
        {"T01", {"11"}},             // the first screen of the table
        {"T03", {"31", "32"}},       // the last screen: stops at the end of the table
        {"T015", {}},                // no rows: the seek lands on a later screen
        {"T99", {}},                 // above every code: the seek finds nothing
        {"t02", {}},                 // letter case differs: the seek lands on T02, which is not t02
        {"T02 ", {}},                // so does a trailing blank
    };
    for (const auto& c : casos)
        EXPECT_EQ(cores(tabelas.objRsLinhas.get(), QString::fromLatin1(c.tela)), c.cores) << c.tela;
    // Loading a screen again gives the same rows, wherever the last load left the table.
    EXPECT_EQ(cores(tabelas.objRsLinhas.get(), "T02"), (QStringList{"21", "22"}));
    EXPECT_TRUE(cores(tabelas.objRsRetangulos.get(), "T02").isEmpty());   // an empty table
}

TEST_F(TabelasProjetoTest, AStoredCodeInAnotherLetterCaseIsNotTheScreen)
{
    projeto.addObject("t04", "linha", 1, 1, {{"cor", 41}});
    projeto.addObject("T04", "linha", 2, 2, {{"cor", 42}});
    abre();
    EXPECT_EQ(cores(tabelas.objRsLinhas.get(), "t04"), QStringList{"41"});
    // The seek lands on "t04" (the index does not tell the two apart), which is not
    // "T04": nothing is read, as the original engine did.
    EXPECT_TRUE(cores(tabelas.objRsLinhas.get(), "T04").isEmpty());
}

TEST_F(TabelasProjetoTest, AMissingTableOrIndexDoesNotStopTheOpening)
{
    projeto.dropTable("flash");
    projeto.database().execute(QStringLiteral("DROP INDEX textos_pk"));
    abre();
    EXPECT_FALSE(tabelas.objRsFlash);
    EXPECT_TRUE(tabelas.objRsSoltarN && tabelas.objRsSoltarN->isOpen());   // opened after flash
    ASSERT_TRUE(tabelas.objRsTextos);
    EXPECT_TRUE(tabelas.objRsTextos->index().isEmpty());
    // The failures show only when a loader reads the kind.
    EXPECT_EQ(errorNumber([&] { PosicionaTela(tabelas.objRsFlash.get(), "T01"); }), db::ErrObjectNotSet);
    EXPECT_EQ(errorNumber([&] { PosicionaTela(tabelas.objRsTextos.get(), "T01"); }), db::ErrNoCurrentIndex);
    EXPECT_EQ(cores(tabelas.objRsLinhas.get(), "T01"), QStringList{"11"});
}

TEST_F(TabelasProjetoTest, ClosingReleasesEverythingOnce)
{
    abre();
    tabelas.objRsRoboSensor = banco->openSnapshot(QStringLiteral("SELECT * FROM robo_sensor WHERE tela = ?"), {vb::Value("T01")});
    tabelas.nPassosRoboUsu = 4;
    FechaTabelasProjeto(tabelas);
    EXPECT_EQ(tabelas.nPassosRoboUsu, 0);
    EXPECT_FALSE(tabelas.objRsRoboSensor->isOpen());
    EXPECT_FALSE(tabelas.objRsRoboSequencia);   // never opened: skipped
    ASSERT_TRUE(tabelas.objRsLinhas);            // the members keep their closed recordsets
    EXPECT_FALSE(tabelas.objRsLinhas->isOpen());
    EXPECT_EQ(errorNumber([&] { PosicionaTela(tabelas.objRsLinhas.get(), "T01"); }), db::ErrObjectInvalid);

    tabelas.nPassosRoboUsu = 2;
    EXPECT_NO_THROW(FechaTabelasProjeto(tabelas));   // closing twice skips every close
    EXPECT_EQ(tabelas.nPassosRoboUsu, 0);

    // A single table is opened again exactly as at start-up.
    AbreTabelaProjeto(tabelas, *banco, tabelasDoProjeto()[7]);
    EXPECT_EQ(cores(tabelas.objRsLinhas.get(), "T03"), (QStringList{"31", "32"}));
}

} // namespace
