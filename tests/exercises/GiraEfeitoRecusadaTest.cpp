// A rotating picture with effects whose picture file is there but cannot be shown (cut short,
// a header that lies): the control shows the placeholder a picture box shows for a file it
// cannot show, never an empty black box; shown at once (its first
// picture) and reached by a click. Honest pictures beside them show themselves.
#include "ExerciciosFixture.h"
#include "presentation/GirasFixture.h"

#include "exercises/Giras.h"
#include "support/GeradorFiguras.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct GiraRecusada : ExerciciosJanela, PastaGiras {
    GiraRecusada()
    {
        preparaMostra(*this);
        ex.mapa = &mapa;
        ligaGiras(ex, *janela, [this] { return downloads; });
        // The green picture cut in half; a BMP header declaring rows its 64 bytes lack.
        QFile verde(pasta.filePath("verde.png"));
        EXPECT_TRUE(verde.open(QIODevice::ReadOnly));
        const QByteArray inteira = verde.readAll();
        EXPECT_TRUE(geradorfiguras::gravaArquivo(pasta.filePath("cortada.png"), inteira.left(inteira.size() / 2)));
        QByteArray bmp("BM", 2);
        bmp += QByteArray::fromHex("4000000000000000360000002800000094dd0000e5010000010018000000000000000000");
        bmp += QByteArray(64 - bmp.size(), '\0');
        EXPECT_TRUE(geradorfiguras::gravaArquivo(pasta.filePath("mentira.bmp"), bmp));
    }
    controls::FxImage& controle() { return *janela->gira_efeito[1]; }
};

enum class Mostra { Sinal, Vermelho, Verde };

} // namespace

TEST(GiraEfeitoRecusada, APictureThatCannotBeShownShowsTheMissingPictureSign)
{
    const struct {
        const char* nome;
        Mostra mostra;
    } casos[] = {
        {"cortada.png", Mostra::Sinal},
        {"mentira.bmp", Mostra::Sinal},
        {"verde.png", Mostra::Verde},
        {"vermelho.bmp", Mostra::Vermelho},
    };
    const auto confere = [](GiraRecusada& g, Mostra esperada) {
        const QImage f = g.controle().picture();
        switch (esperada) {
        case Mostra::Sinal:
            EXPECT_EQ(f, g.janela->imagem[0]->picture());
            EXPECT_FALSE(f.isNull());
            break;
        case Mostra::Verde:
            EXPECT_EQ(g.cor(g.controle()), QColor(Qt::green));
            break;
        case Mostra::Vermelho:
            EXPECT_EQ(g.cor(g.controle()), QColor(Qt::red));
            break;
        }
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        {
            SCOPED_TRACE("shown at once, as the first picture");
            GiraRecusada g;
            g.novaGiraEfeito(g.modelo, 2, {caso.nome, "azul.bmp"}, 1);
            g.ctx.rotinas.rotina(TipoObj::gira_efeito)->mostra(1);
            confere(g, caso.mostra);
        }
        {
            SCOPED_TRACE("reached by a click");
            GiraRecusada g;
            g.novaGiraEfeito(g.modelo, 2, {"azul.bmp", caso.nome}, 1);
            g.ctx.rotinas.rotina(TipoObj::gira_efeito)->mostra(1);
            ASSERT_EQ(g.cor(g.controle()), QColor(Qt::blue));
            QTest::mouseClick(&g.controle(), Qt::LeftButton, {}, QPoint(3, 3));
            confere(g, caso.mostra);
        }
    }
}
