// PNGs of a palette or of grey larger than one picture's reading: a background of one colour
// or a clip-art exported by a drawing program (a few kilobytes for 48 million pixels) shows
// in a picture box at the box's size, in its own colours, and as a screen's background,
// beside PNGs of the same kind that declare such sizes without the bytes, which are refused
// at once.
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FiguraAntecipada.h"
#include "platform/controls/FxImage.h"
#include "support/ExigeX11.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"
#include "support/Psnr.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace controls;

namespace {

// A PNG of `largura` × `altura` pixels of 8-bit indexes into `paleta` (with the alpha of
// each entry when `transparencia`), its picture data `idat` (already compressed).
QByteArray pngDePaleta(quint32 largura, quint32 altura, const QList<QRgb>& paleta, bool transparencia,
                       const QByteArray& idat)
{
    namespace d = geradorfiguras::detalhe;
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    d::poeBE32(ihdr, largura);
    d::poeBE32(ihdr, altura);
    ihdr.append(char(8)).append(char(3)).append('\0').append('\0').append('\0');
    d::pedacoPng(png, "IHDR", ihdr);
    QByteArray plte, trns;
    for (const QRgb cor : paleta) {
        plte.append(char(qRed(cor))).append(char(qGreen(cor))).append(char(qBlue(cor)));
        trns.append(char(qAlpha(cor)));
    }
    d::pedacoPng(png, "PLTE", plte);
    if (transparencia)
        d::pedacoPng(png, "tRNS", trns);
    d::pedacoPng(png, "IDAT", idat);
    d::pedacoPng(png, "IEND", QByteArray());
    return png;
}

// The same with its rows, row y filled by `preenche(y, linha)`.
QByteArray pngDePaleta(quint32 largura, quint32 altura, const QList<QRgb>& paleta, bool transparencia,
                       const std::function<void(qint64, uchar*)>& preenche)
{
    return pngDePaleta(largura, altura, paleta, transparencia,
                       geradorfiguras::detalhe::linhasDeflacionadas(9, largura, altura, preenche));
}

// Four bands of colour across, each of the palette's first four entries.
QByteArray faixas(quint32 largura, quint32 altura, const QList<QRgb>& paleta, bool transparencia)
{
    return pngDePaleta(largura, altura, paleta, transparencia, [largura](qint64, uchar* linha) {
        for (quint32 x = 0; x < largura; ++x)
            linha[x] = uchar(x * 4 / largura);
    });
}


struct PngPaleta : testing::Test {
    QTemporaryDir pasta;
    CacheFiguras& cache = CacheFiguras::instancia();
    PngPaleta() { cache.esvazia(); }
    ~PngPaleta() override { cache.esvazia(); }

    QString grava(const char* nome, const QByteArray& bytes)
    {
        const QString arquivo = pasta.filePath(QString::fromLatin1(nome));
        EXPECT_TRUE(geradorfiguras::gravaArquivo(arquivo, bytes));
        return arquivo;
    }
};

const QList<QRgb> kCores{qRgb(200, 30, 30), qRgb(30, 160, 40), qRgb(20, 40, 200), qRgb(240, 220, 40)};

} // namespace

// Honest: a background of one colour (one bit of grey a pixel), a palette of four bands, a
// clip-art of a palette with a transparent ground, each over 32 million pixels, shown in a
// box at its size, in their colours, sharp, in a few megabytes and well under a second. The
// palette of bands is as ImageMagick scales it.
TEST_F(PngPaleta, ABackgroundOrAClipArtOfAPaletteOver32MillionPixelsShowsAtTheBoxsSize)
{
    EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
          "ImageMagick's convert is missing (package imagemagick)");
    const QSize caixa(400, 300);
    const QList<QRgb> recorte{qRgba(0, 0, 0, 0), qRgb(220, 40, 40)};
    const struct {
        const char* nome;
        QByteArray dados;
        QRgb centro;          // the colour at the box's centre
        int alfaDoCanto;      // the alpha of the box's top-left corner
    } honestas[] = {
        {"fundo.png", geradorfiguras::pngDeUmaCor(8000, 6000, false), qRgb(0, 0, 0), 255},
        {"faixas.png", faixas(8000, 6000, kCores, false), kCores[2], 255},
        {"recorte.png",
         pngDePaleta(8000, 6000, recorte, true,
                     [](qint64 y, uchar* linha) {
                         for (int x = 0; x < 8000; ++x)
                             linha[x] = uchar(y >= 1000 && y < 5000 && x >= 2000 && x < 6000);
                     }),
         qRgb(220, 40, 40), 0},
    };
    for (const auto& caso : honestas) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = grava(caso.nome, caso.dados);
        ASSERT_LT(caso.dados.size(), 200 * 1024);
        cache.esvazia();
        QWidget janela;
        auto* c = new FxImage(&janela);
        c->setGeometry(QRect(QPoint(0, 0), caixa));
        const MensagensGravadas<QtWarningMsg> avisos;
        const Medida medida;
        ASSERT_TRUE(c->loadPicture(arquivo));
        EXPECT_LT(medida.cpuFioMs(), 1000);
        EXPECT_LT(medida.picoMb(), 64);
        EXPECT_TRUE(avisos.linhas.isEmpty()) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
        const QImage f = c->picture();
        ASSERT_EQ(f.size(), caixa);
        EXPECT_EQ(tamanhoOriginal(f), QSize(8000, 6000));
        EXPECT_EQ(f.pixel(250, 150), caso.centro);
        EXPECT_EQ(qAlpha(f.pixel(0, 0)), caso.alfaDoCanto);
        if (QByteArray(caso.nome) == "faixas.png") {
            QProcess referencia;
            const QString escalada = pasta.filePath(QStringLiteral("referencia.png"));
            referencia.start(QStringLiteral("convert"),
                             {arquivo, QStringLiteral("-scale"), QStringLiteral("400x300!"), escalada});
            ASSERT_TRUE(referencia.waitForFinished(120000));
            ASSERT_EQ(referencia.exitCode(), 0) << referencia.readAllStandardError().toStdString();
            EXPECT_GE(psnr(f, QImage(escalada)), 35.0);
        }
    }
}

// Hostile, beside them: the same kinds of PNG declaring such sizes without the bytes (cut
// short, deflated data that is not there, more pixels than a picture may read) are refused
// at once, each named once.
TEST_F(PngPaleta, APngOfAPaletteWithoutItsBytesIsRefusedAtOnce)
{
    const QByteArray inteira = faixas(8000, 6000, kCores, false);
    // A palette's header declaring `largura` × `altura` over 64 bytes of zeros, to its end.
    const auto semDados = [](quint32 largura, quint32 altura) {
        return pngDePaleta(largura, altura, kCores, false, QByteArray(64, '\0'));
    };
    const struct {
        const char* nome;
        QByteArray dados;
        const char* motivo;
    } hostis[] = {
        {"cortada.png", inteira.left(inteira.size() * 9 / 10),
         "o arquivo é curto demais ou cortado para os 8000 × 6000 pontos que declara"},
        {"sem dados.png", semDados(8000, 6000), "o arquivo está cortado ou danificado para os 8000 × 6000 pontos que declara"},
        {"enorme.png", geradorfiguras::pngDeUmaCor(9000, 9000, false),
         "ler os seus 9000 × 9000 pontos passaria do que uma figura pode ler"},
        {"mente.png", semDados(30000, 30000),
         "ler os seus 30000 × 30000 pontos passaria do que uma figura pode ler"},
    };
    for (const auto& caso : hostis) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = grava(caso.nome, caso.dados);
        QWidget janela;
        auto* c = new FxImage(&janela);
        c->setGeometry(0, 0, 400, 300);
        const MensagensGravadas<QtWarningMsg> avisos;
        const Medida medida;
        EXPECT_FALSE(c->loadPicture(arquivo));
        EXPECT_LT(medida.cpuFioMs(), 300) << "the picture took " << medida.ms() << " ms";
        EXPECT_EQ(avisos.linhas, QStringList{QStringLiteral("Figura da aula não mostrada: %1 (%2)")
                                                 .arg(arquivo, QString::fromUtf8(caso.motivo))});
    }
}

// The same PNGs named as a screen's background, which the screen's body draws at its own size
// from its top-left corner: the honest ones give the part the display shows, pixel for
// pixel; the hostile ones nothing, at once, each named once.
TEST_F(PngPaleta, ABackgroundOfAPaletteOver32MillionPixelsGivesThePartTheDisplayShows)
{
    const QSize tela = QGuiApplication::primaryScreen()->size();
    ASSERT_TRUE(tela.width() < 8000 && tela.height() < 6000);
    const QByteArray xadrez = pngDePaleta(8000, 6000, kCores, false, [](qint64 y, uchar* linha) {
        for (int x = 0; x < 8000; ++x)
            linha[x] = uchar((x + y) % 4);
    });
    const QByteArray umaCor = geradorfiguras::pngDeUmaCor(8000, 6000, false);
    const struct {
        const char* nome;
        QByteArray dados;
        bool mostra;
    } casos[] = {
        {"fundo xadrez.png", xadrez, true},
        {"fundo de uma cor.png", umaCor, true},
        {"fundo cortado.png", xadrez.left(xadrez.size() * 9 / 10), false},
        {"fundo sem dados.png", pngDePaleta(8000, 6000, kCores, false, QByteArray(64, '\0')), false},
        {"fundo que mente.png", pngDePaleta(30000, 30000, kCores, false, QByteArray(64, '\0')), false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = grava(caso.nome, caso.dados);
        const MensagensGravadas<QtWarningMsg> avisos;
        const Medida medida;
        const QImage fundo = FiguraAntecipada::instancia().le(arquivo);
        EXPECT_LT(medida.cpuFioMs(), caso.mostra ? 1000 : 300);
        EXPECT_LT(medida.picoMb(), 64);
        if (!caso.mostra) {
            EXPECT_TRUE(fundo.isNull());
            EXPECT_EQ(avisos.linhas.filter(arquivo).size(), 1);
            continue;
        }
        EXPECT_TRUE(avisos.linhas.isEmpty()) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(fundo.size(), tela);
        for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(5, 2), QPoint(tela.width() - 1, tela.height() - 1)}) {
            const QRgb esperada = caso.dados == umaCor ? qRgb(0, 0, 0) : kCores[(p.x() + p.y()) % 4];
            EXPECT_EQ(fundo.pixel(p), esperada) << p.x() << "," << p.y();
        }
    }
}
