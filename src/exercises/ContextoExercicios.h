#pragma once
// What the handlers of the exercises work with: the model, the run state, the stored-name
// mapper and the services of the layers above (messages, sounds, downloads), which the
// start-up connects to the current window.
#include <QString>
#include <cstdint>
#include <functional>

struct EstadoModelo;
struct EstadoExecucao;
struct ContextoRegistro;
namespace paths { class PathMapper; }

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
};

struct ContextoExercicios {
    ContextoExercicios(EstadoModelo& modelo, EstadoExecucao& execucao) : modelo(modelo), execucao(execucao) {}
    EstadoModelo& modelo;
    EstadoExecucao& execucao;
    const paths::PathMapper* mapa = nullptr; // stored names to local files
    ServicosExercicios servicos;
    // The exercise register's procedures, through which wrong drops are recorded; null:
    // nothing is recorded.
    ContextoRegistro* registro = nullptr;
    // The lesson's lContaErros: whether answers and errors are counted; null: they are.
    const bool* lContaErros = nullptr;
};
