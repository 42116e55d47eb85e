// The film and Flash loaders over project databases built by ProjetoFixture: numbering,
// film-file completion, payload switches, registration texts, the failure style of each
// loader and the film under the mouse.
#include "CargaFixture.h"
#include "loading/carregaFilmes.h"
#include "loading/carregaFlash.h"
#include "model/Filmes.h"
#include "model/FlashNavegadorProgramas.h"

#include <gtest/gtest.h>

namespace {

// A film button that can be built.
Colunas botao(Colunas extra)
{
    // The extra columns are appended, not merged, so a column given by both stands twice in the
    // list. The rows below with a Null fonte or larguraf count on the later entry taking effect.
    Colunas c{{"fonte", "DejaVu Sans"}, {"topof", 1}, {"esquerdaf", 2}, {"alturaf", 3}, {"larguraf", 4}};
    c.insert(c.end(), extra.begin(), extra.end());
    return c;
}

// Rows and payloads are tied together by screen, object kind and stored indice. The position a
// film gets in its collection plays no part in that lookup, so payloads must be added under the
// indice of the row.
struct Carga : CargaFixture {
    // An on-screen film row: its border and effect fields that are read without a Null test.
    void filmeTela(int indice, Colunas extra = {})
    {
        Colunas c{{"espessura_borda_interna", 1}, {"estilo_borda_externa", 0}, {"espessura_borda_externa", 1}};
        // A default that extra also names is replaced in place, so it still occurs once in the row
        // and a test can turn it into Null.
        for (auto& col : c)
            for (const auto& e : extra)
                if (e.first == col.first)
                    col.second = e.second;
        // The remaining columns are appended. The search also sees those added a moment ago, so a
        // name repeated in extra keeps its first value here.
        for (const auto& e : extra)
            if (std::none_of(c.begin(), c.end(), [&](const auto& col) { return col.first == e.first; }))
                c.push_back(e);
        linha("filmes_tela", indice, c);
    }
    // The kind separates the film families: 5 for film buttons, 6 for films on the screen and 31
    // for Media Player films.
    void filme(int tipo, int indice, const QString& arquivo)
    {
        f.addPayload("objfilme", "T1", tipo, indice, {{"arquivo", arquivo}});
    }
};

TEST(ArquivoFilme, RelativeNamesAreTakenInThePlayersFolder)
{
    const paths::PathMapper mapa("/pasta/player");
    EXPECT_EQ(mapa.toLocal(ArquivoFilme(mapa, "filmes\\a.avi")), "/pasta/player/filmes/a.avi");
    // An empty name gives the folder itself. The result carries no closing slash, so the test adds
    // one before it compares.
    EXPECT_EQ(mapa.toLocal(ArquivoFilme(mapa, "")) + "/", "/pasta/player/");
    // A drive letter or a web scheme, in capitals or not, marks a complete name, which comes back
    // unchanged with its backslashes.
    EXPECT_EQ(ArquivoFilme(mapa, "E:\\a.avi"), "E:\\a.avi");
    EXPECT_EQ(ArquivoFilme(mapa, "HTTP://servidor/a.avi"), "HTTP://servidor/a.avi");
    EXPECT_EQ(ArquivoFilme(mapa, "ftp://servidor/a.avi"), "ftp://servidor/a.avi");
}

// Of the stored rows 2, 5, 9 and 11, row 5 lacks its font and row 11 its width. Both are passed
// over without an exception, so 2 and 9 become positions 1 and 2.
TEST(CarregaFilmes, ButtonsAreNumberedByPositionAndRowsThatCannotBeBuiltAreSkipped)
{
    Carga t;
    t.linha("filmes", 2, botao({{"Filme", 1}, {"imagem", 1}, {"titulo", "Ver"}, {"tamanho", 12}}));
    t.linha("filmes", 5, botao({{"Filme", 1}, {"imagem", 1}, {"fonte", vb::Value::null()}}));
    // Filme 0 keeps b.avi from being read although its payload exists, and the Null titulo must
    // arrive as an empty text, not make the row fail.
    t.linha("filmes", 9, botao({{"Filme", 0}, {"imagem", 1}, {"titulo", vb::Value::null()}, {"inicia_invisivel", 1}}));
    t.linha("filmes", 11, botao({{"Filme", 1}, {"larguraf", vb::Value::null()}}));
    t.filme(5, 2, "a.avi");
    t.filme(5, 9, "b.avi");
    t.f.addPayload("objimagem", "T1", 5, 2, {{"posicao", 0}, {"arquivo", "botao.png"}});
    t.abre();
    t.abreObjetos();
    // Screen codes are compared with their letter case, so "t1" finds nothing. This load comes
    // first because loads add to the same collection and its zero count could not be seen
    // afterwards.
    CarregaFilmes(*t.c, "t1");
    const ColFilmes& col = *t.modelo.atual.colFilmes;
    EXPECT_EQ(col.Count(), 0);
    CarregaFilmes(*t.c, "T1");
    ASSERT_EQ(col.Count(), 2);
    EXPECT_EQ(col.Item(1)->posicao->indice, 1);
    EXPECT_EQ(t.mapa.toLocal(col.Item(1)->Filme), t.f.folder() + "/a.avi");
    EXPECT_EQ(t.mapa.toLocal(col.Item(1)->imagem->arquivo), t.f.folder() + "/botao.png");
    EXPECT_EQ(col.Item(1)->titulo, "Ver");
    EXPECT_EQ(col.Item(2)->posicao->indice, 2);
    EXPECT_EQ(col.Item(2)->Filme, "");
    EXPECT_EQ(col.Item(2)->imagem->arquivo, ""); // announced but missing
    EXPECT_EQ(col.Item(2)->titulo, "");
    EXPECT_EQ(col.Item(2)->inicia_invisivel, 1);
}

TEST(CarregaFilmesTela, FilmsTakeTheirPayloadsAndTheFilmUnderTheMouseIsCleared)
{
    Carga t;
    // With registra_filme Null the text stored at position 2 is taken, while 1 takes the text at
    // position 0 and 3 takes none. The three texts per film exist so that a wrong choice shows.
    t.filmeTela(2, {{"filme_tela", 1}, {"link", 1}, {"rotulo_filme", 1}, {"funcaoativa", 1},
                               {"registra_filme", vb::Value::null()}, {"autoexecutar", 1}});
    // Link 0 leaves the stored T5 unread. The film and the activation are announced without
    // payload rows: the film name falls back to the folder and the activation stays at 0.
    t.filmeTela(5, {{"filme_tela", 1}, {"link", 0}, {"funcaoativa", 2}, {"registra_filme", 1}});
    // A Null switch counts as off, so b.avi is not taken. The other values of the row still load,
    // among them filme_avancar.
    t.filmeTela(9, {{"filme_tela", vb::Value::null()}, {"registra_filme", 3}, {"filme_avancar", 7}});
    t.filme(6, 2, "a.avi");
    t.filme(6, 9, "b.avi");
    t.f.addPayload("objlink", "T1", 6, 2, {{"link", "T4"}});
    t.f.addPayload("objlink", "T1", 6, 5, {{"link", "T5"}});
    t.f.addPayload("objrotulomovel", "T1", 6, 2, {{"rotulo", "legenda"}, {"rotulo_posicao", 1}, {"rotulo_altura", 2},
                                                 {"rotulo_largura", 3}, {"rotulo_topo", 4}, {"rotulo_esquerda", 5}});
    t.f.addPayload("objativa", "T1", 6, 2, {{"nota", 1}, {"telaativa", "T3"}, {"tipoobjativa", 6}, {"indiceativa", 5},
                                           {"tipoobjdesativa", 0}, {"indicedesativa", 0}, {"retornalink", 1}});
    for (int i : {2, 5, 9})
        for (int p = 0; p <= 2; ++p)
            t.texto(66, i, p, QString("registro %1").arg(p));
    t.abre();
    std::vector<int16_t> marcados;
    // The service is replaced before the load so that its calls are recorded. Three films must
    // lead to a single call with 0, not one call per film.
    t.c->servicos.SetFilmeMarcado = [&](int16_t n) { marcados.push_back(n); };
    t.abreObjetos();
    CarregaFilmesTela(*t.c, "T1");
    const ColFilmesTela& col = *t.modelo.atual.colFilmesTela;
    ASSERT_EQ(col.Count(), 3);
    EXPECT_EQ(marcados, std::vector<int16_t>{0});
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(col.Item(i)->posicao->indice, i);
    const auto a = col.Item(1);
    EXPECT_EQ(t.mapa.toLocal(a->filme_tela), t.f.folder() + "/a.avi");
    EXPECT_EQ(a->link->link, "T4");
    EXPECT_EQ(a->rotulo_movel_obj->rotulo, "legenda");
    EXPECT_EQ(a->funcaoativa->ativa, 1);
    EXPECT_EQ(a->funcaoativa->retornalink, 1);
    EXPECT_EQ(a->mensagem_avalia, "registro 2");
    EXPECT_EQ(a->autoexecutar, 1);
    const auto b = col.Item(2);
    EXPECT_EQ(t.mapa.toLocal(b->filme_tela) + "/", t.f.folder() + "/"); // announced, no row: the folder
    EXPECT_EQ(b->link->link, "");
    EXPECT_EQ(b->funcaoativa->ativa, 0);
    EXPECT_EQ(b->mensagem_avalia, "registro 0");
    EXPECT_EQ(col.Item(3)->filme_tela, "");
    EXPECT_EQ(col.Item(3)->mensagem_avalia, "");
    EXPECT_EQ(col.Item(3)->funcao->avancar, 7);
}

// Row 2 fails on a Null column. Row 1 stays in the collection, row 3 is not reached and the
// exception leaves the loader before the film under the mouse is cleared.
TEST(CarregaFilmesTela, TheFirstFailureEndsTheLoaderAndKeepsTheFilmUnderTheMouse)
{
    for (const char* coluna : {"esquerdo", "largura", "borda"}) {
        SCOPED_TRACE(coluna);
        // A new fixture for every column keeps the films of the previous round out of the count.
        Carga t;
        t.filmeTela(1);
        t.filmeTela(2, {{coluna, vb::Value::null()}});
        t.filmeTela(3);
        t.abre();
        int marcados = 0;
        t.c->servicos.SetFilmeMarcado = [&](int16_t) { ++marcados; };
        t.abreObjetos();
        EXPECT_THROW(CarregaFilmesTela(*t.c, "T1"), vb::VbError);
        EXPECT_EQ(t.modelo.atual.colFilmesTela->Count(), 1);
        EXPECT_EQ(marcados, 0);
    }
}

TEST(CarregaFilmesWmp, MediaPlayerFilmsSkipWhatFailsAndOpenWwwNamesAsWebAddresses)
{
    Carga t;
    t.f.addScreen("T'2");
    // The rows are written as 7, 3, 5, 9 but load by indice, so 3 comes first and 7 second. Rows 5
    // and 9 each have a Null value and are skipped; unlike the loader of on-screen films, this one
    // goes on.
    t.linha("filmes_wmp", 7, {{"filme_tela", 1}, {"registra_filme", 1}, {"borda", 2}, {"cor_borda_central", 99},
                              {"estilo_borda_interna", 1}, {"estilo_borda_externa", 3}});
    t.linha("filmes_wmp", 3, {{"filme_tela", 1}, {"link", 1}});
    t.linha("filmes_wmp", 5, {{"filme_tela", 1}, {"altura", vb::Value::null()}});
    t.linha("filmes_wmp", 9, {{"filme_tela", 1}, {"borda", vb::Value::null()}});
    t.filme(31, 3, "www.escola.br/aula.wmv");
    t.filme(31, 7, "videos\\b.wmv");
    t.f.addPayload("objlink", "T1", 31, 3, {{"link", "T8"}});
    t.texto(69, 7, 0, "registro do filme");
    t.f.insert("filmes_wmp", {{"tela", "T'2"}, {"indice", 1}, {"esquerdo", 1}, {"topo", 1}, {"largura", 1},
                              {"altura", 1}, {"borda", 0}});
    t.abre();
    t.abreObjetos();
    CarregaFilmesWmp(*t.c, "T1");
    const ColFilmesTela& col = *t.modelo.atual.colFilmesWmp;
    ASSERT_EQ(col.Count(), 2);
    const auto a = col.Item(1); // indice 3
    EXPECT_EQ(a->posicao->indice, 1);
    EXPECT_EQ(a->filme_tela, "http://www.escola.br/aula.wmv");
    EXPECT_EQ(a->link->link, "T8");
    const auto b = col.Item(2); // indice 7
    EXPECT_EQ(t.mapa.toLocal(b->filme_tela), t.f.folder() + "/videos/b.wmv");
    EXPECT_EQ(b->link->link, "");
    EXPECT_EQ(b->mensagem_avalia, "registro do filme");
    EXPECT_EQ(b->fX->espessura_borda, 2);
    EXPECT_EQ(b->fX->cor_borda_central, 99);
    EXPECT_EQ(b->fX->estilo_borda_externa, 3);
    EXPECT_EQ(b->fX->transparente, 1);
    // Both loaders fill collections of the same type, so this makes sure that the Media Player
    // films did not land among the on-screen ones.
    EXPECT_EQ(t.modelo.atual.colFilmesTela->Count(), 0);
    // A code with an apostrophe is bound like any other; another letter case reads nothing.
    CarregaFilmesWmp(*t.c, "T'2");
    // The new film is added to the two already there, since a load does not empty the collection.
    // The load of "t1" then leaves the count at 3.
    EXPECT_EQ(col.Count(), 3);
    CarregaFilmesWmp(*t.c, "t1");
    EXPECT_EQ(col.Count(), 3);
}

// Row 9 has no width, so the loader throws after keeping 4, 7 and 8, and row 10 is not reached. A
// Null borda is no failure and reads as 0.
TEST(CarregaFlash, MoviesComeFromThePicturePayloadsAndAFailureEndsTheLoader)
{
    Carga t;
    t.linha("flash", 4, {{"arquivo", 1}, {"borda", vb::Value::null()}});
    t.linha("flash", 7, {{"arquivo", 1}, {"inicia_invisivel", 1}});
    t.linha("flash", 8, {{"arquivo", 0}});
    t.linha("flash", 9, {{"largura", vb::Value::null()}});
    t.linha("flash", 10);
    t.f.addPayload("objimagem", "T1", 21, 4, {{"posicao", 0}, {"arquivo", "filme.swf"}});
    // This payload must stay unread because row 8 has arquivo 0.
    t.f.addPayload("objimagem", "T1", 21, 8, {{"posicao", 0}, {"arquivo", "outro.swf"}});
    t.abre();
    t.abreObjetos();
    CarregaFlash(*t.c, "t1");
    const ColFlashes& col = *t.modelo.atual.colFlashes;
    EXPECT_EQ(col.Count(), 0);
    EXPECT_THROW(CarregaFlash(*t.c, "T1"), vb::VbError);
    ASSERT_EQ(col.Count(), 3);
    EXPECT_EQ(t.mapa.toLocal(col.Item(1)->arquivo), t.f.folder() + "/filme.swf");
    EXPECT_EQ(col.Item(1)->borda, 0);
    EXPECT_EQ(col.Item(2)->posicao->indice, 2);
    EXPECT_EQ(col.Item(2)->arquivo, ""); // no payload row: no folder either
    EXPECT_EQ(col.Item(2)->inicia_invisivel, 1);
    EXPECT_EQ(col.Item(3)->arquivo, "");
}

} // namespace
