// Text drag-and-drop on the window (kind 8): the pieces and their gaps.
#include "MostraExercicios.h"

#include "Apresentacao.h"
#include "AuxiliaresMostra.h"

#include "evaluation/BuscaResposta.h"
#include "model/Arrastar.h"
#include "model/ExeTela.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/forms/Tag.h"
#include "window/controle.h"

namespace {

// The wrong piece a gap that takes wrong pieces held when the screen was last checked: the
// gap's recorded partner when it is another piece of the screen; 0 for none.
int32_t pecaErradaGravada(const EstadoModelo& m, const ExeObjeto* r, int32_t lacuna)
{
    const NivelModelo& n = m.atual;
    if (!n.colArrastar || !n.colSoltar || lacuna < 1 || lacuna > n.colSoltar->Count())
        return 0;
    return mostra::pecaColadaGravada(r, lacuna, n.colArrastar->Count(), n.colSoltar->Item(lacuna)->colar_errado == 1);
}

} // namespace

void mostraArrastar(ContextoApresentacao& ctx, int16_t n)
{
    // No step is passed over: the first that fails ends the showing of the pair.
    EstadoModelo& m = ctx.modelo;
    controle& janela = janelaDoNivel(ctx);
    const LTarrastar& a = *m.atual.colArrastar->Item(n);
    controls::Painel3D* peca = janela.arrastar.Load(n, QStringLiteral("arrastar"));
    mostra::posiciona(janela, *peca, *a.posicao);
    mostra::fonte(*peca, a.fonte, a.tamanho);
    mostra::cor(*peca, QPalette::WindowText, a.cor);
    peca->setCaption(controls::limitaTextoCorrido(a.Texto, *peca));
    peca->show();
    // Click-to-select pieces start their drag from a click, not from the button going down.
    if (a.selecionarclic == 1)
        peca->setDragMode(0);
    peca->repaint();
    m.sTipoObjAtual = QStringLiteral("arrastar");

    controls::Painel3D* lacuna = janela.soltar.Load(n, QStringLiteral("soltar"));
    const LTsoltar& s = *m.atual.colSoltar->Item(n);
    mostra::posiciona(janela, *lacuna, *s.posicao);
    mostra::fonte(*lacuna, s.fonte, s.tamanho);
    mostra::cor(*lacuna, QPalette::WindowText, s.cor);
    lacuna->setCaption(QString());
    // A gap found filled when the screen was last checked shows the piece it held again: its
    // own text, or the wrong piece pasted into it (still pending); a piece placed in a gap
    // no longer stands at its start.
    if (mostra::gravaDetalhe(m)) {
        const ExeObjeto* r = mostra::registroDoPar(m, TipoObj::arrastar, n);
        if (const int32_t errada = pecaErradaGravada(m, r, n)) {
            lacuna->setCaption(controls::limitaTextoCorrido(m.atual.colArrastar->Item(errada)->Texto, *lacuna));
            m.atual.colSoltar->Item(n)->pendente = 1;
        } else if (r && r->indice_soltar == n) {
            lacuna->setCaption(controls::limitaTextoCorrido(s.Texto, *lacuna));
            peca->hide();
        }
        if (mostra::pecaColadaEmOutro(m, TipoObj::arrastar, n,
                                      [&m](const ExeObjeto& r) { return pecaErradaGravada(m, &r, r.indice); }))
            peca->hide();
    }
    if (mostra::revisao(m)) {
        lacuna->setCaption(controls::limitaTextoCorrido(s.Texto, *lacuna));
        peca->hide();
    }
    lacuna->show();
}
