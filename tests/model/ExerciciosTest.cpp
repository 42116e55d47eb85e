// The exercise collections that differ from the standard one: the exam-style tests with
// the level's run of their alternatives, the alternatives renumbered by test, the
// many-to-one pictures renumbered by target, the objects read into being, and the exercise
// collections of each level.
#include "model/Modelo.h"

#include "NumeroDoErro.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A test's own alternatives, numbered 1 to n within it and carrying test position t.
std::shared_ptr<ColAlternativas_vest> alternativasDoTeste(int t, int n)
{
    auto col = std::make_shared<ColAlternativas_vest>();
    for (int j = 1; j <= n; ++j) {
        ColAlternativas_vest::Campos a;
        a.nIndice = t;
        a.nIndiceObj = static_cast<int16_t>(j);
        a.alternativa = QByteArray("t") + QByteArray::number(t) + "a" + QByteArray::number(j);
        col->AddNew(a);
    }
    return col;
}

void adicionaTeste(ColTestes_vest& col, int n)
{
    ColTestes_vest::Campos c;
    c.nIndice = col.Count() + 1;
    c.col_alt = alternativasDoTeste(c.nIndice, n);
    col.AddNew(c);
}

// Test position and number within the test of each alternative of a run.
std::vector<std::pair<int, int>> run(const ColAlternativas_vest& col)
{
    std::vector<std::pair<int, int>> r;
    for (const auto& a : col)
        r.emplace_back(a->posicao->indice, a->indice_obj);
    return r;
}

std::vector<int> indices(const ColAlternativas_vest& col)
{
    std::vector<int> r;
    for (const auto& a : col)
        r.push_back(a->posicao->indice);
    return r;
}

TEST(ColTestes_vest, TheLevelsRunOfAlternativesFollowsTheTests)
{
    auto global = std::make_shared<ColAlternativas_vest>();
    ColTestes_vest testes(global);
    adicionaTeste(testes, 5);
    adicionaTeste(testes, 3);
    ASSERT_EQ(global->Count(), 8);
    // The new test's alternatives are items 6 to 8 of the run, the same objects as its own.
    for (int j = 1; j <= 3; ++j)
        EXPECT_EQ(global->Item(5 + j), testes.Item(2)->alternativas->Item(j));
    EXPECT_EQ(global->Item(6)->alternativa, "t2a1");

    // A test without alternatives adds none to the run.
    ColTestes_vest::Campos vazio;
    vazio.nIndice = 3;
    vazio.col_alt = std::make_shared<ColAlternativas_vest>();
    testes.AddNew(vazio);
    EXPECT_EQ(testes.Count(), 3);
    EXPECT_EQ(global->Count(), 8);

    // An index that does not fit in 16 bits adds nothing, neither the test nor its run.
    ColTestes_vest::Campos grande;
    grande.nIndice = 40000;
    grande.col_alt = alternativasDoTeste(4, 2);
    EXPECT_EQ(numeroDoErro([&] { testes.AddNew(grande); }), vb::ErrOverflow);
    EXPECT_EQ(testes.Count(), 3);
    EXPECT_EQ(global->Count(), 8);

    // A ready test brings its alternatives along too.
    auto pronto = std::make_shared<LTteste_vest>();
    pronto->alternativas = alternativasDoTeste(4, 2);
    testes.AddObj(pronto);
    EXPECT_EQ(global->Count(), 10);

    // Emptying the tests empties the run; the tests' own lists keep their alternatives.
    const auto segundo = testes.Item(2);
    testes.cls();
    EXPECT_EQ(testes.Count(), 0);
    EXPECT_EQ(global->Count(), 0);
    EXPECT_EQ(segundo->alternativas->Count(), 3);
}

TEST(ColTestes_vest, RemovingATestTakesItsAlternativesOutOfTheRun)
{
    auto global = std::make_shared<ColAlternativas_vest>();
    ColTestes_vest testes(global);
    for (int n : {2, 3, 2})
        adicionaTeste(testes, n);
    testes.Remove(2);
    ASSERT_EQ(testes.Count(), 2);
    EXPECT_EQ(run(*global), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    EXPECT_EQ(testes.Item(2)->indice, 3); // the test keeps its own number

    // A position the tests do not hold changes nothing.
    for (int p : {0, 3}) {
        EXPECT_EQ(numeroDoErro([&] { testes.Remove(p); }), vb::ErrSubscript) << p;
        EXPECT_EQ(indices(*global), (std::vector<int>{1, 1, 2, 2})) << p;
    }

    // Emptying an empty collection still empties the run.
    ColTestes_vest sem(global);
    sem.cls();
    EXPECT_EQ(global->Count(), 0);
}

TEST(ColAlternativas_vest, RenumberedByTestNotByPosition)
{
    const auto comIndices = [](std::vector<int> ns) {
        ColAlternativas_vest col;
        for (int n : ns) {
            ColAlternativas_vest::Campos a;
            a.nIndice = n;
            col.AddNew(a);
        }
        return col;
    };
    struct Caso {
        const char* descricao;
        std::vector<int> antes;
        std::function<void(ColAlternativas_vest&)> op;
        std::vector<int> depois;
    } casos[] = {
        {"RemoveIndice(2)", {1, 1, 2, 2, 3, 3}, [](auto& c) { c.RemoveIndice(2); }, {1, 1, 2, 2}},
        {"RemoveIndice of an absent test", {1, 3, 4}, [](auto& c) { c.RemoveIndice(2); }, {1, 2, 3}},
        {"reorganizaIndiceN(2)", {1, 3, 2, 5}, [](auto& c) { c.reorganizaIndiceN(2); }, {1, 2, 2, 4}},
        {"Remove renumbers nothing", {1, 2, 3}, [](auto& c) { c.Remove(1); }, {2, 3}},
    };
    for (const Caso& k : casos) {
        ColAlternativas_vest col = comIndices(k.antes);
        k.op(col);
        EXPECT_EQ(indices(col), k.depois) << k.descricao;
    }
}

std::vector<int> alvos(const ColArrastarN& col)
{
    std::vector<int> r;
    for (const auto& a : col)
        r.push_back(a->posicao->indice);
    return r;
}

ColArrastarN pecasDosAlvos(const std::vector<int>& ns)
{
    ColArrastarN col;
    for (int n : ns) {
        ColArrastarN::Campos c;
        c.nIndice = n;
        c.nIndiceObj = vb::Value(int16_t(1));
        c.nIndiceArr = static_cast<int16_t>(col.Count() + 1);
        col.AddNew(c);
    }
    return col;
}

TEST(ColArrastarN, PiecesAreRenumberedByTheirTarget)
{
    struct Caso {
        const char* descricao;
        std::vector<int> antes;
        std::function<void(ColArrastarN&)> op;
        std::vector<int> depois;
    } casos[] = {
        {"RemoveIndice(2)", {1, 1, 2, 3}, [](auto& c) { c.RemoveIndice(2); }, {1, 1, 2}},
        {"RemoveIndice of a target without pieces", {1, 3, 4}, [](auto& c) { c.RemoveIndice(2); }, {1, 2, 3}},
        {"Remove one of two pieces of a target", {1, 2, 2, 4}, [](auto& c) { c.Remove(2, true); }, {1, 2, 4}},
        {"Remove the last piece of a target", {1, 2, 3, 4}, [](auto& c) { c.Remove(2, true); }, {1, 2, 3}},
        {"Remove without reorganising", {1, 2, 3, 4}, [](auto& c) { c.Remove(2, false); }, {1, 3, 4}},
        {"reorganizaIndiceN(1)", {1, 2, 3}, [](auto& c) { c.reorganizaIndiceN(1); }, {1, 1, 2}},
    };
    for (const Caso& k : casos) {
        ColArrastarN col = pecasDosAlvos(k.antes);
        k.op(col);
        EXPECT_EQ(alvos(col), k.depois) << k.descricao;
    }

    // Both pieces of target 2 removed one after the other: the second removal closes the gap.
    ColArrastarN col = pecasDosAlvos({1, 2, 2, 3});
    col.Remove(2, true);
    col.Remove(2, true);
    EXPECT_EQ(alvos(col), (std::vector<int>{1, 2}));

    // A position it does not hold fails before anything changes.
    EXPECT_EQ(numeroDoErro([&] { col.Remove(5, true); }), vb::ErrSubscript);
    EXPECT_EQ(alvos(col), (std::vector<int>{1, 2}));
}

TEST(ColArrastarN, AddNewTakesTheTargetsNumberAndFailsWithoutAdding)
{
    ColArrastarN col;
    ColArrastarN::Campos c;
    c.nIndice = 7; // more than there are targets: kept as it is
    c.nIndiceObj = vb::Value("3");
    c.nIndiceArr = 1;
    c.arquivo = "a.png";
    c.arquivo_soltar = "b.png";
    c.efeitoFx = std::make_shared<PropriedadesFx>();
    col.AddNew(c);
    const auto p = col.Item(1);
    EXPECT_EQ(p->posicao->indice, 7);
    EXPECT_EQ(p->indice_obj, 3);
    EXPECT_EQ(p->indice_arrastar, 1);
    EXPECT_EQ(p->imagem->arquivo, "a.png");
    EXPECT_EQ(p->imagem_soltar->arquivo, "b.png");
    EXPECT_EQ(p->fX, c.efeitoFx); // the caller's object itself
    EXPECT_EQ(p->enunciado->peso, 0.0f);

    struct Falha {
        const char* descricao;
        int32_t nIndice;
        vb::Value nIndiceObj;
        int erro;
    } falhas[] = {
        {"Null indice_obj", 1, vb::Value::null(), 94},
        {"indice_obj beyond 16 bits", 1, vb::Value(int32_t(40000)), vb::ErrOverflow},
        {"target beyond 16 bits", 40000, vb::Value(int16_t(1)), vb::ErrOverflow},
    };
    for (const Falha& f : falhas) {
        ColArrastarN::Campos a;
        a.nIndice = f.nIndice;
        a.nIndiceObj = f.nIndiceObj;
        EXPECT_EQ(numeroDoErro([&] { col.AddNew(a); }), f.erro) << f.descricao;
        EXPECT_EQ(col.Count(), 1) << f.descricao;
    }
}

TEST(ExerciciosObjetosSobDemanda, ReadWhileEmptyGivesOneNewObject)
{
    // Read while empty: a new empty object, the same on the next read.
    LTteste teste;
    EXPECT_FALSE(teste.alternativas.temObjeto());
    EXPECT_EQ(teste.alternativas->Count(), 0);
    EXPECT_EQ(teste.alternativas.get(), teste.alternativas.get());

    LTteste_vest vest;
    EXPECT_FALSE(vest.alternativas); // this one is not made on reading
    EXPECT_EQ(vest.FigurasAlternativa->Count(), 0);
    EXPECT_EQ(vest.FigurasAlternativa.get(), vest.FigurasAlternativa.get());

    LTpreenchimento lacuna;
    EXPECT_EQ(lacuna.OpcaoPreenche->Count(), 0);
    EXPECT_EQ(lacuna.OpcaoPreenche.get(), lacuna.OpcaoPreenche.get());

    LTgira gira;
    LTgira_efeito giraEfeito;
    EXPECT_EQ(gira.Figuras_gira->Count(), 0);
    EXPECT_EQ(giraEfeito.Figuras_gira_efeito->Count(), 0);
    EXPECT_EQ(gira.angulo, 0.0);

    LTliga1 liga;
    const auto imagem = liga.LTimagem_efeito.get();
    EXPECT_EQ(liga.LTimagem_efeito.get(), imagem);
    auto outra = std::make_shared<LTimagem_efeito>();
    liga.LTimagem_efeito = outra;
    EXPECT_EQ(liga.LTimagem_efeito.get(), outra);

    // AddNew keeps the list it is given, the very object.
    ColTestes testes;
    ColTestes::Campos c;
    c.alternativa = std::make_shared<alternativas>();
    c.alternativa->Add("A");
    testes.AddNew(c);
    EXPECT_EQ(testes.Item(1)->alternativas.get(), c.alternativa);
}

TEST(ExerciciosAddNew, ValuesGoToTheirFields)
{
    ColPreenchimentos lacunas;
    for (int32_t cor : {255, -1, 0}) {
        ColPreenchimentos::Campos c;
        c.cor = cor;
        lacunas.AddNew(c);
    }
    EXPECT_EQ(lacunas.Item(1)->cor, "255");
    EXPECT_EQ(lacunas.Item(2)->cor, "-1");
    EXPECT_EQ(lacunas.Item(3)->cor, "0");

    ColGirasEfeito giras;
    ColGirasEfeito::Campos g;
    g.borda = 4;
    g.fig1 = 1;
    g.resposta = 3;
    g.objFig = std::make_shared<ListaFiguras>();
    g.efeitoFx = std::make_shared<PropriedadesFx>();
    giras.AddNew(g);
    const auto ge = giras.Item(1);
    EXPECT_EQ(ge->borda_central, 4);
    EXPECT_EQ(ge->fig1, 1);
    EXPECT_EQ(ge->resposta, 3);
    EXPECT_EQ(ge->Figuras_gira_efeito.get(), g.objFig);
    EXPECT_EQ(ge->fX, g.efeitoFx);
    EXPECT_EQ(ge->qual_escolhi, 0);
    EXPECT_EQ(ge->clicadas, 0);

    // The gap's second constructor builds around the given place.
    ColSoltar soltar;
    auto lugar = std::make_shared<PosicaoObj>();
    lugar->indice = 9;
    const auto gap = soltar.Add("casa", "dica", 5, "Arial", 12, lugar, "som.wav", 1);
    EXPECT_EQ(gap->posicao, lugar);
    EXPECT_EQ(gap->Texto, "casa");
    EXPECT_EQ(gap->colar_errado, 1);
    EXPECT_EQ(soltar.Item(1), gap);
}

TEST(ExerciciosNiveis, EachLevelHasItsOwnExamRun)
{
    EstadoModelo m;
    criaModelo(m, TamanhoDisplay{1024 * 15.0, 768 * 15.0});
    adicionaTeste(*m.atual.colTestes_vest, 2);
    EXPECT_EQ(m.atual.colAlternativas_vest->Count(), 2);
    EXPECT_EQ(m.atual.colTestes_vest->alternativasNivel(), m.atual.colAlternativas_vest);

    empilhaTela(m, std::make_shared<LTtela>());
    selecionaTela(m);
    adicionaTeste(*m.atual.colTestes_vest, 3);
    EXPECT_EQ(m.atual.colAlternativas_vest->Count(), 3);
    EXPECT_EQ(m.colecoesBase.colAlternativas_vest->Count(), 2);
}

} // namespace
