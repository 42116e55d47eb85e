// The loaders of animated pictures and of web browser boxes over project databases built
// by ProjetoFixture: numbering, payload switches, name completion, failures that end the
// loader, and a table recordset closed behind the loader's back.
#include "CargaFixture.h"
#include "loading/carregaGifs.h"
#include "loading/carregaNavegadores.h"
#include "model/FlashNavegadorProgramas.h"
#include "model/Gifs.h"

#include <gtest/gtest.h>

namespace {

struct Carga : CargaFixture {
    // The object tables are opened before the loader runs. The reference returned is to the
    // model's own collection, so it grows when a test loads again.
    const ColGifs& carregaGifs(const QString& codigo = "T1")
    {
        abreObjetos();
        CarregaGifs(*c, codigo);
        return *modelo.atual.colGifs;
    }
    void gif(int indice, const Colunas& extra = {}) { linha("gifanimado", indice, extra); }
};

TEST(CarregaGifs, NumberedByPositionWithTheirOwnPayloads)
{
    Carga t;
    // Every row asks for a sound, but the arquivo switch is 1, 0 and Null in turn. Since all three
    // own a picture payload, an empty picture name can come from the switch alone.
    t.gif(2, {{"arquivo", 1}, {"som", 1}});
    t.gif(5, {{"arquivo", 0}, {"som", 1}, {"gif_avancar", vb::Value::null()}, {"registra_gif", vb::Value::null()}});
    t.gif(9, {{"arquivo", vb::Value::null()}, {"som", 1}, {"gif_avancar", 4}, {"registra_gif", 2}, {"rotulo_gif", 1}});
    for (int i : {2, 5, 9})
        t.f.addPayload("objimagem", "T1", 19, i, {{"posicao", 0}, {"arquivo", QString("gif%1.gif").arg(i)}});
    // The three sounds cover the name rule: a relative name is joined to the player's folder,
    // while a web address in capitals and a name with a drive stay as stored.
    t.f.addPayload("objsom", "T1", 19, 2, {{"arquivo", "click.wav"}});
    t.f.addPayload("objsom", "T1", 19, 5, {{"arquivo", "HTTP://servidor/s.wav"}});
    t.f.addPayload("objsom", "T1", 19, 9, {{"arquivo", "D:\\sons\\s.wav"}});
    t.f.addPayload("objrotulomovel", "T1", 19, 9, {{"rotulo", "legenda"}, {"rotulo_posicao", 1}, {"rotulo_altura", 2},
                                                  {"rotulo_largura", 3}, {"rotulo_topo", 4}, {"rotulo_esquerda", 5}});
    // Links and activations of kind 19 are never read.
    t.f.addPayload("objlink", "T1", 19, 2, {{"link", "T5"}});
    t.abre();
    const ColGifs& col = t.carregaGifs();
    ASSERT_EQ(col.Count(), 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(col.Item(i)->posicao->indice, i);
    EXPECT_EQ(t.mapa.toLocal(col.Item(1)->imagem->arquivo), t.f.folder() + "/gif2.gif");
    EXPECT_EQ(col.Item(2)->imagem->arquivo, "");
    EXPECT_EQ(col.Item(3)->imagem->arquivo, "");
    EXPECT_EQ(t.mapa.toLocal(col.Item(1)->som), t.f.folder() + "/click.wav");
    EXPECT_EQ(col.Item(2)->som, "HTTP://servidor/s.wav");
    EXPECT_EQ(col.Item(3)->som, "D:\\sons\\s.wav");
    // Row 5 stores Null in both columns. They read as 0 and the picture still loads, unlike a Null
    // in the geometry columns.
    EXPECT_EQ(col.Item(2)->funcao->avancar, 0);
    EXPECT_EQ(col.Item(2)->funcao->registra, 0);
    EXPECT_EQ(col.Item(3)->funcao->avancar, 4);
    EXPECT_EQ(col.Item(3)->funcao->registra, 2);
    EXPECT_EQ(col.Item(3)->rotulo_movel_obj->rotulo, "legenda");
    EXPECT_EQ(col.Item(1)->rotulo_movel_obj->rotulo, "");
    EXPECT_EQ(col.Item(1)->link->link, "");
    EXPECT_EQ(col.Item(1)->funcaoativa->ativa, 0);
}

// No exception reaches the test here: the loader stops at the bad row and keeps what came before.
// With row 2 broken, row 1 remains and row 3 is lost. A Null indice sorts ahead of the others, so
// nothing is loaded.
TEST(CarregaGifs, AFailureEndsTheLoaderAndAnotherLetterCaseLoadsNothing)
{
    struct Caso {
        const char* coluna;
        int carregados;
    };
    // A Null indice comes first in the table's order.
    const Caso casos[] = {{"esquerdo", 1}, {"topo", 1}, {"largura", 1}, {"altura", 1}, {"indice", 0}};
    for (const auto& [coluna, carregados] : casos) {
        SCOPED_TRACE(coluna);
        Carga t;
        t.gif(1);
        t.gif(2, {{coluna, vb::Value::null()}});
        t.gif(3);
        t.abre();
        // This load must come before the one for "T1", because the collection is not emptied
        // between them and the zero would no longer hold.
        EXPECT_EQ(t.carregaGifs("t1").Count(), 0);
        EXPECT_EQ(t.carregaGifs().Count(), carregados);
    }
}

TEST(CarregaGifs, AClosedTableIsOpenedAgain)
{
    Carga t;
    t.gif(1);
    t.gif(4);
    t.abre();
    // The recordset is closed after abre has opened the tables, so the load starts with one that
    // cannot be read as it stands.
    t.tabelas.objRsGifAnimado->close();
    const ColGifs& col = t.carregaGifs();
    ASSERT_EQ(col.Count(), 2);
    EXPECT_EQ(col.Item(2)->posicao->indice, 2);
    // The reopened table serves the next loads too.
    EXPECT_EQ(t.carregaGifs().Count(), 4);
}

// The rule is tried directly on values, without a database. A colon anywhere, or a beginning of
// http or ftp in any letter case, leaves the address alone; other names are joined to the folder.
TEST(CarregaIEBrowsers, AddressesFollowTheAddressRule)
{
    struct Caso {
        const char* nome;
        vb::Value guardado;
        QString esperado; // relative to the folder when it starts with "/"
    };
    // Empty and Null differ: an empty address becomes the folder, but Null becomes a single space,
    // which is not completed.
    const Caso casos[] = {
        {"drive", "C:\\paginas\\a.htm", "C:\\paginas\\a.htm"},
        {"other colon", "about:blank", "about:blank"},
        {"http without colon", "hTtpservidor/a.htm", "hTtpservidor/a.htm"},
        {"ftp", "Ftp.servidor.br", "Ftp.servidor.br"},
        {"relative", "pagina.htm", "/pagina.htm"},
        {"empty", "", "/"},
        {"Null", vb::Value::null(), " "},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const paths::PathMapper mapa("/pasta/do/player");
        const QString endereco = EnderecoNavegador(mapa, k.guardado);
        // The leading "/" is a mark of this table that selects the comparison with the folder. For
        // "/" alone the test adds the slash that toLocal leaves out.
        if (k.esperado.startsWith('/'))
            EXPECT_EQ(mapa.toLocal(endereco) + (k.esperado == "/" ? "/" : ""), "/pasta/do/player" + k.esperado);
        else
            EXPECT_EQ(endereco, k.esperado);
    }
}

// Rows 7 and 8 become positions 1 and 2. The Null width of row 9 raises an error that leaves the
// loader, so row 10 is not read but the first two boxes stay.
TEST(CarregaIEBrowsers, BoxesAreNumberedByPositionAndAFailureEndsTheLoader)
{
    Carga t;
    t.linha("iexplorer", 7, {{"endereco", "http://a"}, {"botaonavega", 1}, {"editaurl", 0}});
    t.linha("iexplorer", 8, {{"endereco", "http://b"}, {"botaonavega", 0}, {"editaurl", 1}});
    t.linha("iexplorer", 9, {{"botaonavega", 0}, {"editaurl", 1}, {"largura", vb::Value::null()}});
    t.linha("iexplorer", 10, {{"botaonavega", 0}, {"editaurl", 1}});
    t.abre();
    EXPECT_THROW(CarregaIEBrowsers(*t.c, "T1"), vb::VbError);
    const ColIEbrowsers& col = *t.modelo.atual.colIEbrowsers;
    ASSERT_EQ(col.Count(), 2);
    EXPECT_EQ(col.Item(1)->posicao->indice, 1);
    EXPECT_EQ(col.Item(1)->endereco, "http://a");
    EXPECT_EQ(col.Item(1)->botaonavega, 1);
    EXPECT_EQ(col.Item(2)->posicao->indice, 2);
    EXPECT_EQ(col.Item(2)->editaurl, 1);
    // The broken row belongs to T1, so a load of "t1" does not meet it and neither throws nor adds
    // a box.
    CarregaIEBrowsers(*t.c, "t1");
    EXPECT_EQ(col.Count(), 2);
}

} // namespace
