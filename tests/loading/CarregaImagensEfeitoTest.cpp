// The loader of pictures with effects over project databases built by ProjetoFixture:
// numbering, rows that cannot be built, the picture-file rule, payload switches, the
// memory game and the tables that lack a column.
#include "CargaFixture.h"
#include "loading/carregaImagensEfeito.h"
#include "model/Imagens.h"

#include <gtest/gtest.h>

namespace {

struct Carga : CargaFixture {
    // Opens the object tables, loads and hands back the model's own collection. A loader that
    // threw would fail the test here, so rows that are skipped must be skipped quietly.
    const ColImagensEfeitos& carrega(const QString& codigo = "T1")
    {
        abreObjetos();
        CarregaImagensEfeito(*c, codigo);
        return *modelo.atual.colImagensEfeitos;
    }
    void imagem(int indice, const Colunas& extra = {}) { linha("imagens_efeitos", indice, extra); }
    // The kind and posicao together choose the use of the picture: kind 2 with posicao 0 is the
    // picture itself, 99 with posicao 2 the one of its moving label, and 70 holds the cards of a
    // memory game.
    void payloadImagem(int tipo, int indice, int posicao, const QString& arquivo)
    {
        f.addPayload("objimagem", "T1", tipo, indice, {{"posicao", posicao}, {"arquivo", arquivo}});
    }
};

// Each geometry column is made Null in turn on row 5. That row is passed over and uses up no
// number, so row 7 becomes position 3.
TEST(CarregaImagensEfeito, NumberedByPositionWithGapsAndRowsWithoutGeometrySkipped)
{
    const char* colunas[] = {"esquerdo", "topo", "largura", "altura"};
    for (const char* coluna : colunas) {
        SCOPED_TRACE(coluna);
        Carga t;
        t.imagem(1, {{"link", 1}});
        t.imagem(3, {{"link", 1}});
        t.imagem(5, {{coluna, vb::Value::null()}});
        t.imagem(7, {{"link", 1}, {"autosize", 1}});
        // The links are stored under the old indices. Position 3 must therefore show T7; a lookup
        // by the new number would find T3 instead.
        for (int i : {1, 3, 7})
            t.f.addPayload("objlink", "T1", 2, i, {{"link", QString("T%1").arg(i)}});
        t.abre();
        const ColImagensEfeitos& col = t.carrega();
        ASSERT_EQ(col.Count(), 3);
        const char* links[] = {"T1", "T3", "T7"};
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(col.Item(i)->posicao->indice, i);
            EXPECT_EQ(col.Item(i)->link->link, links[i - 1]);
        }
        EXPECT_EQ(col.Item(3)->autosize, 1);
        EXPECT_EQ(col.Item(3)->posicao->largura, 64);
    }
}

TEST(CarregaImagensEfeito, ACodeInAnotherLetterCaseLoadsNothing)
{
    Carga t;
    t.imagem(1);
    t.abre();
    EXPECT_EQ(t.carrega("t1").Count(), 0);
}

TEST(CarregaImagensEfeito, PictureFilesAreCompletedToThePlayersFolder)
{
    struct Caso {
        const char* nome;
        vb::Value imagem;
        const char* arquivo; // the objimagem row, none when null
        QString esperado;    // relative to the folder when it starts with "/"
    };
    // Two cases look alike but differ. With imagem 1 and no payload row the name is completed from
    // nothing and gives the folder; with imagem 0 or Null the name stays empty even though a row
    // exists.
    const Caso casos[] = {
        {"relative", 1, "fig\\a.png", "/fig/a.png"},
        {"drive", 1, "D:\\fotos\\a.png", "D:\\fotos\\a.png"},
        {"web address", 1, "HTTP://servidor/a.png", "HTTP://servidor/a.png"},
        {"no row: the folder", 1, nullptr, "/"},
        {"imagem 0", 0, "a.png", ""},
        {"imagem Null", vb::Value::null(), "a.png", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Carga t;
        t.imagem(1, {{"imagem", k.imagem}});
        // A null pointer means that no row is written at all, which is not the same as a row with
        // an empty name.
        if (k.arquivo)
            t.payloadImagem(2, 1, 0, k.arquivo);
        t.abre();
        const ColImagensEfeitos& col = t.carrega();
        ASSERT_EQ(col.Count(), 1);
        const QString arquivo = col.Item(1)->imagem->arquivo;
        if (k.esperado.startsWith('/'))
            EXPECT_EQ((t.mapa.toLocal(arquivo) + (k.esperado == "/" ? "/" : "")).toStdString(),
                      (t.f.folder() + k.esperado).toStdString());
        else
            EXPECT_EQ(arquivo.toStdString(), k.esperado.toStdString());
    }
}

// One value drives four switches at once while all payloads are present, so whatever loads or
// stays empty depends on the switch. Null must act like 0.
TEST(CarregaImagensEfeito, PayloadSwitchesNullZeroAndSet)
{
    struct Caso {
        const char* nome;
        vb::Value valor;
        bool carrega;
    };
    const Caso casos[] = {{"Null", vb::Value::null(), false}, {"0", 0, false}, {"1", 1, true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Carga t;
        t.imagem(4, {{"programa", k.valor}, {"som", k.valor}, {"rotulo_imagem", k.valor}, {"funcaoativa", k.valor}});
        t.f.addPayload("objprograma", "T1", 2, 4, {{"arquivo", "programa.exe"}, {"exportar", 1}});
        t.f.addPayload("objsom", "T1", 2, 4, {{"arquivo", "som.wav"}});
        t.f.addPayload("objrotulomovel", "T1", 2, 4, {{"rotulo", "legenda"}});
        // The picture of the moving label has no switch of its own here: it follows rotulo_imagem,
        // like the label's text.
        t.payloadImagem(99, 4, 2, "movel.png");
        t.f.addPayload("objativa", "T1", 2, 4, {{"nota", 1}, {"telaativa", "T3"}});
        t.abre();
        const auto a = t.carrega().Item(1);
        // Comparing the end of the name is enough, since completion to the folder has its own
        // test.
        EXPECT_EQ(a->programa->arquivo.endsWith("programa.exe"), k.carrega);
        EXPECT_EQ(a->programa->exportar, k.carrega ? 1 : 0);
        EXPECT_EQ(a->som.endsWith("som.wav"), k.carrega);
        EXPECT_EQ(a->rotulo_movel_obj->rotulo, k.carrega ? "legenda" : "");
        EXPECT_EQ(a->rotulo_movel_obj->imagem.endsWith("movel.png"), k.carrega);
        EXPECT_EQ(a->funcaoativa->ativa, k.carrega ? 1 : 0);
        EXPECT_EQ(a->funcaoativa->telaativa, k.carrega ? "T3" : "");
    }
}

// The program name "a.x" has three characters and is kept without the folder. The Null in
// registra_imagem of the same row does not keep the picture from loading.
TEST(CarregaImagensEfeito, ShortProgramNamesStayAsTheyAreAndRecordedTextsFollowRegistra)
{
    Carga t;
    t.imagem(1, {{"programa", 1}, {"registra_imagem", vb::Value::null()}});
    t.f.addPayload("objprograma", "T1", 2, 1, {{"arquivo", "a.x"}, {"exportar", 0}});
    // These values go to pictures 2 to 5, and picture 1 has Null.
    const vb::Value registra[] = {0, 1, 2, 3};
    for (int i = 2; i <= 5; ++i)
        t.imagem(i, {{"registra_imagem", registra[i - 2]}});
    for (int i = 1; i <= 5; ++i)
        for (int p = 0; p <= 2; ++p)
            t.texto(63, i, p, QString("registro %1").arg(p));
    t.abre();
    const ColImagensEfeitos& col = t.carrega();
    ASSERT_EQ(col.Count(), 5);
    EXPECT_EQ(col.Item(1)->programa->arquivo, "a.x");
    // Null and 0 take the text at position 2, 1 takes position 0 and 2 takes position 1. The value
    // 3 gives an empty text, although a text at position 2 exists.
    const char* esperados[] = {"registro 2", "registro 2", "registro 0", "registro 1", ""};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(col.Item(i)->mensagem_avalia, esperados[i - 1]);
}

// Both pictures own the same cards and sound, but the game is filled just for jogomemoria 1. With
// 2 the value is kept and the game object exists with empty names.
TEST(CarregaImagensEfeito, AMemoryGameTakesThePicturesItHas)
{
    Carga t;
    t.imagem(1, {{"jogomemoria", 1}});
    t.imagem(2, {{"jogomemoria", 2}});
    for (int i : {1, 2}) {
        // Positions 1 and 2 fill imagem1 and imagem2, and 9 fills imagemFundo. The gap between
        // them checks that a missing card is no failure.
        for (int p : {1, 2, 9})
            t.payloadImagem(70, i, p, QString("carta%1.png").arg(p));
        t.f.addPayload("objsom", "T1", 70, i, {{"arquivo", "jogo.wav"}});
    }
    t.abre();
    const ColImagensEfeitos& col = t.carrega();
    ASSERT_EQ(col.Count(), 2);
    const auto& jogo = *col.Item(1)->jogomemoria_obj;
    EXPECT_EQ(col.Item(1)->jogomemoria, 1);
    EXPECT_EQ(t.mapa.toLocal(jogo.imagem1), t.f.folder() + "/carta1.png");
    EXPECT_EQ(t.mapa.toLocal(jogo.imagem2), t.f.folder() + "/carta2.png");
    EXPECT_EQ(t.mapa.toLocal(jogo.imagemFundo), t.f.folder() + "/carta9.png");
    EXPECT_EQ(t.mapa.toLocal(jogo.somMemoria), t.f.folder() + "/jogo.wav");
    // Cards without a row stay empty, whereas the main picture without a row turns into the
    // folder.
    for (const QString* vazio : {&jogo.imagem3, &jogo.imagem4, &jogo.imagem5, &jogo.imagem6, &jogo.imagem7,
                                 &jogo.imagemCoringa})
        EXPECT_EQ(*vazio, "");
    const auto& outro = *col.Item(2)->jogomemoria_obj;
    EXPECT_EQ(col.Item(2)->jogomemoria, 2);
    for (const QString* vazio : {&outro.imagem1, &outro.imagem2, &outro.imagemFundo, &outro.somMemoria})
        EXPECT_EQ(*vazio, "");
}

TEST(CarregaImagensEfeito, MissingColumns)
{
    {
        SCOPED_TRACE("without jogomemoria every picture is a plain one");
        Carga t;
        // The column is removed before the rows are written, so they are stored without it. The
        // loader then reads 0 for the game and leaves the card payload alone.
        t.semColuna("imagens_efeitos", "jogomemoria");
        t.imagem(1);
        t.imagem(2);
        t.payloadImagem(70, 1, 1, "carta.png");
        t.abre();
        const ColImagensEfeitos& col = t.carrega();
        ASSERT_EQ(col.Count(), 2);
        EXPECT_EQ(col.Item(1)->jogomemoria, 0);
        EXPECT_EQ(col.Item(1)->jogomemoria_obj->imagem1, "");
    }
    {
        SCOPED_TRACE("without autosize no row can be added");
        Carga t;
        // A missing autosize is treated differently from a missing jogomemoria: the row is
        // dropped, and the load still ends without an exception.
        t.semColuna("imagens_efeitos", "autosize");
        t.imagem(1);
        t.abre();
        EXPECT_EQ(t.carrega().Count(), 0);
    }
}

} // namespace

// Places and sizes stored far beyond any screen are brought within the bound of object
// geometry as the objects load; ordinary ones stay as stored.
TEST(CarregaImagensEfeito, ExtremePlacesAndSizesAreBoundedAtLoad)
{
    // At 15 twips to the pixel, 16384 × 15 = 245760.
    constexpr int32_t kLimite = 245760; // twips: 16384 pixels
    // The first four values are stored in the row and the last four are expected after the load.
    // Places are held between -kLimite and kLimite, sizes between 0 and kLimite. In the second
    // case a width of -5 becomes 0, while the place -2000000000 becomes -245760. The third case
    // shows that a negative place within the bound is left alone.
    const struct {
        int esquerdo, topo, largura, altura;
        int32_t X, Y, L, A;
    } casos[] = {
        {10, 20, 3000000, 450000, 10, 20, kLimite, kLimite},
        {-2000000000, 2000000000, -5, 2147483647, -kLimite, kLimite, 0, kLimite},
        {-300, 150, 1500, 750, -300, 150, 1500, 750},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.largura);
        Carga t;
        t.imagem(1, {{"esquerdo", caso.esquerdo}, {"topo", caso.topo}, {"largura", caso.largura}, {"altura", caso.altura}});
        t.abre();
        const ColImagensEfeitos& col = t.carrega();
        ASSERT_EQ(col.Count(), 1);
        const PosicaoObj& p = *col.Item(1)->posicao;
        EXPECT_EQ(p.X, caso.X);
        EXPECT_EQ(p.Y, caso.Y);
        EXPECT_EQ(p.largura, caso.L);
        EXPECT_EQ(p.altura, caso.A);
    }
}
