#pragma once
// The presentation model of the run: the project record, one screen record and one set of
// screen-level collections per nesting level (level 0 is the main window, a child screen
// opens one level up), the current references that point at the level nNivelAtual, and
// the lesson state. One instance is created by the start-up and passed by reference.
#include "Animacoes.h"
#include "Arrastar.h"
#include "ArrastarImagens.h"
#include "ArrastarN.h"
#include "Buscas.h"
#include "ExeTela.h"
#include "Filmes.h"
#include "Funcoes.h"
#include "FlashNavegadorProgramas.h"
#include "Gifs.h"
#include "Giras.h"
#include "Imagens.h"
#include "JanelaNivel.h"
#include "Liga.h"
#include "ListaObjetos.h"
#include "Preenchimentos.h"
#include "Projeto.h"
#include "Robo.h"
#include "Rotulos.h"
#include "Tela.h"
#include "Testes.h"
#include "TextosMensagensFormas.h"

#include <QString>
#include <cstdint>
#include <set>
#include <tuple>
#include <memory>
#include <optional>
#include <vector>

// The screen-level collections of one nesting level, each emptied when a screen is cleared.
struct NivelModelo {
    std::shared_ptr<ColImagens> colImagens;
    std::shared_ptr<ColImagensEfeitos> colImagensEfeitos;
    std::shared_ptr<ColTextos> colTextos;
    std::shared_ptr<ColRotulos> colRotulos;
    std::shared_ptr<ColFilmesTela> colFilmesTela; // films of table filmes_tela
    std::shared_ptr<ColFilmesTela> colFilmesWmp;  // media-player films of table filmes_wmp
    std::shared_ptr<ColFilmes> colFilmes;
    std::shared_ptr<ColMensagens> colMensagens;
    std::shared_ptr<ColAnimas> colAnimas;
    std::shared_ptr<ColGifs> colGifs;
    std::shared_ptr<ColFlashes> colFlashes;
    std::shared_ptr<ColIEbrowsers> colIEbrowsers;
    std::shared_ptr<ColBuscas> colBuscas;
    std::shared_ptr<ColLinhas> colLinhas;
    std::shared_ptr<ColRetangulos> colRetangulos;

    // Exercise collections. colTestes_vest keeps this level's colAlternativas_vest (the run
    // of the alternatives of all its exam-style tests) in step with its tests.
    std::shared_ptr<ColArrastar> colArrastar;
    std::shared_ptr<ColSoltar> colSoltar;
    std::shared_ptr<ColArrastarImagens> colArrastarImagens;
    std::shared_ptr<ColSoltarImagens> colSoltarImagens;
    std::shared_ptr<ColArrastarN> colArrastarN;
    std::shared_ptr<ColSoltarN> colSoltarN;
    std::shared_ptr<ColGiras> colGiras;
    std::shared_ptr<ColGirasEfeito> colGirasEfeito;
    std::shared_ptr<ColLiga1> colLiga1;
    std::shared_ptr<ColLiga2> colLiga2;
    std::shared_ptr<ColTestes> colTestes;
    std::shared_ptr<ColPreenchimentos> colPreenchimentos;
    std::shared_ptr<ColDissertativas> colDissertativas;
    std::shared_ptr<ColTestes_vest> colTestes_vest;
    std::shared_ptr<ColAlternativas_vest> colAlternativas_vest;

    // Object functions of the screen.
    std::shared_ptr<ColFuncao> colFuncao;

    std::shared_ptr<ColPosicaoObj> colPosicaoObj; // the screen's object list in show order

    // A fresh set: one new empty instance of every collection.
    static NivelModelo novo();
};

// Size of the display the model is created for.
struct TamanhoDisplay {
    double larguraTwips = 0.0;
    double alturaTwips = 0.0;
    double twipsPorPixelX = 15.0;
    double twipsPorPixelY = 15.0;
};

// Exercises of a screen, each as its kind, index and item.
using ExerciciosContados = std::set<std::tuple<uint8_t, int32_t, int32_t>>;

// A project that keeps counts only: what the shown screen's last check added to the totals
// and the screen's counting as it stood before, so that a link that leaves an exam-style
// screen can hold what its check counted.
struct ContagemDaVerificacao {
    QString tela;
    int32_t acertos = 0;
    int32_t erros = 0;
    int32_t errosTela = 0;
    bool contada = false;
    ExerciciosContados contados;
};

struct EstadoModelo {
    // Shared by all levels.
    std::shared_ptr<LTprojeto> objProjetoAtual;
    std::shared_ptr<RoboSeqAni> objRoboSeqUsu; // robot commands recorded from the learner
    // The exercise register of the project, one for the whole run and every level, and
    // the entry of the screen being shown (bound by the screen loader only while the
    // project records answer details; empty otherwise).
    std::shared_ptr<ColExeTela> colExeTela;
    std::shared_ptr<ExeTela> objExeTelaAtual;

    // Level 0.
    std::shared_ptr<LTtela> objTelaBase;
    NivelModelo colecoesBase;

    // Levels 1 to nNivelAtual; element 0 of both arrays is not used.
    int16_t nNivelAtual = 0;
    std::vector<std::shared_ptr<LTtela>> vetTelasNivel;
    std::vector<NivelModelo> vetColecoesNivel;

    // The current level: the objects of level nNivelAtual (set by selecionaTela).
    std::shared_ptr<LTtela> objTelaAtual;
    NivelModelo atual; // atual.colRotulos is the player's colRotulos, and so on

    // The presentation windows: the main window of level 0 (created and owned by the
    // start-up), one window per child level in vetJanelasNivel (element 0 not used), and
    // the window of the current level (set by selecionaJanela). criaJanelaNivel makes the
    // window of a new child level; without it (the model used on its own) a child level
    // has no window.
    JanelaNivel* objJanelaBase = nullptr;
    std::vector<std::shared_ptr<JanelaNivel>> vetJanelasNivel;
    JanelaNivel* objJanelaAtual = nullptr;
    FabricaJanela criaJanelaNivel;

    // The display the model was created for (criaModelo): the size of a new child window
    // and of a screen whose record gives none.
    TamanhoDisplay display;

    // Lesson state.
    std::vector<QString> vetCodTelas; // screen codes at 1 to nTotalTelas, in presentation order
    int16_t nTotalTelas = 0;
    int16_t nTelaAtual = 0;            // position in vetCodTelas of the screen shown
    std::vector<QString> vetPilhaLinks; // screens reached through links, from element 1
    int32_t nPilhaLinks = 0;   // 32-bit: a long lesson of links never wraps it
    QString sProximaTela;       // code of the screen about to be loaded
    uint8_t nModoNavegacao = 0; // 1 reached in sequence, 2 reached by a jump
    bool lRetornando = false;   // reloading on the way back: no effects, no sounds
    QString sTipoObjAtual;      // kind name of the object last shown, focused or hovered
    int16_t nIndiceObjAtual = 0; // its index

    // Score counters.
    int32_t nErrosTela = 0;
    int16_t nTotalErros = 0;
    int16_t nTotalAcertos = 0;
    // A project that keeps counts only: the shown screen's answers are in the totals already
    // (its check counted them and the learner is still on it), so a close adds nothing.
    bool lTelaContada = false;
    // Which of its exercises (kind, index, item) are in the totals: a close on the screen
    // counted counts only the answers given since, each exercise once.
    ExerciciosContados exerciciosContados;
    // The screen's answers came back counted (the learner returned to it): a check on it, as
    // a close, counts only the exercises answered since, each exercise once.
    bool lTelaVoltouContada = false;
    // Taken by each check of a project that keeps counts only; dropped when the screen is
    // unloaded or a recording takes the totals.
    std::optional<ContagemDaVerificacao> ultimaVerificacao;
    // The shown screen's answers are uncounted again (its screen cleared, or the totals
    // started afresh): a close or a check on it counts them all.
    void esqueceContagemDaTela()
    {
        lTelaContada = false;
        exerciciosContados.clear();
        lTelaVoltouContada = false;
        ultimaVerificacao.reset();
    }
    // The lesson's end is being recorded: exercises still without an answer count, as
    // wrong, in its last stretch; before the end they wait for the learner's answer.
    bool lFimLicao = false;
    // What a close would record is being worked out and held, not recorded: an essay it
    // forgets keeps its document until the held answers are taken.
    bool lCopiasMantidas = false;

    // State of the lesson that belongs to the shown screen; the screen clearing resets it.
    uint8_t lTempoEsgotado = 0;      // the screen time ran out
    int32_t nErrosArrastar = 0;      // errors of the drag-and-drop exercises
    int32_t nErrosArrastarN = 0;
    int32_t nRegistrados = 0;        // registered clicks of the screen
    int16_t nTotalRegistra = 0;
    uint8_t lDispensaAvaliacao = 0;  // the screen is not to be evaluated
    int16_t nIndiceLinkFala = 0;     // linked object highlighted by voice navigation
    uint8_t nTipoLinkFala = 3;       // its kind code (labels)
    // An animation of the screen being loaded has its vote counter active.
    bool lContadorAtivo = false;
};

// Creates the model of level 0 once at start: the level-0 collections, the screen record
// objTelaBase (a new picture, the display size in pixels, white), the learner's robot
// sequence, the empty exercise register and the project record (the three dialogs in
// their standard look), then points the current references at level 0.
void criaModelo(EstadoModelo& m, const TamanhoDisplay& display);

// Points objTelaAtual and the current collections at the objects of level nNivelAtual and
// returns the current screen record.
std::shared_ptr<LTtela> selecionaTela(EstadoModelo& m);

// Points objJanelaAtual at the window of level nNivelAtual: objJanelaBase at level 0.
void selecionaJanela(EstadoModelo& m);

// Opens a child level with the given screen record (kept, not copied), a fresh set of
// collections and a new presentation window from criaJanelaNivel, as large as the display,
// knowing its level and carrying the main window's Tag. The current references (screen,
// collections, window) still point at the parent until selecionaTela and selecionaJanela.
void empilhaTela(EstadoModelo& m, std::shared_ptr<LTtela> tela);

// Closes the top level (nothing at level 0): drops its screen record, its collections and
// its window. Neither unloads the window nor re-points the current references: the
// screen clearing unloads the child window first and calls selecionaTela and
// selecionaJanela after, which give back the very objects of the parent level.
void desempilhaTela(EstadoModelo& m);

// The width and height of the display in pixels (rounded half to even).
int32_t larguraDisplayPixels(const TamanhoDisplay& d);
int32_t alturaDisplayPixels(const TamanhoDisplay& d);

// Releases the model at the end of the run: the current references, the picture of the
// current screen, the current screen, the project, the learner's robot sequence and the
// exercise register. The level objects stay until the model itself goes.
void liberaModelo(EstadoModelo& m);
