// The pictures of the drag exercises (a picture pair's source and target, a many-to-one
// target and piece) whose file is there but cannot be shown (2 GiB of holes, a PNG cut
// short, a BMP header declaring rows its bytes lack): each control shows the sign a picture
// box shows for such a file, never an empty black box; read with the screen's other
// pictures or alone. Honest pictures beside them show.
#include "ArrastarImagensFixture.h"
#include "FigurasRecusadas.h"

#include "model/TiposObjeto.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/LoteFiguras.h"

#include <gtest/gtest.h>

TEST(ArrastarFiguraRecusada, AFileThatCannotBeShownShowsTheMissingPictureSign)
{
    const std::vector<figurasrecusadas::Caso> casos = figurasrecusadas::casos();
    for (const bool naTela : {true, false}) {
        SCOPED_TRACE(naTela ? "read with the screen's pictures" : "read alone");
        controls::CacheFiguras::instancia().esvazia();
        ArrastarImagensJanela t;
        t.estado(0, 1, 1);
        // The sign of a picture that cannot be shown, told apart from the templates' own.
        QImage sinal(8, 8, QImage::Format_RGB32);
        sinal.fill(Qt::magenta);
        t.janela->Image1->setPicture(sinal);
        for (size_t i = 0; i < casos.size(); ++i) {
            const QString nome = QString::fromLatin1(casos[i].nome);
            ASSERT_TRUE(casos[i].escreve(t.pasta.filePath(nome))) << casos[i].nome;
            t.par(nome, nome);
            t.alvoN(nome);
            t.pecaN(int16_t(i + 1), int16_t(i + 1), 0, nome);
        }
        {
            controls::LoteFiguras lote;
            if (naTela)
                t.ctx.figurasDaTela = &lote;
            for (int16_t i = 1; i <= int16_t(casos.size()); ++i) {
                t.mostra(TipoObj::arrastar_imagem, i);
                t.mostra(TipoObj::arrastar_n, i);
            }
            lote.le();
            t.ctx.figurasDaTela = nullptr;
        }
        controle& j = *t.janela;
        for (int16_t i = 1; i <= int16_t(casos.size()); ++i) {
            SCOPED_TRACE(casos[size_t(i - 1)].nome);
            const struct {
                const char* papel;
                controls::FxImage* caixa;
            } caixas[] = {
                {"picture source", j.arrastar_imagem[i]},
                {"picture target", j.soltar_imagem[i]},
                {"many-to-one target", j.soltar_n[i]},
                {"many-to-one piece", j.arrastar_n[i]},
            };
            for (const auto& c : caixas) {
                SCOPED_TRACE(c.papel);
                const QImage f = c.caixa->picture();
                ASSERT_FALSE(f.isNull());
                if (casos[size_t(i - 1)].mostra)
                    EXPECT_EQ(f.pixelColor(1, 1), QColor(Qt::green));
                else
                    EXPECT_EQ(f, sinal);
            }
        }
    }
    controls::CacheFiguras::instancia().esvazia();
}
