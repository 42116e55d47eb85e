#pragma once
// What the handlers of the exercises work with: the model, the run state, the stored-name
// mapper and the services of the layers above (messages, sounds, downloads), which the
// start-up connects to the current window.
#include "common/Ganchos.h"
#include "platform/media/Reprodutor.h"

#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>
#include <optional>

class QDrag;
struct ContextoRegistro;
struct EstadoModelo;
struct EstadoExecucao;
class controle;
namespace paths { class PathMapper; }
namespace forms { class ModalForm; }

struct ServicosExercicios {
    // The player's message box with an OK button.
    std::function<void(const QString& titulo, const QString& texto)> exibeMensagem;
    // The object-sound players and the screen-sound players of the current window.
    std::function<void(const QString&)> TocaMp3Obj;
    std::function<void(const QString&)> TocaTegoObj;
    std::function<void()> ParaMp3Obj;
    std::function<void()> ParaTegoObj;
    std::function<void(const QString&)> TocaMp3;
    std::function<void(const QString&)> TocaTego;
    std::function<void()> ParaMp3;
    std::function<void()> ParaTego;
    // The system beep.
    std::function<void()> Beep;
    // A remote picture copied into the download folder (its local name), or the name as
    // given when it is local.
    std::function<QString(const QString& nome, const QString& prefixo, int32_t indice)> ObtemArquivoWeb;
    // The memory game: the input box with a prompt (nullopt when cancelled), the modal
    // showing of the game window (by default its own event loop), the output of its sound
    // player (by default the real one), the random numbers of its deals (uniform in
    // [0, 1); by default the system's generator) and the clock that seeds them (seconds
    // since midnight; by default the time of day).
    std::function<std::optional<QString>(const QString& prompt)> InputBox;
    std::function<void(forms::ModalForm&)> mostraModal;
    media::FabricaSaida fabricaSom;
    std::function<double()> sorteio;
    std::function<double()> segundosDesdeMeiaNoite;

    // The screen check. The sound the next message box plays when it opens (frmMsgBox's
    // somMsg); the screen clearing and the screen loading with its show (apagar_Tela,
    // carregar_tela), which a retry uses to reload the screen; the charge of the
    // right-answer objects left unclicked (atribuiErro).
    std::function<void(const QString& som)> somMsg;
    std::function<void()> apagar_Tela;
    std::function<void(const QString& codigo)> carregar_tela;
    std::function<void(controle& janela)> atribuiErro;

    // The essay editor frmTxDissert, modal, on the essay box nIndiceObjAtual of the window.
    std::function<void(controle& janela)> frmTxDissert;
};

// The hooks of ServicosExercicios by name.
inline auto ganchos(const ServicosExercicios& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, exibeMensagem),
        GANCHO(s, TocaMp3Obj),
        GANCHO(s, TocaTegoObj),
        GANCHO(s, ParaMp3Obj),
        GANCHO(s, ParaTegoObj),
        GANCHO(s, TocaMp3),
        GANCHO(s, TocaTego),
        GANCHO(s, ParaMp3),
        GANCHO(s, ParaTego),
        GANCHO(s, Beep),
        GANCHO(s, ObtemArquivoWeb),
        GANCHO(s, InputBox),
        GANCHO(s, mostraModal),
        GANCHO(s, fabricaSom),
        GANCHO(s, sorteio),
        GANCHO(s, segundosDesdeMeiaNoite),
        GANCHO(s, somMsg),
        GANCHO(s, apagar_Tela),
        GANCHO(s, carregar_tela),
        GANCHO(s, atribuiErro),
        GANCHO(s, frmTxDissert),
    });
}
GANCHOS_COMPLETOS(ServicosExercicios, 0);

struct ContextoExercicios {
    ContextoExercicios(EstadoModelo& modelo, EstadoExecucao& execucao) : modelo(modelo), execucao(execucao) {}
    EstadoModelo& modelo;
    EstadoExecucao& execucao;
    const paths::PathMapper* mapa = nullptr; // stored names to local files
    ServicosExercicios servicos;
    // The exercise register's procedures (recording, weighing); none: nothing is recorded.
    ContextoRegistro* registro = nullptr;
    // Whether answers and errors are counted (the navigation's lContaErros); null: counted.
    const bool* lContaErros = nullptr;
    // Runs a drag until the piece is dropped or let go; empty: the platform's drag and drop
    // (QDrag::exec).
    std::function<Qt::DropAction(QDrag&)> executaArrasto;
};
