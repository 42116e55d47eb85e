// An animation frame whose file cannot be shown (2 GiB of holes, a PNG cut short, a header
// that lies) or is missing shows the sign a picture box shows for such a file each time the
// animation reaches it, not an empty hole; read with the screen's other pictures or alone (in
// a sequence). Honest frames beside them keep their pictures.
#include "ApresentacaoFixture.h"
#include "presentation/MostraMidia.h"
#include "presentation/MostraObjetos.h"

#include "model/Animacoes.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/paths/PathMapper.h"
#include "FigurasRecusadas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace {

struct TelaDeAnimacoes : Apresentacao {
    QTemporaryDir pasta;
    paths::PathMapper mapa{pasta.path()};
    QImage sinal{8, 8, QImage::Format_RGB32};

    TelaDeAnimacoes()
    {
        ctx.mapa = &mapa;
        registraMostraMidia(ctx);
        // The sign of a picture that cannot be shown, told apart from no picture.
        sinal.fill(Qt::magenta);
        janela->Image1->setPicture(sinal);
        controls::CacheFiguras::instancia().esvazia();
    }
    ~TelaDeAnimacoes() { controls::CacheFiguras::instancia().esvazia(); }

    // An ordinary animation whose frame 1 is named `primeiro`; frame 2 is left empty, as the
    // loader leaves a frame whose file is missing or refused, and frame 3 is a blue picture.
    void animacao(const QString& primeiro)
    {
        auto a = std::make_shared<LTanimacao>();
        a->posicao = std::make_shared<PosicaoObj>();
        a->posicao->largura = 1500;
        a->posicao->altura = 750;
        a->fX = std::make_shared<PropriedadesFx>();
        a->funcao = std::make_shared<FuncaoObj>();
        a->ativa = std::make_shared<PropriedadeAtiva>();
        a->link = std::make_shared<ObjLink>();
        a->FigurasAnim.get()->Add(1, primeiro, nullptr);
        a->FigurasAnim.get()->Add(2, QStringLiteral("recusada.png"), std::make_shared<QImage>());
        auto azul = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
        azul->fill(Qt::blue);
        a->FigurasAnim.get()->Add(3, QStringLiteral("azul.png"), azul);
        modelo.atual.colAnimas->AddObj(a);
        entrada(QStringLiteral("animacao"), int16_t(modelo.atual.colAnimas->Count()));
    }

    QImage quadro(int n, int q) const
    {
        const auto f = modelo.atual.colAnimas->Item(n)->FigurasAnim->Item(q)->figura;
        return f ? *f : QImage();
    }
};

} // namespace

TEST(AnimacaoQuadroRecusado, AFrameThatCannotBeShownShowsTheMissingPictureSignAsTheAnimationCycles)
{
    std::vector<figurasrecusadas::Caso> casos = figurasrecusadas::casos();
    casos.push_back({"mentira.png",
                     [](const QString& f) {
                         return geradorfiguras::gravaArquivo(
                             f, geradorfiguras::detalhe::png(100000, 100000, 8, 2,
                                                             geradorfiguras::detalhe::linhasZeradas(300000, 2)));
                     },
                     false});
    casos.push_back({"falta.png", [](const QString&) { return true; }, false});
    for (const bool naTela : {true, false}) {
        SCOPED_TRACE(naTela ? "read with the screen's pictures" : "read alone");
        TelaDeAnimacoes t;
        for (const auto& caso : casos) {
            ASSERT_TRUE(caso.escreve(t.pasta.filePath(caso.nome))) << caso.nome;
            t.animacao(caso.nome);
        }
        if (naTela) {
            mostraObjetos(t.ctx, 1);
        } else {
            for (int16_t i = 1; i <= int16_t(casos.size()); ++i)
                t.ctx.rotinas.rotina(TipoObj::animacao)->mostra(i);
        }
        for (int i = 1; i <= int(casos.size()); ++i) {
            SCOPED_TRACE(casos[i - 1].nome);
            // The control and the frame the animation shows again at each cycle agree.
            const QImage primeiro = t.quadro(i, 1);
            ASSERT_FALSE(primeiro.isNull());
            EXPECT_EQ(primeiro, t.janela->anima[i]->picture());
            if (casos[i - 1].mostra)
                EXPECT_EQ(primeiro.pixelColor(1, 1), QColor(Qt::green));
            else
                EXPECT_EQ(primeiro, t.sinal);
            EXPECT_EQ(t.quadro(i, 2), t.sinal);
            EXPECT_EQ(t.quadro(i, 3).pixelColor(1, 1), QColor(Qt::blue));
        }
    }
}
