#pragma once
// The sound players of a presentation window and the members that start and stop them:
// two MP3 players and two MCI players for the screen's sound, two of each for the objects'
// sounds, and the MCI player of a screen that advances when its sound ends. A new sound
// goes to the player of the pair that is not playing and cuts the other off; unless the
// project lets them play together, starting a sound of one group silences the other.
// Players are made when they first play, so a lesson without sound makes none.
//
// Every player halted on purpose is tagged "silencio" and the end it reports afterwards
// is ignored, for the MP3 and the MCI players alike.
#include "common/Ganchos.h"
#include "platform/media/Reprodutor.h"

#include <QString>
#include <functional>
#include <memory>

struct EstadoModelo;
class controle;

struct ServicosSons {
    // Makes the output of a player (by default the real one).
    media::FabricaSaida fabrica;
    // The pause after each halted player (200 ms); by default the thread sleeps.
    std::function<void(int ms)> espera;
    // The Click handler of the menu item "mnuavançar": advance to the next screen.
    std::function<void()> avanca;
    // The screen time of the shown screen in milliseconds, for Timer3.
    std::function<int()> intervaloTela;
};

// The hooks of ServicosSons by name.
inline auto ganchos(const ServicosSons& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, fabrica),
        GANCHO(s, espera),
        GANCHO(s, avanca),
        GANCHO(s, intervaloTela),
    });
}
GANCHOS_COMPLETOS(ServicosSons, 0);

class SonsJanela {
public:
    SonsJanela(controle& janela, EstadoModelo& modelo, ServicosSons servicos);
    ~SonsJanela();

    void TocaMp3(const QString& arquivo);
    void TocaMp3Obj(const QString& arquivo);
    void ParaMp3();
    void ParaMp3Obj();
    void TocaTego(const QString& arquivo);
    void TocaTegoObj(const QString& arquivo);
    void ParaTego();
    void ParaTegoObj();
    // Silences every player (the Som menu's silence, the clearing of a screen).
    void SetSilencio();

    // Whether one of the screen's MCI players (Tegomm1, Tegomm2, TegoAvanca) is open.
    bool somTelaTocando() const;
    // Whether any of the MCI players Tegomm1 to Tegomm4 has a mode other than 0, and
    // whether any of the MP3 players Mp3Play1 to Mp3Play4 plays (the films' busy sounds).
    bool tegoOcupado() const;
    bool mp3Ocupado() const;

    // The players by their control names; made on first use.
    media::Mp3Player& Mp3Play(int n);
    media::MciPlayer& Tegomm(int n);
    media::MciPlayer& TegoAvanca();
    // Whether any player has been made yet.
    bool algumCriado() const;
    // The services it was given.
    const ServicosSons& servicos() const;

    // The end handlers.
    void Mp3Play_PlayEnd(int n);
    void Tegomm_Done(int n);
    void TegoAvanca_Done();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
