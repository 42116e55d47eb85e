// A frame of an ordinary animation whose file is there but refused keeps its place in the
// animation as an empty frame, as a missing one does, so that the animation shows it as a
// picture that cannot be shown instead of skipping it; the frames beside it keep their pictures.
#include "loading/carregaAnimacao.h"
#include "model/Animacoes.h"
#include "CargaFixture.h"
#include "platform/controls/CacheFiguras.h"
#include "support/GeradorFiguras.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

TEST(QuadroRecusado, ARefusedFrameKeepsItsPlaceAsAnEmptyFrame)
{
    CargaFixture t;
    controls::CacheFiguras::instancia().esvazia();
    const auto quadro = [&t](int posicao, const QString& arquivo) {
        t.payload("objimagem", 14, 1, {{"posicao", posicao}, {"arquivo", arquivo}});
    };
    QImage verde(16, 8, QImage::Format_RGB32);
    verde.fill(Qt::green);
    ASSERT_TRUE(verde.save(t.naPasta(QStringLiteral("verde.png")), "PNG"));
    const QByteArray foto = geradorfiguras::pngDeFoto(400, 300);
    ASSERT_TRUE(geradorfiguras::gravaArquivo(t.naPasta(QStringLiteral("cortada.png")), foto.left(foto.size() / 2)));
    ASSERT_TRUE(geradorfiguras::gravaArquivo(
        t.naPasta(QStringLiteral("mentira.png")),
        geradorfiguras::detalhe::png(100000, 100000, 8, 2, geradorfiguras::detalhe::linhasZeradas(300000, 2))));
    t.linha("animacoes", 1, {{"imagem", 1}});
    quadro(1, QStringLiteral("um.png"));
    quadro(2, QStringLiteral("mentira.png"));
    quadro(3, QStringLiteral("verde.png"));
    quadro(4, QStringLiteral("cortada.png"));
    quadro(5, QStringLiteral("falta.png"));
    t.abre();
    t.carrega(CarregaAnimacao);

    const FigurasAnim& quadros = *t.modelo.atual.colAnimas->Item(1)->FigurasAnim;
    ASSERT_EQ(quadros.Count(), 5);
    for (int q = 2; q <= 5; ++q) {
        SCOPED_TRACE("frame " + std::to_string(q));
        EXPECT_EQ(quadros.Item(q)->posicao, q);
        ASSERT_NE(quadros.Item(q)->figura, nullptr);
        EXPECT_EQ(quadros.Item(q)->figura->isNull(), q != 3);
    }
    EXPECT_EQ(quadros.Item(3)->figura->pixelColor(1, 1), QColor(Qt::green));
    controls::CacheFiguras::instancia().esvazia();
}
