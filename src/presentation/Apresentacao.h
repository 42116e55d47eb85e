#pragma once
// What the showing of a screen works with: the model and run state of the player, the
// show routines of the object kinds by kind code, and the services of the subsystems
// around it (sounds, films, animations, exercises, downloads, messages). The player
// creates one instance and wires the services once; a service left empty is skipped,
// a kind without a show routine is passed over.
#include "common/Ganchos.h"
#include "presentation/FonteRepetida.h"
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <map>

struct EstadoModelo;
struct EstadoInicio;
struct NivelModelo;
namespace paths { class PathMapper; }

// The show routine of one object kind: the number of descriptors in the kind's collection
// of the current level, and the routine that shows the descriptor at an index (from 1).
struct RotinaMostra {
    std::function<int32_t(const NivelModelo&)> conta;
    std::function<void(int16_t indice)> mostra;
};

// Show routines by kind code. Each step that adds a kind registers its routine.
class RegistroMostra {
public:
    void registra(uint8_t tipoobj, RotinaMostra rotina) { m_rotinas[tipoobj] = std::move(rotina); }
    const RotinaMostra* rotina(uint8_t tipoobj) const
    {
        const auto it = m_rotinas.find(tipoobj);
        return it == m_rotinas.end() ? nullptr : &it->second;
    }

private:
    std::map<uint8_t, RotinaMostra> m_rotinas;
};

struct ServicosApresentacao {
    // Messages of the showing: exibeMensagem with the title and the OK button alone.
    std::function<void(const QString& titulo, const QString& texto)> exibeMensagem;
    // Ends the player at once after failure 3043.
    std::function<void()> encerraPlayer;
    // A pause of the given milliseconds during which none of the player's own work runs
    // (keys, clicks and the window's timers wait for its end); by default the thread sleeps.
    std::function<void(int ms)> espera;
    // Lets the pending window events run once; by default the application's event loop.
    std::function<void()> processaEventos;

    // Remote media: the local copy of an "HTTP:" or "FTP:" name (name, kind letter,
    // screen code, prefix, index), "" when it cannot be had.
    std::function<QString(const QString& nome, const QString& letra, const QString& codigo,
                          const QString& prefixo, int16_t indice)> ObtemArquivoWeb;

    // Sounds of the window: the screen sound (MP3, or MCI for the others), the stops of
    // the screen's and the objects' players, and whether one of the screen's MCI players
    // (Tegomm1, Tegomm2, TegoAvanca) has a mode above 0.
    std::function<void(const QString& arquivo)> TocaMp3;
    std::function<void(const QString& arquivo)> TocaTego;
    std::function<void()> ParaMp3;
    std::function<void()> ParaTego;
    std::function<void()> ParaMp3Obj;
    std::function<void()> ParaTegoObj;
    std::function<bool()> somTelaTocando;

    // Exercises: the picture drop targets over the background; the lines of the linking
    // exercises restored after the showing; the tab order and focus of the fill-in blanks.
    std::function<void()> preparaSoltarImagem;
    std::function<void()> mostraLinhasLiga;
    std::function<void()> focaPreenchimentos;

    // Films and animations: the film window filmep with the screen's automatic film
    // (modal, returns when it is closed); the window's per-animation state; the motions of
    // the object functions (when the screen has any); the marked film.
    std::function<void()> mostraFilmeAutoexec;
    std::function<void()> InicializaAnima;
    std::function<void()> InicializaAnimaObj;
    std::function<void(int16_t)> SetFilmeMarcado;

    // Starts the screen's automatic program (a command line) without waiting for it; true
    // when it started.
    std::function<bool(const QString& comando)> executaPrograma;

    // Links of rich texts: whether a screen code is in the project's table tela, giving it
    // back as the table stores it (ValidaCodigoTela); the window's jump to a screen as by a
    // hyperlink (CarregaTelaLink); a mail or web address handed to the desktop.
    std::function<bool(QString& codigo)> ValidaCodigoTela;
    std::function<void(const QString& cLink)> CarregaTelaLink;
    std::function<void(const QUrl& endereco)> abreEndereco;
    // The text editor frmCfgTx, modal, on a copy of the text Texto(nIndiceObjAtual).
    std::function<void()> mostraEditorTexto;
};

// The hooks of ServicosApresentacao by name.
inline auto ganchos(const ServicosApresentacao& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, exibeMensagem),
        GANCHO(s, encerraPlayer),
        GANCHO(s, espera),
        GANCHO(s, processaEventos),
        GANCHO(s, ObtemArquivoWeb),
        GANCHO(s, TocaMp3),
        GANCHO(s, TocaTego),
        GANCHO(s, ParaMp3),
        GANCHO(s, ParaTego),
        GANCHO(s, ParaMp3Obj),
        GANCHO(s, ParaTegoObj),
        GANCHO(s, somTelaTocando),
        GANCHO(s, preparaSoltarImagem),
        GANCHO(s, mostraLinhasLiga),
        GANCHO(s, focaPreenchimentos),
        GANCHO(s, mostraFilmeAutoexec),
        GANCHO(s, InicializaAnima),
        GANCHO(s, InicializaAnimaObj),
        GANCHO(s, SetFilmeMarcado),
        GANCHO(s, executaPrograma),
        GANCHO(s, ValidaCodigoTela),
        GANCHO(s, CarregaTelaLink),
        GANCHO(s, abreEndereco),
        GANCHO(s, mostraEditorTexto),
    });
}
GANCHOS_COMPLETOS(ServicosApresentacao, 0);

namespace controls {
class LoteFiguras;
}

struct ContextoApresentacao {
    ContextoApresentacao(EstadoModelo& modelo, EstadoInicio& inicio, bool& lSequenciaObjetos)
        : modelo(modelo), inicio(inicio), lSequenciaObjetos(lSequenciaObjetos) {}

    EstadoModelo& modelo;
    EstadoInicio& inicio;     // the start-up backdrop
    bool& lSequenciaObjetos;  // a screen's objects appear one after another
    bool lExisteIE = false;   // the web browser box can be shown
    bool lCarregandoTexto = false; // a rich text's links are being marked: its link clicks are ignored
    const paths::PathMapper* mapa = nullptr; // stored file names to local files
    // While objects of a screen are shown at once, their picture boxes' files are read
    // together at the end (LoteFiguras.h); null otherwise.
    controls::LoteFiguras* figurasDaTela = nullptr;
    // The labels' font, made once for each run of labels that ask for the same.
    FonteRepetida fonteRotulos;
    RegistroMostra rotinas;
    ServicosApresentacao servicos;
};

class controle;

// The presentation window of the current level; fails with 424 when there is none.
controle& janelaDoNivel(ContextoApresentacao& ctx);
