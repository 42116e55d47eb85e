// The readers of the effect columns of object rows.
#include "loading/Efeitos.h"

#include "loading/TabelasProjeto.h"
#include "support/ErrorNumber.h"
#include "support/ProjetoFixture.h"

#include <gtest/gtest.h>

namespace {

// Every effect column with a distinct value.
ProjetoFixture::Columns todasAsColunas()
{
    // With these values a reader that mixed up two columns would fail the checks. The column borda
    // is the one that ends in the member espessura_borda, so its name differs from the member's.
    return {{"efeito", 11}, {"delay", 1200}, {"borda", 2}, {"cor_borda_interna1", 255},
            {"cor_borda_interna2", 65280}, {"estilo_borda_interna", 3}, {"espessura_borda_interna", 4},
            {"cor_borda_central", 16711680}, {"cor_fundo", 65535}, {"cor_borda_externa1", 123},
            {"cor_borda_externa2", 456}, {"estilo_borda_externa", 5}, {"espessura_borda_externa", 6},
            {"granulacao", 7}, {"transparente", 1}, {"cor_transparente", 789}};
}

// Works on its own copy of the list, so calls can be chained to change several columns. It
// replaces a column that is already there; a name not in the list changes nothing.
ProjetoFixture::Columns com(ProjetoFixture::Columns colunas, const QString& nome, const vb::Value& valor)
{
    for (auto& c : colunas)
        if (c.first == nome)
            c.second = valor;
    return colunas;
}

// Fixture for reading one object row. The readers work on the current row of the recordset they
// are given, so linha() hands over a snapshot that already stands on object 1 of T01.
class EfeitosTest : public ::testing::Test {
protected:
    // The row of object 1 of screen T01 in the kind's table, read through a snapshot.
    std::unique_ptr<db::Recordset> linha(const QString& tabela, const QString& colunas = "*")
    {
        // Kept in the fixture and not in a local variable, so the database is still open while the
        // test reads the returned snapshot.
        banco = projeto.openProject();
        auto rs = banco->openSnapshot("select " + colunas + " from " + tabela + " where tela=? and indice=1",
                                      {vb::Value("T01")});
        EXPECT_FALSE(rs->eof());
        return rs;
    }

    ProjetoFixture projeto;
    std::unique_ptr<db::Database> banco;
};

} // namespace

TEST_F(EfeitosTest, LabelRowWithEveryColumnGivesItsEffectBordersAndGrain)
{
    projeto.addObject("T01", "rotulo", 1, 1, todasAsColunas());
    banco = projeto.openProject();
    TabelasProjeto tabelas;
    // This test goes through the project table instead of linha(): the table is opened with its
    // index into the member named, then placed on the screen's row, and the reader takes over from
    // there.
    AbreTabelaProjeto(tabelas, *banco, {"rotulos", "rotulos_pk", &TabelasProjeto::objRsTextos});
    // Fatal, since without a row for the screen the reader would have nothing to read.
    ASSERT_TRUE(PosicionaTela(tabelas.objRsTextos.get(), "T01"));
    PropriedadesFx fx;
    // The last argument 1 asks for the effect column as well; with 0 it is skipped, as the film
    // test shows.
    LeEfeitos(fx, *tabelas.objRsTextos, 1);
    EXPECT_EQ(fx.efeito, 11);
    EXPECT_EQ(fx.espessura_borda, 2);
    EXPECT_EQ(fx.cor_borda_interna1, 255);
    EXPECT_EQ(fx.cor_borda_interna2, 65280);
    EXPECT_EQ(fx.estilo_borda_interna, 3);
    EXPECT_EQ(fx.espessura_borda_interna, 4);
    EXPECT_EQ(fx.cor_borda_central, 16711680);
    EXPECT_EQ(fx.cor_fundo, 65535);
    EXPECT_EQ(fx.cor_borda_externa1, 123);
    EXPECT_EQ(fx.cor_borda_externa2, 456);
    EXPECT_EQ(fx.estilo_borda_externa, 5);
    EXPECT_EQ(fx.espessura_borda_externa, 6);
    EXPECT_EQ(fx.granulacao, 7);
    // Not read for labels: their loader fills them.
    EXPECT_EQ(fx.delay, 0);
    EXPECT_EQ(fx.transparente, 0);
    EXPECT_EQ(fx.cor_transparente, 0);
}

TEST_F(EfeitosTest, NullColumnsGiveZeroOrLeaveTheMember)
{
    const vb::Value nulo = vb::Value::null();
    // The four columns set to 1 are those the reader needs a value for. Columns not listed are
    // Null too, which is how the colours and the inner style checked below get theirs.
    projeto.addObject("T01", "rotulo", 1, 1,
                      {{"efeito", nulo}, {"borda", 1}, {"espessura_borda_interna", 1},
                       {"estilo_borda_externa", 1}, {"espessura_borda_externa", 1}});
    const auto rs = linha("rotulos");
    PropriedadesFx fx;
    // The start value 8 tells the two treatments of Null apart: a member that still holds 8 was
    // left alone, one that holds 0 was written.
    fx.efeito = 8;
    fx.granulacao = 8;
    fx.cor_fundo = 8;
    fx.estilo_borda_interna = 8;
    LeEfeitos(fx, *rs, 1);
    EXPECT_EQ(fx.efeito, 8);      // only when not Null
    EXPECT_EQ(fx.granulacao, 8);  // only when not Null
    EXPECT_EQ(fx.cor_fundo, 0);   // zero when Null
    EXPECT_EQ(fx.estilo_borda_interna, 0);
    EXPECT_EQ(fx.cor_borda_interna1, 0);
    EXPECT_EQ(fx.espessura_borda, 1);
}

TEST_F(EfeitosTest, LabelReadingStopsAtANullBorderAndRaisesIt)
{
    projeto.addObject("T01", "rotulo", 1, 1, com(todasAsColunas(), "borda", vb::Value::null()));
    const auto rs = linha("rotulos");
    PropriedadesFx fx;
    // Error 94 is the Visual Basic error for an invalid use of Null. The effect is read before the
    // border and so is already set; the members after the border keep 0 although their columns
    // hold values.
    EXPECT_EQ(errorNumber([&] { LeEfeitos(fx, *rs, 1); }), 94);
    EXPECT_EQ(fx.efeito, 11);
    EXPECT_EQ(fx.espessura_borda, 0);
    EXPECT_EQ(fx.cor_borda_interna1, 0);
    EXPECT_EQ(fx.cor_fundo, 0);
    EXPECT_EQ(fx.granulacao, 0);
}

TEST_F(EfeitosTest, FilmRowLeavesTheEffectAlone)
{
    ProjetoFixture::Columns colunas;
    // The film table lacks these three columns, so they are taken out of the list before the row
    // is added.
    for (const auto& c : todasAsColunas())
        if (c.first != "delay" && c.first != "transparente" && c.first != "cor_transparente")
            colunas.push_back(c); // not columns of filmes_tela
    projeto.addObject("T01", "filme_tela", 1, 1, colunas);
    const auto rs = linha("filmes_tela");
    PropriedadesFx fx;
    // With 0 as the last argument the effect stays 0 even though the row stores 11, while the
    // border and the grain are read as usual.
    LeEfeitos(fx, *rs, 0);
    EXPECT_EQ(fx.efeito, 0);
    EXPECT_EQ(fx.espessura_borda, 2);
    EXPECT_EQ(fx.granulacao, 7);
}

TEST_F(EfeitosTest, PictureRowReadsEveryColumnOnItsOwn)
{
    // Three columns are spoilt in different places of the row, so the test shows that a failed
    // read costs its own member and not the ones after it.
    auto colunas = com(todasAsColunas(), "espessura_borda_interna", vb::Value::null());
    colunas = com(colunas, "cor_transparente", vb::Value::null());
    // The largest value of a 16-bit Integer is 32767, so 70000 overflows when it is converted.
    colunas = com(colunas, "efeito", 70000); // does not fit an Integer
    projeto.addObject("T01", "imagem_efeito", 1, 1, colunas);
    const auto rs = linha("imagens_efeitos");
    PropriedadesFx fx;
    // Differs from 0, so the check below can tell a member left alone from one set to zero by the
    // Null.
    fx.espessura_borda_interna = 3;
    LeEfeitosTransparencia(fx, *rs);
    EXPECT_EQ(fx.efeito, 0);                   // overflow: left as it was
    EXPECT_EQ(fx.delay, 1200);
    EXPECT_EQ(fx.espessura_borda_interna, 3);  // Null without a test: left as it was
    EXPECT_EQ(fx.cor_borda_central, 16711680); // and the columns after it still read
    EXPECT_EQ(fx.estilo_borda_externa, 5);
    EXPECT_EQ(fx.granulacao, 7);
    EXPECT_EQ(fx.transparente, 1);
    EXPECT_EQ(fx.cor_transparente, 0);
    EXPECT_EQ(fx.espessura_borda, 0); // borda is not read here
}

TEST_F(EfeitosTest, ATableLackingColumnsLeavesThoseMembersAtZero)
{
    projeto.addObject("T01", "imagem_efeito", 1, 1, todasAsColunas());
    // The row has a value for each effect column, but the snapshot carries just two of them;
    // reading one of the others fails as an unknown item.
    const auto rs = linha("imagens_efeitos", "tela, indice, cor_fundo, granulacao");
    PropriedadesFx fx;
    LeEfeitosTransparencia(fx, *rs);
    EXPECT_EQ(fx.cor_fundo, 65535);
    EXPECT_EQ(fx.granulacao, 7);
    EXPECT_EQ(fx.efeito, 0);
    EXPECT_EQ(fx.delay, 0);
    EXPECT_EQ(fx.cor_borda_interna1, 0);
    EXPECT_EQ(fx.transparente, 0);
    // The label reader stops at the first missing column instead.
    PropriedadesFx rotulo;
    // Error 3265 means that the item is not in the collection. The failure comes before cor_fundo
    // is reached, so that member stays 0 although its column is in the snapshot.
    EXPECT_EQ(errorNumber([&] { LeEfeitos(rotulo, *rs, 0); }), 3265);
    EXPECT_EQ(rotulo.cor_fundo, 0);
}
