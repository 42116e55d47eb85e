#pragma once
// The activation of a clicked display object: one sequence of numbered steps, and a table
// of which steps each object family runs, in which order, with which error handling. The
// steps reach the other subsystems (screen loading, navigation, evaluation, sounds,
// programs, the animation engine, the robot) through ServicosAtivacao, which the player
// connects at start; a service left empty is skipped.
#include "common/Ganchos.h"
#include "model/ObjetosAuxiliares.h"
#include "platform/system/Process.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class controle;
struct EstadoModelo;
struct LTanimacao;
namespace paths { class PathMapper; }

inline const QString kTituloAtivacao = QStringLiteral("Lumitrovo - Apresentação");
inline const QString kMsgNotaMinima =
    QStringLiteral("Você não obteve a nota mínima para este módulo. Os exercícios deverão ser refeitos.");

// The steps of the chain, by their numbers. The animated picture arms its two deferred
// actions at different places of its chain: both are step 17.
enum class Passo : uint8_t {
    GuardaNivel = 1,
    ArmadilhaErro = 2,
    Desativado = 3,
    Frente = 4,
    PrimeirosPassos = 5,
    Som = 6,
    Programa = 7,
    JogoMemoria = 8,
    FuncaoObjeto = 9,
    RegistroClique = 10,
    Link = 11,
    AtivacaoModulo = 12,
    Votos = 13,
    Contador = 14,
    Robo = 15,
    CodigoFuncao = 16,
    AdiadoRegistro = 17,
    AdiadoFuncao = 117, // step 17 as well: the deferred function code
    Ponteiro = 18,
    TratadorErro = 19,
};
int numeroPasso(Passo p);

enum class FamiliaClique : uint8_t {
    imagem,
    imagem_efeito,
    animacao,
    anigif,
    rotulo,
    filme_tela,
    filme_wmp,
    mensagem,
};

// How a family's chain handles a failure: the whole chain ends with the failure's
// message; only the first steps (up to the pointer) do so and later steps are each passed
// over; every step is passed over without a message; or the failure goes to the caller.
enum class Armadilha : uint8_t { CadeiaInteira, SoInicio, PassaSilencioso, Nenhuma };

struct RegrasFamilia {
    FamiliaClique familia;
    uint8_t tipoobj;           // kind code handed to the shared calls
    std::vector<Passo> passos; // after the level guard, in the order they run
    Armadilha armadilha;
    bool lMudaMouse;           // the click record changes the pointer
    bool lDefAvalia;           // the object carries a deactivation state (link, code)
    bool linkNoCodigo;         // the function code receives the object's link
    bool pontoSemRetorno = false; // a module return that finds no screen restores the pointer
};

// The family table.
const RegrasFamilia& regrasFamilia(FamiliaClique f);
std::optional<FamiliaClique> familiaDoTipo(uint8_t tipoobj);

// What a click reads of the clicked object's descriptor, whatever its kind.
struct DadosClique {
    QString som;
    uint8_t somDesligado = 0; // sensivel (labels) or sensivel_mouse (animations)
    ObjPrograma programa;
    uint8_t jogomemoria = 0;
    FuncaoObj funcao;
    QString link;
    ObjAtiva funcaoativa;
    uint8_t voto_funcao = 0;
    uint8_t desativado = 0;
    QString mensagem_desativado;
    QString Mensagem; // message button
};
std::optional<DadosClique> dadosClique(const EstadoModelo& m, uint8_t tipoobj, int32_t Index);

struct ServicosAtivacao {
    std::function<void(const QString& texto)> exibeMensagem;
    // Sounds of objects and of the screen; the films of the screen stopped.
    std::function<void(const QString&)> TocaMp3Obj;
    std::function<void(const QString&)> TocaTegoObj;
    std::function<void()> ParaTego;
    std::function<void()> ParaMp3;
    std::function<void()> ParaTegoObj;
    std::function<void()> ParaMp3Obj;
    std::function<void(controle&)> paraFilmes;
    // Programs: started without waiting (true when it started), or run to its end.
    std::function<bool(const sys::Command&)> iniciaPrograma;
    std::function<void(const sys::Command&)> executaEspera;
    std::function<void(controle&, bool)> JanelaSempreVisivel;
    // The memory game of the FX picture at Index, modal.
    std::function<void(controle&, int32_t Index)> frmExecMemoria;
    std::function<void(controle&, uint8_t tipoobj, int32_t Index)> executaFuncaoObj;
    // The click recorded as an answer.
    std::function<void(controle&, uint8_t tipoobj, int32_t Index, bool lMudaMouse)> avaliaFuncaoRegistraObj;
    std::function<void(controle&)> escondeRotulo;
    // The screen's exercise check (-1 keeps the user on the screen); the essays recorded.
    std::function<double(controle&)> testaExerciciosTela;
    std::function<void(controle&)> registraDissertativas;
    std::function<void(controle&, const QString& cLink, bool lDefAvalia, int nStatusDesativado)> CarregaTelaLinkObj;
    // Module activation: the share of right answers, the missed-grade mark, the record.
    std::function<void(controle&)> calculaAproveitamento;
    std::function<void()> marcaEntrouLink;
    std::function<void(const ObjAtiva&, int32_t Index, uint8_t tipoobj)> gravaSaidaTela;
    // Animations: start; the vote count of a screen with a ballot database; the robot.
    std::function<void(controle&, int16_t Index)> iniciaAnima;
    std::function<void(controle&, int32_t Index)> ContaVoto;
    std::function<void(controle&, const LTanimacao&, int32_t Index)> roboAnima;
    // Films: the play or pause of film Index of kind tipoobj.
    std::function<void(controle&, uint8_t tipoobj, int32_t Index)> alternaFilme;
    // The object's function code.
    std::function<void(controle&, int16_t nFuncao, uint8_t nFuncaoVoto, const QString& cLink, bool lDefAvalia,
                       int nStatusDesativado, int32_t nIndiceSpeech)>
        avaliaFuncao;
};

// The hooks of ServicosAtivacao by name.
inline auto ganchos(const ServicosAtivacao& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, exibeMensagem),
        GANCHO(s, TocaMp3Obj),
        GANCHO(s, TocaTegoObj),
        GANCHO(s, ParaTego),
        GANCHO(s, ParaMp3),
        GANCHO(s, ParaTegoObj),
        GANCHO(s, ParaMp3Obj),
        GANCHO(s, paraFilmes),
        GANCHO(s, iniciaPrograma),
        GANCHO(s, executaEspera),
        GANCHO(s, JanelaSempreVisivel),
        GANCHO(s, frmExecMemoria),
        GANCHO(s, executaFuncaoObj),
        GANCHO(s, avaliaFuncaoRegistraObj),
        GANCHO(s, escondeRotulo),
        GANCHO(s, testaExerciciosTela),
        GANCHO(s, registraDissertativas),
        GANCHO(s, CarregaTelaLinkObj),
        GANCHO(s, calculaAproveitamento),
        GANCHO(s, marcaEntrouLink),
        GANCHO(s, gravaSaidaTela),
        GANCHO(s, iniciaAnima),
        GANCHO(s, ContaVoto),
        GANCHO(s, roboAnima),
        GANCHO(s, alternaFilme),
        GANCHO(s, avaliaFuncao),
    });
}
GANCHOS_COMPLETOS(ServicosAtivacao, 0);

// The lesson's counters the module activation reads and resets.
struct PlacarAtivacao {
    bool& lContaErros;
    float& nPorcentagemAcertos;
    int16_t& nTotalRespostas;
};

struct ContextoAtivacao {
    EstadoModelo& modelo;
    const paths::PathMapper* mapa;
    PlacarAtivacao* placar;
    ServicosAtivacao servicos;
};

// The click on object Index of kind tipoobj of the window: the family's chain. Asked for
// during a pause of a screen's show (by a voice command), the whole chain runs once the pause
// is over, as a click made then does: its links and checks may load another screen.
void ativaObjeto(ContextoAtivacao& c, controle& janela, uint8_t tipoobj, int32_t Index);

// The deferred click record and function code of an animated picture (their timers'
// ticks): the picture index is taken from the timer's Tag.
void TimerAvaliaAcertoGif_Timer(ContextoAtivacao& c, controle& janela);
void timerAvaliaGif_Timer(ContextoAtivacao& c, controle& janela);
// The media-player film's follow-up (the tick of timerCommandWmp): its link, or its module
// activation, object function and function code; the film index is taken from the Tag.
void timerCommandWmp_Timer(ContextoAtivacao& c, controle& janela);

// The program of a click: the command line split into the program, taken only from the
// player's folder (a name with a drive is refused), and its arguments; the child's working
// folder is the program's own for a line without a blank, else the player's folder.
// nullopt when the program may not run.
std::optional<sys::Command> comandoPrograma(const QString& linha, const paths::PathMapper& mapa);

// The text of a failure in the chain's message: the number (a leading blank when
// positive), a colon and the description.
QString textoFalha(int numero, const QString& descricao);
