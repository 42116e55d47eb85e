// A screen's picture boxes read their files together: a teacher's screen of a dozen phone
// photos saved as PNG, or of seven of 24 million pixels, shows every one, without a line on the console; a screen of thirty
// huge PNGs decodes only what one screen's pictures may read and names each picture left
// out, in bounded time.
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "platform/controls/LoteFiguras.h"
#include "platform/vb/FalhasDaAula.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace controls;

TEST(LoteFiguras, AScreenOfPhotosShowsWholeAndAScreenOfHugePicturesIsBoundedAndNamed)
{
    QTemporaryDir pasta;
    const QString foto = pasta.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(geradorfiguras::gravaFiguraDeUmaCor(foto, 4000, 3000, qRgb(40, 120, 200)));
    // A camera's 24-million-pixel photo, saved as PNG.
    const QString foto24 = pasta.filePath(QStringLiteral("foto24.png"));
    ASSERT_TRUE(geradorfiguras::gravaFiguraDeUmaCor(foto24, 6000, 4000, qRgb(200, 120, 40)));
    const QString enorme = pasta.filePath(QStringLiteral("enorme.png"));
    ASSERT_TRUE(geradorfiguras::gravaArquivo(enorme, geradorfiguras::pngDeUmaCor(5600, 5600, true)));
    const struct {
        const char* tela;
        const QString& modelo;
        int quantas;
        int mostradas; // those decoded within what one screen's pictures may read
    } telas[] = {
        {"twelve phone photos", foto, 12, 12},
        {"seven photos of 24 million pixels (a memory game's faces)", foto24, 7, 7},
        {"thirty huge pictures", enorme, 30,
         int(CacheFiguras::instancia().limites().lidosPorTela / (5600LL * 5600))},
    };
    CacheFiguras& cache = CacheFiguras::instancia();
    for (const auto& tela : telas) {
        SCOPED_TRACE(tela.tela);
        cache.esvazia();
        // Each box its own file, as each row of a lesson names its own picture.
        QStringList arquivos;
        for (int i = 0; i < tela.quantas; ++i) {
            arquivos << pasta.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(tela.tela)).arg(i));
            ASSERT_TRUE(QFile::copy(tela.modelo, arquivos.back()));
        }
        QWidget janela;
        std::vector<FxImage*> caixas;
        const MensagensGravadas<QtWarningMsg> avisos;
        const Medida medida;
        {
            LoteFiguras lote;
            for (const QString& arquivo : arquivos) {
                caixas.push_back(new FxImage(&janela));
                caixas.back()->resize(200, 150);
                lote.pede(*caixas.back(), arquivo);
            }
            // Nothing is read until the screen's boxes are all asked for.
            EXPECT_TRUE(caixas.front()->picture().isNull());
        }
        EXPECT_LT(medida.ms(), 10000);
        int mostradas = 0;
        QStringList recusadas;
        for (size_t i = 0; i < caixas.size(); ++i) {
            if (!caixas[i]->picture().isNull()) {
                ++mostradas;
                EXPECT_EQ(caixas[i]->picture().size(), QSize(200, 150));
                // The budget goes in the screen's order: the same pictures show at every visit.
                EXPECT_LT(int(i), tela.mostradas);
            } else {
                recusadas << arquivos.at(qsizetype(i));
            }
        }
        EXPECT_EQ(mostradas, tela.mostradas);
        // The console names the first files refused on a screen and counts the rest in one
        // line when the screen changes.
        vb::novaTelaDasFalhas(QStringLiteral("seguinte"));
        QStringList esperadas;
        for (const QString& arquivo : recusadas)
            esperadas << QStringLiteral("Figura da aula não mostrada: %1 (ler os seus 5600 × 5600 pontos passaria do "
                                        "que as figuras de uma tela podem ler)")
                             .arg(arquivo);
        const qsizetype nomeadas = std::min<qsizetype>(recusadas.size(), 10);
        QStringList ditas = avisos.linhas;
        if (recusadas.size() > nomeadas) {
            EXPECT_EQ(ditas.takeLast(), QStringLiteral("Figura da aula não mostrada: mais %1 arquivos nessa tela")
                                            .arg(recusadas.size() - nomeadas));
        }
        EXPECT_EQ(ditas.size(), nomeadas);
        for (const QString& linha : std::as_const(ditas))
            EXPECT_TRUE(esperadas.contains(linha)) << linha.toStdString();
        EXPECT_EQ(QSet<QString>(ditas.begin(), ditas.end()).size(), ditas.size()) << "each file named once";
    }
    cache.esvazia();
}

// A box gone before its screen's pictures are read takes nothing, and the others still do.
TEST(LoteFiguras, ABoxGoneBeforeTheReadingIsPassedOver)
{
    QTemporaryDir pasta;
    const QString foto = pasta.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(geradorfiguras::gravaFiguraDeUmaCor(foto, 400, 300, qRgb(40, 120, 200)));
    QWidget janela;
    auto* fica = new FxImage(&janela);
    auto* vai = new FxImage(&janela);
    LoteFiguras lote;
    lote.pede(*vai, foto);
    lote.pede(*fica, foto);
    delete vai;
    lote.le();
    EXPECT_EQ(fica->picture().size(), QSize(400, 300));
}

// A screen shown again after its boxes let their pictures go: the pictures are read again
// together, within what one screen's pictures may read, not one by one past it.
TEST(LoteFiguras, PicturesLetGoByTheScreenBeforeAreReadAgainWithinTheBound)
{
    QTemporaryDir pasta;
    const QString a = pasta.filePath(QStringLiteral("a.png"));
    const QString b = pasta.filePath(QStringLiteral("b.png"));
    ASSERT_TRUE(geradorfiguras::gravaFiguraDeUmaCor(a, 1000, 1000, qRgb(10, 20, 30)));
    ASSERT_TRUE(QFile::copy(a, b));
    CacheFiguras& cache = CacheFiguras::instancia();
    const CacheFiguras::Limites antes = cache.limites();
    CacheFiguras::Limites limites = antes;
    limites.lidosPorTela = 1500 * 1000; // one of the two pictures
    cache.setLimites(limites);
    cache.esvazia();
    const QSize caixa(100, 100);
    // The first screen shows `a`, and goes.
    EXPECT_FALSE(cache.figuras({CacheFiguras::Pedido{a, caixa}})[0].figura.isNull());
    // The next shows `a` and `b`: `a` is read again first, `b` would pass the bound.
    const MensagensGravadas<QtWarningMsg> avisos;
    const std::vector<FiguraDecodificada> lidas =
        cache.figuras({CacheFiguras::Pedido{a, caixa}, CacheFiguras::Pedido{b, caixa}});
    EXPECT_FALSE(lidas[0].figura.isNull());
    EXPECT_TRUE(lidas[1].figura.isNull());
    EXPECT_EQ(avisos.linhas.filter(b).size(), 1);
    cache.setLimites(antes);
    cache.esvazia();
}
