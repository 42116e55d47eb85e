// Clip-art PNGs with a transparent ground of every kind a teacher's tools save (a
// transparent colour in RGB of 16 or 8 bits, plain or interlaced, in grey of 16 bits, in a
// palette; 16-bit RGBA) show right at a size smaller than their own, at their own and
// larger: in a picture box, read as the screen's background or a window's picture is, and
// inside an RTF or an HTML text; each as ImageMagick renders the same file, over white.
#include "platform/controls/AnimatedGif.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "platform/controls/TextoRico.h"
#include "platform/paths/SafeRead.h"
#include "support/EscalaImageMagick.h"
#include "support/AreaDesenhada.h"
#include "support/ClipArtTransparente.h"
#include "support/ExigeX11.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"
#include "support/PngEscrito.h"
#include "support/Psnr.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTransform>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace controls;
using escalaimagemagick::sobreBranco;

namespace {

namespace d = geradorfiguras::detalhe;
using namespace cliparttransparente;

// A clip-art of RGBA of 16 bits: its ground transparent, ringed by half-transparent pixels.
QByteArray clipArtComAlfa()
{
    const auto foto = pngescrito::fotoDe(kLargura, kAltura, 2);
    return pngescrito::png(16, kLargura, kAltura, 6, false, [=](int x, int y, int k) -> quint16 {
        if (k < 3)
            return foto(x, y, k);
        return noFundo(x, y) ? 0 : noFundo(x - 2, y - 2) != noFundo(x + 2, y + 2) ? 0x8000 : 0xFFFF;
    });
}

// A clip-art of a palette whose first colours are transparent or half so (PLTE and tRNS),
// the others in a gradient.
QByteArray clipArtDePaleta()
{
    QImage f(kLargura, kAltura, QImage::Format_Indexed8);
    QList<QRgb> cores;
    for (int i = 0; i < 256; ++i)
        cores << qRgba(i, 255 - i, 128 + i / 2, i < 16 ? 0 : i < 32 ? i * 8 : 255);
    f.setColorTable(cores);
    // The ground of transparent colours, ringed by half-transparent ones.
    for (int y = 0; y < kAltura; ++y)
        for (int x = 0; x < kLargura; ++x)
            f.setPixel(x, y, noFundo(x, y)                                 ? (x + y) % 16
                           : noFundo(x - 2, y - 2) != noFundo(x + 2, y + 2) ? 16 + (x + y) % 16
                                                                             : 32 + (x + 2 * y) * 223 / (kLargura + 2 * kAltura));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    f.save(&buffer, "PNG");
    return png;
}

struct Tipo {
    const char* nome;
    std::function<QByteArray()> bytes;
    bool deitada = false; // held on its side: its file notes a quarter turn (EXIF 6)
    // Its size upright.
    QSize tamanho() const { return deitada ? QSize(kAltura, kLargura) : QSize(kLargura, kAltura); }
};

// `png` with an eXIf chunk noting a quarter turn clockwise, as a phone saves a picture held on
// its side.
QByteArray deitada(QByteArray png)
{
    QByteArray pedaco;
    d::pedacoPng(pedaco, "eXIf", d::exifComOrientacao(6));
    png.insert(33, pedaco);
    return png;
}

const std::vector<Tipo>& tipos()
{
    static const std::vector<Tipo> t = {
        {"RGB 16 bits, transparent colour", [] { return clipArt(16, 2, false); }},
        {"RGB 16 bits, transparent colour, interlaced", [] { return clipArt(16, 2, true); }},
        {"RGB 16 bits, transparent colour, held on its side", [] { return deitada(clipArt(16, 2, false)); }, true},
        {"grey 16 bits, transparent colour", [] { return clipArt(16, 0, false); }},
        {"RGB 8 bits, transparent colour", [] { return clipArt(8, 2, false); }},
        {"RGBA 16 bits", clipArtComAlfa},
        {"palette with transparency", clipArtDePaleta},
    };
    return t;
}

struct PngCorTransparente : testing::Test {
    QTemporaryDir pasta;
    CacheFiguras& cache = CacheFiguras::instancia();
    PngCorTransparente() { cache.esvazia(); }
    ~PngCorTransparente() override { cache.esvazia(); }

    void SetUp() override
    {
        EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
              "ImageMagick's convert is missing (package imagemagick)");
    }

    QString grava(const Tipo& tipo)
    {
        const QString arquivo = pasta.filePath(QString::fromLatin1(tipo.nome) + QStringLiteral(".png"));
        EXPECT_TRUE(geradorfiguras::gravaArquivo(arquivo, tipo.bytes()));
        return arquivo;
    }

    // ImageMagick's rendering of `arquivo` at `tamanho` (each pixel the mean of what it
    // covers; at twice the size, each pixel doubled), over white; `deitada`: turned a quarter
    // clockwise afterwards, as its file notes (ImageMagick reads no PNG's EXIF note).
    QImage referencia(const QString& arquivo, const QSize& tamanho, bool deitada = false)
    {
        const QImage r = escalaimagemagick::escala(arquivo, deitada ? tamanho.transposed() : tamanho,
                                                   pasta.filePath(QStringLiteral("ref.png")));
        return sobreBranco(deitada ? r.transformed(QTransform().rotate(90)) : r);
    }
};

} // namespace

TEST_F(PngCorTransparente, EveryKindShowsInAPictureBoxAsImageMagickRendersItSmallerAtItsOwnSizeAndLarger)
{
    for (const Tipo& tipo : tipos()) {
        const QString arquivo = grava(tipo);
        const QSize proprio = tipo.tamanho();
        for (const QSize& tamanho : {proprio / 2, proprio, proprio * 2}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 x %3").arg(QString::fromLatin1(tipo.nome)).arg(tamanho.width()).arg(tamanho.height()).toStdString());
            cache.esvazia();
            QWidget janela;
            auto* caixa = new FxImage(&janela);
            caixa->setGeometry(QRect(QPoint(0, 0), tamanho));
            const MensagensGravadas<QtWarningMsg> avisos;
            ASSERT_TRUE(caixa->loadPicture(arquivo));
            QImage tela(tamanho, QImage::Format_RGB32);
            tela.fill(Qt::white);
            caixa->render(&tela, QPoint(), QRegion(), QWidget::DrawChildren);
            const QImage ref = referencia(arquivo, tamanho, tipo.deitada);
            ASSERT_FALSE(ref.isNull());
            // Smaller, the reader of grey and palette PNGs gives each of the file's pixels wholly
            // to one shown pixel: the ground's edges fall a pixel off ImageMagick's (by area).
            EXPECT_GE(psnr(tela, ref), tamanho.width() < proprio.width() ? 30.0 : 38.0);
            // The ground shows what lies under it.
            EXPECT_EQ(tela.pixel(tamanho.width() / 2, tamanho.height() / 2), qRgb(255, 255, 255));
            EXPECT_TRUE(avisos.linhas.isEmpty()) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST_F(PngCorTransparente, EveryKindShowsInAnAnimatedPictureBoxAsImageMagickRendersIt)
{
    for (const Tipo& tipo : tipos()) {
        SCOPED_TRACE(tipo.nome);
        cache.esvazia();
        const QString arquivo = grava(tipo);
        QWidget janela;
        auto* caixa = new AnimatedGif(&janela);
        caixa->setGeometry(QRect(QPoint(0, 0), tipo.tamanho()));
        caixa->setAnimatedGif(arquivo);
        const QImage quadro = caixa->quadroAtual();
        ASSERT_EQ(quadro.size(), tipo.tamanho());
        EXPECT_GE(psnr(sobreBranco(quadro), referencia(arquivo, quadro.size(), tipo.deitada)), 38.0);
    }
}

TEST_F(PngCorTransparente, EveryKindReadsAsABackgroundOrAWindowsPictureAsImageMagickRendersIt)
{
    for (const Tipo& tipo : tipos()) {
        SCOPED_TRACE(tipo.nome);
        const QString arquivo = grava(tipo);
        QString motivo;
        const QImage lida = paths::readImage(arquivo, nullptr, nullptr, &motivo);
        ASSERT_FALSE(lida.isNull()) << motivo.toStdString();
        EXPECT_EQ(qAlpha(lida.pixel(lida.width() / 2, lida.height() / 2)), 0);
        EXPECT_GE(psnr(sobreBranco(lida), referencia(arquivo, lida.size(), tipo.deitada)), 38.0);
    }
}

TEST_F(PngCorTransparente, EveryKindShowsInAnRtfAndAnHtmlTextAtItsOwnSizeAndLarger)
{
    for (const Tipo& tipo : tipos()) {
        const QString arquivo = grava(tipo);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray png = f.readAll();
        for (const int vezes : {1, 2}) {
            const QSize mostrada = tipo.tamanho() * vezes;
            // The picture in the RTF at that size (15 twips a pixel); the HTML text names the file.
            const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}\\pard{\\pict\\pngblip\\picw"
                + QByteArray::number(kLargura) + "\\pich" + QByteArray::number(kAltura) + "\\picwgoal"
                + QByteArray::number(15 * mostrada.width()) + "\\pichgoal" + QByteArray::number(15 * mostrada.height())
                + "\n" + png.toHex() + "}\\par}";
            const QByteArray html = QStringLiteral("<html><body><img src=\"%1\" width=\"%2\" height=\"%3\"></body></html>")
                                        .arg(arquivo)
                                        .arg(mostrada.width())
                                        .arg(mostrada.height())
                                        .toUtf8();
            const struct {
                const char* nome;
                QByteArray texto;
                int formato;
            } textos[] = {{"RTF", rtf, formatoRtf}, {"HTML", html, formatoHtml}};
            for (const auto& texto : textos) {
                SCOPED_TRACE(QStringLiteral("%1 in %2, %3 times its size")
                                 .arg(QString::fromLatin1(tipo.nome), QString::fromLatin1(texto.nome))
                                 .arg(vezes)
                                 .toStdString());
                cache.esvazia();
                const QString nome = pasta.filePath(QStringLiteral("texto.") + QString::fromLatin1(texto.nome).toLower());
                ASSERT_TRUE(geradorfiguras::gravaArquivo(nome, texto.texto));
                TextoRico caixa;
                caixa.resize(mostrada + QSize(100, 100));
                caixa.setBackColorVb(0xFFFFFF);
                caixa.setLocalizaFigura([](const QString& n) { return n; });
                caixa.show();
                ASSERT_TRUE(caixa.Load(nome, texto.formato));
                const QImage tela = caixa.grab().toImage().convertToFormat(QImage::Format_RGB32);
                const QRect lugar = desenhado(tela);
                if (lugar.size() != mostrada) {
                    ADD_FAILURE() << "drawn at " << lugar.width() << " x " << lugar.height();
                    continue;
                }
                // Larger, the text scales it smoothly where ImageMagick repeats each pixel.
                EXPECT_GE(psnr(tela.copy(lugar), referencia(arquivo, mostrada, tipo.deitada)), vezes == 1 ? 38.0 : 30.0);
            }
        }
    }
}

TEST_F(PngCorTransparente, BesideAnHonestClipArtItsHostileKinAreRefusedAtOnceAndNamed)
{
    // A scanned page of 16 bits with a transparent ground, cut in half.
    const QByteArray pagina = comCorTransparente(pngescrito::png(16, 2000, 1500, 2, false, pngescrito::fotoDe(2000, 1500, 2)), 16, 2);
    const struct {
        const char* nome;
        QByteArray bytes;
        QString motivo; // empty: shown right
    } casos[] = {
        {"honesta.png", clipArt(16, 2, false), {}},
        {"mente.png", comCorTransparente(d::png(30000, 30000, 16, 2, QByteArray(64, '\0')), 16, 2),
         QStringLiteral("ler os seus 30000 × 30000 pontos passaria do que uma figura pode ler")},
        {"cortada.png", pagina.left(pagina.size() / 2),
         QStringLiteral("o arquivo não pôde ser lido como figura: Não foi possível ler os dados da imagem")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        cache.esvazia();
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.nome));
        ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, caso.bytes));
        QWidget janela;
        auto* caixa = new FxImage(&janela);
        caixa->setGeometry(0, 0, kLargura, kAltura);
        const MensagensGravadas<QtWarningMsg> avisos;
        const Medida medida;
        const bool mostrada = caixa->loadPicture(arquivo);
        EXPECT_LT(medida.cpuMs(), 500) << "the picture took " << medida.ms() << " ms";
        if (!caso.motivo.isEmpty()) {
            EXPECT_FALSE(mostrada);
            EXPECT_EQ(avisos.linhas.join(QLatin1Char('\n')).toStdString(),
                      QStringLiteral("Figura da aula não mostrada: %1 (%2)").arg(arquivo, caso.motivo).toStdString());
            continue;
        }
        ASSERT_TRUE(mostrada);
        EXPECT_GE(psnr(sobreBranco(caixa->picture()), referencia(arquivo, caixa->picture().size())), 38.0);
        EXPECT_TRUE(avisos.linhas.isEmpty()) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    }
}
