// The composition of animations over the generated background.
#include "JanelaTeste.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<QImage> figura(int largura, int altura, QRgb cor)
{
    auto img = std::make_shared<QImage>(largura, altura, QImage::Format_RGB32);
    img->fill(cor);
    return img;
}

void defineFigura(CenaAnimacao& c, LTanimacao& a, int n, std::shared_ptr<QImage> img)
{
    a.FigurasAnim.get()->Item(1)->figura = img;
    c.janela.controle(n).figura = img;
}

} // namespace

TEST(redesenhaAnimas, ComposesInOrderOverTheBackgroundWithTheExactColourKey)
{
    CenaAnimacao c;
    c.composto();
    c.janela.GeraFundo(); // 10 x 10 pixels of blue
    const QRgb chave = qRgb(255, 0, 255);

    // 1: opaque, a red-then-green frame of 2 x 1 pixels stretched to 4 x 4 at (0, 0).
    LTanimacao& opaca = c.adiciona(0, 0, 60, 60);
    auto rg = figura(2, 1, qRgb(255, 0, 0));
    rg->setPixel(1, 0, qRgb(0, 255, 0));
    defineFigura(c, opaca, 1, rg);
    // 2: transparent, 2 x 2 pixels of the key colour but a white top-right pixel and an
    // almost-key bottom-right one, stretched to 4 x 4 at (2, 2).
    LTanimacao& transp = c.adiciona(30, 30, 60, 60);
    auto chaveada = figura(2, 2, chave);
    chaveada->setPixel(1, 0, qRgb(255, 255, 255));
    chaveada->setPixel(1, 1, qRgb(254, 0, 255));
    defineFigura(c, transp, 2, chaveada);
    c.janela.controle(2).transparente = true;
    c.janela.controle(2).cor = 0xFF00FF;
    // 3 and 4 are never drawn: a three-state picture, and one hidden until started.
    LTanimacao& tres = c.adiciona(0, 0, 150, 150);
    tres.tempos_3 = 1;
    LTanimacao& oculta = c.adiciona(0, 0, 150, 150);
    oculta.visivelaoexecutar = 1;

    c.motor->InicializaAnima();
    c.motor->redesenhaAnimas(1);
    ASSERT_EQ(c.janela.pinturas, 1);
    const QImage& p = c.janela.pintado;
    ASSERT_EQ(p.size(), QSize(10, 10));
    EXPECT_TRUE(c.janela.animaCaminho);

    // The opaque frame, bilinear: samples at 0, 0.25, 0.5 and 0.75 of the way to green.
    EXPECT_EQ(p.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(p.pixel(1, 1), qRgb(191, 64, 0));
    EXPECT_EQ(p.pixel(1, 3), qRgb(191, 64, 0));
    // The key shows what lies below: the earlier animation, or the background.
    EXPECT_EQ(p.pixel(2, 2), qRgb(128, 128, 0));
    EXPECT_EQ(p.pixel(3, 3), qRgb(64, 191, 0));
    EXPECT_EQ(p.pixel(2, 5), qRgb(0, 0, 255));
    // The later animation covers the earlier one; a colour next to the key is drawn.
    EXPECT_EQ(p.pixel(4, 2), qRgb(255, 255, 255));
    EXPECT_EQ(p.pixel(5, 3), qRgb(255, 255, 255));
    EXPECT_EQ(p.pixel(4, 4), qRgb(254, 0, 255));
    EXPECT_EQ(p.pixel(6, 6), qRgb(0, 0, 255));
    EXPECT_EQ(p.pixel(9, 9), qRgb(0, 0, 255));

    // Once started, the hidden one is drawn over everything.
    c.motor->iniciaAnima(4);
    c.motor->redesenhaAnimas(1);
    EXPECT_EQ(c.janela.pintado.pixel(9, 9), qRgb(4 - 3, 1, 1));
}

TEST(redesenhaAnimas, AFrameThatCouldNotBeReadDrawsNothing)
{
    // The control still holds a picture (the placeholder it was shown with) while the
    // frame is missing or holds no picture.
    struct Caso {
        const char* nome;
        std::shared_ptr<QImage> quadro;
    };
    const Caso casos[] = {
        {"no frame", nullptr},
        {"an empty frame", std::make_shared<QImage>()},
    };
    for (const Caso& caso : casos) {
        CenaAnimacao c;
        c.composto();
        c.janela.GeraFundo(); // 10 x 10 pixels of blue
        LTanimacao& lida = c.adiciona(0, 0, 60, 60);
        defineFigura(c, lida, 1, figura(1, 1, qRgb(255, 0, 0)));
        LTanimacao& ilegivel = c.adiciona(60, 60, 60, 60);
        ilegivel.FigurasAnim.get()->Item(1)->figura = caso.quadro;
        c.janela.controle(2).figura = figura(1, 1, qRgb(0, 255, 0));

        c.motor->InicializaAnima();
        c.janela.controle(2).figura = figura(1, 1, qRgb(0, 255, 0));
        c.motor->redesenhaAnimas(1);
        ASSERT_EQ(c.janela.pinturas, 1) << caso.nome;
        const QImage& p = c.janela.pintado;
        EXPECT_EQ(p.pixel(0, 0), qRgb(255, 0, 0)) << caso.nome;
        for (const QPoint ponto : {QPoint(4, 4), QPoint(7, 7)})
            EXPECT_EQ(p.pixel(ponto), qRgb(0, 0, 255)) << caso.nome << " at " << ponto.x() << "," << ponto.y();
    }
}
