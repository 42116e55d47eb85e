// The moving label's placement, the scroll-bar test and the balloon outlines, as pure
// functions.
#include "hover/RotuloMovel.h"

#include "model/ObjetosAuxiliares.h"

#include <gtest/gtest.h>

TEST(RotuloMovel, AutomaticTopGoesBelowTheObjectOrAboveItWhenItDoesNotFit)
{
    struct Caso {
        double topo, altura, alturaTexto, corpo, esperado;
    };
    const Caso casos[] = {
        {1000, 500, 240, 6000, 1550},  // fits 50 below
        {5500, 500, 240, 6000, 5260},  // too low: directly above, touching
        {100, 5800, 240, 6000, 5950},  // too low and too high to go above: below anyway
        {5210, 500, 240, 6000, 5760},  // exactly fits (5210+500+240+50 = 6000)
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(getTopRotuloMovel(c.topo, c.altura, c.alturaTexto, c.corpo), c.esperado) << c.topo;
}

TEST(RotuloMovel, AutomaticLeftAlignsRightEdgesWhenTheTextPassesTheBody)
{
    EXPECT_DOUBLE_EQ(getLefRotuloMovel(1000, 7000, 2000, 8400), 6000);
    EXPECT_DOUBLE_EQ(getLefRotuloMovel(1000, 500, 2000, 8400), 500);
    // No room on the left: the object's left even though it passes the body.
    EXPECT_DOUBLE_EQ(getLefRotuloMovel(100, 800, 2000, 2000), 800);
}

TEST(RotuloMovel, ScreenEdgeCorrectionsKeepTheLabelOnTheScreen)
{
    const QSizeF tela(12000, 9000);
    // Passes the right edge: its right edge goes onto the screen's width.
    EXPECT_EQ(corrigeBordaTela(QRectF(11000, 1000, 2000, 300), 500, tela, false), QRectF(10000, 1000, 2000, 300));
    // Passes the bottom less 600 (menu bar): above the object, 50 twips over its top.
    EXPECT_EQ(corrigeBordaTela(QRectF(100, 8200, 2000, 300), 7000, tela, false), QRectF(100, 6650, 2000, 300));
    // Without the menu bar the margin is 300: the same label stays.
    EXPECT_EQ(corrigeBordaTela(QRectF(100, 8200, 2000, 300), 7000, tela, true), QRectF(100, 8200, 2000, 300));
}

TEST(RotuloMovel, PositionCodesPlaceTheLabelAtTheObjectsCorners)
{
    ObjRotuloMovel r;
    r.rotulo_largura = 1500;
    r.rotulo_altura = 600;
    r.rotulo_topo = 77;
    r.rotulo_esquerda = 88;
    const QRectF objeto(3000, 2000, 1000, 400);
    const QRectF antes(1, 2, 300, 200);
    struct Caso {
        uint8_t codigo;
        QRectF esperado;
    };
    const Caso casos[] = {
        {1, QRectF(4050, 2450, 300, 200)},   // below right; size kept for the balloon to set
        {2, QRectF(1450, 2450, 300, 200)},   // below left
        {3, QRectF(1450, 1350, 300, 200)},   // above left
        {4, QRectF(4050, 1350, 300, 200)},   // above right
        {5, QRectF(88, 77, 1500, 600)},      // fixed place and size
        {6, antes},
        {255, antes},
    };
    for (const Caso& c : casos) {
        r.rotulo_posicao = c.codigo;
        EXPECT_EQ(lugarRotulo(r, objeto, antes), c.esperado) << int(c.codigo);
    }
}

TEST(RotuloMovel, SobBarraLooksAtEachVisibleBarAcrossItsOwnAxis)
{
    const BarraRolagem v{true, 1000, 200};
    const BarraRolagem h{true, 5000, 300};
    const BarraRolagem oculta{};
    EXPECT_FALSE(SobBarra(oculta, oculta, 1100, 5100));
    EXPECT_TRUE(SobBarra(v, oculta, 1000, -50));   // edges included, y anywhere
    EXPECT_TRUE(SobBarra(v, oculta, 1200, 99999));
    EXPECT_FALSE(SobBarra(v, oculta, 1201, 0));
    EXPECT_TRUE(SobBarra(oculta, h, -7, 5300));
    EXPECT_TRUE(SobBarra(v, h, 0, 5000));
    EXPECT_FALSE(SobBarra(v, h, 0, 4999));
}

TEST(RotuloMovel, BalloonOutlinesAtFifteenTwipsPerPixel)
{
    const vb::Twips t{};
    ASSERT_EQ(t.perPixel, 15);
    const auto um = contornoBalao(1, 1500, 600, t);
    ASSERT_TRUE(um && um->balao);
    EXPECT_EQ(std::vector<int>({um->esquerda, um->topo, um->direita, um->base}), std::vector<int>({0, 7, 100, 33}));
    EXPECT_EQ(um->poligono, std::vector<QPoint>({{0, 0}, {20, 20}, {50, 20}}));
    const auto tres = contornoBalao(3, 1500, 600, t);
    ASSERT_TRUE(tres && tres->balao);
    EXPECT_EQ(std::vector<int>({tres->esquerda, tres->topo, tres->direita, tres->base}),
              std::vector<int>({0, 0, 100, 33}));
    EXPECT_EQ(tres->poligono, std::vector<QPoint>({{100, 40}, {80, 20}, {50, 20}}));
    const auto dois = contornoBalao(2, 1500, 600, t);
    EXPECT_EQ(dois->poligono, std::vector<QPoint>({{100, 0}, {80, 20}, {50, 20}}));
    const auto quatro = contornoBalao(4, 1500, 600, t);
    EXPECT_EQ(quatro->poligono, std::vector<QPoint>({{0, 40}, {20, 20}, {50, 20}}));
    for (int codigo : {0, 5}) {
        const auto r = contornoBalao(codigo, 1500, 600, t);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->balao);
        EXPECT_EQ(r->poligono, std::vector<QPoint>({{0, 0}, {0, 40}, {100, 40}, {100, 0}}));
    }
    EXPECT_FALSE(contornoBalao(6, 1500, 600, t));
    EXPECT_FALSE(contornoBalao(255, 1500, 600, t));

    // The region: the tail's tip and the ellipse's middle are inside, the far corner is not.
    const QRegion regiao = regiaoContorno(*um);
    EXPECT_TRUE(regiao.contains(QPoint(1, 1)));
    EXPECT_TRUE(regiao.contains(QPoint(50, 20)));
    EXPECT_FALSE(regiao.contains(QPoint(99, 1)));
    EXPECT_FALSE(regiao.contains(QPoint(50, 38)));
}
