// A picture with an entry effect whose file is there but cannot be shown (2 GiB of holes, a
// PNG cut short, a BMP header declaring rows its bytes lack): the control shows the sign a
// picture box shows for a file it cannot show, never an empty black box; read with the
// screen's other pictures or alone (in a sequence). Honest pictures beside them show.
#include "ApresentacaoFixture.h"
#include "presentation/MostraMidia.h"
#include "presentation/MostraObjetos.h"

#include "model/Imagens.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "platform/paths/PathMapper.h"
#include "FigurasRecusadas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace {

struct TelaDeEfeitos : Apresentacao {
    QTemporaryDir pasta;
    paths::PathMapper mapa{pasta.path()};
    QImage sinal{8, 8, QImage::Format_RGB32};

    TelaDeEfeitos()
    {
        ctx.mapa = &mapa;
        registraMostraMidia(ctx);
        // The sign of a picture that cannot be shown, told apart from no picture.
        sinal.fill(Qt::magenta);
        janela->Image1->setPicture(sinal);
        controls::CacheFiguras::instancia().esvazia();
    }
    ~TelaDeEfeitos() { controls::CacheFiguras::instancia().esvazia(); }

    void imagemEfeito(const QString& arquivo)
    {
        ColImagensEfeitos::Campos c;
        c.nIndice = modelo.atual.colImagensEfeitos->Count() + 1;
        c.nX = 150;
        c.nY = 150;
        c.largura = 1500;
        c.altura = 750;
        c.arquivo = arquivo;
        c.fAtiva = std::make_shared<ObjAtiva>();
        c.objRot = std::make_shared<ObjRotuloMovel>();
        c.efeitoFx = std::make_shared<PropriedadesFx>();
        c.efeitoFx->efeito = 3;
        modelo.atual.colImagensEfeitos->AddNew(c);
        entrada(QStringLiteral("imagem_efeito"), int16_t(c.nIndice));
    }
};

} // namespace

TEST(ImagemEfeitoRecusada, AFileThatCannotBeShownShowsTheMissingPictureSign)
{
    const std::vector<figurasrecusadas::Caso> casos = figurasrecusadas::casos();
    for (const bool naTela : {true, false}) {
        SCOPED_TRACE(naTela ? "read with the screen's pictures" : "read alone");
        TelaDeEfeitos t;
        for (const auto& caso : casos) {
            ASSERT_TRUE(caso.escreve(t.pasta.filePath(caso.nome))) << caso.nome;
            t.imagemEfeito(caso.nome);
        }
        if (naTela) {
            mostraObjetos(t.ctx, 1);
        } else {
            for (int16_t i = 1; i <= int16_t(casos.size()); ++i)
                t.ctx.rotinas.rotina(TipoObj::imagem_efeito)->mostra(i);
        }
        for (int16_t i = 1; i <= int16_t(casos.size()); ++i) {
            SCOPED_TRACE(casos[i - 1].nome);
            const QImage f = t.janela->imagem_efeito[i]->picture();
            ASSERT_FALSE(f.isNull());
            if (casos[i - 1].mostra)
                EXPECT_EQ(f.pixelColor(1, 1), QColor(Qt::green));
            else
                EXPECT_EQ(f, t.sinal);
        }
    }
}
