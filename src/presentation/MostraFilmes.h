#pragma once
// Films on the screen (kind 6, "filme_tela"): the show routine, the one-shot start timer,
// the click's play toggle (ProcessaFilme), the halt of every film before a capture, the
// position slider scrFilme, and the window's handlers of the film control's events (end
// of play, frame signal, double click, mouse buttons). An MPEG film (VideoType not 0) is
// driven by MCI strings under its alias "filme_tela(n)", any other by command codes.
//
// Every reopening of a film plays the file its show routine resolved (a downloaded copy,
// a name in the player's folder), never the name as stored. On a screen that shows its
// objects in sequence a film hands the sequence on at most once per showing.
#include "common/Ganchos.h"
#include "presentation/AuxiliaresMostra.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

struct ContextoApresentacao;
class controle;
class QDialog;

struct ServicosFilmes {
    // Whether the exercise register holds the object as done; empty: nothing restored.
    mostra::RespostaFeita respostaFeita;
    // Whether any of the window's MCI sound players (Tegomm1 to Tegomm4) has a mode other
    // than 0, and whether any of its MP3 players (Mp3Play1 to Mp3Play4) plays.
    std::function<bool()> tegoOcupado;
    std::function<bool()> mp3Ocupado;
    // Stops every animation's frame and motion timers (Interrompe_Animas).
    std::function<void()> Interrompe_Animas;
    // Runs a film window modally until it is closed; by default its exec().
    std::function<void(QDialog&)> exibeModal;
};

// The hooks of ServicosFilmes by name.
inline auto ganchos(const ServicosFilmes& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, respostaFeita),
        GANCHO(s, tegoOcupado),
        GANCHO(s, mp3Ocupado),
        GANCHO(s, Interrompe_Animas),
        GANCHO(s, exibeModal),
    });
}
GANCHOS_COMPLETOS(ServicosFilmes, 0);

// What the film routines share over a run: their services, the film button last clicked
// (nFilmeAtual) and the films that have handed a screen's sequence on.
struct ContextoFilmes {
    ServicosFilmes servicos;
    int16_t nFilmeAtual = 0;
    std::set<int16_t> sequenciaPassada;
};

// Kind 6.
void mostraFilmeTela(ContextoApresentacao& ctx, ContextoFilmes& f, int16_t n);
// The film's own silence setting: silencio of item nInd of colFilmesTela.
void SetSilencio(ContextoApresentacao& ctx, int16_t nInd, int n);
void timer_filme_Timer(ContextoApresentacao& ctx, ContextoFilmes& f, controle& janela, int16_t n);
// A click halts a playing film, plays a halted one on and plays one at its end again from
// the start. The flags tell which sounds were playing when the film was clicked. A status
// the device does not answer with a number ends it (VbError 13).
void ProcessaFilme(ContextoApresentacao& ctx, ContextoFilmes& f, int16_t Index, bool lTocando, bool lTocandoMp3);
// Halts every film on the screen where it stands, then the animations.
void interrompeFilmes(ContextoApresentacao& ctx, ContextoFilmes& f);
// The first film of the shown screen (film 1 of filme_tela on `janela`) driven by a
// function code: 311 reload, 312 pause, 313 stop at the start, 314 play (from the start
// when it stood at its end), 315 one frame back, 316 one frame forward; the codes but the
// frame steps also switch its end-of-play notification on. An MPEG film gets MCI strings,
// any other the control's numeric commands. Code 315 on a numeric film asks for the frame
// before the current one only above frame 0 unless `testaQuadro` is false (the sensor
// reaction asks at frame 0 too). Other codes, a screen without films and an unloaded
// control do nothing; a failing command ends it with the control's failure.
void comandoFilme1(ContextoApresentacao& ctx, controle& janela, int16_t codigo, bool testaQuadro = true);
// The slider: button down halts its film; deslocaFilme moves the film to the slider's
// place and plays on.
void scrFilme_MouseDown(ContextoApresentacao& ctx, controle& janela);
void deslocaFilme(ContextoApresentacao& ctx, controle& janela);
// The frame the slider's value (0 to 100) stands for in a film of `comprimento` frames.
int32_t quadroDoSlider(int32_t valor, int32_t comprimento);

// The film control's events on the window `janela`, which owns film n.
void filme_tela_Notify(ContextoApresentacao& ctx, ContextoFilmes& f, controle& janela, int16_t n);
void filme_tela_Signal(ContextoApresentacao& ctx, ContextoFilmes& f, controle& janela, int16_t n);
void filme_tela_DblClick(ContextoApresentacao& ctx, controle& janela, int16_t n);
void filme_tela_MouseDown(ContextoApresentacao& ctx, controle& janela, int16_t n, int Button);
void filme_tela_MouseUp(controle& janela);
// The click's own first steps: the answer-free mode and the play toggle of a film without
// a click function. The rest of an object's activation chain joins it there.
void filme_tela_Click(ContextoApresentacao& ctx, ContextoFilmes& f, controle& janela, int16_t n);

// A film has an end action when its end function is a navigation code (not 0, at most
// 200) or when the next film is chained after it: only then its end of play is needed.
bool temAcaoFinal(ContextoApresentacao& ctx, int16_t n);

// A film's end function once it has played: 1 advance (not on a screen reached by a jump),
// -1 return along the links (only on one reached by a jump, or under the caption
// "Hiperlink"), 100 quit.
void funcaoFinalFilme(ContextoApresentacao& ctx, controle& janela, int16_t avancar);

// Registers the show routines of the three film kinds (5, 6 and 31) and returns the films'
// context, which the player keeps for the film windows and the window's services.
std::shared_ptr<ContextoFilmes> registraMostraFilmes(ContextoApresentacao& ctx, ServicosFilmes servicos = {});
