#pragma once
// Moving through a lesson on the presentation window: the advance, the step back, the
// quit, the automatic show, the screen time, the hyperlinks with their link stack and the
// returns along it, the grade situation with the grade summary file, the menus' actions
// and the small windows. The window calls these through its services (ControleServicos),
// which the player connects once at start; every move loads screens through the screen
// loading (apagar_Tela, carregar_tela) of the context.
#include "common/Ganchos.h"
#include "navigation/RespostasDoLink.h"
#include "records/GravaNota.h"
#include "records/TotalProjeto.h"
#include "platform/media/MotorFilme.h"
#include "platform/media/Reprodutor.h"
#include "platform/vb/Value.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class controle;
struct ContextoCarga;
struct EstadoModelo;
namespace forms { class Dialogs; }

inline const QString kTituloNavegacao = QStringLiteral("Lumitrovo - Apresentação");
inline const QString kMsgRecuoBloqueado = QStringLiteral("O professor não permite o recuo neste ponto !");
inline const QString kMsgTempoPequeno = QStringLiteral("Tempo muito pequeno. Você deve digitar um tempo maior que 1s");
inline const QString kMsgPendentes = QStringLiteral(
    "Existem telas com exercícios pendentes que serão considerados incorretos ! Você pode rever estes exercícios agora.");
inline const QString kMsgTempoVotacao = QStringLiteral("Tempo esgotado para votação !");
// The vote timer's restart of the ballot.
inline const QString kMsgTempoVoto = QStringLiteral("Tempo esgotado para votação");
// The notes pad's calculator when the settings file names none ([programas] calculadora).
inline const QString kCalculadoraPadrao = QStringLiteral("gnome-calculator");
inline const QString kMsgAvaliacaoNaoGravada = QStringLiteral("Não foi possível gravar a avaliação no arquivo ");
// A lesson's grades path that would leave the player's grades folder.
inline const QString kMsgCaminhoNotaRecusado =
    QStringLiteral("A avaliação não foi gravada: o caminho fica fora da pasta de notas: ");
// A lesson's grades path whose name holds characters that do not show as themselves or
// break the line, or a name of nothing but dots and blanks (followed by the name, those
// characters written out).
inline const QString kMsgNomeNotaRecusado = QStringLiteral(
    "A avaliação não foi gravada: o nome tem caracteres invisíveis, de controle, de quebra de linha ou de "
    "direção do texto, ou só pontos e espaços: ");

// The answers of a screen saved when a link chain starts from it, kept with the code of
// that screen: the return to the origin puts them back only on the same screen. Each list
// holds item i of its kind's collection at position i (position 0 unused): the typed
// blanks, the rotating pictures' shown picture, 1 for a text or picture piece still shown
// (0 once placed) and, for a placed text piece, the gap that shows it, for each picture
// target the picture it shows, the choice panels'
// letters, the linking items' linked mark and kept wrong partner, the click
// counts of the clickable display objects, and for each many-to-one piece whether it was
// placed with its pending mark; beside them the screen's error counts, and which letters and
// rotating pictures the learner chose himself (a letter or picture only shown as loaded is
// no answer of his, one he chose is one however the screen comes back).
struct RespostasSalvas {
    QString origem;                 // the screen the save was made on; "" = nothing saved
    std::vector<QString> vetSalvoPreenchimentos;
    std::vector<QByteArray> vetSalvoDissertativas; // each essay's text with its formatting
    std::vector<int16_t> vetSalvoGiras;
    std::vector<int16_t> vetSalvoGirasEfeito;
    std::vector<uint8_t> vetSalvoGiradas;       // 1: the rotating picture was turned by the learner
    std::vector<uint8_t> vetSalvoGiradasEfeito; // the same for the rotating pictures with effects
    std::vector<int16_t> vetSalvoArrastar;
    std::vector<int16_t> vetSalvoLacunaArrastar; // the gap a placed piece stands in; 0: its own
    std::vector<int16_t> vetSalvoArrastarImagens;
    // Each picture target: the drag source whose picture it shows (0: none) and its pending mark.
    std::vector<std::pair<int16_t, uint8_t>> vetSalvoSoltarImagens;
    std::vector<QString> vetSalvoTestes;
    std::vector<uint8_t> vetSalvoEscolhidas; // 1: the letter was turned by the learner
    std::vector<uint8_t> vetSalvoProvas;     // each exam-style test's chosen alternative; 0: none
    std::vector<int16_t> vetSalvoLiga1;
    std::vector<int16_t> vetSalvoLigaErrada; // the partner of a wrong link drawn or counted; 0: none
    std::vector<std::pair<uint8_t, uint8_t>> vetSalvoArrastarN;
    std::vector<int16_t> vetSalvoRotulos;
    std::vector<int16_t> vetSalvoImagens;
    std::vector<int16_t> vetSalvoImagensEfeitos;
    std::vector<int16_t> vetSalvoFilmesTela;
    std::vector<int16_t> vetSalvoAnimas;
    int32_t nSalvoErrosTela = 0;
    int32_t vetSalvoErrosArrastar[2] = {0, 0};
    // A screen the link did not check: what a close on it would have recorded, held for
    // the roads that record before he comes back to it.
    std::vector<RespostaDoLink> respostasAoFechar;
    // The same in a lesson that keeps counts only: the right and wrong answers a close on
    // it would have counted.
    int32_t nAcertosAoFechar = 0;
    int32_t nErrosAoFechar = 0;
    ExerciciosContados contadosAoFechar; // the exercises those counts are of
    // Whether the answers saved are counted already (by the check before the link, or by a
    // road that took the held counts), so that a close on the screen they come back to does
    // not count them again.
    bool contada = false;
    ExerciciosContados contados; // which exercises those are
    // The screen saved showed the right answers a link put in it: they are none of his.
    bool solucoes = false;
};

// Lesson state of the navigation, shared by every window level.
struct EstadoNavegacao {
    QString sTelaRever;           // screen chosen for review at the end; "" for none
    int32_t nLinkRever = 0;       // the link depth it was reached at
    int16_t nTotalRespostas = 0;
    float nPorcentagemAcertos = 0.0f;
    int32_t nTotalMinutos = 0;
    bool lAvaliacaoPendente = false;
    bool lContaErros = true;      // answers and errors are counted
    QDateTime dHoraInicio;        // date and time the lesson started
    RespostasSalvas salvas;
    // Notes pad: its text (kept while it is only hidden) and its calculator clicks.
    QString textoRascunho;
    int32_t cliquesCalculadora = 0;
    // The screen list is open: a command that asks for it again (a Flash movie may send
    // its word at every frame) leaves the open one as it is.
    bool lListaTelasAberta = false;
};

// What the navigation calls of the subsystems around it. An empty service is skipped;
// the exercise check, while empty, lets the user go on.
struct ServicosNavegacao {
    // The program's message box, title "Lumitrovo - Apresentação", OK only.
    std::function<void(const QString& texto)> exibeMensagem;
    // The platform's input box: the answer, nullopt when cancelled.
    std::function<std::optional<QString>(const QString& prompt)> InputBox;
    std::function<void()> Beep;
    // The clock: the present date and time.
    std::function<QDateTime()> agora;

    // Evaluation: the check of the shown screen's exercises before it is left (-1 keeps
    // the user there), the first screen with pending exercises, the weighted totals.
    std::function<double(controle& janela, vb::Value& nTela)> testaExerciciosTela;
    // The answers given on the shown screen taken into the register, silently, when the
    // lesson is closed on it.
    std::function<void(controle& janela)> registraRespostasAoFechar;
    // The essays the learner has emptied on the shown screen since a road took their text
    // are no answer any more (a jump that neither checks nor holds the screen's answers).
    std::function<void(controle& janela)> esqueceDissertativasEsvaziadas;
    std::function<QString()> primeiraTelaPendente;
    std::function<void()> calculaNotaProjeto;
    // Grades: the grades window with the recording; the per-user records (the total: what
    // was recorded, nullopt when nothing was).
    std::function<void()> mostraNotas;
    std::function<void()> gravaSaidaTela;
    std::function<std::optional<TotalProjeto>()> gravaTotalProjeto;
    // Ballot: record a vote; the voter keypad (cancel hidden); the time-out note.
    std::function<void(controle&, int32_t)> AtualizaTelaVoto;
    std::function<void(controle&)> mostraTecladoEleitor;
    std::function<void(const QString& texto)> msgTimer;
    // Activation: the click of label n (follows its link).
    std::function<void(controle&, int16_t)> rotulo_Click;
    // Sounds of the screen and of objects.
    std::function<void(const QString&)> TocaMp3;
    std::function<void(const QString&)> TocaTego;
    std::function<void()> ParaMp3;
    std::function<void()> ParaTego;
    std::function<void()> ParaTegoObj;
    std::function<void()> ParaMp3Obj;
    // Later windows: print preview of the screen; the screen list.
    std::function<void(controle&)> imprimeTela;
    std::function<void(controle&)> frmVerTela;
    // Takes a window out of the always-on-top state.
    std::function<void(controle&)> tiraSempreVisivel;
    // Starts the notes pad's calculator; true when it started. Brings a running one to the
    // front; false when there is none.
    std::function<bool()> iniciaCalculadora;
    std::function<bool()> frenteCalculadora;
    // A remote picture copied into the download folder: its local name ("" when it cannot
    // be fetched), for the rotating pictures put back on the origin screen.
    std::function<QString(const QString& nome, const QString& tela, const QString& prefixo, int32_t indice)>
        ObtemArquivoWeb;
    // The screen list's preview: the output of its opening-sound players and the engine of
    // its films.
    media::FabricaSaida fabricaSomPrevia;
    media::FabricaMotorFilme fabricaFilmePrevia;
};

// The hooks of ServicosNavegacao by name.
inline auto ganchos(const ServicosNavegacao& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, exibeMensagem),
        GANCHO(s, InputBox),
        GANCHO(s, Beep),
        GANCHO(s, agora),
        GANCHO(s, testaExerciciosTela),
        GANCHO(s, registraRespostasAoFechar),
        GANCHO(s, esqueceDissertativasEsvaziadas),
        GANCHO(s, primeiraTelaPendente),
        GANCHO(s, calculaNotaProjeto),
        GANCHO(s, mostraNotas),
        GANCHO(s, gravaSaidaTela),
        GANCHO(s, gravaTotalProjeto),
        GANCHO(s, AtualizaTelaVoto),
        GANCHO(s, mostraTecladoEleitor),
        GANCHO(s, msgTimer),
        GANCHO(s, rotulo_Click),
        GANCHO(s, TocaMp3),
        GANCHO(s, TocaTego),
        GANCHO(s, ParaMp3),
        GANCHO(s, ParaTego),
        GANCHO(s, ParaTegoObj),
        GANCHO(s, ParaMp3Obj),
        GANCHO(s, imprimeTela),
        GANCHO(s, frmVerTela),
        GANCHO(s, tiraSempreVisivel),
        GANCHO(s, iniciaCalculadora),
        GANCHO(s, frenteCalculadora),
        GANCHO(s, ObtemArquivoWeb),
        GANCHO(s, fabricaSomPrevia),
        GANCHO(s, fabricaFilmePrevia),
    });
}
GANCHOS_COMPLETOS(ServicosNavegacao, 0);

// The captions above three fields of the definition windows, from the settings table.
struct RotulosDefinicao {
    QString professor = QStringLiteral("Professor");
    QString classe = QStringLiteral("Série");
    QString materia = QStringLiteral("Matéria");
};

struct ContextoNavegacao {
    ContextoNavegacao(EstadoModelo& modelo, ContextoCarga& carga, EstadoNavegacao& estado, forms::Dialogs& dialogs)
        : modelo(modelo), carga(carga), estado(estado), dialogs(dialogs) {}
    EstadoModelo& modelo;
    ContextoCarga& carga;
    EstadoNavegacao& estado;
    forms::Dialogs& dialogs;
    ServicosNavegacao servicos;
    RotulosDefinicao rotulos;
};

// The common step: sProximaTela = vetCodTelas(n), the shown screen cleared, screen n
// loaded and shown.
void carregaPosicao(ContextoNavegacao& c, int16_t n);

// Moving along the lesson (members of the window, run on `janela`).
void mnuavancar_Click(ContextoNavegacao& c, controle& janela);   // mnuavançar_Click
void mnuvoltar_Click(ContextoNavegacao& c, controle& janela);
void mnuabandonar_Click(ContextoNavegacao& c, controle& janela);
// What a close records for the identified learner, silently: the answers he gave on the
// shown screen, his score, then the screen, the counts and the answers not yet in his
// progress file, in one recording. Without a progress file or a screen, nothing.
void gravaAoFechar(ContextoNavegacao& c, controle& janela);
void mnudemo_Click(ContextoNavegacao& c, controle& janela);
void Timer1_Timer(ContextoNavegacao& c, controle& janela);
void Timer3_Timer(ContextoNavegacao& c, controle& janela);
// The vote time limit ran out (TimerVoto): a pending choice is recorded and the lesson
// advances, or the ballot starts again at its origin screen. One expiry is one action: the
// timer is held while it acts, and runs on only when the screen is still shown.
void TimerVoto_Timer(ContextoNavegacao& c, controle& janela);
// The Demo question's answer applied to Timer1 (also for the command word cmd_demo).
void defineDemo(ContextoNavegacao& c, controle& janela, const std::optional<QString>& resposta);

// Hyperlinks and the link stack. LinkTela answers whether it jumped: false when the check
// of the shown screen's exercises keeps the user there.
bool LinkTela(ContextoNavegacao& c, controle& janela, const QString& cTela, bool lPendente = false);
void CarregaTelaLink(ContextoNavegacao& c, controle& janela, const QString& cLink);
// The jump of a "lnk_" command word: to the screen of that code when the project has it,
// as a hyperlink (the link stack is cut back to the screen when it is already there).
void CarregaTelaComando(ContextoNavegacao& c, controle& janela, const QString& codigo);
void CarregaTelaLinkObj(ContextoNavegacao& c, controle& janela, const QString& cLink, bool lDefAvalia,
                        int nStatusDesativado);
void mnuretornar_Click(ContextoNavegacao& c, controle& janela);
void mnuorigem_click(ContextoNavegacao& c, controle& janela);
// Back to the origin screen named by the window's Tag (the first screen with no chain
// open), with the saved answers put back when they were saved on that screen.
void RetornaOrigem(ContextoNavegacao& c);
// Saves the answers of the shown screen before a chain starts, with its code; `checada`:
// the link checked the screen (its answers are in the register already).
void ArmazenaVetorTestes(ContextoNavegacao& c, controle& janela, bool checada);

// Grade situation.
void calculaAproveitamento(ContextoNavegacao& c, controle& janela);
void mostraSituacao(ContextoNavegacao& c, controle& janela, int modo);
// The percentage rule: 100 with no answers; otherwise right × 100 ÷ answers, in whole
// numbers (29 of 100 is 29); a negative total leaves `atual`.
float porcentagemAcertos(int32_t acertos, int32_t respostas, float atual);
// Minutes of the lesson from its start to now: minute boundaries crossed plus one.
int32_t minutosDecorridos(const QDateTime& inicio, const QDateTime& agora);
// The grade summary file: three quoted lines in Windows-1252, each ending in CR LF.
QByteArray conteudoArquivoNota(const QString& codigoProjeto, float porcentagem);
// Where the file goes for a grade path: a folder ending in "*" gets usuario.usu.
QString destinoArquivoNota(const QString& gravaNota);

// Menus of the window.
void mnudefinir_Click(ContextoNavegacao& c, controle& janela);
void mnudefi_Click(ContextoNavegacao& c, controle& janela);
void mnuimprimir_Click(ContextoNavegacao& c, controle& janela);
void mnureload_Click(ContextoNavegacao& c, controle& janela);
void mnusom_Click(ContextoNavegacao& c, controle& janela);
void mnunota_Click(ContextoNavegacao& c, controle& janela);
void mnurascunho_Click(ContextoNavegacao& c, controle& janela);
void mnulista_Click(ContextoNavegacao& c, controle& janela);

// Runs a navigation command word (cmd_avançar, cmd_recuar, cmd_abandonar, cmd_origem,
// cmd_situacao, cmd_recarregar, cmd_demo, and "lnk_" followed by a screen code); false for
// any other word.
bool executaComandoNavegacao(ContextoNavegacao& c, controle& janela, const QString& palavra);
