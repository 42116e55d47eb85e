#include "app/LigaSons.h"

#include "app/Inicio.h"
#include "app/ServicosExecucao.h"
#include "platform/forms/PinturaNaTela.h"
#include "platform/media/Reprodutor.h"
#include "presentation/PreparaJanela.h"

// The sound players of a window, made when it first plays a sound: a lesson without sound
// makes none. They go with the window.
namespace {

SonsJanela& sonsDe(EstadoPlayer& p, controle& janela)
{
    auto& sons = p.sons[&janela];
    if (!sons) {
        ServicosSons s;
        controle* j = &janela;
        s.fabrica = media::novaSaidaQt;
        s.espera = esperaReal;
        s.avanca = [j] {
            if (j->servicos().mnuavancar_Click)
                j->servicos().mnuavancar_Click(*j);
        };
        // The screen time that the screen was given, as its showing put it in Timer3.
        s.intervaloTela = [&p] {
            return p.modelo.objTelaAtual ? periodosTimer3(p.modelo.objTelaAtual->tempo_tela).interval : 0;
        };
        sons = std::make_unique<SonsJanela>(janela, p.modelo, std::move(s));
        QObject::connect(&janela, &QObject::destroyed, [&p, j] { p.sons.erase(j); });
    }
    return *sons;
}

} // namespace

// The players of the current window for a sound that starts.
void tocaNaJanela(EstadoPlayer& p, void (SonsJanela::*toca)(const QString&), const QString& arquivo)
{
    if (controle* j = janelaAtual(p.modelo)) {
        // The window's first sound starts the media back end, which holds the window's
        // thread tens of milliseconds: what the window shows by now is on the screen first.
        if (!p.sons.count(j))
            forms::pintaNaTela(*j);
        (sonsDe(p, *j).*toca)(arquivo);
    }
}

// A stop where the current window never played anything has nothing to stop.
void paraNaJanela(EstadoPlayer& p, void (SonsJanela::*para)())
{
    if (controle* j = janelaAtual(p.modelo)) {
        const auto it = p.sons.find(j);
        if (it != p.sons.end())
            (it->second.get()->*para)();
    }
}

// The window's part of the screen clearing: its players fall silent.
void ligaSonsJanela(EstadoPlayer& p, controle& janela)
{
    controle* j = &janela;
    janela.servicos().paraSons = [&p, j] {
        const auto it = p.sons.find(j);
        if (it != p.sons.end())
            it->second->SetSilencio();
    };
}
