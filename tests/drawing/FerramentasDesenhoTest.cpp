// The drawing tools on a canvas, driven by the mouse and key scripts the view hands them.
#include "drawing/FerramentasDesenho.h"
#include "support/TesteFilho.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace desenho;

namespace {

constexpr QRgb kBranco = 0xFFFFFFFF;
constexpr QRgb kPreto = 0xFF000000;

QImage cheia(QSize tamanho, QColor cor)
{
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(cor);
    return img;
}

class Desenho : public ::testing::Test {
protected:
    void SetUp() override { f.desenhaTela(cheia(QSize(200, 150), Qt::white), QSize(200, 150)); }

    // A drag with the left button: a move to each point with the button held, then the
    // release and the click the window system sends after it.
    void arrasta(std::initializer_list<QPoint> pontos)
    {
        for (const QPoint& p : pontos)
            f.mouseMove(Qt::LeftButton, p);
        f.mouseUp();
        f.click();
    }
    // A click at a point reached by hovering.
    void clica(QPoint p)
    {
        f.mouseMove(Qt::NoButton, p);
        f.mouseUp();
        f.click();
    }
    int conta(QRgb cor) const
    {
        int n = 0;
        for (int y = 0; y < f.canvas().height(); ++y)
            for (int x = 0; x < f.canvas().width(); ++x)
                n += f.canvas().pixel(x, y) == cor;
        return n;
    }
    QRgb px(int x, int y) const { return f.canvas().pixel(x, y); }

    FerramentasDesenho f;
};

} // namespace

TEST_F(Desenho, OpeningCopiesThePictureIntoAWhiteCanvasOfTheBodySizeWithThePointerBlackAndWidthOne)
{
    FerramentasDesenho g;
    g.desenhaTela(cheia(QSize(50, 40), Qt::red), QSize(80, 60));
    EXPECT_EQ(g.canvas().size(), QSize(80, 60));
    EXPECT_EQ(g.canvas().pixel(49, 39), qRgb(255, 0, 0));
    EXPECT_EQ(g.canvas().pixel(50, 39), kBranco);
    EXPECT_EQ(g.vista(), g.canvas());
    EXPECT_EQ(g.nFerramenta, Aponta);
    EXPECT_EQ(g.nLarguraLinha, 1);
    EXPECT_EQ(g.nCorAtual, QColor(Qt::black));
}

TEST_F(Desenho, ARectangleNeedsMovementWithTheButtonHeldAndIsFramedAtTheLineWidth)
{
    f.ClickQuadrado();
    EXPECT_TRUE(f.barraCores);
    // Press and release without a move: nothing.
    f.mouseMove(Qt::NoButton, QPoint(10, 10));
    f.mouseUp();
    f.click();
    EXPECT_EQ(conta(kBranco), 200 * 150);

    f.nLarguraLinha = 3;
    arrasta({QPoint(10, 10), QPoint(30, 25), QPoint(60, 40)});
    EXPECT_EQ(px(10, 10), kPreto);
    EXPECT_EQ(px(12, 20), kPreto);  // inside the 3-pixel frame
    EXPECT_EQ(px(13, 20), kBranco); // just inside it
    EXPECT_EQ(px(59, 39), kPreto);
    EXPECT_EQ(px(60, 40), kBranco); // the far corner lies outside
    EXPECT_EQ(px(35, 25), kBranco);
    EXPECT_FALSE(f.lDesenhando);
    // The rubber band left no trace: the view is the canvas.
    EXPECT_EQ(f.vista(), f.canvas());
}

TEST_F(Desenho, TheRubberBandFollowsThePointerOnTheViewOnly)
{
    f.ClickElipse();
    f.mouseMove(Qt::LeftButton, QPoint(10, 10));
    f.mouseMove(Qt::LeftButton, QPoint(50, 50));
    EXPECT_NE(f.vista(), f.canvas());
    EXPECT_EQ(conta(kBranco), 200 * 150);
    f.mouseMove(Qt::LeftButton, QPoint(40, 30));
    // Only the newest rectangle shows: the pixel (50, 10) of the old one is back.
    EXPECT_EQ(f.vista().pixel(50, 10), kBranco);
    EXPECT_NE(f.vista().pixel(10, 10), kBranco);
}

TEST_F(Desenho, FilledShapesAndTheEllipseFitTheRectangleOfTheDrag)
{
    struct Caso {
        void (FerramentasDesenho::*ferramenta)();
        QRgb centro;
        QRgb cantoDentro;
    };
    const Caso casos[] = {
        {&FerramentasDesenho::ClickQuadradoCheio, kPreto, kPreto},
        {&FerramentasDesenho::ClickElipse, kBranco, kBranco},
        {&FerramentasDesenho::ClickElipseCheia, kPreto, kBranco},
    };
    for (const Caso& c : casos) {
        SetUp();
        (f.*c.ferramenta)();
        arrasta({QPoint(20, 20), QPoint(100, 80)});
        EXPECT_EQ(px(60, 50), c.centro);
        EXPECT_EQ(px(21, 21), c.cantoDentro);
        EXPECT_EQ(px(99, 50), kPreto);  // the ellipse's or rectangle's right side
        EXPECT_EQ(px(110, 50), kBranco);
    }
}

TEST_F(Desenho, PencilDrawsAlongTheDragAndAClickLeavesADot)
{
    f.ClickLapis();
    arrasta({QPoint(10, 20), QPoint(40, 20)});
    for (int x = 10; x <= 40; ++x)
        EXPECT_EQ(px(x, 20), kPreto) << x;
    clica(QPoint(100, 100));
    EXPECT_EQ(px(100, 100), kPreto);
    EXPECT_EQ(f.vista(), f.canvas());
}

TEST_F(Desenho, LineTakesTwoClicksAndIsNotChained)
{
    f.ClickLinha();
    clica(QPoint(10, 50));
    f.mouseMove(Qt::NoButton, QPoint(60, 50));
    EXPECT_EQ(f.vista().pixel(30, 50), kPreto); // the preview on the view
    EXPECT_EQ(px(30, 50), kBranco);
    clica(QPoint(60, 50));
    EXPECT_EQ(px(30, 50), kPreto);
    EXPECT_TRUE(f.lAguardaInicioLinha);
    clica(QPoint(60, 100));
    EXPECT_EQ(px(60, 80), kBranco);
}

TEST_F(Desenho, StampDragLeavesAStampAtEveryPreviousPositionAndAClickOne)
{
    f.LeFigura(cheia(QSize(10, 10), Qt::blue));
    f.fimEscolhaImagem(true);
    EXPECT_EQ(f.nFerramenta, Carimbo);
    EXPECT_FALSE(f.paletaVisivel);
    f.nLarguraCarimbo = f.nAlturaCarimbo = 10;
    f.mouseMove(Qt::NoButton, QPoint(0, 0));
    f.mouseMove(Qt::LeftButton, QPoint(0, 0));   // the gesture starts
    f.mouseMove(Qt::LeftButton, QPoint(30, 0));  // stamp at 0, 0
    f.mouseMove(Qt::LeftButton, QPoint(60, 0));  // stamp at 30, 0
    f.mouseUp();
    const QRgb azul = qRgb(0, 0, 255);
    EXPECT_EQ(px(5, 5), azul);
    EXPECT_EQ(px(35, 5), azul);
    EXPECT_EQ(px(65, 5), kBranco);
    f.click();                                    // one stamp at the last position
    EXPECT_EQ(px(65, 5), azul);
    EXPECT_EQ(px(75, 5), kBranco);
}

TEST_F(Desenho, ArrowKeysResizeTheStampNeverBelowFiveAndOnlyWithTheStamp)
{
    f.teclaSeta(Qt::Key_Left);
    EXPECT_EQ(f.nLarguraCarimbo, 50);
    f.LeFigura(cheia(QSize(4, 4), Qt::blue));
    f.fimEscolhaImagem(true);
    for (int i = 0; i < 20; ++i) {
        f.teclaSeta(Qt::Key_Left);
        f.teclaSeta(Qt::Key_Up);
    }
    EXPECT_EQ(f.nLarguraCarimbo, 5);
    EXPECT_EQ(f.nAlturaCarimbo, 5);
    f.teclaSeta(Qt::Key_Right);
    f.teclaSeta(Qt::Key_Down);
    f.teclaSeta(Qt::Key_Down);
    EXPECT_EQ(f.nLarguraCarimbo, 10);
    EXPECT_EQ(f.nAlturaCarimbo, 15);
    f.teclaSeta(Qt::Key_A);
    EXPECT_EQ(f.nLarguraCarimbo, 10);
}

TEST_F(Desenho, EraserPaintsWhiteSquaresOfTheLineWidthWhateverTheColour)
{
    SetUp();
    f.desenhaTela(cheia(QSize(200, 150), Qt::green), QSize(200, 150));
    f.ClickApaga();
    f.setCor(Qt::red); // a colour chosen while erasing leaves the eraser white
    f.nLarguraLinha = 4;
    f.mouseMove(Qt::NoButton, QPoint(10, 10));
    EXPECT_NE(f.vista(), f.canvas()); // the eraser's outline
    f.mouseMove(Qt::LeftButton, QPoint(10, 10));
    f.mouseMove(Qt::LeftButton, QPoint(20, 10));
    f.mouseUp();
    EXPECT_EQ(px(20, 10), kBranco);
    EXPECT_EQ(px(23, 13), kBranco);
    EXPECT_EQ(px(24, 13), qRgb(0, 255, 0));
    clica(QPoint(100, 100));
    EXPECT_EQ(px(103, 103), kBranco);
}

TEST_F(Desenho, FloodFillFillsTheAreaOfTheClickedColourOnly)
{
    f.ClickQuadrado();
    arrasta({QPoint(10, 10), QPoint(50, 50)});
    f.setCor(Qt::red);
    f.ClickPreenche();
    clica(QPoint(30, 30));
    EXPECT_EQ(px(30, 30), qRgb(255, 0, 0));
    EXPECT_EQ(px(11, 11), qRgb(255, 0, 0));
    EXPECT_EQ(px(10, 10), kPreto);
    EXPECT_EQ(px(100, 100), kBranco);
    EXPECT_EQ(conta(qRgb(255, 0, 0)), 38 * 38); // the inside of the 1-pixel frame
}

TEST_F(Desenho, CopyPolygonClosesWithinFivePixelsOfTheFirstVertexAndCopiesTheArea)
{
    f.setCor(Qt::red);
    f.ClickQuadradoCheio();
    arrasta({QPoint(10, 10), QPoint(20, 20)});
    f.ClickRecorta();
    clica(QPoint(5, 5));
    clica(QPoint(30, 5));
    clica(QPoint(30, 30));
    clica(QPoint(5, 30));
    EXPECT_FALSE(f.lAreaFechada);
    clica(QPoint(10, 9)); // 5 away in x: not close enough, a fifth vertex
    EXPECT_EQ(f.vetPontos.size(), 5u);
    clica(QPoint(9, 9)); // within 5 in both
    EXPECT_TRUE(f.lAreaFechada);
    EXPECT_EQ(f.vetPontos.size(), 5u);
    f.mouseMove(Qt::NoButton, QPoint(109, 59));
    EXPECT_EQ(f.regiaoDestino().boundingRect().topLeft(), QPoint(105, 55));
    f.mouseUp();
    f.click();
    EXPECT_EQ(px(110, 60), qRgb(255, 0, 0)); // the copy
    EXPECT_EQ(px(10, 10), qRgb(255, 0, 0));  // the source stays
    EXPECT_EQ(f.nFerramenta, Aponta);
    EXPECT_FALSE(f.lFerramentaAtiva);
}

TEST_F(Desenho, ACopyPolygonClosedOnItsSecondClickCopiesNothing)
{
    f.ClickRecorta();
    clica(QPoint(5, 5));
    clica(QPoint(6, 6));
    EXPECT_TRUE(f.lAreaFechada);
    const QImage antes = f.canvas();
    f.mouseMove(Qt::NoButton, QPoint(100, 100));
    f.click();
    EXPECT_EQ(f.canvas(), antes);
}

TEST_F(Desenho, ZoomMagnifiesAFifthAndAClickPaintsTheMappedPixel)
{
    FerramentasDesenho g;
    g.desenhaTela(cheia(QSize(800, 600), Qt::white), QSize(800, 600));
    g.setCor(Qt::blue);
    g.ClickZoom();
    g.mouseMove(Qt::NoButton, QPoint(100, 200));
    g.mouseUp();
    g.click();
    EXPECT_TRUE(g.lZoomAtivo);
    EXPECT_EQ(g.nXZoom, 100);
    EXPECT_EQ(g.nYZoom, 200);
    g.mouseMove(Qt::NoButton, QPoint(12, 7));
    g.click();
    EXPECT_EQ(g.canvas().pixel(102, 201), qRgb(0, 0, 255));
    // The view shows that pixel 5 times larger: view pixels 10..14 x 5..9.
    EXPECT_EQ(g.vista().pixel(10, 5), qRgb(0, 0, 255));
    EXPECT_EQ(g.vista().pixel(14, 9), qRgb(0, 0, 255));
    EXPECT_EQ(g.vista().pixel(15, 9), kBranco);
    // The magnified region is 160 x 120: the canvas pixel (259, 319) shows at the
    // bottom-right corner of the view.
    g.mouseMove(Qt::NoButton, QPoint(797, 597));
    g.click();
    EXPECT_EQ(g.canvas().pixel(259, 319), qRgb(0, 0, 255));
}

TEST_F(Desenho, EscReturnsToThePointerAndShowsTheCanvasAtOneToOne)
{
    f.ClickZoom();
    clica(QPoint(0, 0));
    ASSERT_TRUE(f.lZoomAtivo);
    f.teclaEsc();
    EXPECT_EQ(f.nFerramenta, Aponta);
    EXPECT_FALSE(f.barraCores);
    EXPECT_TRUE(f.paletaVisivel);
    EXPECT_EQ(f.vista(), f.canvas());
}

TEST_F(Desenho, LineWidthStaysBetweenOneAndForty)
{
    f.diminuiLargura();
    EXPECT_EQ(f.nLarguraLinha, 1);
    for (int i = 0; i < 45; ++i)
        f.aumentaLargura();
    EXPECT_EQ(f.nLarguraLinha, 40);
    f.diminuiLargura();
    EXPECT_EQ(f.nLarguraLinha, 39);
}

TEST_F(Desenho, SavingWritesABitmapOfTheCanvasSize)
{
    QTemporaryDir dir;
    f.ClickLapis();
    arrasta({QPoint(1, 1), QPoint(5, 1)});
    const QString caminho = dir.filePath("desenho.bmp");
    ASSERT_TRUE(f.grava(caminho));
    QImageReader leitor(caminho);
    EXPECT_EQ(leitor.format(), "bmp");
    const QImage lida = leitor.read();
    EXPECT_EQ(lida.size(), QSize(200, 150));
    EXPECT_EQ(lida.pixel(3, 1), kPreto);
    QString erro;
    EXPECT_FALSE(f.grava(dir.filePath("nao/existe.bmp"), &erro));
    EXPECT_EQ(erro, "Não foi possível gravar o arquivo " + dir.filePath("nao/existe.bmp"));
}

// A disk that fills up: the save says so and leaves no file, neither an empty one nor a
// temporary one beside it. Run in a process of its own, where files may not grow at all.
TEST(GravaBmp, AFullDiskFailsSaysSoAndLeavesNoFile)
{
    const QByteArray alvo = qgetenv("TROVO_BMP_DISCO_CHEIO");
    if (alvo.isEmpty()) {
        executaSobreArquivoAntigo(QStringLiteral("GravaBmp.AFullDiskFailsSaysSoAndLeavesNoFile"),
                                  QStringLiteral("TROVO_BMP_DISCO_CHEIO"), QStringLiteral("cheio.bmp"), {});
        return;
    }
    ASSERT_TRUE(limitaArquivos(0));
    QImage pequena(40, 30, QImage::Format_RGB32); // smaller than any write buffer
    pequena.fill(Qt::red);
    const QString caminho = QString::fromLocal8Bit(alvo);
    QString erro;
    EXPECT_FALSE(gravaBmp(pequena, caminho, &erro));
    EXPECT_EQ(erro, "Não foi possível gravar o arquivo " + caminho);
}

// A name in the chosen folder that is no file of it: a pipe, a link that leads out of the
// folder, a device node and a link to one (made here, when this user may). The save is
// refused and said, and each stays what it was.
TEST(GravaBmp, ANameThatIsNoFileOfTheChosenFolderIsRefusedAndSaid)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath("escolhida");
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString fora = dir.filePath("perfil");
    {
        QFile f(fora);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("echo ola\n");
    }
    const QString fila = pasta + "/fila.bmp", atalhoFora = pasta + "/fundo.bmp";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fora, atalhoFora));
    std::vector<std::pair<QString, mode_t>> nomes = {{fila, S_IFIFO}, {atalhoFora, S_IFLNK}};
    const QString disp = pasta + "/disp.bmp", atalhoDisp = pasta + "/tela.bmp";
    if (::mknod(QFile::encodeName(disp).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        ASSERT_TRUE(QFile::link(disp, atalhoDisp));
        nomes.push_back({disp, S_IFCHR});
        nomes.push_back({atalhoDisp, S_IFLNK});
    } else {
        std::printf("No device node could be made (%s): its cases are left out\n", std::strerror(errno));
    }
    QImage figura(40, 30, QImage::Format_RGB32);
    figura.fill(Qt::red);
    for (const auto& [nome, tipo] : nomes) {
        QString erro;
        EXPECT_FALSE(gravaBmp(figura, nome, &erro)) << nome.toStdString();
        EXPECT_EQ(erro, "Não foi possível gravar o arquivo " + nome);
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(nome).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, tipo) << nome.toStdString();
    }
    QFile perfil(fora);
    ASSERT_TRUE(perfil.open(QIODevice::ReadOnly));
    EXPECT_EQ(perfil.readAll(), "echo ola\n");
    EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
              int(nomes.size()));
}

TEST(LayoutDesenho, ViewAndBarsForEveryFit)
{
    // Inner area 1000 x 700, colour bar 60, bars 17.
    struct Caso {
        const char* nome;
        int B, nAlt, nLar;
        int esquerda, topo;
        bool barH, barV;
        int extensaoH, extensaoV;
    };
    const Caso casos[] = {
        {"fits", 0, 400, 600, 200, 150, false, false, 0, 0},
        {"fits above the colour bar", 60, 400, 600, 200, 120, false, false, 0, 0},
        {"too wide", 0, 400, 1200, 0, (700 - 17 - 400) / 2, true, false, 1200 - 1000, 0},
        {"too high", 0, 900, 600, (1000 - 600 - 17) / 2, 0, false, true, 0, 900 - 700},
        {"too high, the bar makes it too wide", 60, 900, 990, 0, 0, true, true, 990 - 983, 900 - 623},
        {"both", 60, 900, 1200, 0, 0, true, true, 1200 - 983, 900 - 623},
    };
    for (const Caso& c : casos) {
        const LayoutDesenho l = PosicionaTelaDesenho(1000, 700, c.B, 17, 17, c.nAlt, c.nLar);
        EXPECT_EQ(l.esquerda, c.esquerda) << c.nome;
        EXPECT_EQ(l.topo, c.topo) << c.nome;
        EXPECT_EQ(l.barHVisivel, c.barH) << c.nome;
        EXPECT_EQ(l.barVVisivel, c.barV) << c.nome;
        EXPECT_EQ(l.extensaoH, c.extensaoH) << c.nome;
        EXPECT_EQ(l.extensaoV, c.extensaoV) << c.nome;
    }
    // Too wide in a window with no height left above the horizontal bar: no vertical bar.
    const LayoutDesenho baixa = PosicionaTelaDesenho(1000, 70, 60, 17, 17, 900, 1200);
    EXPECT_TRUE(baixa.barHVisivel);
    EXPECT_FALSE(baixa.barVVisivel);
    // At 100 the far edge of the picture meets the bar's end.
    const LayoutDesenho ambas = PosicionaTelaDesenho(1000, 700, 0, 17, 17, 900, 1200);
    EXPECT_EQ(deslocamento(ambas.extensaoH, 100) + 1200, ambas.barH.width());
    EXPECT_EQ(deslocamento(ambas.extensaoV, 100) + 900, ambas.barV.height());
}
