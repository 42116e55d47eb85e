// PNGs of 16 bits a sample in a picture box: grey, grey with alpha, RGB and RGBA, plain or
// interlaced, as a scanner or a raw converter saves them, show at the box's size as sharp as
// ImageMagick's scaling of the same file; beside them their hostile kin (headers that lie
// about the size, streams that end early or run past the rows declared, a file cut short,
// 2 GiB of holes, a palette of 16 bits, which PNG does not have) are refused at once, each
// named once on the console, or shown as declared.
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "support/EscalaImageMagick.h"
#include "support/ExigeX11.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"
#include "support/PngEscrito.h"
#include "support/Psnr.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

using namespace controls;
using escalaimagemagick::sobreBranco;

namespace {

namespace d = geradorfiguras::detalhe;

// `linhas` rows of `bytesLinha` zeros (black) after their filter byte, deflated at zlib's
// fastest level.
QByteArray zeros(qint64 bytesLinha, qint64 linhas)
{
    // `bytesLinha` counts samples only, without the filter byte: 8000 RGB pixels of 16 bits take
    // 8000 × 3 × 2 = 48000 bytes, so `zeros(48000, 1000)` inflates to 1000 × 48001 bytes.
    return d::linhasDeflacionadas(1, bytesLinha, linhas, nullptr);
}

// The picture cache is one instance shared by the whole process, so it is emptied both before and
// after each test: no picture read here reaches another test, nor the other way round.
struct PngDezesseisBits : testing::Test {
    QTemporaryDir pasta;
    CacheFiguras& cache = CacheFiguras::instancia();
    PngDezesseisBits() { cache.esvazia(); }
    ~PngDezesseisBits() override { cache.esvazia(); }

    // Gives back the path even when the write fails; the failure is recorded and the test goes on
    // to the load.
    QString grava(const QString& nome, const QByteArray& dados)
    {
        const QString arquivo = pasta.filePath(nome);
        EXPECT_TRUE(geradorfiguras::gravaArquivo(arquivo, dados));
        return arquivo;
    }
};

} // namespace

TEST_F(PngDezesseisBits, EveryKindShowsInABoxAsSharpAsImageMagicksScaling)
{
    // The reference picture is made by ImageMagick's convert; the hostile files below are checked
    // without one, so only this test asks for it.
    EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
          "ImageMagick's convert is missing (package imagemagick)");
    const struct {
        const char* nome;
        // PNG's colour type: 0 grey, 2 RGB, 4 grey with alpha, 6 RGBA.
        int cor;
        bool entrelacada;
        // The file's own size, then the box's. Some boxes divide the file evenly (1600 × 1200 into
        // 160 × 120 is 10 to 1), others neither evenly nor in proportion (1200 × 1000 into 97 ×
        // 131), so pixels have to be shared between neighbours and the picture stretched.
        QSize tamanho, caixa;
    } casos[] = {
        {"grey photo", 0, false, {1600, 1200}, {160, 120}},
        {"grey clip-art with alpha", 4, false, {1200, 1000}, {97, 131}},
        {"RGB photo", 2, false, {2400, 1800}, {333, 217}},
        {"RGBA clip-art", 6, false, {1200, 1000}, {97, 131}},
        {"interlaced RGB photo", 2, true, {2400, 1800}, {333, 217}},
        {"interlaced RGBA clip-art", 6, true, {1200, 1000}, {150, 125}},
        {"interlaced grey clip-art with alpha", 4, true, {1200, 1000}, {150, 125}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        cache.esvazia();
        const int largura = caso.tamanho.width(), altura = caso.tamanho.height();
        const QString arquivo = grava(QStringLiteral("%1.png").arg(QString::fromLatin1(caso.nome)),
                                      pngescrito::png(16, largura, altura, caso.cor, caso.entrelacada, pngescrito::fotoDe(largura, altura, caso.cor)));
        // Every case writes its reference over the same ref.png.
        const QImage referencia = escalaimagemagick::escala(arquivo, caso.caixa, pasta.filePath(QStringLiteral("ref.png")));
        ASSERT_FALSE(referencia.isNull());
        QWidget janela;
        auto* caixa = new FxImage(&janela);
        // The box gets its size before the load, because the picture kept is expected at the box's
        // size and not at the file's.
        caixa->setGeometry(QRect(QPoint(0, 0), caso.caixa));
        const MensagensGravadas<QtWarningMsg> avisos;
        ASSERT_TRUE(caixa->loadPicture(arquivo));
        ASSERT_EQ(caixa->picture().size(), caso.caixa);
        EXPECT_EQ(caixa->picture().hasAlphaChannel(), caso.cor == 4 || caso.cor == 6);
        // Both are laid over white first, so the colour hidden under fully transparent pixels does
        // not count. With the usual peak of 255, 40 dB is a root mean square error of about 2.55
        // levels.
        EXPECT_GE(psnr(sobreBranco(caixa->picture()), sobreBranco(referencia)), 40.0);
        EXPECT_TRUE(avisos.linhas.isEmpty()) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(PngDezesseisBits, HostileFilesAreRefusedAtOnceAndNamedOrShownAsDeclared)
{
    // An honest 16-bit photo's file cut in half.
    const QByteArray foto = pngescrito::png(16, 2000, 1500, 2, false, pngescrito::fotoDe(2000, 1500, 2));
    // A palette of 16 bits, with its palette.
    QByteArray paleta = d::png(4000, 3000, 16, 3, zeros(8000, 3000));
    {
        QByteArray plte;
        // Six bytes make two palette entries of three bytes each.
        d::pedacoPng(plte, "PLTE", QByteArray(6, '\x40'));
        // Byte 33 is where the header ends: 8 bytes of signature and 25 of IHDR (length 4, type 4,
        // data 13, CRC 4). The palette has to come before the image data.
        paleta.insert(33, plte);
    }
    const auto motivoRecusa = [](const char* texto) { return QString::fromUtf8(texto); };
    const struct {
        const char* nome;
        // Writes the case's file when its turn comes and tells whether it could. A function rather
        // than bytes, so that the 2 GiB file need not be held in memory.
        std::function<bool(const QString&)> escreve;
        QString motivo; // empty: shown, black, at the box's size
    } casos[] = {
        {"mente_rgb.png", [&](const QString& f) { return geradorfiguras::gravaArquivo(f, d::png(30000, 30000, 16, 2, QByteArray(64, '\0'))); },
         motivoRecusa("ler os seus 30000 × 30000 pontos passaria do que uma figura pode ler")},
        {"mente_cinza.png", [&](const QString& f) { return geradorfiguras::gravaArquivo(f, d::png(30000, 30000, 16, 0, QByteArray(64, '\0'))); },
         motivoRecusa("ler os seus 30000 × 30000 pontos passaria do que uma figura pode ler")},
        {"curta_rgb.png", [&](const QString& f) { return geradorfiguras::gravaArquivo(f, d::png(8000, 6000, 16, 2, zeros(48000, 1000))); },
         motivoRecusa("o arquivo é curto demais ou cortado para os 8000 × 6000 pontos que declara")},
        {"curta_rgba.png", [&](const QString& f) { return geradorfiguras::gravaArquivo(f, d::png(8000, 6000, 16, 6, zeros(64000, 1000))); },
         motivoRecusa("o arquivo é curto demais ou cortado para os 8000 × 6000 pontos que declara")},
        {"curta_cinza.png", [&](const QString& f) { return geradorfiguras::gravaArquivo(f, d::png(8000, 6000, 16, 0, zeros(16000, 1000))); },
         motivoRecusa("o arquivo está cortado ou danificado para os 8000 × 6000 pontos que declara")},
        {"curta_cinza_alfa.png", [&](const QString& f) { return geradorfiguras::gravaArquivo(f, d::png(8000, 6000, 16, 4, zeros(32000, 1000))); },
         motivoRecusa("o arquivo está cortado ou danificado para os 8000 × 6000 pontos que declara")},
        {"cortada.png", [&](const QString& f) { return geradorfiguras::gravaArquivo(f, foto.left(foto.size() / 2)); },
         motivoRecusa("o arquivo não pôde ser lido como figura: Não foi possível ler os dados da imagem")},
        {"paleta16.png", [&](const QString& f) { return geradorfiguras::gravaArquivo(f, paleta); },
         motivoRecusa("o arquivo não pôde ser lido como figura: Não foi possível ler os dados da imagem")},
        {"buracos.png",
         [](const QString& f) {
             QFile a(f);
             // Sets the length without writing any content. The cast comes before the shift
             // because 2 << 30 does not fit a 32-bit int.
             return a.open(QIODevice::WriteOnly) && a.resize(qint64(2) << 30);
         },
         motivoRecusa("o arquivo tem 2048 MB, mais do que uma figura pode ter")},
        // Its stream holds four times the rows its header declares: those declared are shown.
        {"passa_rgb.png", [&](const QString& f) { return geradorfiguras::gravaArquivo(f, d::png(4000, 3000, 16, 2, zeros(24000, 12000))); },
         QString()},
        {"passa_rgba.png", [&](const QString& f) { return geradorfiguras::gravaArquivo(f, d::png(4000, 3000, 16, 6, zeros(32000, 12000))); },
         QString()},
        {"passa_entrelacada.png",
         [&](const QString& f) { return geradorfiguras::gravaArquivo(f, d::comoEntrelacado(d::png(4000, 3000, 16, 6, zeros(32000, 12000)))); },
         QString()},
        {"curta_entrelacada.png",
         [&](const QString& f) { return geradorfiguras::gravaArquivo(f, d::comoEntrelacado(d::png(8000, 6000, 16, 2, zeros(48000, 1000)))); },
         motivoRecusa("o arquivo é curto demais ou cortado para os 8000 × 6000 pontos que declara")},
    };
    // The same 4:3 proportion as the declared sizes: 4000 × 3000 is shown at 20 to 1.
    const QSize caixa(200, 150);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        cache.esvazia();
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.nome));
        ASSERT_TRUE(caso.escreve(arquivo));
        QWidget janela;
        auto* c = new FxImage(&janela);
        c->setGeometry(QRect(QPoint(0, 0), caixa));
        const MensagensGravadas<QtWarningMsg> avisos;
        // Started after the file is written, so the time to build it is not charged to the load.
        const Medida medida;
        const bool mostrada = c->loadPicture(arquivo);
        // The bound is on processor time; the elapsed time only goes into the message.
        EXPECT_LT(medida.cpuMs(), 500) << "the picture took " << medida.ms() << " ms";
        // A whole 4000 × 3000 picture at 8 bytes a pixel would take 96 million bytes, more than
        // this bound.
        EXPECT_LT(medida.picoMb(), 64);
        if (caso.motivo.isEmpty()) {
            EXPECT_TRUE(mostrada);
            // Stops the test on a wrong size, since the pixel read next must lie inside the
            // picture.
            ASSERT_EQ(c->picture().size(), caixa);
            // The mask drops the alpha byte: the RGBA files are zeros in alpha too, and opaque or
            // transparent black both pass.
            EXPECT_EQ(c->picture().pixel(100, 75) & 0xFFFFFF, 0u);
            EXPECT_TRUE(avisos.linhas.isEmpty()) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
        } else {
            EXPECT_FALSE(mostrada);
            // All the warnings are joined and compared whole, so a second warning fails the case
            // as surely as a missing one or another reason.
            EXPECT_EQ(avisos.linhas.join(QLatin1Char('\n')).toStdString(),
                      QStringLiteral("Figura da aula não mostrada: %1 (%2)").arg(arquivo, caso.motivo).toStdString());
        }
    }
}
