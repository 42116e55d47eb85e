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

// The register's record of gap n (the check records each gap under its own index); null
// when there is none.
const ExeObjeto* registroDaLacuna(const EstadoModelo& m, int16_t n)
{
    const int32_t p = localizaResposta(m, TipoObj::arrastar, n, 0);
    return p > 0 ? m.objExeTelaAtual->ColExeObjetos->Item(p).get() : nullptr;
}

// The wrong piece a gap that takes wrong pieces held when the screen was last checked: the
// gap's recorded partner when it is another piece of the screen; 0 for none.
int32_t pecaErradaGravada(const EstadoModelo& m, const ExeObjeto* r, int32_t lacuna)
{
    const NivelModelo& n = m.atual;
    if (!r || r->pendente_arrl != 1 || r->indice_soltar == lacuna || r->indice_soltar < 1 || !n.colArrastar ||
        r->indice_soltar > n.colArrastar->Count() || !n.colSoltar || lacuna > n.colSoltar->Count() ||
        n.colSoltar->Item(lacuna)->colar_errado != 1)
        return 0;
    return r->indice_soltar;
}

// Whether piece k stood, wrong, in another gap when the screen was last checked.
bool pecaColadaEmOutra(const EstadoModelo& m, int32_t k)
{
    if (!m.objExeTelaAtual || !m.objExeTelaAtual->temRespostas())
        return false;
    for (const auto& r : *m.objExeTelaAtual->ColExeObjetos) {
        if (r && r->tipoobj == TipoObj::arrastar && r->indice != k && pecaErradaGravada(m, r.get(), r->indice) == k)
            return true;
    }
    return false;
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
        const ExeObjeto* r = registroDaLacuna(m, n);
        if (const int32_t errada = pecaErradaGravada(m, r, n)) {
            lacuna->setCaption(controls::limitaTextoCorrido(m.atual.colArrastar->Item(errada)->Texto, *lacuna));
            m.atual.colSoltar->Item(n)->pendente = 1;
        } else if (r && r->indice_soltar == n) {
            lacuna->setCaption(controls::limitaTextoCorrido(s.Texto, *lacuna));
            peca->hide();
        }
        if (pecaColadaEmOutra(m, n))
            peca->hide();
    }
    if (mostra::revisao(m)) {
        lacuna->setCaption(controls::limitaTextoCorrido(s.Texto, *lacuna));
        peca->hide();
    }
    lacuna->show();
}
