#pragma once
// What the presentation window shares with the rest of the player besides the model: the
// run state that start-up creates (Main owns it and hands it to every window by
// reference) and the services of the other subsystems that the window calls, filled by
// Main. A service left empty is skipped.
#include "common/Ganchos.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class controle;
namespace controls { class TextoRico; }

// The presentation window of the current level is the model's objJanelaAtual (see
// janelaAtual in controle.h).
struct EstadoExecucao {
    // 1 from the main window's load until its first activation has loaded the current
    // screen of the lesson.
    bool lPrimeiraAtivacao = false;

    bool lExisteSpeech = false;      // the voice can be used (the recogniser may still be absent)
    bool lPortaSerialAberta = false; // the robot interface's serial port is open

    // The player is ending: the windows close without asking.
    bool lEncerrando = false;
    // The lesson is to close at once: the answer of a box put away by that close is not
    // acted on (the review it would start, the end it would show).
    bool lFechamentoPedido = false;
    // Left by the last screen check that let the learner go: puts the exercise register and
    // the lesson's counts back to what a close just before that check would record. The
    // click that ran the check uses it when a close is asked over a box it shows next.
    std::function<void()> fechoAntesDaVerificacao;
    // Set while a box of the check, or of the click after it, waits for its answer: what a
    // close taken inside the box (the display lost, which cannot wait for the box to be
    // put away) does before it records.
    std::function<void()> fechoSobreCaixa;
};

struct ControleServicos {
    // Screen loading: clear the shown screen; load (and show) a screen by its code; close
    // the per-screen snapshots; close the snapshot of the registration texts
    // (objRsObjTextoRegistra).
    std::function<void()> apagar_Tela;
    std::function<void(const QString& codigo, bool mostrar)> carregar_tela;
    std::function<void()> FechaObjetosTela;
    std::function<void()> fechaTextosRegistro;

    // Moves through the lesson, run on the given window: the advance (mnuavançar_Click)
    // and the quit (mnuabandonar_Click); and one command word taken from timerCommand.
    std::function<void(controle&)> mnuavancar_Click;
    std::function<void(controle&)> mnuabandonar_Click;
    std::function<void(controle&, const QString& palavra)> executaComando;
    // The keyword search from search box n of the window (BuscaPalavraDig).
    std::function<void(controle&, int16_t n)> BuscaPalavraDig;

    // The handlers of the menus by the menu's name ("mnudefinir", "mnudemo", "mnuvoltar",
    // "mnuorigem", ...); "mnuavançar" and "mnuabandonar" run the two services above. A
    // menu item whose handler is missing stays present and disabled.
    std::map<QString, std::function<void(controle&)>> menus;

    // Ticks of the automatic show (Timer1) and of the screen time (Timer3).
    std::function<void(controle&)> Timer1_Timer;
    std::function<void(controle&)> Timer3_Timer;
    // The tick of the vote time limit (TimerVoto).
    std::function<void(controle&)> TimerVoto_Timer;

    // Start-up: reset the project's settings (LimpaProjeto); hide the black backdrop when
    // it is shown (lFundoVisivel false, frmFundo unloaded).
    std::function<void()> LimpaProjeto;
    std::function<void()> escondeFundo;

    // Deletes every file downloaded during the run and empties the list of them.
    std::function<void()> apagaArquivosBaixados;

    // Ballot: the voter keypad frmConsist, modal, with its cancel button hidden; close
    // the vote-counting database and its copy.
    std::function<void(controle&)> mostraTecladoEleitor;
    std::function<void()> fechaBancosVoto;

    // Stops the screen's and the objects' sounds (ParaMp3, ParaTego, ParaTegoObj,
    // ParaMp3Obj): the sound players' part of the screen clearing.
    std::function<void()> paraSons;

    // The window's speech objects (geraSpeech); closing the robot's serial port (the
    // player has one port for all its windows: only the main window's unload closes it).
    std::function<void(controle&, bool)> geraSpeech;
    std::function<void()> fechaPortaSerial;

    // A click on the animation anima(Index) of the window.
    std::function<void(controle&, int16_t Index)> anima_Click;
    // Renders the animation background of the window's screen into its canvas hBmpFundo.
    std::function<void(controle&)> GeraFundo;

    // The Timer event of the sensor timer TimerSensor(Index) of the window.
    std::function<void(controle&, int32_t Index)> TimerSensor_Timer;

    // The Timer event of the movement timer timerMoveObj(Index) of an object function.
    std::function<void(controle&, int32_t Index)> timerMoveObj_Timer;
    // A click on the object control of kind code tipoobj at Index (pictures, pictures
    // with effects, labels and animated pictures): the object's activation.
    std::function<void(controle&, uint8_t tipoobj, int32_t Index)> objeto_Click;
    // A double click on a picture or an FX picture (kind code and index), after its click.
    std::function<void(controle&, uint8_t tipoobj, int32_t Index)> objeto_DblClick;
    // The deferred click record and function code of an animated picture (the ticks of
    // TimerAvaliaAcertoGif and timerAvaliaGif).
    std::function<void(controle&)> TimerAvaliaAcertoGif_Timer;
    std::function<void(controle&)> timerAvaliaGif_Timer;
    std::function<void(controle&)> timerCommandWmp_Timer;

    // The mouse moving over the window: over the control of an object (kind code, index,
    // buttons held, position in twips from the control's top left; an animation's control
    // also reports the mouse leaving it, at a position outside its box), over the body
    // picCorpo (position in the body's twips) and over the window's surface around it.
    std::function<void(controle&, uint8_t tipoobj, int16_t Index, int Button, float X, float Y)> objeto_MouseMove;
    std::function<void(controle&, float X, float Y)> picCorpo_MouseMove;
    std::function<void(controle&)> Form_MouseMove;

    // Ends the player once the main window is unloaded. When empty, every window is
    // closed and the application's event loop is left.
    std::function<void()> encerraPrograma;

    // Formatted essay texts: the text box of the essay editor frmTxDissert (null when it
    // is not open); the essay answer registered at position n of the shown screen's
    // register entry, as a document in the boxes' own format (nullopt when there is none
    // or it holds no document).
    std::function<controls::TextoRico*()> editorDissertativa;
    std::function<std::optional<QByteArray>(int32_t n)> respostaDissertativa;
};

// The hooks of ControleServicos by name.
inline auto ganchos(const ControleServicos& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, apagar_Tela),
        GANCHO(s, carregar_tela),
        GANCHO(s, FechaObjetosTela),
        GANCHO(s, fechaTextosRegistro),
        GANCHO(s, mnuavancar_Click),
        GANCHO(s, mnuabandonar_Click),
        GANCHO(s, executaComando),
        GANCHO(s, BuscaPalavraDig),
        GANCHO(s, Timer1_Timer),
        GANCHO(s, Timer3_Timer),
        GANCHO(s, TimerVoto_Timer),
        GANCHO(s, LimpaProjeto),
        GANCHO(s, escondeFundo),
        GANCHO(s, apagaArquivosBaixados),
        GANCHO(s, mostraTecladoEleitor),
        GANCHO(s, fechaBancosVoto),
        GANCHO(s, paraSons),
        GANCHO(s, geraSpeech),
        GANCHO(s, fechaPortaSerial),
        GANCHO(s, anima_Click),
        GANCHO(s, GeraFundo),
        GANCHO(s, TimerSensor_Timer),
        GANCHO(s, timerMoveObj_Timer),
        GANCHO(s, objeto_Click),
        GANCHO(s, objeto_DblClick),
        GANCHO(s, TimerAvaliaAcertoGif_Timer),
        GANCHO(s, timerAvaliaGif_Timer),
        GANCHO(s, timerCommandWmp_Timer),
        GANCHO(s, objeto_MouseMove),
        GANCHO(s, picCorpo_MouseMove),
        GANCHO(s, Form_MouseMove),
        GANCHO(s, encerraPrograma),
        GANCHO(s, editorDissertativa),
        GANCHO(s, respostaDissertativa),
    });
}
GANCHOS_COMPLETOS(ControleServicos, sizeof(std::map<QString, std::function<void(controle&)>>));
