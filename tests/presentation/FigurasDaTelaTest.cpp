// The pictures of a screen's exercise controls are read with the screen's other pictures,
// on the machine's cores: a screen of turning pictures made of phone photos saved as PNG
// shows every one whole, and the window's own thread does not decode them.
#include "GirasFixture.h"
#include "presentation/MostraObjetos.h"

#include "platform/controls/CacheFiguras.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"

#include <gtest/gtest.h>

namespace {

struct TelaDeFotos : Apresentacao, PastaGiras {
    TelaDeFotos() { preparaMostra(*this); }
};

} // namespace

TEST(FigurasDaTela, ExercisePicturesOfAScreenAreReadTogetherOffTheWindowThread)
{
    TelaDeFotos t;
    const QString modelo = t.pasta.filePath(QStringLiteral("modelo.png"));
    ASSERT_TRUE(geradorfiguras::gravaArquivo(modelo, geradorfiguras::pngDeFoto(4000, 3000)));
    // Each control its own photo, as each row of a lesson names its own picture; the turning
    // pictures with effects read theirs by file name, the plain ones into their picture.
    constexpr int kPorTipo = 4;
    for (int i = 1; i <= kPorTipo; ++i) {
        const QString efeito = QStringLiteral("efeito%1.png").arg(i);
        const QString plana = QStringLiteral("plana%1.png").arg(i);
        ASSERT_TRUE(QFile::copy(modelo, t.pasta.filePath(efeito)));
        ASSERT_TRUE(QFile::copy(modelo, t.pasta.filePath(plana)));
        PastaGiras::novaGiraEfeito(t.modelo, 1, {efeito}, 1);
        PastaGiras::novaGira(t.modelo, 1, {plana});
        t.entrada(QStringLiteral("gira_efeito"), int16_t(i));
        t.entrada(QStringLiteral("gira"), int16_t(i));
    }
    // The right pictures show: a jump that is not evaluated reveals them.
    t.modelo.nModoNavegacao = 2;
    t.tela().avalia_hiperlink = 0;
    controls::CacheFiguras::instancia().esvazia();

    const Medida medida;
    mostraObjetos(t.ctx, 1);
    const qint64 cpuJanela = medida.cpuFioMs();

    // Every picture whole, at the size its control's frame leaves (two rings of the frame's
    // width on each side), with the photo's colours (its top-left corner: dark red-green,
    // strong blue).
    const QImage modeloLido(modelo);
    for (int i = 1; i <= kPorTipo; ++i) {
        for (const controls::FxImage* c : {t.janela->gira_efeito[i], t.janela->gira[i]}) {
            SCOPED_TRACE(c->objectName().toStdString() + " " + std::to_string(i));
            ASSERT_FALSE(c->picture().isNull());
            const int moldura = 2 * c->borderWidth();
            const QSize dentro(80 - 2 * moldura, 80 - 2 * moldura);
            EXPECT_EQ(c->picture().size(), dentro);
            const QImage referencia = modeloLido.scaled(dentro, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                          .convertToFormat(QImage::Format_RGB32);
            for (const QPoint p : {QPoint(2, 2), QPoint(dentro.width() / 2, dentro.height() / 2),
                                   QPoint(dentro.width() - 3, dentro.height() - 3)}) {
                const QColor visto = c->picture().pixelColor(p);
                const QColor certo = referencia.pixelColor(p);
                EXPECT_NEAR(visto.red(), certo.red(), 6);
                EXPECT_NEAR(visto.green(), certo.green(), 6);
                EXPECT_NEAR(visto.blue(), certo.blue(), 6);
            }
        }
    }
    // Decoded on the window's thread one by one, the eight photos took about 2.9 s of its own
    // CPU on a busy machine; read together on the other threads, a few milliseconds.
    EXPECT_LT(cpuJanela, 300);
    controls::CacheFiguras::instancia().esvazia();
}
