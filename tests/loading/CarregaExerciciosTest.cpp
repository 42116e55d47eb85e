// The loaders of linking pairs, rotating pictures, multiple-choice and exam-style tests,
// fill-in blanks and essays over project databases built by ProjetoFixture: numbering,
// payloads, Null defaults, each loader's way with a failure, and the screen loader
// running them by kind name.
#include "CargaFixture.h"
#include "loading/carregaDissertativas.h"
#include "loading/carregaGiras.h"
#include "loading/carregaGirasEfeito.h"
#include "loading/carregaLiga1.h"
#include "loading/carregaPreenchimentos.h"
#include "loading/carregaTela.h"
#include "loading/carregaTestes.h"
#include "loading/carregaTestesVest.h"
#include "model/Modelo.h"
#include "platform/controls/TextoRico.h"
#include "platform/controls/LeituraTexto.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/db/Statement.h"
#include "platform/vb/Cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Carga = CargaFixture;
// A Null is stored explicitly by naming a column with this value; the tests use it to tell a
// default taken for Null from an ordinary stored 0 or empty text.
const vb::Value kNulo = vb::Value::null();

// The columns `base` with those of `extra` added, or replacing those of the same name.
Colunas com(Colunas base, const Colunas& extra)
{
    // The base comes in by value, so a shared constant list passed by a caller stays as it was. A
    // replaced column keeps its place and new ones follow in the order of the extra list. If the
    // extra list names a column twice, the later value wins, since the second finds the first
    // already there.
    for (const auto& c : extra) {
        auto it = std::find_if(base.begin(), base.end(), [&](const auto& x) { return x.first == c.first; });
        if (it != base.end())
            it->second = c.second;
        else
            base.push_back(c);
    }
    return base;
}

// ---------------------------------------------------------------- linking pairs

TEST(CarregaLiga1, TheScreensSettingsStickOnceARowHasOne)
{
    // The stored values go to both columns, and the other two members are what the items and the
    // screen must hold afterwards. With 0, 1, 0 the items read 0, 1, 1: the second row raises the
    // screen's setting, so the third reads 1 although it stores 0, while the first, loaded
    // earlier, keeps its 0. A Null with nothing raised before it reads as 0.
    struct Caso {
        std::vector<vb::Value> valores;
        std::vector<int> itens;
        int tela;
    } casos[] = {
        {{0, 1, 0}, {0, 1, 1}, 1},
        {{0, 0, kNulo}, {0, 0, 0}, 0},
        {{1, 0}, {1, 1}, 1},
    };
    for (const Caso& k : casos) {
        Carga t;
        for (size_t i = 0; i < k.valores.size(); ++i)
            t.linha("liga1", int(i) + 1, {{"clicar", k.valores[i]}, {"liga_errado", k.valores[i]}});
        t.abre();
        ASSERT_EQ(t.carrega(CarregaLiga1), 0);
        const ColLiga1& col = *t.atual().colLiga1;
        ASSERT_EQ(col.Count(), int(k.itens.size()));
        // Items count from 1 and the expected list from 0, hence the shift by one.
        for (int i = 1; i <= col.Count(); ++i) {
            EXPECT_EQ(col.Item(i)->clicar, k.itens[size_t(i - 1)]) << i;
            EXPECT_EQ(col.Item(i)->liga_errado, k.itens[size_t(i - 1)]) << i;
        }
        EXPECT_EQ(t.modelo.objTelaAtual->clicar, k.tela);
        EXPECT_EQ(t.modelo.objTelaAtual->liga_errado, k.tela);
    }
}

TEST(CarregaLiga1, PairsByPositionWithTheirOwnPayloadCodes)
{
    // The stored indices 3 and 7 differ from the positions 1 and 2 on purpose. An item must take
    // its position from the order of the rows but look up its sound and picture by the stored
    // index; with indices 1 and 2 a mix-up of the two would go unnoticed.
    Carga t;
    t.linha("liga1", 3, {{"som", 1}, {"imagem", 1}, {"cor_linha", 255}, {"espessura_linha", 2}, {"estilo_linha", 1},
                         {"liga_anterior", 1}, {"associasom_obj", 1}, {"desabilita_liga2", 1}, {"efeito", 4}});
    t.linha("liga1", 7, {{"som", 1}, {"imagem", 0}, {"liga_primeiro", kNulo}});
    t.linha("liga2", 3, {{"som", 1}, {"imagem", 1}, {"liga_primeiro", 1}});
    t.linha("liga2", 7, {{"som", 0}, {"imagem", kNulo}});
    t.payload("objsom", 15, 3, {{"arquivo", "sons\\um.wav"}});
    // An address is expected back unchanged, even with its scheme in capital letters, whereas the
    // relative sound name above gets the project's folder in front and its backslash turned into a
    // slash.
    t.payload("objimagem", 15, 3, {{"posicao", 0}, {"arquivo", "HTTP://servidor/olho.png"}});
    // This picture exists, but its row has imagem 0, so the item's file name must stay empty. The
    // sound is the opposite case: row 7 asks for one and none is stored under code 15.
    t.payload("objimagem", 15, 7, {{"posicao", 0}, {"arquivo", "nao.png"}});
    // Only code 16 serves the second side: the rows of code 15 at its indices are not its.
    t.payload("objsom", 16, 3, {{"arquivo", "dois.wav"}});
    t.payload("objimagem", 16, 3, {{"posicao", 0}, {"arquivo", "par.png"}});
    // The second side's row 7 has som 0, so this stored sound must not reach the item.
    t.payload("objsom", 16, 7, {{"arquivo", "nao.wav"}});
    t.abre();
    ASSERT_EQ(t.carrega(CarregaLiga1), 0);

    const ColLiga1& um = *t.atual().colLiga1;
    ASSERT_EQ(um.Count(), 2);
    const auto a = um.Item(1);
    EXPECT_EQ(a->posicao->indice, 1);
    EXPECT_EQ(a->som, t.naPasta("sons/um.wav"));
    EXPECT_EQ(a->imagem->arquivo, "HTTP://servidor/olho.png");
    EXPECT_EQ(a->cor_linha, 255);
    EXPECT_EQ(a->espessura_linha, 2);
    EXPECT_EQ(a->liga_anterior, 1);
    EXPECT_EQ(a->associasom_obj, 1);
    EXPECT_EQ(a->desabilita_liga2, 1);
    EXPECT_EQ(a->fX->efeito, 4);
    EXPECT_EQ(a->enunciado->enunciado, "");
    EXPECT_EQ(a->liga_ponto_feito, 0);
    const auto b = um.Item(2); // stored with indice 7: its payloads are those of 7
    EXPECT_EQ(b->posicao->indice, 2);
    EXPECT_EQ(b->som, ""); // asked for, but the screen has no sound of code 15 and index 7
    EXPECT_EQ(b->imagem->arquivo, "");
    EXPECT_EQ(b->liga_primeiro, 0);
    // Each pair needs an effect object of its own; with a shared one, the effect 4 of the first
    // pair would also show on the second.
    EXPECT_NE(a->fX, b->fX);

    const ColLiga2& dois = *t.atual().colLiga2;
    ASSERT_EQ(dois.Count(), 2);
    EXPECT_EQ(dois.Item(1)->som, t.naPasta("dois.wav"));
    EXPECT_EQ(dois.Item(1)->imagem->arquivo, t.naPasta("par.png"));
    EXPECT_EQ(dois.Item(1)->liga_primeiro, 1);
    EXPECT_EQ(dois.Item(2)->som, "");
    EXPECT_EQ(dois.Item(2)->posicao->indice, 2);
    EXPECT_THROW(dois.Item("1"), vb::VbError); // no item has a key
}

TEST(CarregaLiga1, AFailureEndsTheLoaderAndAFailingFirstSideLoadsNoSecond)
{
    // Each case starts from three first-side and two second-side rows, and the numbers are the
    // error passed on and the items left on each side. A Null in the second first-side row gives
    // 94 with 1 and 0: the item already added stays and the second side is never begun. An empty
    // first side is no failure, so there the second side still loads both its rows.
    struct Caso {
        const char* nome;
        std::function<void(Carga&)> prepara;
        int erro, primeiros, segundos;
    } casos[] = {
        {"Null width in the second first-side row",
         [](Carga& t) { t.f.database().execute("update liga1 set largura=NULL where indice=2"); }, 94, 1, 0},
        {"out of range border in the second second-side row",
         [](Carga& t) { t.f.database().execute("update liga2 set borda=256 where indice=2"); }, 6, 3, 1},
        {"no first-side rows", [](Carga& t) { t.f.database().execute("delete from liga1"); }, 0, 0, 2},
        {"the second side's table missing", [](Carga& t) { t.f.dropTable("liga2"); }, 91, 3, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Carga t;
        for (int i : {1, 2, 3})
            t.linha("liga1", i);
        for (int i : {1, 2})
            t.linha("liga2", i);
        // The damage is done after the rows are inserted, because the updates and the delete would
        // otherwise find nothing to change, and before the project is opened for loading.
        k.prepara(t);
        t.abre();
        EXPECT_EQ(t.carrega(CarregaLiga1), k.erro);
        EXPECT_EQ(t.atual().colLiga1->Count(), k.primeiros);
        EXPECT_EQ(t.atual().colLiga2->Count(), k.segundos);
    }
}

// ---------------------------------------------------------------- rotating pictures

TEST(CarregaGiras, PictureListsSkipShortNamesAndKeepTheirNumbers)
{
    // The plain and the effect loader must build the same picture list, so one body checks both.
    // They differ in the table, in the payload code (12 or 13) and in the collection that receives
    // the items.
    for (const char* tabela : {"giras", "giras_efeitos"}) {
        SCOPED_TRACE(tabela);
        const bool efeito = QString(tabela) == "giras_efeitos";
        const int tipo = efeito ? 13 : 12;
        Carga t;
        t.linha(tabela, 4, {{"resposta", 3}});
        t.linha(tabela, 5, {{"resposta", 1}});
        if (!efeito)
            t.f.database().execute("update giras set borda=1 where indice=4");
        // Of the numbers 1, 2, 3, 4 and 6 only 1, 2 and 4 may reach the list. The one-character
        // name "c" is skipped while the two-character "dd" is kept, which fixes the shortest
        // accepted name at two, and number 6 is not read.
        t.payload("objimagem", tipo, 4, {{"posicao", 1}, {"arquivo", "a.png"}});
        t.payload("objimagem", tipo, 4, {{"posicao", 2}, {"arquivo", "FTP://servidor/b.png"}});
        t.payload("objimagem", tipo, 4, {{"posicao", 3}, {"arquivo", "c"}});
        t.payload("objimagem", tipo, 4, {{"posicao", 4}, {"arquivo", "dd"}});
        t.payload("objimagem", tipo, 4, {{"posicao", 6}, {"arquivo", "sexta.png"}});
        t.abre();
        ASSERT_EQ(t.carrega(efeito ? CarregaGirasEfeito : CarregaGiras), 0);
        std::shared_ptr<ListaFiguras> primeira, segunda;
        if (efeito) {
            ASSERT_EQ(t.atual().colGirasEfeito->Count(), 2);
            primeira = t.atual().colGirasEfeito->Item(1)->Figuras_gira_efeito;
            segunda = t.atual().colGirasEfeito->Item(2)->Figuras_gira_efeito;
            EXPECT_EQ(t.atual().colGirasEfeito->Item(1)->resposta, 3);
        } else {
            ASSERT_EQ(t.atual().colGiras->Count(), 2);
            primeira = t.atual().colGiras->Item(1)->Figuras_gira;
            segunda = t.atual().colGiras->Item(2)->Figuras_gira;
            EXPECT_EQ(t.atual().colGiras->Item(1)->resposta, 3);
            EXPECT_EQ(t.atual().colGiras->Item(1)->borda, 1);
            EXPECT_EQ(t.atual().colGiras->Item(2)->som, "");
        }
        // Places in the list close up over the skipped picture, but each picture keeps its stored
        // number. Code that looks up an answer must therefore not treat the place and the number
        // as the same thing.
        ASSERT_EQ(primeira->Count(), 3);
        EXPECT_EQ(primeira->Item(1)->arquivo, t.naPasta("a.png"));
        EXPECT_EQ(primeira->Item(2)->arquivo, "FTP://servidor/b.png");
        // Place 3, the one resposta 3 names, holds picture number 4.
        EXPECT_EQ(primeira->Item(3)->posicao, 4);
        EXPECT_EQ(primeira->Item(3)->arquivo, t.naPasta("dd"));
        // A row without stored pictures still gets a list, an empty one, so callers can ask for
        // its count without testing for a missing object.
        EXPECT_EQ(segunda->Count(), 0);
    }
}

TEST(CarregaGiras, ThePlainLoaderStopsWhereTheEffectLoaderSkips)
{
    // Both tables get the same three rows with a Null in the second. The plain loader passes on 94
    // and keeps one item; the effect loader reports nothing, leaves the bad row out and goes on,
    // so it ends with two.
    struct Caso {
        const char* nome;
        const char* coluna;
        int erroPlano, planos, efeitos;
    } casos[] = {
        {"Null resposta", "resposta", 94, 1, 2},
        {"Null place", "topo", 94, 1, 2},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Carga t;
        for (const char* tabela : {"giras", "giras_efeitos"}) {
            t.linha(tabela, 1, {{"resposta", 1}});
            // In the first case resposta is named twice, as 1 and then as Null, and the case
            // depends on the later value being the one stored.
            t.linha(tabela, 2, {{"resposta", 1}, {k.coluna, kNulo}});
            t.linha(tabela, 3, {{"resposta", 2}});
        }
        t.abre();
        EXPECT_EQ(t.carrega(CarregaGiras), k.erroPlano);
        // Both loaders can run on the same open project because they fill separate collections;
        // the failure of the first leaves nothing behind that the second would trip over.
        EXPECT_EQ(t.carrega(CarregaGirasEfeito), 0);
        EXPECT_EQ(t.atual().colGiras->Count(), k.planos);
        const ColGirasEfeito& efeitos = *t.atual().colGirasEfeito;
        ASSERT_EQ(efeitos.Count(), k.efeitos);
        // The third row takes position 2, as the skipped row uses up no number. Its answer of 2
        // proves that this is the third row and not the second.
        EXPECT_EQ(efeitos.Item(2)->posicao->indice, 2);
        EXPECT_EQ(efeitos.Item(2)->resposta, 2);
    }
}

TEST(CarregaGiras, EffectRowsNullDefaultsAndANullIndex)
{
    Carga t;
    // This row is written first but is expected as the second item, because the row whose index is
    // Null sorts ahead of it. Its Null centre border and fig1 must read as 0, and its effect
    // number is its own.
    t.linha("giras_efeitos", 1, {{"resposta", 2}, {"borda_central", kNulo}, {"fig1", kNulo}, {"efeito", 9}});
    t.linha("giras_efeitos", 2, {{"resposta", 1}, {"borda_central", 3}, {"fig1", 1}, {"indice", kNulo}});
    t.linha("giras", 1, {{"resposta", 1}, {"borda", kNulo}});
    t.payload("objimagem", 13, 1, {{"posicao", 1}, {"arquivo", "a.png"}});
    t.abre();
    EXPECT_EQ(t.carrega(CarregaGirasEfeito), 0);
    const ColGirasEfeito& col = *t.atual().colGirasEfeito;
    ASSERT_EQ(col.Count(), 2);
    // The row without an index comes first in the index: no pictures.
    EXPECT_EQ(col.Item(1)->borda_central, 3);
    EXPECT_EQ(col.Item(1)->fig1, 1);
    EXPECT_EQ(col.Item(1)->Figuras_gira_efeito->Count(), 0);
    EXPECT_EQ(col.Item(1)->qual_escolhi, 0);
    EXPECT_EQ(col.Item(1)->clicadas, 0);
    EXPECT_EQ(col.Item(2)->borda_central, 0);
    EXPECT_EQ(col.Item(2)->fig1, 0);
    EXPECT_EQ(col.Item(2)->fX->efeito, 9);
    EXPECT_EQ(col.Item(2)->Figuras_gira_efeito->Count(), 1);
    // A Null border ends the plain loader at that row.
    EXPECT_EQ(t.carrega(CarregaGiras), 94);
    EXPECT_EQ(t.atual().colGiras->Count(), 0);
}

// ---------------------------------------------------------------- multiple-choice tests

TEST(CarregaTestes, TheAnswersLetterWithoutLetterCase)
{
    // Only the first character counts, so "db" gives 4. The letters a to e give 1 to 5 in either
    // case. The backquote, whose code 96 lies just before the 97 of "a", gives 0, while the other
    // characters tried outside that range, "f", "@", "1" and "á", all give 1.
    struct Caso {
        const char* resposta;
        int esperado;
    } casos[] = {{"a", 1}, {"c", 3}, {"C", 3}, {"e", 5}, {"E", 5}, {"f", 1}, {"`", 0},
                 {"@", 1}, {"db", 4}, {"1", 1}, {"á", 1}};
    for (const Caso& k : casos)
        EXPECT_EQ(RespostaTeste(QString::fromUtf8(k.resposta)), k.esperado) << k.resposta;
    // An empty answer has no first character to judge, so it raises an error instead of falling
    // back to 1. The loader passes that error on, as the case of the empty answer further down
    // shows.
    EXPECT_THROW(RespostaTeste(QString()), vb::VbError);
}

TEST(CarregaTestes, AlwaysFiveAlternativesKeyedByTheStoredIndex)
{
    // The first test has texts at 1, 2, 4 and 6. The list must have five places whatever is
    // stored: 3 and 5 become empty texts in their own places, so "quatro" stays fourth and the
    // answer number still points at the right one, and 6 is left out.
    Carga t;
    t.linha("testes", 3, {{"resposta", "b"}, {"tamanho", 12}, {"cor", 255}, {"fonte", "Arial"}});
    t.linha("testes", 7, {{"resposta", "C"}, {"tamanho", 10}, {"cor", kNulo}, {"fonte", kNulo}});
    t.texto(7, 3, 1, "um");
    t.texto(7, 3, 2, "dois");
    t.texto(7, 3, 4, "quatro");
    t.texto(7, 3, 6, "seis");
    for (int p = 1; p <= 5; ++p)
        t.texto(7, 7, p, QString("sete %1").arg(p));
    t.abre();
    ASSERT_EQ(t.carrega(CarregaTestes), 0);
    const ColTestes& col = *t.atual().colTestes;
    ASSERT_EQ(col.Count(), 2);
    const auto textos = [](const LTteste& teste) {
        QStringList r;
        for (const auto& a : *teste.alternativas)
            r << a->alternativa;
        return r;
    };
    EXPECT_EQ(textos(*col.Item(1)), (QStringList{"um", "dois", "", "quatro", ""}));
    EXPECT_EQ(col.Item(1)->resposta, 2);
    EXPECT_EQ(col.Item(1)->cor, 255);
    EXPECT_EQ(col.Item(1)->tamanho, 12);
    // The texts were found under the stored index 7, yet the position given to the item is 2.
    EXPECT_EQ(col.Item(2)->posicao->indice, 2);
    EXPECT_EQ(textos(*col.Item(2)).at(4), "sete 5");
    EXPECT_EQ(col.Item(2)->resposta, 3);
    EXPECT_EQ(col.Item(2)->cor, 0);
    EXPECT_EQ(col.Item(2)->fonte, "");
}

TEST(CarregaTestes, TheFirstFailureEndsTheLoader)
{
    // The middle one of three good rows is spoiled in each case. One item must remain: the row
    // before the failure is kept, and the third, though sound, is never reached because this
    // loader stops instead of skipping.
    struct Caso {
        const char* nome;
        Colunas segunda;
        std::function<void(Carga&)> prepara;
        int erro;
    } casos[] = {
        {"Null width", {{"largura", kNulo}}, [](Carga&) {}, 94},
        {"empty answer", {{"resposta", ""}}, [](Carga&) {}, 5},
        {"alternative stored as Null", {}, [](Carga& t) { t.payload("objtexto", 7, 2, {{"posicao", 1}}); }, 94},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Carga t;
        Colunas segunda{{"resposta", "a"}, {"tamanho", 10}};
        // The case's columns are appended, not merged, so an empty resposta follows the "a"
        // already in the list and must win over it for the case to test anything.
        segunda.insert(segunda.end(), k.segunda.begin(), k.segunda.end());
        t.linha("testes", 1, {{"resposta", "a"}, {"tamanho", 10}});
        t.linha("testes", 2, segunda);
        t.linha("testes", 3, {{"resposta", "a"}, {"tamanho", 10}});
        k.prepara(t);
        t.abre();
        EXPECT_EQ(t.carrega(CarregaTestes), k.erro);
        EXPECT_EQ(t.atual().colTestes->Count(), 1);
    }
}

// ---------------------------------------------------------------- exam-style tests

struct CargaVest : Carga {
    // The screen code is a parameter here so that a test can write rows for several screens or for
    // an unusual code. The extra columns replace the defaults by name, which lets a caller turn
    // the answer into Null.
    void teste(const QString& tela, int indice, const Colunas& extra = {})
    {
        f.insert("testes_vest", com({{"tela", tela}, {"indice", indice}, {"resposta", 1}, {"distancia_h", 60}}, extra));
    }
    // The top grows with the alternative's stored number, 200 for number 1 and 400 for number 2,
    // so a test can tell from the place which row an item came from.
    void alternativa(const QString& tela, int indice, int indiceObj, const vb::Value& texto, const Colunas& extra = {})
    {
        f.insert("testes_vest_alt",
                 com({{"tela", tela}, {"indice", indice}, {"indice_obj", indiceObj}, {"alternativa", texto},
                      {"esquerdo", 100}, {"topo", 200 * indiceObj}, {"largura", 3000}, {"altura", 400},
                      {"estilofundo", 1}},
                     extra));
    }
};

TEST(CarregaTestesVest, TwoTestsMakeOneRunOfTheirAlternatives)
{
    // The stored indices 10 and 20 must become the positions 1 and 2, in the tests and in their
    // alternatives alike. The first test asks for pictures and the second does not, which gives
    // them lists of two and of none.
    CargaVest t;
    t.teste("T1", 10, {{"resposta", 2}, {"imagem", 1}});
    t.teste("T1", 20, {{"imagem", 0}});
    for (int j : {1, 2, 3})
        t.alternativa("T1", 10, j, QString("dez %1").arg(j));
    for (int j : {2, 5, 9, 11}) // stored numbers with gaps: numbered 1 to 4
        t.alternativa("T1", 20, j, QString("vinte %1").arg(j), {{"borda", kNulo}, {"barrarolamento", kNulo}});
    // This row shares index 10 with a test of the loaded screen but belongs to another one. Were
    // the alternatives searched by index alone, the run would have eight entries instead of seven.
    t.alternativa("T2", 10, 4, "de outra tela");
    t.payload("objimagem", 28, 10, {{"posicao", 1}, {"arquivo", "nao.png"}});
    t.abre();
    ASSERT_EQ(t.carrega(CarregaTestesVest), 0);

    const ColTestes_vest& testes = *t.atual().colTestes_vest;
    ASSERT_EQ(testes.Count(), 2);
    EXPECT_EQ(testes.Item(1)->indice, 1);
    EXPECT_EQ(testes.Item(1)->resposta, 2);
    EXPECT_EQ(testes.Item(1)->distancia_h, 60);
    EXPECT_EQ(testes.Item(1)->resposta_usu, 0);
    ASSERT_EQ(testes.Item(1)->FigurasAlternativa->Count(), 2);
    EXPECT_EQ(testes.Item(1)->FigurasAlternativa->Item(1)->arquivo, t.naPasta("nao.png"));
    EXPECT_EQ(testes.Item(1)->FigurasAlternativa->Item(2)->posicao, 2);
    EXPECT_EQ(testes.Item(1)->FigurasAlternativa->Item(2)->arquivo, ""); // no row: an empty name
    EXPECT_EQ(testes.Item(2)->FigurasAlternativa->Count(), 0);

    const ColAlternativas_vest& run = *t.atual().colAlternativas_vest;
    ASSERT_EQ(run.Count(), 7);
    // Each pair is the test's position and the alternative's number within that test. The number
    // starts again at 1 for the second test, where the stored 2, 5, 9 and 11 become 1 to 4.
    const std::pair<int, int> esperado[] = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
    for (int k = 1; k <= 7; ++k) {
        const auto a = run.Item(k);
        EXPECT_EQ(a->posicao->indice, esperado[k - 1].first) << k;
        EXPECT_EQ(a->indice_obj, esperado[k - 1].second) << k;
        EXPECT_EQ(a->cor_fundo, 0xFFFFFF) << k;
    }
    EXPECT_EQ(run.Item(4)->alternativa, "vinte 2");
    EXPECT_EQ(run.Item(7)->alternativa, "vinte 11");
    // A Null border reads as 1 but a Null scroll bar as 0, so the two defaults cannot be handled
    // alike.
    EXPECT_EQ(run.Item(4)->borda, 1);
    EXPECT_EQ(run.Item(4)->barrarolamento, 0);
    EXPECT_EQ(run.Item(2)->posicao->Y, 400);
    // The screen's run and the test's own list hold the same object, not two equal ones, so a
    // change made through one is seen through the other.
    EXPECT_EQ(run.Item(4), testes.Item(2)->alternativas->Item(1));
}

TEST(CarregaTestesVest, FailingTestsAndAlternativesArePassedOver)
{
    // Unlike the loader of the choice tests, this one reports 0 and goes on past bad rows. The
    // first test gives three alternatives, the second is dropped together with its three, and the
    // third gives two because one has no width: five in all.
    CargaVest t;
    t.teste("T1", 1);
    t.teste("T1", 2, {{"resposta", kNulo}});
    t.teste("T1", 3);
    for (int i : {1, 2, 3}) {
        t.alternativa("T1", i, 1, "a");
        t.alternativa("T1", i, 2, "b", {{"largura", i == 3 ? kNulo : vb::Value(10)}});
        t.alternativa("T1", i, 3, kNulo);
    }
    t.abre();
    ASSERT_EQ(t.carrega(CarregaTestesVest), 0);
    const ColTestes_vest& testes = *t.atual().colTestes_vest;
    ASSERT_EQ(testes.Count(), 2);
    // The test with a Null answer is missing; the next takes its position.
    EXPECT_EQ(testes.Item(2)->indice, 2);
    const ColAlternativas_vest& run = *t.atual().colAlternativas_vest;
    ASSERT_EQ(run.Count(), 5);
    // A Null text is treated differently from a Null width: the alternative stays in the run with
    // empty bytes, so its place on the screen is not lost.
    EXPECT_EQ(run.Item(3)->alternativa, QByteArray()); // stored as Null: an empty alternative
    // The alternative without a width is missing but has used its number.
    EXPECT_EQ(run.Item(4)->posicao->indice, 2);
    EXPECT_EQ(run.Item(5)->posicao->indice, 2);
    // The two alternatives kept from the last test have the numbers 1 and 3; the gap shows which
    // one could not be read.
    EXPECT_EQ(run.Item(5)->indice_obj, 3);
}

// A screen of thirty tests of long alternatives is read only as far as the screen can show
// it: the alternatives the loader holds stay within the share of a screen and a floor for
// each (all of them whole: many times more), and honest alternatives, also after the long
// ones, are read whole.
TEST(CarregaTestesVest, ManyTestsOfLongAlternativesAreReadNoFurtherThanTheScreenShows)
{
    // The phrase has 20 characters and is repeated 6553 times, since 131072 / 20 is rounded down,
    // which makes 131060 characters. The 150 long alternatives written below would come to
    // 19,659,000 if all were held whole.
    const QString longa = QString("alternativa longa x\n").repeated(128 * 1024 / 20); // 128 KiB
    const QString honesta = QString::fromUtf8("Opção de São Paulo, à tarde; ").repeated(60);
    constexpr int kTestes = 30;
    // The same check runs over two loaders that store their alternatives differently. One holds
    // bytes and the other text, so each case brings its own way to write a test, to collect what
    // was read and its own limit in the matching unit.
    const struct Caso {
        const char* nome;
        std::function<void(CargaVest&, int teste, int alternativa, const QString&)> escreve;
        void (*carregador)(ContextoCarga&, const QString&);
        std::function<std::vector<QString>(CargaVest&)> lidas;
        qint64 limite; // of the characters (or bytes) held, of texts past the floor
    } casos[] = {
        {"exam-style tests",
         [](CargaVest& t, int teste, int k, const QString& texto) {
             // The test's own row is written once, along with its first alternative; the other
             // four only add to it.
             if (k == 1)
                 t.teste("T1", teste);
             t.alternativa("T1", teste, k, texto);
         },
         CarregaTestesVest,
         [](CargaVest& t) {
             // Turning each byte into one character keeps the length equal to the number of bytes
             // held. The accented letters used here have the same codes in Latin-1 and in code
             // page 1252, so the comparison with the honest text holds too.
             std::vector<QString> r;
             for (const auto& a : *t.atual().colAlternativas_vest)
                 r.push_back(QString::fromLatin1(a->alternativa));
             return r;
         },
         controls::kBytesTextoMaximos},
        {"choice tests",
         [](CargaVest& t, int teste, int k, const QString& texto) {
             if (k == 1)
                 t.linha("testes", teste, {{"resposta", "a"}, {"tamanho", 10}});
             t.texto(7, teste, k, texto);
         },
         CarregaTestes,
         [](CargaVest& t) {
             std::vector<QString> r;
             for (const auto& teste : *t.atual().colTestes)
                 for (const auto& a : *teste->alternativas)
                     r.push_back(a->alternativa);
             return r;
         },
         controls::kCaracteresMaximos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CargaVest t;
        for (int i = 1; i <= kTestes; ++i)
            for (int k = 1; k <= 5; ++k)
                c.escreve(t, i, k, longa);
        // The honest test comes after the thirty long ones, when the screen's share has already
        // been drawn on. The digit at the end of each text shows that the five come back in their
        // order.
        for (int k = 1; k <= 5; ++k)
            c.escreve(t, kTestes + 1, k, honesta + QString::number(k));
        t.abre();
        ASSERT_EQ(t.carrega(c.carregador), 0);
        const std::vector<QString> lidas = c.lidas(t);
        // All 155 alternatives must be there: reaching the limit may shorten a text but may not
        // drop an entry, as the answers are told by their place.
        ASSERT_EQ(lidas.size(), size_t(5 * kTestes + 5));
        qint64 total = 0;
        for (const QString& a : lidas)
            total += a.size();
        // Every alternative is allowed the floor even when the share is spent, so the bound has a
        // fixed part and a part that grows with the number of alternatives. The first long text
        // comes back whole because nothing has been read before it.
        const qint64 piso = controls::LeituraNaTela::caracteresNoPiso();
        EXPECT_LE(total, 2 * c.limite + qint64(lidas.size()) * piso);
        EXPECT_EQ(lidas.front(), longa);
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(lidas[size_t(5 * kTestes + k - 1)], honesta + QString::number(k));
    }
    // Honest alternatives alone: all of them whole.
    CargaVest t;
    // Here 150 honest alternatives stand alone, to show that their number by itself does not cause
    // any text to be cut. They are decoded from code page 1252 because this loader keeps bytes.
    for (int i = 1; i <= kTestes; ++i) {
        t.teste("T1", i);
        for (int k = 1; k <= 5; ++k)
            t.alternativa("T1", i, k, honesta);
    }
    t.abre();
    ASSERT_EQ(t.carrega(CarregaTestesVest), 0);
    ASSERT_EQ(t.atual().colAlternativas_vest->Count(), 5 * kTestes);
    for (const auto& a : *t.atual().colAlternativas_vest)
        EXPECT_EQ(vb::decodeCp1252(a->alternativa), honesta);
}

TEST(CarregaTestesVest, CodesAreBoundValuesAndMissingTables)
{
    {
        SCOPED_TRACE("a code with a quote");
        CargaVest t;
        // If the code were pasted into the statement's text, the apostrophe would end the literal
        // early and the query would fail. Finding one test and one alternative shows that both
        // queries take the code as a value.
        t.f.addScreen("O'Neil");
        t.teste("O'Neil", 1);
        t.alternativa("O'Neil", 1, 1, "x");
        t.abre();
        ASSERT_EQ(t.carrega(CarregaTestesVest, "O'Neil"), 0);
        EXPECT_EQ(t.atual().colTestes_vest->Count(), 1);
        EXPECT_EQ(t.atual().colAlternativas_vest->Count(), 1);
    }
    {
        SCOPED_TRACE("the alternatives table missing");
        CargaVest t;
        t.teste("T1", 1);
        t.teste("T1", 2);
        t.f.dropTable("testes_vest_alt");
        t.abre();
        // Without the alternatives' table the tests are still loaded, each with an empty list, and
        // no error is passed on. When the tests' own table is missing, as in the next block, the
        // error does come out.
        ASSERT_EQ(t.carrega(CarregaTestesVest), 0);
        EXPECT_EQ(t.atual().colTestes_vest->Count(), 2);
        EXPECT_EQ(t.atual().colTestes_vest->Item(1)->alternativas->Count(), 0);
    }
    {
        SCOPED_TRACE("the tests table missing");
        CargaVest t;
        t.f.dropTable("testes_vest");
        t.abre();
        EXPECT_NE(t.carrega(CarregaTestesVest), 0);
        EXPECT_EQ(t.atual().colTestes_vest->Count(), 0);
    }
}

TEST(CarregaTestesVest, TheAlternativesBytesByTheUnicodeFlag)
{
    ProjetoFixture f;
    f.database().executeScript("CREATE TABLE conteudo (alternativa BLOB, texto LONGTEXT);");
    // The length is given because the content is raw bytes: seven characters up to the space, then
    // 0x80, 0xE9 and 0x01, and the closing brace make 11. The bytes above 0x7F and the control
    // byte would show up any conversion on the way.
    const QByteArray cru("{\\rtf1 \x80\xe9\x01}", 11);
    f.insert("conteudo", {{"alternativa", vb::Value(db::bytesToValueText(cru))}});
    f.insert("conteudo", {{"alternativa", kNulo}});
    const QString texto = QString::fromUtf8("é€ω");
    f.database().execute("update conteudo set texto=? where rowid=1", {vb::Value(texto)});
    auto rs = f.database().openSnapshot("select alternativa, texto from conteudo order by rowid");
    EXPECT_EQ(BytesAlternativa(*rs, 0), cru); // the stored bytes as they are
    // The column is renamed because the function reads the field called alternativa; this feeds it
    // a text value where the first query gave it stored bytes. Both flag values must give the same
    // result for such text.
    auto comoTexto = f.database().openSnapshot("select texto as alternativa from conteudo order by rowid");
    // The text in code page 1252, one byte a character; "ω" has none.
    EXPECT_EQ(BytesAlternativa(*comoTexto, 1), QByteArray("\xe9\x80?"));
    EXPECT_EQ(BytesAlternativa(*comoTexto, 0), QByteArray("\xe9\x80?"));
    rs->moveNext();
    EXPECT_EQ(BytesAlternativa(*rs, 0), QByteArray());
}

TEST(CarregaTestesVest, AnAlternativeShowsInTheRichTextBox)
{
    // The box must recognise rich text, HTML and plain text from the bytes alone, exactly as the
    // loader delivers them. A fresh box is used for each, so nothing is left over from the one
    // before, and the trimming ignores line ends around the text.
    CargaVest t;
    t.teste("T1", 1, {{"unicode", 1}});
    t.alternativa("T1", 1, 1, "{\\rtf1\\ansi Alternativa {\\b certa}}");
    t.alternativa("T1", 1, 2, "<html><body><p>Outra</p></body></html>");
    t.alternativa("T1", 1, 3, "simples");
    t.abre();
    ASSERT_EQ(t.carrega(CarregaTestesVest), 0);
    const ColAlternativas_vest& run = *t.atual().colAlternativas_vest;
    ASSERT_EQ(run.Count(), 3);
    const char* textos[] = {"Alternativa certa", "Outra", "simples"};
    for (int k = 1; k <= 3; ++k) {
        controls::TextoRico caixa;
        ASSERT_TRUE(caixa.LoadFromMemory(run.Item(k)->alternativa)) << k;
        EXPECT_EQ(caixa.toPlainText().trimmed(), textos[k - 1]) << k;
    }
}

// ---------------------------------------------------------------- fill-in blanks

QStringList respostas(const LTpreenchimento& p)
{
    // Writing each answer as its number, a colon and its text lets one comparison check order,
    // numbering and padding together.
    QStringList r;
    for (const auto& o : *p.OpcaoPreenche)
        r << QString("%1:%2").arg(o->posicao).arg(o->Texto);
    return r;
}

TEST(CarregaPreenchimentos, AnswersPaddedToFiveInThePayloadsOrder)
{
    Carga t;
    // The column preenchimento set to 1 makes the loader look for stored answers; the blank with 0
    // has a text in the database and must still come out with five empty ones.
    const Colunas base{{"tamanho", 12}, {"cor_fundo", 0}, {"fonte", "Arial"}, {"preenchimento", 1}};
    const auto lacuna = [&](int indice, const Colunas& extra = {}) {
        t.linha("preenchimentos", indice, com(base, extra));
    };
    lacuna(9, {{"indice", kNulo}});    // first in the index: no number to search by
    lacuna(1);                          // two stored
    lacuna(3);                          // seven stored
    lacuna(4, {{"preenchimento", 0}}); // stored, but not asked for
    lacuna(6);                          // stored at 2, 5, 9, one of them Null
    lacuna(8);                          // none stored
    t.texto(4, 1, 1, "sol");
    t.texto(4, 1, 2, "Sol");
    for (int p = 1; p <= 7; ++p)
        t.texto(4, 3, p, QString("r%1").arg(p));
    // The indices 13 and 30 both contain the digit 3. Their texts must not turn up among the
    // answers of blank 3, so the index has to be matched as a whole.
    t.texto(4, 13, 1, "treze");
    t.texto(4, 30, 1, "trinta");
    t.texto(4, 4, 1, "nao");
    // Position 9 is written before 2, so the order of the result must come from the position and
    // not from the order of writing. The Null at 5 is left out but uses up its number: the texts
    // become 1 and 3, and the padding goes on with 4 and 5, which leaves four entries.
    t.texto(4, 6, 9, "nove");
    t.texto(4, 6, 2, "dois");
    t.payload("objtexto", 4, 6, {{"posicao", 5}});
    t.abre();
    ASSERT_EQ(t.carrega(CarregaPreenchimentos), 0);
    const ColPreenchimentos& col = *t.atual().colPreenchimentos;
    ASSERT_EQ(col.Count(), 6);
    const QStringList vazias{"1:", "2:", "3:", "4:", "5:"};
    EXPECT_EQ(respostas(*col.Item(1)), vazias);
    EXPECT_EQ(respostas(*col.Item(2)), (QStringList{"1:sol", "2:Sol", "3:", "4:", "5:"}));
    // Five is a minimum, not a maximum: all seven stored answers are kept.
    EXPECT_EQ(respostas(*col.Item(3)), (QStringList{"1:r1", "2:r2", "3:r3", "4:r4", "5:r5", "6:r6", "7:r7"}));
    EXPECT_EQ(respostas(*col.Item(4)), vazias);
    EXPECT_EQ(respostas(*col.Item(5)), (QStringList{"1:dois", "3:nove", "4:", "5:"}));
    EXPECT_EQ(respostas(*col.Item(6)), vazias);
    EXPECT_EQ(col.Item(3)->posicao->indice, 3);
}

TEST(CarregaPreenchimentos, NullsAndRowsThatCannotBeAdded)
{
    // Five rows give three items. Rows 2 and 4 lack a font and a background colour and use up no
    // position, so row 3 becomes the second item. Its Null size is taken as 14, the size of row 1.
    Carga t;
    t.linha("preenchimentos", 1, {{"tamanho", 14}, {"cor_fundo", 5}, {"fonte", "Arial"}, {"cor", 255}});
    t.linha("preenchimentos", 2, {{"tamanho", kNulo}, {"cor_fundo", 5}, {"fonte", kNulo}});
    t.linha("preenchimentos", 3, {{"tamanho", kNulo}, {"cor_fundo", 5}, {"fonte", "Arial"}, {"cor", kNulo}});
    t.linha("preenchimentos", 4, {{"tamanho", 9}, {"cor_fundo", kNulo}, {"fonte", "Arial"}});
    t.linha("preenchimentos", 5, {{"tamanho", 9}, {"cor_fundo", 5}, {"fonte", "Arial"}, {"caixa", 1},
                                  {"ignora_branco", 1}, {"maximo", 8}, {"Negrito", 1}, {"italico", 1},
                                  {"transparente", 1}, {"estilo_borda", 1}});
    t.abre();
    ASSERT_EQ(t.carrega(CarregaPreenchimentos), 0);
    const ColPreenchimentos& col = *t.atual().colPreenchimentos;
    ASSERT_EQ(col.Count(), 3); // the blanks without a font or a background colour are missing
    // The text colour is held as text, so 255 is compared as "255", and a Null colour becomes "0"
    // and not an empty text.
    EXPECT_EQ(col.Item(1)->cor, "255");
    const auto b = col.Item(2);
    EXPECT_EQ(b->posicao->indice, 2);
    EXPECT_EQ(b->tamanho, 14); // a Null size keeps the blank before's
    EXPECT_EQ(b->cor, "0");
    // None of these columns is given for the item, and each must read as 0. The third item sets
    // every one of them, which proves that they are read from the row and not simply left at 0.
    for (int v : {int(b->caixa), int(b->ignora_branco), int(b->maximo), int(b->Negrito), int(b->italico),
                  int(b->transparente), int(b->estilo_borda)})
        EXPECT_EQ(v, 0);
    const auto c = col.Item(3);
    EXPECT_EQ(c->caixa, 1);
    EXPECT_EQ(c->ignora_branco, 1);
    EXPECT_EQ(c->maximo, 8);
    EXPECT_EQ(c->Negrito, 1);
    EXPECT_EQ(c->italico, 1);
    EXPECT_EQ(c->transparente, 1);
    EXPECT_EQ(c->estilo_borda, 1);
}

// ---------------------------------------------------------------- essays, missing tables

TEST(CarregaDissertativas, DefaultsAndRowsThatCannotBeAdded)
{
    // The rows try a Null border, a Null height, a border out of range and a full set of values.
    // The second and third are passed over without an error, so the fourth row gets position 2.
    Carga t;
    t.linha("dissertativa", 1, {{"borda", kNulo}});
    t.linha("dissertativa", 2, {{"altura", kNulo}});
    t.linha("dissertativa", 3, {{"borda", 300}});
    t.linha("dissertativa", 4, {{"cor_fundo", 255}, {"borda", 0}, {"barrarolamento", 3}, {"transparente", 1}});
    t.abre();
    ASSERT_EQ(t.carrega(CarregaDissertativas), 0);
    const ColDissertativas& col = *t.atual().colDissertativas;
    ASSERT_EQ(col.Count(), 2);
    // The default background is white, 16777215 or 0xFFFFFF. A missing border becomes 1, but a
    // stored 0 must stay 0, as the second item checks.
    EXPECT_EQ(col.Item(1)->cor_fundo, 16777215);
    EXPECT_EQ(col.Item(1)->borda, 1);
    EXPECT_EQ(col.Item(1)->barrarolamento, 0);
    EXPECT_EQ(col.Item(1)->transparente, 0);
    EXPECT_EQ(col.Item(2)->posicao->indice, 2);
    EXPECT_EQ(col.Item(2)->cor_fundo, 255);
    EXPECT_EQ(col.Item(2)->borda, 0);
    EXPECT_EQ(col.Item(2)->barrarolamento, 3);
    EXPECT_EQ(col.Item(2)->transparente, 1);
}

TEST(CarregaExercicios, MissingTablesAndCodesOfOtherScreens)
{
    using Carregador = void (*)(ContextoCarga&, const QString&);
    // Every loader here is tried twice: with rows of a similar screen code, and without its table.
    // The choice tests, pairs and both picture loaders pass on 91 for a missing table, whereas the
    // blanks and essays pass on 0 and merely stay empty.
    struct Caso {
        const char* tabela;
        Carregador carregador;
        Colunas colunas;   // what a row needs to be added
        int erroSemTabela; // what a missing table passes on
        std::function<int(Carga&)> total;
    } casos[] = {
        {"liga1", CarregaLiga1, {}, 91, [](Carga& t) { return t.atual().colLiga1->Count(); }},
        {"giras", CarregaGiras, {{"resposta", 1}}, 91, [](Carga& t) { return t.atual().colGiras->Count(); }},
        {"giras_efeitos", CarregaGirasEfeito, {{"resposta", 1}}, 91,
         [](Carga& t) { return t.atual().colGirasEfeito->Count(); }},
        {"testes", CarregaTestes, {{"resposta", "a"}, {"tamanho", 10}}, 91,
         [](Carga& t) { return t.atual().colTestes->Count(); }},
        {"preenchimentos", CarregaPreenchimentos, {{"cor_fundo", 0}, {"fonte", "Arial"}}, 0,
         [](Carga& t) { return t.atual().colPreenchimentos->Count(); }},
        {"dissertativa", CarregaDissertativas, {}, 0, [](Carga& t) { return t.atual().colDissertativas->Count(); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tabela);
        {
            // Code "T1" with rows only of screen "T10", and "t10" in another letter case.
            Carga t;
            // The row is stored under "T10" only. Loading "T1" must find nothing, which rules out
            // matching by prefix, and "t10" must find nothing, which rules out ignoring letter
            // case. The last load, with the exact code, shows that the row was there to be found.
            Colunas linha = k.colunas;
            linha.emplace_back("tela", "T10");
            t.linha(k.tabela, 1, linha);
            t.abre();
            EXPECT_EQ(t.carrega(k.carregador, "T1"), 0);
            EXPECT_EQ(k.total(t), 0);
            EXPECT_EQ(t.carrega(k.carregador, "t10"), 0);
            EXPECT_EQ(k.total(t), 0);
            EXPECT_EQ(t.carrega(k.carregador, "T10"), 0);
            EXPECT_EQ(k.total(t), 1);
        }
        {
            Carga t;
            t.f.dropTable(k.tabela);
            t.abre();
            EXPECT_EQ(t.carrega(k.carregador), k.erroSemTabela);
            EXPECT_EQ(k.total(t), 0);
        }
    }
}

TEST(CarregaTelaExercicios, TheScreenLoaderRunsEachExerciseLoaderByKindName)
{
    CargaVest t;
    const Colunas lugar{{"esquerdo", 1}, {"topo", 2}, {"largura", 3}, {"altura", 4}};
    // Inside this test the name stands for this function and hides the one at the top. It only
    // appends the four place columns and replaces nothing, so the lists passed in must not name
    // any of them.
    const auto com = [&](Colunas extra) {
        extra.insert(extra.end(), lugar.begin(), lugar.end());
        return extra;
    };
    t.f.addObject("T1", "liga1", 1, 1, com({{"clicar", 1}}));
    t.f.addObject("T1", "liga2", 1, 2, com({}));
    t.f.addObject("T1", "gira", 1, 3, com({{"resposta", 1}, {"borda", 0}}));
    t.f.addObject("T1", "gira_efeito", 1, 4, com({{"resposta", 1}}));
    t.f.addObject("T1", "teste", 1, 5, com({{"resposta", "b"}, {"tamanho", 10}}));
    // No place columns are given here, as in this kind the place belongs to the alternatives.
    // These are not objects of the screen either, so the one below is written straight to its
    // table.
    t.f.addObject("T1", "teste_vest", 1, 6, {{"resposta", 1}, {"distancia_h", 30}});
    t.alternativa("T1", 1, 1, "x");
    t.f.addObject("T1", "preenchimento", 1, 7, com({{"cor_fundo", 0}, {"fonte", "Arial"}}));
    t.f.addObject("T1", "dissertativa", 1, 8, com({}));
    t.abre();
    // The loaders have to be registered before the screen is loaded, because the screen loader
    // finds them by the name of the kind.
    for (auto registra : {registraCarregadorLiga1, registraCarregadorGiras, registraCarregadorGirasEfeito,
                          registraCarregadorTestes, registraCarregadorTestesVest, registraCarregadorPreenchimentos,
                          registraCarregadorDissertativas})
        registra(*t.c);
    // No loader is registered for the second side of the pairs, as the loader of the first side
    // reads both. The screen holds an object of that kind all the same, and the count of one
    // further down shows that it was loaded, and only once.
    EXPECT_EQ(t.c->carregadores.carregador("liga2"), nullptr);
    carregar_tela(*t.c, "T1", 0);

    NivelModelo& n = t.atual();
    EXPECT_EQ(n.colLiga1->Count(), 1);
    EXPECT_EQ(n.colLiga2->Count(), 1);
    EXPECT_EQ(t.modelo.objTelaAtual->clicar, 1);
    EXPECT_EQ(n.colGiras->Count(), 1);
    EXPECT_EQ(n.colGirasEfeito->Count(), 1);
    EXPECT_EQ(n.colTestes->Count(), 1);
    EXPECT_EQ(n.colTestes->Item(1)->resposta, 2);
    EXPECT_EQ(n.colTestes_vest->Count(), 1);
    EXPECT_EQ(n.colAlternativas_vest->Count(), 1);
    EXPECT_EQ(n.colPreenchimentos->Count(), 1);
    // The blank has no stored answers and does not ask for them, yet its list has the five empty
    // ones here too.
    EXPECT_EQ(n.colPreenchimentos->Item(1)->OpcaoPreenche->Count(), 5);
    EXPECT_EQ(n.colDissertativas->Count(), 1);
}

} // namespace
