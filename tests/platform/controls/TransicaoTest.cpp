// The appearing transitions of the effect controls: a frame of part of a control gives
// the same pixels as the whole frame, and a control far larger than its window paints in
// bounded time and memory.
#include "platform/controls/FxImage.h"
#include "platform/controls/FxLabel.h"
#include "platform/controls/Transicao.h"
#include "support/Medida.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace controls;

namespace {

QImage padrao(int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x)
            img.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x * y) % 256));
    return img;
}

QImage pinta(const std::function<void(QPainter&)>& desenho, QSize tamanho)
{
    QImage alvo(tamanho, QImage::Format_ARGB32_Premultiplied);
    alvo.fill(Qt::transparent);
    QPainter p(&alvo);
    desenho(p);
    return alvo;
}

} // namespace

TEST(pintaTransicao, APartOfTheFrameGivesThePixelsOfTheWholeFrameInThatPart)
{
    const QRect alvo(0, 0, 64, 48);
    const QImage quadro = padrao(64, 48);
    // The zoom shrinks the whole frame, so a part of it is drawn elsewhere (see below).
    const Transicao transicoes[] = {Transicao::Esmaecer,     Transicao::CortinaEsquerda, Transicao::CortinaDireita,
                                    Transicao::CortinaCima,  Transicao::CortinaBaixo,    Transicao::Dissolver,
                                    Transicao::Nenhuma};
    const QRect partes[] = {QRect(16, 8, 32, 24), QRect(0, 0, 20, 48), QRect(40, 24, 24, 24)};
    for (const Transicao t : transicoes) {
        for (const double progresso : {0.25, 0.5, 1.0}) {
            const QImage todo = pinta([&](QPainter& p) { pintaTransicao(p, alvo, quadro, t, progresso); }, alvo.size());
            for (const QRect& parte : partes) {
                const QImage pedaco = pinta(
                    [&](QPainter& p) {
                        p.setClipRect(parte);
                        pintaTransicao(p, alvo, quadro.copy(parte), parte, t, progresso);
                    },
                    alvo.size());
                SCOPED_TRACE(testing::Message() << int(t) << " at " << progresso << " part " << parte.x() << ","
                                                << parte.y());
                EXPECT_EQ(pedaco.copy(parte), todo.copy(parte));
            }
        }
    }
    // The whole frame does show something at half way, so the comparison is not of blanks.
    const QImage meio = pinta([&](QPainter& p) { pintaTransicao(p, alvo, quadro, Transicao::Esmaecer, 0.5); }, alvo.size());
    EXPECT_NE(meio.pixel(20, 20), 0u);
}

// The zoom of a control: at half way the content shows shrunk to half about the centre,
// and the corners show what lies below.
TEST(pintaComTransicao, TheZoomShrinksTheWholeControlAboutItsCentre)
{
    QWidget janela;
    janela.resize(200, 200);
    const QRgb fundo = janela.palette().color(QPalette::Window).rgb();
    auto* c = new FxImage(&janela);
    QImage figura(100, 100, QImage::Format_RGB32);
    figura.fill(QColor(200, 0, 0));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            figura.setPixel(x, y, qRgb(0, 0, 200)); // the top-left corner in blue
    c->setPicture(figura);
    c->setGeometry(0, 0, 200, 200);
    c->setFxEnabled(true);
    c->setEffect(7);
    c->setDelay(1000);
    int64_t agora = 0;
    c->animador().setRelogio([&agora] { return agora; });
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    agora = 500;
    const QImage tela = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(tela.pixel(10, 10), fundo);    // outside the shrunk control
    EXPECT_EQ(tela.pixel(190, 190), fundo);
    EXPECT_EQ(tela.pixel(100, 100), qRgb(200, 0, 0));  // its middle
    EXPECT_EQ(tela.pixel(55, 55), qRgb(0, 0, 200));    // its top-left corner, at a quarter
    EXPECT_EQ(tela.pixel(145, 145), qRgb(200, 0, 0));
}

// A label or picture of 30,000 pixels a side, appearing with a transition, under a window
// of 400 x 300: each frame costs the window's part, not the control's size.
TEST(pintaComTransicao, AHugeEffectControlPaintsInBoundedTimeAndMemory)
{
    struct Caso {
        const char* nome;
        bool rotulo;        // a label, else a picture
        int efeito;         // 1 fade, 6 dissolve, 7 zoom
        bool especial;      // the label's picture letters; the picture's transparent colour
    } casos[] = {
        {"label with picture letters, fade", true, 1, true},
        {"label with a background picture, dissolve", true, 6, false},
        {"stretched picture, fade", false, 1, false},
        {"transparent picture, zoom", false, 7, true},
    };
    const QImage figura = padrao(64, 64);
    const auto cria = [&figura](const Caso& caso, QWidget& pai) -> std::pair<QWidget*, AnimadorTransicao*> {
        if (caso.rotulo) {
            auto* c = new FxLabel(&pai);
            c->setCaption(QStringLiteral("Letras grandes"));
            c->setFont(QFont(QStringLiteral("DejaVu Sans"), 200));
            c->setPicture(figura);
            c->setPictureVisible(caso.especial);
            return {c, &c->animador()};
        }
        auto* c = new FxImage(&pai);
        c->setPicture(figura);
        c->setTransparent(caso.especial);
        return {c, &c->animador()};
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QWidget janela;
        janela.resize(400, 300);
        const auto [controle, animador] = cria(caso, janela);
        int64_t agora = 0;
        animador->setRelogio([&agora] { return agora; });
        controle->setGeometry(-100, -100, 30000, 30000);
        controle->setProperty("FXEnabled", true);
        controle->setProperty("MEffect", caso.efeito);
        controle->setProperty("MDelay", 1000);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        ASSERT_TRUE(animador->ativo());

        const Medida medida;
        for (const int64_t t : {250, 500, 750}) {
            agora = t;
            controle->repaint();
        }
        EXPECT_LT(medida.ms(), 3000);
        EXPECT_LT(medida.picoMb(), 300);

        // The frames drew the control: the window's middle is no longer the bare window.
        agora = 1000;
        animador->atualiza();
        EXPECT_FALSE(animador->ativo());
        const QImage tela = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb fundo = janela.palette().color(QPalette::Window).rgb();
        bool desenhou = false;
        for (int y = 0; y < tela.height() && !desenhou; y += 3)
            for (int x = 0; x < tela.width() && !desenhou; x += 3)
                desenhou = tela.pixel(x, y) != fundo;
        EXPECT_TRUE(desenhou);
    }
}

// An effect label or picture makes its animator only when its appearing runs a transition
// (its effect with effects on, or Notify alone); without one it paints its content as it
// is, and with one it ends the transition and reports the drawing finished as before.
TEST(AnimadorSobDemanda, AnEffectControlMakesItsAnimatorOnlyWhenItsAppearingNeedsOne)
{
    struct Caso {
        const char* nome;
        bool fx;
        int efeito;
        bool notify;
        bool faz;          // an animator is made when the control shows
        int terminados;    // drawingFinished once the transition is over
    } casos[] = {
        {"no effect", false, 0, false, false, 0},
        {"an effect number with effects off", false, 3, false, false, 0},
        {"effects on without an effect", true, 0, false, false, 0},
        {"notify alone", false, 0, true, true, 1},
        {"an effect", true, 2, false, true, 0},
        {"an effect with notify", true, 2, true, true, 1},
    };
    QImage vermelho(20, 20, QImage::Format_RGB32);
    vermelho.fill(QColor(200, 0, 0));
    for (const bool rotulo : {true, false}) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(testing::Message() << (rotulo ? "label, " : "picture, ") << caso.nome);
            QWidget janela;
            janela.resize(100, 100);
            QWidget* controle = nullptr;
            std::function<const AnimadorTransicao*()> feito;
            std::function<AnimadorTransicao&()> animador;
            const auto prepara = [&](auto* c) {
                c->setFxEnabled(caso.fx);
                c->setEffect(caso.efeito);
                c->setNotify(caso.notify);
                feito = [c] { return c->animacao().feito(); };
                animador = [c]() -> AnimadorTransicao& { return c->animador(); };
                controle = c;
            };
            if (rotulo) {
                auto* c = new FxLabel(&janela);
                c->setBackColor(QColor(200, 0, 0));
                prepara(c);
            } else {
                auto* c = new FxImage(&janela);
                c->setPicture(vermelho);
                prepara(c);
            }
            controle->setGeometry(10, 10, 40, 40);
            QSignalSpy terminados(controle, SIGNAL(drawingFinished()));
            EXPECT_EQ(feito(), nullptr) << "a new control has no animator";
            janela.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
            EXPECT_EQ(feito() != nullptr, caso.faz);
            if (!caso.faz) {
                // Painted as it is, with no animator made for the paint either.
                EXPECT_EQ(controle->grab().toImage().pixel(20, 20), qRgb(200, 0, 0));
                EXPECT_EQ(feito(), nullptr);
                EXPECT_EQ(terminados.count(), 0);
                // Asked for, it is made then, once.
                AnimadorTransicao* pedido = &animador();
                EXPECT_EQ(feito(), pedido);
                EXPECT_EQ(&animador(), pedido);
                EXPECT_FALSE(pedido->ativo());
                continue;
            }
            ASSERT_TRUE(feito()->ativo());
            EXPECT_EQ(&animador(), feito());
            // Its time over, the transition ends at the next tick.
            animador().setRelogio([] { return int64_t(1) << 40; });
            animador().atualiza();
            EXPECT_FALSE(feito()->ativo());
            EXPECT_EQ(terminados.count(), caso.terminados);
            EXPECT_EQ(controle->grab().toImage().pixel(20, 20), qRgb(200, 0, 0));
        }
    }
}
