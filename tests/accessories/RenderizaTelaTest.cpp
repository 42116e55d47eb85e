// The shown screen rendered into a picture, on a screen built in the test: the background
// alone, each kind's drawing rule, the order of creation, transparent labels, the kinds
// left out, and the members that keep the result (capture, animation background).
#include "accessories/RenderizaTela.h"

#include "TelaAccessorios.h"

#include "model/Animacoes.h"
#include "platform/controls/FxVideo.h"
#include "platform/forms/MousePointer.h"
#include "platform/media/MotorFilme.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using renderizacao::Membro;

namespace {

QColor px(const QImage& i, int x, int y) { return QColor(i.pixel(x, y)); }

int contaCor(const QImage& i, const QRect& r, const QColor& cor)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += px(i, x, y) == cor;
    return n;
}

// The recorded print of the screen played into pixels.
QImage impresso(TelaAccessorios& t)
{
    QImage i(200, 150, QImage::Format_RGB32);
    i.fill(Qt::magenta);
    QPainter p(&i);
    p.drawPicture(0, 0, renderizacao::grava(*t.janela, Membro::Impressao).figura);
    return i;
}

} // namespace

TEST(RenderizaTela, TheEmptyScreenIsItsBackgroundColourAndPicture)
{
    TelaAccessorios t;
    QImage semFigura = renderizacao::renderiza(*t.janela, Membro::Captura);
    ASSERT_EQ(semFigura.size(), QSize(200, 150));
    EXPECT_EQ(contaCor(semFigura, semFigura.rect(), TelaAccessorios::kFundo), 200 * 150);

    t.janela->picCorpo->setPicture(TelaAccessorios::cheia(QSize(50, 40), Qt::green));
    const QImage comFigura = renderizacao::renderiza(*t.janela, Membro::Captura);
    EXPECT_EQ(px(comFigura, 0, 0), QColor(Qt::green));
    EXPECT_EQ(px(comFigura, 49, 39), QColor(Qt::green));
    EXPECT_EQ(px(comFigura, 50, 39), TelaAccessorios::kFundo);
    EXPECT_EQ(px(comFigura, 199, 149), TelaAccessorios::kFundo);
}

TEST(RenderizaTela, TheCanvasRoundsTheBodysTwipsHalfToEven)
{
    // 337.5 twips are 22.5 pixels, 352.5 twips 23.5 pixels.
    EXPECT_EQ(renderizacao::tamanhoCanvas(QSizeF(337.5, 352.5), vb::Twips{}), QSize(22, 24));
    EXPECT_EQ(renderizacao::tamanhoCanvas(QSizeF(3000, 2250), vb::Twips{}), QSize(200, 150));
}

TEST(RenderizaTela, APictureIsDrawnAtItsOwnSizeCutAtItsRectangleWithWhiteBeyond)
{
    TelaAccessorios t;
    // Larger than its rectangle, and shown stretched on the screen: cut, not stretched.
    controls::FxImage* grande = t.imagem(1, QRect(10, 10, 20, 20), TelaAccessorios::cheia(QSize(60, 60), Qt::red));
    grande->setStretch(true);
    // Smaller than its rectangle: white to its right and below.
    t.imagem(2, QRect(100, 10, 40, 40), TelaAccessorios::cheia(QSize(10, 10), Qt::green));
    const QImage i = renderizacao::renderiza(*t.janela, Membro::Captura);
    EXPECT_EQ(contaCor(i, QRect(10, 10, 20, 20), Qt::red), 400);
    EXPECT_EQ(px(i, 30, 10), TelaAccessorios::kFundo);
    EXPECT_EQ(px(i, 10, 30), TelaAccessorios::kFundo);
    EXPECT_EQ(contaCor(i, QRect(100, 10, 10, 10), Qt::green), 100);
    EXPECT_EQ(px(i, 110, 10), QColor(Qt::white));
    EXPECT_EQ(px(i, 100, 49), QColor(Qt::white));
    EXPECT_EQ(px(i, 140, 10), TelaAccessorios::kFundo);
}

TEST(RenderizaTela, ARotatingPictureIsStretchedAndFramedOnlyWithBorderStyleOne)
{
    for (int borda : {0, 1}) {
        SCOPED_TRACE(borda);
        TelaAccessorios t;
        t.gira(1, QRect(20, 20, 60, 40), TelaAccessorios::cheia(QSize(30, 20), Qt::green), borda);
        const QImage i = renderizacao::renderiza(*t.janela, Membro::Captura);
        const QColor canto = borda == 1 ? QColor(Qt::black) : QColor(Qt::green);
        EXPECT_EQ(px(i, 20, 20), canto);
        EXPECT_EQ(px(i, 79, 20), canto);
        EXPECT_EQ(px(i, 20, 59), canto);
        // The frame is stretched with the picture: two pixels wide here.
        EXPECT_EQ(px(i, 21, 21), canto);
        EXPECT_EQ(px(i, 50, 40), QColor(Qt::green));
        EXPECT_EQ(px(i, 80, 40), TelaAccessorios::kFundo);
    }
}

TEST(RenderizaTela, LinesFollowTheirBorderStyle)
{
    struct Caso {
        int estilo;
        int largura;
        bool continua; // every pixel of the line drawn
        bool nada;     // no trace
    };
    const Caso casos[] = {
        {0, 1, true, false}, // transparent draws solid
        {1, 1, true, false},
        {2, 1, false, false}, // dashed
        {2, 2, true, false},  // dashed and wide: solid
        {6, 1, false, true},  // inside solid: invisible
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.estilo << "/" << c.largura);
        TelaAccessorios t;
        t.linha(1, QPoint(10, 50), QPoint(150, 50), Qt::red, c.estilo, c.largura);
        const QImage i = renderizacao::renderiza(*t.janela, Membro::Captura);
        const int vermelhos = contaCor(i, QRect(10, 50, 141, 1), Qt::red);
        if (c.nada)
            EXPECT_EQ(vermelhos, 0);
        else if (c.continua)
            EXPECT_EQ(vermelhos, 141);
        else
            EXPECT_TRUE(vermelhos > 20 && vermelhos < 141) << vermelhos;
    }
}

TEST(RenderizaTela, ARectangleIsFilledWithItsBackColourAndPrintedAsItsOutline)
{
    TelaAccessorios t;
    t.retangulo(1, QRect(20, 20, 50, 40), Qt::green, 1);
    t.retangulo(2, QRect(100, 20, 50, 40), Qt::green, 2); // horizontal lines
    const QImage i = renderizacao::renderiza(*t.janela, Membro::Captura);
    // The outline in the window-text colour, the inside in the back colour.
    EXPECT_EQ(px(i, 20, 20), QColor(Qt::black));
    EXPECT_EQ(px(i, 70, 60), QColor(Qt::black));
    EXPECT_EQ(contaCor(i, QRect(21, 21, 49, 39), Qt::green), 49 * 39);
    // A hatch pattern lies in black over the back colour.
    const int pretos = contaCor(i, QRect(101, 21, 49, 39), Qt::black);
    EXPECT_GT(pretos, 0);
    EXPECT_GT(contaCor(i, QRect(101, 21, 49, 39), Qt::green), 0);

    // Printed: the outline alone, in the border colour.
    const QImage p = impresso(t);
    EXPECT_EQ(px(p, 20, 20), QColor(Qt::red));
    EXPECT_EQ(px(p, 40, 40), TelaAccessorios::kFundo);
}

TEST(RenderizaTela, ALaterControlCoversAnEarlierOneWhateverTheStacking)
{
    TelaAccessorios t;
    controls::FxImage* primeira = t.imagem(1, QRect(10, 10, 50, 50), TelaAccessorios::cheia(QSize(50, 50), Qt::red));
    t.retangulo(1, QRect(30, 30, 60, 60), Qt::green, 1);
    t.imagem(2, QRect(80, 80, 50, 50), TelaAccessorios::cheia(QSize(50, 50), Qt::blue));
    primeira->raise(); // on the screen the first picture now lies on top
    const QImage i = renderizacao::renderiza(*t.janela, Membro::Captura);
    EXPECT_EQ(px(i, 15, 15), QColor(Qt::red));
    EXPECT_EQ(px(i, 45, 45), QColor(Qt::green)); // the rectangle came later
    EXPECT_EQ(px(i, 85, 85), QColor(Qt::blue));  // and the second picture after it
}

TEST(RenderizaTela, HiddenControlsAreDrawnAndOtherKindsAndUnloadedOnesAreLeftOut)
{
    TelaAccessorios t;
    t.imagem(1, QRect(10, 10, 30, 30), TelaAccessorios::cheia(QSize(30, 30), Qt::red))->hide();
    // A frame of a linking exercise: not one of the drawn kinds.
    forms::Shape* casca = t.janela->casca.Load(1, QStringLiteral("casca"));
    casca->setGeometry(100, 10, 30, 30);
    casca->setBackStyle(1);
    casca->setBackColor(Qt::green);
    casca->show();
    // An object of the screen cleared before, still there until the event loop runs.
    t.imagem(2, QRect(50, 100, 30, 30), TelaAccessorios::cheia(QSize(30, 30), Qt::yellow));
    t.janela->imagem.Unload(2);
    const QImage i = renderizacao::renderiza(*t.janela, Membro::Captura);
    EXPECT_EQ(contaCor(i, QRect(10, 10, 30, 30), Qt::red), 900);
    EXPECT_EQ(contaCor(i, QRect(100, 10, 30, 30), Qt::green), 0);
    EXPECT_EQ(contaCor(i, QRect(50, 100, 30, 30), Qt::yellow), 0);
    EXPECT_EQ(contaCor(i, QRect(100, 10, 30, 30), TelaAccessorios::kFundo), 900);
}

TEST(RenderizaTela, ATransparentLabelShowsTheBackgroundAroundItsTextAndIsLeftAsItWas)
{
    TelaAccessorios t;
    controls::FxLabel* l = t.rotulo(1, QRect(10, 10, 150, 60), QStringLiteral("MW"), 0);
    l->setBorderWidth(3);
    l->hide();
    const QImage i = renderizacao::renderiza(*t.janela, Membro::Captura);
    const QRect r(10, 10, 150, 60);
    EXPECT_GT(contaCor(i, r, Qt::yellow), 100);
    EXPECT_EQ(contaCor(i, r, Qt::white), 0);
    EXPECT_GT(contaCor(i, r, TelaAccessorios::kFundo), 150 * 60 / 2);
    // No fringe of letters blended into the back colour: text or background, nothing else.
    EXPECT_EQ(contaCor(i, r, Qt::yellow) + contaCor(i, r, TelaAccessorios::kFundo), 150 * 60);
    EXPECT_EQ(l->borderWidth(), 3);
    EXPECT_EQ(l->backStyle(), 0);
    EXPECT_TRUE(l->isHidden());

    // Opaque, the label is copied as it shows: its back colour covers the background.
    l->setBackStyle(1);
    const QImage opaco = renderizacao::renderiza(*t.janela, Membro::Captura);
    EXPECT_EQ(contaCor(opaco, r, TelaAccessorios::kFundo), 0);
}

TEST(RenderizaTela, ABlankTransparentLabelLeavesNoTraceButPrintsThroughItsMethod)
{
    TelaAccessorios t;
    controls::FxLabel* l = t.rotulo(1, QRect(10, 10, 150, 60), QStringLiteral("   "), 0);
    l->setBorderWidth(4);
    const QImage i = renderizacao::renderiza(*t.janela, Membro::Captura);
    EXPECT_EQ(contaCor(i, QRect(10, 10, 150, 60), TelaAccessorios::kFundo), 150 * 60);
    // The print leaves its border out as well.
    EXPECT_EQ(contaCor(impresso(t), QRect(10, 10, 150, 60), TelaAccessorios::kFundo), 150 * 60);
    EXPECT_EQ(l->borderWidth(), 4);
}

TEST(RenderizaTela, TheCaptureBecomesTheBodysPictureAndThePointerIsTheDefaultAfterwards)
{
    TelaAccessorios t;
    t.imagem(1, QRect(10, 10, 30, 30), TelaAccessorios::cheia(QSize(30, 30), Qt::red));
    forms::setMousePointer(forms::MousePointer::Custom);
    capturaFundo(*t.janela);
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
    const QImage& figura = t.janela->picCorpo->picture();
    ASSERT_EQ(figura.size(), QSize(200, 150));
    EXPECT_EQ(px(figura, 20, 20), QColor(Qt::red));
    EXPECT_EQ(px(figura, 100, 100), TelaAccessorios::kFundo);
}

TEST(RenderizaTela, TheAnimationBackgroundLeavesRunningAnimationsOutAndKeepsThreeStateOnes)
{
    TelaAccessorios t;
    const auto anima = [&](int n, const QRect& r, const QColor& cor, int16_t tempos3) {
        auto a = std::make_shared<LTanimacao>();
        a->tempos_3 = tempos3;
        t.modelo.atual.colAnimas->AddObj(a);
        return TelaAccessorios::figura(t.janela->anima, QStringLiteral("animacao"), n, r,
                                       TelaAccessorios::cheia(r.size(), cor));
    };
    controls::FxImage* corre = anima(1, QRect(10, 10, 30, 30), Qt::red, 0);
    anima(2, QRect(100, 10, 30, 30), Qt::green, 1);
    // A picture made before the three-state animation still covers it.
    t.imagem(1, QRect(120, 20, 20, 20), TelaAccessorios::cheia(QSize(20, 20), Qt::blue));
    GeraFundo(*t.janela, t.modelo.atual.colAnimas.get());
    const QImage& f = t.janela->hBmpFundo;
    ASSERT_EQ(f.size(), QSize(200, 150));
    EXPECT_EQ(contaCor(f, QRect(10, 10, 30, 30), Qt::red), 0);
    EXPECT_TRUE(corre->isHidden());
    EXPECT_EQ(px(f, 105, 15), QColor(Qt::green));
    EXPECT_EQ(px(f, 125, 25), QColor(Qt::blue));
    EXPECT_EQ(t.janela->picCorpo->picture(), f);

    // Rendering again replaces the first canvas.
    t.janela->picCorpo->setPicture(QImage());
    t.janela->picCorpo->setBackColor(Qt::white);
    GeraFundo(*t.janela, t.modelo.atual.colAnimas.get());
    EXPECT_EQ(px(t.janela->hBmpFundo, 60, 100), QColor(Qt::white));
}

TEST(RenderizaTela, ARichTextOverARectangleIsPrintedWithItsText)
{
    TelaAccessorios t;
    t.rotulo(1, QRect(0, 0, 200, 10), QStringLiteral("titulo"), 0);
    t.linha(1, QPoint(0, 5), QPoint(190, 5), Qt::blue, 1, 3);
    t.retangulo(1, QRect(10, 10, 180, 120), Qt::green, 1);
    controls::TextoRico* texto = t.janela->Texto.Load(1, QStringLiteral("texto"));
    texto->setGeometry(20, 20, 160, 100);
    texto->setPlainText(QStringLiteral("WWWW MMMM"));
    texto->setBackStyle(0);
    texto->show();
    t.janela->show();
    // The window copy of the text lets the screen show through; its letters are there.
    const QImage p = impresso(t);
    EXPECT_GT(contaCor(p, QRect(20, 20, 160, 40), Qt::black), 20);
    EXPECT_GT(contaCor(p, QRect(20, 20, 160, 100), TelaAccessorios::kFundo), 160 * 100 / 2);
}

TEST(RenderizaTela, AFilmOnTheScreenIsCopiedWithItsCurrentFrame)
{
    TelaAccessorios t;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("f.avi"));
    QFile(arquivo).open(QIODevice::WriteOnly);
    media::FabricaGravada fabrica;
    t.janela->fabricaFilme = fabrica.fabrica();
    controls::FxVideo* f = t.janela->filme_tela.Load(1, QStringLiteral("filme_tela"));
    f->setGeometry(40, 30, 100, 80);
    f->setFileName(arquivo);
    f->setCommand(3); // open
    f->show();
    media::MotorFilmeGravado* motor = fabrica.motor(QStringLiteral("filme_tela(1)"));
    ASSERT_NE(motor, nullptr);
    ASSERT_TRUE(motor->aberto());
    const QColor quadro(motor->imagem().pixel(0, 0));
    const QImage i = renderizacao::renderiza(*t.janela, Membro::Captura);
    EXPECT_EQ(px(i, 90, 70), quadro);
    EXPECT_EQ(px(i, 20, 20), TelaAccessorios::kFundo);
}
