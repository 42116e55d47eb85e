// Many-to-one drag-and-drop on the window (kind 23): a target with the group of pictures
// that belong to it; the pictures dropped on an earlier visit, or every picture in a
// review, shown as dropped and counted on the target.
#include "MostraArrastarImagens.h"
#include "MostraExercicios.h"

#include "Apresentacao.h"
#include "AuxiliaresMostra.h"
#include "Efeitos.h"

#include "evaluation/BuscaResposta.h"
#include "model/ArrastarN.h"
#include "model/ExeTela.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/forms/Tag.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

namespace {

template <class F>
void passo(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "showing many-to-one drag-and-drop");
}

// The control's picture: a name shorter than 2 characters shows the placeholder, any other
// goes by the picture rule (downloads without a screen code).
void figura(ContextoApresentacao& ctx, controls::FxImage& c, const QString& nome, const QImage& marcador,
            const QString& prefixo, int16_t indice)
{
    if (nome.size() < 2)
        c.setPicture(marcador);
    else
        poeFiguraArrastar(ctx, c, nome, QString(), prefixo, indice);
}

// How the picture stood on an earlier visit of the screen.
enum class Restaurada {
    Visivel, // at its place
    Solta,   // dropped on its target, counted there
    Colada,  // taken away by a target that takes wrong pictures: gone, counted nowhere
};

// How the picture was left on an earlier visit of the screen: dropped when its register
// entry (target, item number) is done and it is no distractor; taken away wrong when the
// entry is a wrong drop still pending, distractors too. A wrong drop that another target
// refused is recorded with that target: the picture stayed at its place. Without an entry,
// a review shows every picture of the group dropped, distractors included.
Restaurada restauradaComoSolta(const EstadoModelo& m, const LTarrastar_n& s, int16_t nIndice)
{
    if (m.objProjetoAtual && m.objProjetoAtual->grava_teste_detalhe != 0) {
        const int32_t pos = localizaResposta(m, TipoObj::arrastar_n, nIndice, s.indice_obj);
        if (pos > 0) {
            const auto& entrada = *m.objExeTelaAtual->ColExeObjetos->Item(pos);
            const bool recusada = entrada.certoerrado == 0 && entrada.pendente_arrl == 0 &&
                                  entrada.indice_soltar > 0 && entrada.indice_soltar != nIndice;
            if (entrada.feito == 1 && entrada.certoerrado == 0 && entrada.pendente_arrl == 1)
                return Restaurada::Colada;
            return entrada.feito == 1 && s.orfa == 0 && !recusada ? Restaurada::Solta : Restaurada::Visivel;
        }
    }
    return mostra::revisao(m) ? Restaurada::Solta : Restaurada::Visivel;
}

} // namespace

void mostraArrastarN(ContextoApresentacao& ctx, int16_t nIndice)
{
    // Every step that fails is passed over.
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);

    std::shared_ptr<LTsoltar_n> t;
    passo([&] { t = m.atual.colSoltarN->Item(nIndice); });
    controls::FxImage* alvo = mostra::elemento(janela.soltar_n, nIndice, QStringLiteral("soltar_n"));
    if (alvo && t) {
        mostraFiguraArrastar(ctx, janela, *alvo, PapelArrasto::Alvo, *t->posicao, t->fX, t->borda, 0, [&] {
            figura(ctx, *alvo, t->imagem ? t->imagem->arquivo : QString(), janela.soltar_imagem[0]->picture(),
                   QStringLiteral("Sol"), nIndice);
        });
    }

    const int32_t total = m.atual.colArrastarN ? m.atual.colArrastarN->Count() : 0;
    for (int32_t i = 1; i <= total; ++i) {
        const std::shared_ptr<LTarrastar_n> s = m.atual.colArrastarN->Item(i);
        if (!s->posicao || s->posicao->indice != nIndice)
            continue;
        const int16_t k = s->indice_arrastar;
        controls::FxImage* c = mostra::elemento(janela.arrastar_n, k, QStringLiteral("arrastar_n"));
        if (!c)
            continue;
        mostraFiguraArrastar(ctx, janela, *c, PapelArrasto::Fonte, *s->posicao, s->fX, s->borda, s->selecionarclic, [&] {
            figura(ctx, *c, s->imagem ? s->imagem->arquivo : QString(), janela.arrastar_imagem[0]->picture(),
                   QStringLiteral("Arr"), k);
        });
        // A picture shown as dropped is hidden and counted on its target, which keeps its own
        // picture; one a target took away wrong is hidden, still pending, and counted nowhere.
        Restaurada como = Restaurada::Visivel;
        passo([&] { como = restauradaComoSolta(m, *s, nIndice); });
        if (como == Restaurada::Solta) {
            c->hide();
            if (t)
                ++t->total;
        } else if (como == Restaurada::Colada) {
            c->hide();
            s->pendente = 1;
        }
    }
}
