// The loader of object functions over project databases built by ProjetoFixture:
// numbering, one copy of the owner's path per function, the points' order and their
// stored numbers, the owners' flags, the targets' places, Null values, and the movement
// timers on a real window, reused when a screen loads again.
#include "loading/carregaFuncoes.h"

#include "CargaFixture.h"
#include "loading/apagaTela.h"
#include "model/Funcoes.h"
#include "window/controle.h"

#include <gtest/gtest.h>

namespace {

struct Carga : CargaFixture {
    // A function of screen T1: owner, action, target, stop flag, duration, refresh, angle.
    void funcao(int tipoobj, int indice, int funcao, int tipoAlvo, int indiceAlvo, const Colunas& extra = {})
    {
        Colunas l{{"tela", "T1"},        {"tipoobj", tipoobj},       {"indice", indice},
                  {"funcao", funcao},    {"tipoobj_altera", tipoAlvo}, {"indice_altera", indiceAlvo},
                  {"parar", 0},          {"duracao", 2.5},           {"temporefresh", 0.05},
                  {"angulo", 45.0}};
        for (const auto& [nome, valor] : extra)
            for (auto& col : l)
                if (col.first == nome)
                    col.second = valor;
        f.insert("objfuncao", l);
    }
    void ponto(int tipoobj, int indice, const vb::Value& cam, const vb::Value& x, const vb::Value& y,
               const QString& tela = "T1")
    {
        f.insert("objcaminho", {{"tela", tela}, {"tipoobj", tipoobj}, {"indice", indice}, {"cam_indice", cam},
                                {"cam_x", x}, {"cam_y", y}});
    }
    ColFuncao& carrega()
    {
        CarregaFuncoes(*c, "T1");
        return *modelo.atual.colFuncao;
    }
};

// One descriptor of a kind's collection at the given place, in twips.
template <typename Col>
auto poe(const std::shared_ptr<Col>& col, int32_t x, int32_t y, int32_t largura, int32_t altura)
{
    auto d = std::make_shared<typename Col::Item_t>();
    d->posicao = std::make_shared<PosicaoObj>(PosicaoObj{y, x, largura, int16_t(col->Count() + 1), altura});
    col->AddObj(d);
    return d;
}

} // namespace

TEST(CarregaFuncoes, EachRowIsAFunctionNumberedInOrderWithItsOwnCopyOfTheOwnersPath)
{
    Carga t;
    t.funcao(1, 1, 1, 3, 1);
    t.funcao(1, 1, 2, 3, 2, {{"parar", 1}, {"duracao", 0.0}, {"angulo", -90.0}});
    t.funcao(3, 2, 4, 2, 1);
    // The owner's points out of order, with gaps, and one of another screen and owner.
    t.ponto(1, 1, 9, 900, 90);
    t.ponto(1, 1, 2, 200, 20);
    t.ponto(1, 1, 5, 500, 50);
    t.ponto(1, 2, 1, 1, 1);
    t.ponto(1, 1, 1, 7, 7, "T2");
    t.abre();
    const ColFuncao& col = t.carrega();
    ASSERT_EQ(col.Count(), 3);
    for (int16_t n = 1; n <= 3; ++n) {
        EXPECT_EQ(col.Item(n)->indice_funcao, n);
        EXPECT_EQ(col.Item(n)->fimAnima, -1);
    }
    const auto um = col.Item(1);
    const auto dois = col.Item(2);
    EXPECT_EQ(um->funcao, 1);
    EXPECT_EQ(dois->funcao, 2);
    EXPECT_EQ(dois->tipoobj_altera, 3);
    EXPECT_EQ(dois->indice_altera, 2);
    EXPECT_EQ(dois->parar, 1);
    EXPECT_FLOAT_EQ(um->duracao, 2.5f);
    EXPECT_FLOAT_EQ(dois->duracao, 0.0f);
    EXPECT_FLOAT_EQ(um->temporefresh, 0.05f);
    EXPECT_DOUBLE_EQ(dois->angulo, -90.0);
    // Both functions of the owner hold the same points, each in a path of its own.
    ASSERT_NE(um->ColCaminho, dois->ColCaminho);
    for (const auto& f : {um, dois}) {
        ASSERT_EQ(f->ColCaminho->Count(), 3);
        const int esperados[][3] = {{2, 200, 20}, {5, 500, 50}, {9, 900, 90}};
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(f->ColCaminho->Item(p + 1)->cam_indice, esperados[p][0]);
            EXPECT_EQ(f->ColCaminho->Item(p + 1)->X, esperados[p][1]);
            EXPECT_EQ(f->ColCaminho->Item(p + 1)->Y, esperados[p][2]);
        }
    }
    // An owner without points has an empty path.
    EXPECT_EQ(col.Item(3)->ColCaminho->Count(), 0);
}

TEST(CarregaFuncoes, AScreenWithoutFunctionsLoadsNoneAndPointsWithAnEmptyValueAreLeftOut)
{
    Carga t;
    t.funcao(1, 1, 1, 3, 1, {{"tela", "T2"}});
    t.abre();
    EXPECT_EQ(t.carrega().Count(), 0);

    Carga u;
    u.funcao(1, 1, 1, 3, 1);
    u.ponto(1, 1, 1, 10, 10);
    u.ponto(1, 1, 2, vb::Value::null(), 20);
    u.ponto(1, 1, vb::Value::null(), 30, 30);
    u.ponto(1, 1, 4, 40, 40);
    u.abre();
    const auto caminho = u.carrega().Item(1)->ColCaminho;
    ASSERT_EQ(caminho->Count(), 2);
    EXPECT_EQ(caminho->Item(1)->X, 10);
    EXPECT_EQ(caminho->Item(2)->X, 40);
}

TEST(CarregaFuncoes, ARowWithNullOrUnfittingValuesIsStillAFunctionOfValueZero)
{
    Carga t;
    // Read in the order of the table's index: by owner kind, then index.
    t.funcao(1, 1, 1, 3, 1, {{"funcao", vb::Value::null()}, {"duracao", vb::Value::null()}});
    t.funcao(3, 1, 2, 3, 1, {{"indice_altera", vb::Value::null()}});
    t.funcao(300, 2, 2, 3, 1);
    t.abre();
    const ColFuncao& col = t.carrega();
    ASSERT_EQ(col.Count(), 3);
    EXPECT_EQ(col.Item(1)->funcao, 0);
    EXPECT_FLOAT_EQ(col.Item(1)->duracao, 0.0f);
    EXPECT_EQ(col.Item(2)->tipoobj, 3);
    EXPECT_EQ(col.Item(2)->indice_altera, 0);
    EXPECT_EQ(col.Item(3)->tipoobj, 0);   // 300 does not fit a byte
    EXPECT_EQ(col.Item(3)->indice, 2);
    EXPECT_EQ(col.Item(3)->indice_funcao, 3);
}

TEST(CarregaFuncoes, OwnersOfFiveKindsAreFlaggedAndTargetsKeepTheirPlaceAsLoaded)
{
    Carga t;
    // Owners: a label, a picture, an effect picture, a film, an animation; an animated
    // picture and a Flash movie own one too but carry no flag; a label index beyond the
    // collection is passed over.
    t.funcao(3, 1, 1, 3, 1);
    t.funcao(1, 1, 1, 1, 1);
    t.funcao(2, 1, 1, 2, 1);
    t.funcao(6, 1, 1, 6, 1);
    t.funcao(14, 1, 1, 14, 1);
    t.funcao(19, 1, 1, 19, 1);
    t.funcao(21, 1, 1, 21, 1);
    t.funcao(3, 5, 1, 5, 1);
    t.funcao(3, 1, 1, 18, 1);
    t.funcao(3, 1, 1, 17, 1);   // a message button keeps no place
    t.funcao(3, 1, 1, 3, 2);    // beyond the labels
    t.abre();
    NivelModelo& n = t.modelo.atual;
    const auto rotulo = poe(n.colRotulos, 10, 20, 30, 40);
    const auto imagem = poe(n.colImagens, 11, 21, 31, 41);
    const auto efeito = poe(n.colImagensEfeitos, 12, 22, 32, 42);
    const auto filme = poe(n.colFilmesTela, 13, 23, 33, 43);
    const auto anima = poe(n.colAnimas, 14, 24, 34, 44);
    const auto gif = poe(n.colGifs, 15, 25, 35, 45);
    poe(n.colFlashes, 16, 26, 36, 46);
    poe(n.colFilmes, 17, 27, 37, 47);
    poe(n.colTextos, 18, 28, 38, 48);
    poe(n.colMensagens, 19, 29, 39, 49);
    const ColFuncao& col = t.carrega();
    ASSERT_EQ(col.Count(), 11);
    EXPECT_EQ(rotulo->funcao_obj, 1);
    EXPECT_EQ(imagem->funcao_obj, 1);
    EXPECT_EQ(efeito->funcao_obj, 1);
    EXPECT_EQ(filme->funcao_obj, 1);
    EXPECT_EQ(anima->funcao_obj, 1);

    // The functions come in the order of the table's index (owner kind and index); each
    // is found here by its owner and target.
    struct Lugar {
        int tipoobj, indice, tipoAlvo, indiceAlvo;
        int32_t esquerdo, topo, largura, altura;
    };
    const Lugar lugares[] = {
        {3, 1, 3, 1, 10, 20, 30, 40},   {1, 1, 1, 1, 11, 21, 31, 41},   {2, 1, 2, 1, 12, 22, 32, 42},
        {6, 1, 6, 1, 13, 23, 33, 43},   {14, 1, 14, 1, 14, 24, 34, 44}, {19, 1, 19, 1, 15, 25, 35, 45},
        {21, 1, 21, 1, 16, 26, 36, 46}, {3, 5, 5, 1, 17, 27, 37, 47},   {3, 1, 18, 1, 18, 28, 38, 48},
        {3, 1, 17, 1, 0, 0, 0, 0},      {3, 1, 3, 2, 0, 0, 0, 0},
    };
    for (const Lugar& l : lugares) {
        SCOPED_TRACE(QString("%1 %2 -> %3 %4").arg(l.tipoobj).arg(l.indice).arg(l.tipoAlvo).arg(l.indiceAlvo).toStdString());
        std::shared_ptr<ObjFuncao> f;
        for (int i = 1; i <= col.Count(); ++i) {
            const auto g = col.Item(i);
            if (g->tipoobj == l.tipoobj && g->indice == l.indice && g->tipoobj_altera == l.tipoAlvo &&
                g->indice_altera == l.indiceAlvo)
                f = g;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(f->esquerdo, l.esquerdo);
        EXPECT_EQ(f->topo, l.topo);
        EXPECT_EQ(f->largura, l.largura);
        EXPECT_EQ(f->altura, l.altura);
    }
}

TEST(CarregaFuncoes, EachFunctionLoadsItsTimerOnTheWindowAndALoadAgainReusesThem)
{
    Carga t;
    t.funcao(1, 1, 1, 3, 1);
    t.funcao(1, 2, 1, 3, 1);
    t.abre();
    EstadoExecucao execucao;
    controle janela(t.modelo, execucao, ControleServicos{}, OpcoesControle{});
    t.modelo.objJanelaBase = &janela;
    t.modelo.objJanelaAtual = &janela;
    registraCarregadorFuncoes(*t.c);
    ASSERT_TRUE(t.c->servicos.CarregaFuncoes);
    t.c->servicos.CarregaFuncoes("T1");
    EXPECT_EQ(janela.timerMoveObj.loadedIndices(), (std::vector<int>{0, 1, 2}));
    forms::VbTimer* primeiro = janela.timerMoveObj[1];
    EXPECT_FALSE(primeiro->enabled());
    EXPECT_EQ(primeiro->interval(), 0);

    // A running movement timer stops when the screen is cleared; the elements stay.
    primeiro->setInterval(50);
    primeiro->setEnabled(true);
    apagar_Tela(*t.c);
    EXPECT_EQ(t.modelo.atual.colFuncao->Count(), 0);
    EXPECT_FALSE(primeiro->enabled());
    ASSERT_TRUE(janela.timerMoveObj.IsLoaded(2));

    t.c->servicos.CarregaFuncoes("T1");
    EXPECT_EQ(janela.timerMoveObj[1], primeiro);
    EXPECT_EQ(t.modelo.atual.colFuncao->Count(), 2);
    EXPECT_EQ(t.modelo.atual.colFuncao->Item(2)->indice_funcao, 2);
}
