#pragma once
// The player's start: Main checks the player's folder and its project database, reads the
// settings, the project and its lesson, creates the presentation window and shows it over
// a black backdrop. From then on the window's events drive the player. Everything Main
// sets lives in one EstadoPlayer that main() creates and keeps for the whole run.
#include "accessories/ImprimeTela.h"
#include "activation/CadeiaAtivacao.h"
#include "activation/CodigosFuncao.h"
#include "activation/FuncoesObjeto.h"
#include "activation/InterfaceRobo.h"
#include "animation/AnimacaoNaJanela.h"
#include "ballot/Urna.h"
#include "editor/ContextoEditor.h"
#include "editor/DialogosComuns.h"
#include "evaluation/ContextoRegistro.h"
#include "exercises/ContextoExercicios.h"
#include "hover/RotuloMovel.h"
#include "app/InicioAoLado.h"
#include "app/InstanciaUnica.h"
#include "loading/ArquivoWeb.h"
#include "loading/ContextoCarga.h"
#include "presentation/Apresentacao.h"
#include "presentation/MostraFilmes.h"
#include "presentation/Sons.h"
#include "loading/ObjetosTela.h"
#include "loading/TabelasProjeto.h"
#include "navigation/FalaJanela.h"
#include "navigation/Navegacao.h"
#include "navigation/basBuscas.h"
#include "model/Modelo.h"
#include "platform/db/Database.h"
#include "records/Progresso.h"
#include "platform/media/SoundService.h"
#include "platform/net/DownloadFolder.h"
#include "platform/paths/PathMapper.h"
#include "platform/serial/SerialPort.h"
#include "platform/speech/EntradaAudio.h"
#include "platform/speech/MotorSphinx.h"
#include "startup/componentes.h"
#include "startup/configuracao.h"
#include "startup/estadoInicio.h"
#include "startup/listaTelas.h"
#include "startup/mensagem.h"
#include "startup/registroExercicios.h"
#include "window/EstadoExecucao.h"
#include "window/controle.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

namespace forms { class Dialogs; }

// The messages of the start.
inline const QString kMsgSemBanco = QStringLiteral("Trovo.mdb não encontrado no diretório");
inline const QString kMsgBancoEmUso = QStringLiteral("Arquivo está sendo utilizado por outro usuário");
inline const QString kMsgBancoInvalido = QStringLiteral("Não foi possível abrir banco de dados do Lumitrovo");
// The lock that keeps a second player off the folder cannot be made; %1 is the lock folder.
inline const QString kMsgSemTrava = QStringLiteral("Não foi possível criar a trava do visualizador em %1");
inline const QString kMsgAulaSemTelas = QStringLiteral("Esta aula não tem telas para mostrar.");
// Said by a second player started on a folder whose lesson already runs (the folder follows).
inline const QString kMsgOutroPlayer =
    QStringLiteral("Esta aula já está aberta em outro visualizador Lumitrovo: este termina sem abri-la de novo.");
// Said at the start when the grades folder cannot be written.
inline const QString kMsgNotasSemGravacao =
    QStringLiteral("Não é possível gravar na pasta de notas %1: o trabalho do aluno não será guardado.");

// How the start ended.
enum class ResultadoInicio {
    JanelaMostrada,            // the presentation window is shown: the player runs
    OutraInstancia,            // another player runs on the folder: ended without a message
    TravaIndisponivel,         // the single-player lock cannot be made
    BancoAusente,              // no trovo.mdb in the player's folder
    BancoEmUso,                // trovo.mdb is held by another opener
    BancoInvalido,             // trovo.mdb cannot be opened
    ProjetoRecusado,           // autoexecutar names no project, or the project is blocked
    ProjetoNaoEncontrado,      // no description of the project
    AulaSemTelas,              // the project's lesson has no screens
    IdentificacaoRecusada,     // the learner's progress file cannot be used
    IdentificacaoCancelada,    // the user did not identify: ended without a message
};

// The process's exit code for a start that did not show the window: 0 where the player
// ends without a message, 1 where it reports a failure.
int codigoSaida(ResultadoInicio resultado);

// A start-up failure the teacher sees: `mensagem` followed by the folder or file it
// concerns in the plain message box, and on the console "Start-up ended", the message,
// that folder or file and the reason.
void falhaInicio(forms::Dialogs& dialogs, const QString& mensagem, const QString& local, const QString& motivo);
// The console line of falhaInicio alone, for a failure shown in another box.
void avisaFimInicio(const QString& mensagem, const QString& local, const QString& motivo);
// `mensagem` followed, after an empty line, by the folder or file `local` it concerns
// (unless it already names it).
QString mensagemComLocal(const QString& mensagem, const QString& local);

struct EstadoPlayer;
// The program's message box in the project's style; with `simnao` it asks yes or no and
// gives true for "Sim".
bool mensagemPlayer(EstadoPlayer& p, forms::Dialogs& dialogs, const QString& titulo, const QString& texto,
                    bool simnao = false);

// What the start is given.
struct OpcoesInicio {
    QString pasta;          // the player's folder
    QStringList argumentos; // the command line, without the program's name
    SorteioTelas sorteio;   // chances and pauses of the random draw of screens
};

// The services the start and the window talk to the user through.
struct ServicosInicio {
    forms::Dialogs& dialogs;
    // The editor windows' common dialogs (Save As, Open, colour, print); null: the
    // platform's.
    editor::DialogosComuns* dialogosComuns = nullptr;
    // The lock, the project database and the download folder taken beside the making of
    // the application; null: the start takes them itself.
    InicioAoLado* aoLado = nullptr;
};

// Everything the start sets up for the run. Members are destroyed in the reverse order:
// the window first, then the table recordsets, then the project database and the lock.
struct EstadoPlayer {
    std::unique_ptr<InstanciaUnica> instancia;
    QString sPastaPlayer;                       // the player's folder, ending in "/"
    paths::PathMapper mapa{QString()};
    // The private folder of this run's downloads (null when it could not be made: remote
    // media are then not fetched). A lesson's download folder is never used.
    std::unique_ptr<net::DownloadFolder> pastaDownloads;

    // Flags of the run, cleared at the start.
    bool lSequenciaObjetos = false;   // a screen shows its objects one after another
    bool lRefreshPendente = false;    // a forced refresh of the window is pending
    bool lContaErros = false;         // answers and errors are counted
    bool lCancelouIdent = false;      // the user did not identify
    double dHoraInicio = 0.0;         // time of day the lesson started

    Componentes componentes;
    std::unique_ptr<db::Database> objBdProjeto;
    ConfiguracaoSite site;
    RegistroExercicios registro;
    EstadoModelo modelo;
    EstadoInicio inicio;
    std::unique_ptr<ContextoRegistro> registroExe; // the exercise register's procedures
    EstadoProgresso progresso;                  // the identified learner's progress file
    EstadoExecucao execucao;
    TabelasProjeto tabelas;
    ObjetosTela objetosTela;                    // the payload snapshots of the screen
    std::unique_ptr<ContextoCarga> carga;       // screen loading, its loaders and services
    TransferenciasTela transferencias;          // the remote transfers' screen budget and failed servers
    EstadoNavegacao navegacao;                  // the lesson's navigation state
    std::unique_ptr<ContextoNavegacao> nav;     // moving through the lesson, its services
    std::unique_ptr<BuscaTelas> busca;          // the keyword search's list and position
    std::unique_ptr<ContextoApresentacao> apresentacao; // showing screens, its routines and services
    std::shared_ptr<ContextoFilmes> filmes;     // the films' services and the film button clicked
    EstadoMensagem estadoMensagem;              // the player's message box
    std::unique_ptr<media::SoundService> som;   // its sounds, made when a box first shows
    // The robot interface's serial port, one for the whole player; port n is the device
    // that key porta<n> of section [serial] of trovoview.ini names (default /dev/ttyS<n-1>).
    serial::SerialPort portaSerial{[](int n) { return serial::deviceFromSettings(ArquivoConfiguracaoPlayer(), n); }};
    std::unique_ptr<InterfaceRobo> robo;
    // The object functions of the shown screens: actions on targets and movements.
    std::unique_ptr<ContextoFuncoes> funcoes;
    // The activation of clicked objects and the function codes with their command words.
    std::unique_ptr<PlacarAtivacao> placarAtivacao;
    std::unique_ptr<ContextoCodigos> codigos;
    std::unique_ptr<ContextoAtivacao> ativacao;
    // The sound players of each presentation window, made when the window first plays a
    // sound and dropped when the window goes.
    std::map<const controle*, std::unique_ptr<SonsJanela>> sons;
    // The animation engine of each presentation window, made with the window and dropped
    // when it goes.
    std::map<const controle*, std::unique_ptr<AnimacaoJanela>> animacoes;
    // The mouse over the objects of every window: its sounds and downloads.
    std::unique_ptr<ContextoHover> hover;
    std::unique_ptr<ContextoExercicios> exercicios; // doing the exercises, their services
    std::unique_ptr<ContextoUrna> urna;           // the ballot of the shown screen, its windows
    std::unique_ptr<Impressao> impressao;         // the print preview of the run and its printing
    QPointer<QWidget> janelaDesenho;              // the drawing tool while it is open
    // The rich-text editor windows' context and, unless the start was given them, their
    // common dialogs.
    std::unique_ptr<editor::DialogosComuns> dialogosEditor;
    std::unique_ptr<editor::ContextoEditor> editor;
    // Speech: the shared recogniser and the capture device that feeds it (none when the
    // machine has no recogniser or no capture device), and the voice of each window.
    std::unique_ptr<speech::MotorSphinx> motorVoz;
    std::unique_ptr<speech::EntradaAudio> entradaVoz;
    std::map<const controle*, QPointer<FalaJanela>> falas;
    std::unique_ptr<controle> objJanelaBase;

    ~EstadoPlayer();
};

// A yes/no question in the program's message box, with the project's style: true for "Sim".
bool perguntaSimNao(EstadoPlayer& p, forms::Dialogs& dialogs, const QString& pergunta);

// The print preview of the run and its printing, made at their first use.
inline Impressao& impressaoDe(EstadoPlayer& p)
{
    if (!p.impressao)
        p.impressao = std::make_unique<Impressao>();
    return *p.impressao;
}

// The player's folder: the folder named by the environment variable TROVO_PASTA when it
// is set and not empty, else the folder of the program.
QString PastaDoPlayer();

// Main: runs the start on the folder of `opcoes`. Returns JanelaMostrada with the window
// shown, or how it ended; the backdrop is closed on every other return.
ResultadoInicio Main(EstadoPlayer& p, const OpcoesInicio& opcoes, ServicosInicio& servicos);
