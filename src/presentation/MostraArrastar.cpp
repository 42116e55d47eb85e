// Text drag-and-drop on the window (kind 8): the pieces and their gaps.
#include "MostraExercicios.h"

#include "Apresentacao.h"
#include "AuxiliaresMostra.h"

#include "evaluation/BuscaResposta.h"
#include "model/Arrastar.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"
#include "platform/forms/Tag.h"
#include "window/controle.h"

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
    peca->setCaption(a.Texto);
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
    // A gap found filled when the screen was last checked shows its own text again.
    if (mostra::gravaDetalhe(m) && indiceSoltar(m, TipoObj::arrastar, n) == n)
        lacuna->setCaption(s.Texto);
    if (mostra::revisao(m)) {
        lacuna->setCaption(s.Texto);
        peca->hide();
    }
    lacuna->show();
}
