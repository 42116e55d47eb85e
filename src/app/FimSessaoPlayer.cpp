#include "app/FimSessaoPlayer.h"

#include "app/Inicio.h"
#include "editor/ContextoEditor.h"
#include "editor/EditorRico.h"
#include "platform/media/MotorMidia.h"
#include "window/controle.h"

namespace {

// The window of the open lesson that a close acts on (the current level's); null before
// the lesson's window is shown and once it has been unloaded.
controle* janelaDaLicao(EstadoPlayer& p)
{
    if (!p.objJanelaBase || p.objJanelaBase->descarregada())
        return nullptr;
    controle* atual = janelaAtual(p.modelo);
    return atual && !atual->descarregada() ? atual : p.objJanelaBase.get();
}

} // namespace

std::unique_ptr<FimDaSessao> vigiaFimDaSessao(EstadoPlayer& p)
{
    const auto aoSinal = [&p] {
        if (controle* janela = janelaDaLicao(p)) {
            janela->fechaPelaSessao();
            return;
        }
        // Before the lesson's window (the start's questions) or after it closed, no work of
        // the learner's is open: the player ends now.
        media::terminaProcesso(0);
    };
    return std::make_unique<FimDaSessao>(aoSinal);
}

void vigiaSaidaDaLicao(FimDaSessao& fim, EstadoPlayer& p)
{
    fim.vigiaSaida([&p] {
        controle* janela = janelaDaLicao(p);
        if (!janela || !p.nav)
            return;
        // An essay editor left open (its window gone with the display) gives its text to
        // the essay box first, as closing it would.
        if (p.editor && p.editor->frmTxDissert)
            p.editor->frmTxDissert->guardaRedacao();
        gravaAoFechar(*p.nav, *janela);
    });
}

std::unique_ptr<forms::FechoSobreModal> vigiaFechoSobreCaixa(EstadoPlayer& p)
{
    return std::make_unique<forms::FechoSobreModal>([&p] { return janelaDaLicao(p) != nullptr; },
                                                    [&p] {
                                                        if (controle* janela = janelaDaLicao(p))
                                                            janela->fechaPelaSessao();
                                                    });
}
