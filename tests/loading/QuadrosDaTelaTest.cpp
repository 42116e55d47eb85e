// The frames of a screen's animations are read together, off the window's thread, within the
// pictures' bounds: animations of phone photos load without holding the window, each frame
// the photo it names, and a frame that cannot be shown is refused at once, named once.
#include "loading/carregaAnimacao.h"
#include "model/Animacoes.h"
#include "CargaFixture.h"
#include "platform/controls/CacheFiguras.h"
#include "support/ConsoleCapturado.h"
#include "support/ExigeX11.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/Psnr.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(QuadrosDaTela, PhotoFramesOfAScreensAnimationsAreReadTogetherAndHostileOnesRefusedAtOnce)
{
    EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
          "ImageMagick's convert is missing (package imagemagick)");
    CargaFixture t;
    controls::CacheFiguras::instancia().esvazia();
    const QString modelo = t.naPasta(QStringLiteral("modelo.png"));
    ASSERT_TRUE(geradorfiguras::gravaArquivo(modelo, geradorfiguras::pngDeFoto(4000, 3000)));
    const QSize comparado(400, 300);
    QProcess referencia;
    referencia.start(QStringLiteral("convert"), {modelo, QStringLiteral("-scale"), QStringLiteral("400x300!"),
                                                 t.naPasta(QStringLiteral("referencia.png"))});
    ASSERT_TRUE(referencia.waitForFinished(60000));
    ASSERT_EQ(referencia.exitCode(), 0) << referencia.readAllStandardError().toStdString();

    // Three ordinary animations of two photo frames after the first, and a three-state
    // picture whose second and third states are photos; then one animation of hostile
    // frames: a PNG whose header declares 100,000 x 100,000 pixels over two rows, a missing
    // file, 2 GiB of holes named as a photo.
    const auto quadro = [&t](int indice, int posicao, const QString& arquivo) {
        t.payload("objimagem", 14, indice, {{"posicao", posicao}, {"arquivo", arquivo}});
    };
    int fotos = 0;
    const auto foto = [&] {
        const QString nome = QStringLiteral("foto%1.png").arg(++fotos);
        EXPECT_TRUE(QFile::copy(modelo, t.naPasta(nome)));
        return nome;
    };
    for (int a = 1; a <= 3; ++a) {
        t.linha("animacoes", a, {{"imagem", 1}});
        quadro(a, 1, QStringLiteral("um.png"));
        quadro(a, 2, foto());
        quadro(a, 3, foto());
    }
    t.linha("animacoes", 4, {{"imagem", 1}, {"tempos_3", 1}});
    quadro(4, 1, QStringLiteral("um.png"));
    quadro(4, 2, foto());
    quadro(4, 3, foto());
    ASSERT_TRUE(geradorfiguras::gravaArquivo(
        t.naPasta(QStringLiteral("mentira.png")),
        geradorfiguras::detalhe::png(100000, 100000, 8, 2, geradorfiguras::detalhe::linhasZeradas(300000, 2))));
    {
        QFile buracos(t.naPasta(QStringLiteral("buracos.jpg")));
        ASSERT_TRUE(buracos.open(QIODevice::WriteOnly) && buracos.resize(qint64(2) << 30));
    }
    t.linha("animacoes", 5, {{"imagem", 1}});
    quadro(5, 1, QStringLiteral("um.png"));
    quadro(5, 2, QStringLiteral("mentira.png"));
    quadro(5, 3, QStringLiteral("falta.png"));
    quadro(5, 4, QStringLiteral("buracos.jpg"));
    t.abre();
    ConsoleCapturado console;

    const Medida medida;
    t.carrega(CarregaAnimacao);
    const qint64 cpuJanela = medida.cpuFioMs();
    const qint64 ms = medida.cpuMs();

    const ColAnimas& col = *t.modelo.atual.colAnimas;
    ASSERT_EQ(col.Count(), 5);
    const QImage certa(t.naPasta(QStringLiteral("referencia.png")));
    for (int a = 1; a <= 4; ++a) {
        const FigurasAnim& quadros = *col.Item(a)->FigurasAnim;
        ASSERT_EQ(quadros.Count(), 3);
        for (int q = 2; q <= 3; ++q) {
            SCOPED_TRACE("animation " + std::to_string(a) + " frame " + std::to_string(q));
            const QImage& f = *quadros.Item(q)->figura;
            ASSERT_FALSE(f.isNull());
            EXPECT_NEAR(f.width() * 3, f.height() * 4, 8) << "the photo's proportions";
            EXPECT_GE(psnr(f.scaled(comparado, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), certa), 33.0);
        }
    }
    // The hostile frames are kept empty: the missing one (named when the animation is
    // shown) and the two that are there, named here.
    const FigurasAnim& hostis = *col.Item(5)->FigurasAnim;
    ASSERT_EQ(hostis.Count(), 4);
    for (int q = 2; q <= 4; ++q)
        EXPECT_TRUE(hostis.Item(q)->figura->isNull()) << q;
    const QStringList linhas = console.tudo();
    for (const char* nome : {"mentira.png", "buracos.jpg"})
        EXPECT_EQ(linhas.filter(QLatin1String(nome)).size(), 1) << nome << "\n" << linhas.join('\n').toStdString();

    // Decoded on the window's thread one by one, the eight photos took seconds of its own
    // CPU; read together on the other threads, a few milliseconds. The whole process reads
    // each photo once: about 0.3 s of CPU a photo, more on a busy machine's shared cores.
    EXPECT_LT(cpuJanela, 300);
    EXPECT_LT(ms, 4500);
    controls::CacheFiguras::instancia().esvazia();
}
