// A click on a picture brings it to the front, but the thick frames of the right answers
// already given stay over it: a repeat click on a framed answer keeps its frame in sight.
#include "activation/CadeiaAtivacao.h"

#include "model/Imagens.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/forms/Shapes.h"
#include "window/controle.h"

#include <gtest/gtest.h>

namespace {

struct TelaComResposta {
    EstadoModelo modelo;
    EstadoExecucao execucao;
    bool lContaErros = true;
    float nPorcentagem = 0.0f;
    int16_t nRespostas = 0;
    PlacarAtivacao placar{lContaErros, nPorcentagem, nRespostas};
    ContextoAtivacao ctx{modelo, nullptr, &placar, {}};
    std::unique_ptr<controle> janela;

    TelaComResposta()
    {
        criaModelo(modelo, TamanhoDisplay{});
        janela = std::make_unique<controle>(modelo, execucao, ControleServicos{}, OpcoesControle{});
        modelo.objJanelaBase = janela.get();
        modelo.objJanelaAtual = janela.get();
        modelo.objProjetoAtual = std::make_shared<LTprojeto>();
        modelo.objTelaAtual = std::make_shared<LTtela>();
        modelo.objTelaAtual->codigo = "t1";
    }

    // A right-answer object of the kind, shown, with the frame its first click left over it.
    QWidget* respostaEmoldurada(uint8_t tipo)
    {
        const auto funcao = std::make_shared<FuncaoObj>();
        funcao->registra = 2;
        QWidget* w = nullptr;
        if (tipo == TipoObj::imagem) {
            auto d = std::make_shared<LTimagem>();
            d->funcao = funcao;
            d->clicadas = 1;
            modelo.atual.colImagens->AddObj(d);
            w = janela->imagem.Load(1);
        } else {
            auto d = std::make_shared<LTimagem_efeito>();
            d->funcao = funcao;
            d->clicadas = 1;
            modelo.atual.colImagensEfeitos->AddObj(d);
            w = janela->imagem_efeito.Load(1);
        }
        w->setGeometry(40, 30, 120, 90);
        w->show();
        forms::Shape* casca = janela->casca.Load(1);
        casca->setGeometry(w->geometry());
        casca->show();
        casca->raise();
        return w;
    }

    // Whether the frame lies over the picture among the screen body's children.
    bool molduraPorCima(const QWidget* w) const
    {
        const QObjectList filhos = janela->picCorpo->children();
        return filhos.indexOf(janela->casca[1]) > filhos.indexOf(w);
    }
};

} // namespace

TEST(MolduraResposta, ARepeatClickOnAFramedPictureKeepsItsFrameOverIt)
{
    for (const uint8_t tipo : {TipoObj::imagem, TipoObj::imagem_efeito}) {
        SCOPED_TRACE(int(tipo));
        TelaComResposta t;
        QWidget* w = t.respostaEmoldurada(tipo);
        ASSERT_TRUE(t.molduraPorCima(w));
        ativaObjeto(t.ctx, *t.janela, tipo, 1);
        EXPECT_TRUE(t.molduraPorCima(w));
        EXPECT_FALSE(t.janela->casca[1]->isHidden());
    }
}
