// The animation engine on a real presentation window: the controls anima(n) seen in
// twips with fractions, the window's body, background and variables, the engine moving a
// control along its path with a clock the test sets, and the click on an animation.
#include "animation/AnimacaoNaJanela.h"

#include "accessories/RenderizaTela.h"

#include "model/Modelo.h"
#include "platform/controls/FxImage.h"
#include "platform/forms/VbTimer.h"
#include "window/EstadoExecucao.h"
#include "window/controle.h"

#include "support/ErrorNumber.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct NaJanela {
    EstadoModelo modelo;
    EstadoExecucao execucao;
    std::unique_ptr<controle> janela;
    double agora = 0.0;
    std::unique_ptr<AnimacaoJanela> animacao;
    std::vector<int16_t> cliques;

    NaJanela()
    {
        criaModelo(modelo, TamanhoDisplay{});
        ControleServicos s;
        s.anima_Click = [this](controle&, int16_t Index) { cliques.push_back(Index); };
        s.GeraFundo = [this](controle& j) { ::GeraFundo(j, modelo.atual.colAnimas.get()); };
        janela = std::make_unique<controle>(modelo, execucao, s, OpcoesControle{});
        modelo.objJanelaBase = janela.get();
        modelo.objJanelaAtual = janela.get();
        animacao = std::make_unique<AnimacaoJanela>(modelo, *janela, ServicosAnimacao{}, [this] { return agora; });
    }

    // An animation of one red frame at (x, y) twips of largura x altura, with its path,
    // and its controls loaded and placed as the show routine leaves them.
    LTanimacao& adiciona(int32_t x, int32_t y, int32_t largura, int32_t altura, std::vector<QPoint> pontos = {})
    {
        auto a = std::make_shared<LTanimacao>();
        a->posicao = std::make_shared<PosicaoObj>();
        a->posicao->X = x;
        a->posicao->Y = y;
        a->posicao->largura = largura;
        a->posicao->altura = altura;
        for (int q = 1; q <= 3; ++q) {
            auto f = std::make_shared<QImage>(2, 2, QImage::Format_RGB32);
            f->fill(q == 3 ? Qt::yellow : Qt::red);
            a->FigurasAnim.get()->Add(uint8_t(q), QStringLiteral("q%1.bmp").arg(q), f);
        }
        int k = 0;
        for (const QPoint& p : pontos)
            a->Caminhamento.get()->Add(++k, p.x(), p.y());
        a->tempoframe = 0.1f;
        a->temporefresh = 0.05f;
        modelo.atual.colAnimas->AddObj(a);
        const int n = modelo.atual.colAnimas->Count();
        controls::FxImage* c = janela->anima.Load(n);
        c->setGeometry(janela->twips().toPixels(x, y, largura, altura));
        c->show();
        janela->timerAnima.Load(n);
        janela->timerMove.Load(n);
        return *a;
    }

    ControleAnima& vista(int n) { return animacao->vista.anima(n); }
    controls::FxImage* c(int n) { return janela->anima[n]; }
};

} // namespace

TEST(AnimacaoNaJanela, TheControlIsSeenInTwipsAndKeepsTheFractionsOfItsPlace)
{
    NaJanela t;
    t.adiciona(750, 750, 600, 450);
    ControleAnima& v = t.vista(1);
    EXPECT_EQ(v.Left(), 750);
    EXPECT_EQ(v.Top(), 750);
    EXPECT_EQ(v.Width(), 600);
    EXPECT_EQ(v.Height(), 450);

    // A place between pixels: the control stands on the nearest pixel, the place is kept.
    v.setLeft(1007.5);
    v.setTop(1022.25);
    EXPECT_EQ(t.c(1)->pos(), QPoint(67, 68));
    EXPECT_EQ(v.Left(), 1007.5);
    EXPECT_EQ(v.Top(), 1022.25);
    // Moved from elsewhere, the control's own place counts again.
    t.c(1)->move(10, 20);
    EXPECT_EQ(v.Left(), 150);
    EXPECT_EQ(v.Top(), 300);

    v.setVisible(false);
    EXPECT_TRUE(t.c(1)->isHidden());
    EXPECT_FALSE(v.Visible());
    v.setVisible(true);
    EXPECT_TRUE(v.Visible());

    auto azul = std::make_shared<QImage>(3, 3, QImage::Format_RGB32);
    azul->fill(Qt::blue);
    v.setPicture(azul);
    EXPECT_EQ(t.c(1)->picture(), *azul);
    ASSERT_NE(v.Picture(), nullptr);
    EXPECT_EQ(*v.Picture(), *azul);
    v.setPicture(nullptr);
    EXPECT_TRUE(t.c(1)->picture().isNull());
    EXPECT_EQ(v.Picture(), nullptr);

    t.c(1)->setTransparent(true);
    t.c(1)->setTransparentColor(0x00FF00);
    EXPECT_TRUE(v.Transparent());
    EXPECT_EQ(v.corTransparente(), 0x00FF00);

    // A control of the next screen under the same index is a new one.
    t.janela->anima.Unload(1);
    EXPECT_EQ(errorNumber([&] { t.vista(1); }), 340);
    controls::FxImage* nova = t.janela->anima.Load(1);
    nova->move(2, 3);
    EXPECT_EQ(t.vista(1).Left(), 30);
}

TEST(AnimacaoNaJanela, TheWindowsBodyBackgroundVariablesAndTimers)
{
    NaJanela t;
    t.adiciona(0, 0, 150, 150);
    JanelaControleAnimacao& j = t.animacao->vista;
    t.janela->picCorpo->resize(40, 30);
    EXPECT_EQ(j.tamanhoCorpo(), QSizeF(600, 450));
    EXPECT_EQ(&j.timerAnima(1), t.janela->timerAnima[1]);
    EXPECT_EQ(&j.timerMove(1), t.janela->timerMove[1]);
    EXPECT_EQ(errorNumber([&] { j.timerMove(2); }), 340);

    // The background is the body as it shows, made on demand and freed by the clearing.
    EXPECT_EQ(j.fundo(), nullptr);
    t.janela->picCorpo->setBackColor(QColor(10, 200, 30));
    t.c(1)->hide();
    j.GeraFundo();
    ASSERT_NE(j.fundo(), nullptr);
    EXPECT_EQ(j.fundo()->size(), QSize(40, 30));
    EXPECT_EQ(QColor(j.fundo()->pixel(5, 5)), QColor(10, 200, 30));
    QImage composicao(40, 30, QImage::Format_RGB32);
    composicao.fill(Qt::magenta);
    j.pintaCorpo(composicao);
    EXPECT_EQ(t.janela->picCorpo->picture(), composicao);
    static_cast<JanelaTela&>(*t.janela).FechaHandle();
    EXPECT_EQ(j.fundo(), nullptr);

    j.lGeraFundo() = true;
    j.lAnimaCaminho() = true;
    EXPECT_TRUE(t.janela->lGeraFundo);
    EXPECT_TRUE(t.janela->lAnimaCaminho);
    t.janela->nVotoSel = 4;
    EXPECT_EQ(j.nVotoSel(), 4);
    j.moveShapeVotos(300, 450);
    EXPECT_EQ(t.janela->ShapeVotos->pos(), QPoint(20, 30));
    t.janela->setCaption(QStringLiteral("Hiperlink"));
    EXPECT_EQ(j.Caption(), QStringLiteral("Hiperlink"));
    // No fill-in blank to give the focus to.
    EXPECT_EQ(errorNumber([&] { j.focaPreenchimento(1); }), 340);

    EXPECT_TRUE(j.nivelCorrente());
    t.janela->nNivelJanela = 1;
    EXPECT_FALSE(j.nivelCorrente());
}

// The speed example: from the centre (1050, 1050) through (4050, 5050) and (4050, 1050) in
// 2 seconds is 4500 twips per second, 2700 and 3600 along the first segment.
TEST(AnimacaoNaJanela, TheEngineMovesTheWindowsControlAlongItsPathByTheClock)
{
    NaJanela t;
    LTanimacao& a = t.adiciona(750, 750, 600, 600, {{4050, 5050}, {4050, 1050}});
    a.duracao = 2.0f;
    a.autoexecutar = 1;
    t.animacao->motor.InicializaAnima();
    EXPECT_FLOAT_EQ(t.animacao->motor.estado(1).vetVelocidade, 4500.0f);
    EXPECT_TRUE(t.janela->timerMove[1]->isRunning());
    EXPECT_EQ(t.janela->timerMove[1]->interval(), 50);
    EXPECT_EQ(t.janela->timerAnima[1]->interval(), 100);

    // Small steps add up in twips, not in whole pixels: three steps of 27 twips.
    for (int i = 0; i < 3; ++i) {
        t.agora += 0.01;
        emit t.janela->timerMove[1]->tick();
    }
    EXPECT_NEAR(t.vista(1).Left(), 750 + 81, 1e-6);
    EXPECT_EQ(t.c(1)->x(), 55);

    // Half a second from the start: 2250 twips along the first segment.
    t.agora = 0.5;
    emit t.janela->timerMove[1]->tick();
    EXPECT_NEAR(t.vista(1).Left(), 2400 - 300, 1e-3);
    EXPECT_NEAR(t.vista(1).Top(), 2850 - 300, 1e-3);
    EXPECT_EQ(t.c(1)->pos(), QPoint(140, 170));

    // The frame timer shows the frames on the control.
    emit t.janela->timerAnima[1]->tick();
    EXPECT_EQ(t.animacao->motor.estado(1).vetFrameAtual, 2);
    EXPECT_EQ(t.c(1)->picture(), *a.FigurasAnim->Item(2)->figura);
}

TEST(AnimacaoNaJanela, AClickStartsAnAnimationOrShowsThePressedPictureOnTheCurrentLevelOnly)
{
    NaJanela t;
    t.adiciona(0, 0, 300, 300);
    LTanimacao& tres = t.adiciona(600, 0, 300, 300);
    tres.tempos_3 = 1;
    t.animacao->motor.InicializaAnima();
    EXPECT_FALSE(t.janela->timerAnima[1]->enabled());

    // The control's click reaches the window's service with its index.
    QTest::mouseClick(t.c(2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(t.cliques, std::vector<int16_t>{2});

    // Not on the current level: nothing.
    t.janela->nNivelJanela = 1;
    anima_Click(*t.animacao, t.modelo, *t.janela, 1);
    EXPECT_FALSE(t.janela->timerAnima[1]->enabled());
    t.janela->nNivelJanela = 0;

    anima_Click(*t.animacao, t.modelo, *t.janela, 1);
    EXPECT_TRUE(t.janela->timerAnima[1]->enabled());
    EXPECT_TRUE(t.janela->timerMove[1]->enabled());
    EXPECT_TRUE(t.janela->timerAnima[1]->isRunning());

    // A three-state picture is never started; it shows its third picture.
    anima_Click(*t.animacao, t.modelo, *t.janela, 2);
    EXPECT_FALSE(t.janela->timerAnima[2]->enabled());
    EXPECT_EQ(t.c(2)->picture().pixelColor(0, 0), QColor(Qt::yellow));
}
