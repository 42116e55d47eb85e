#pragma once
// The function code of a clicked object (avaliaFuncao) and the command words that Flash
// movies and keys leave in the window's timerCommand. Most codes run a menu of the window
// or an entry point of another subsystem, reached through ServicosCodigos; a service
// left empty does nothing.
#include "common/Ganchos.h"
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class controle;
struct EstadoModelo;

inline const QString kMsgVotoPendente = QStringLiteral("Voto ainda não foi realizado. Vote em uma das opções");
inline const QString kMsgTempoCurto = QStringLiteral("Tempo muito pequeno. Você deve digitar um tempo maior que 1s");

struct ServicosCodigos {
    std::function<void(const QString& texto)> exibeMensagem;
    std::function<std::optional<QString>(const QString& prompt)> InputBox;
    // Menus of the window, by their names ("mnuvoltar", "mnuretornar", "mnulista", ...).
    std::function<void(controle&, const QString& menu)> menu;
    // Ballot: record the chosen option; cancel the vote; the votes report.
    std::function<void(controle&, int32_t nVotoSel)> AtualizaTelaVoto;
    std::function<void(controle&)> CancelaVoto;
    std::function<void(controle&)> RelatorioVotos;
    // Evaluation: the screen's check (-1 keeps the user there), the first pending screen.
    std::function<double(controle&)> testaExerciciosTela;
    std::function<QString()> primeiraTelaPendente;
    // The review question of pending exercises: true for "Sim".
    std::function<bool(controle&)> perguntaRever;
    std::function<void(controle&, const QString& tela)> LinkTela;
    std::function<void(controle&, int modo)> mostraSituacao;
    // Sounds.
    std::function<void()> ParaTego;
    std::function<void()> ParaMp3;
    std::function<void()> ParaTegoObj;
    std::function<void()> ParaMp3Obj;
    // Windows and tools of later steps.
    std::function<void(controle&)> imprimeTela;
    std::function<void(controle&)> imprimeJanela;
    std::function<void(controle&)> salvaFiguraTela;
    std::function<void(controle&)> frmDesenho;
    std::function<void(controle&)> frmCfgTx;
    std::function<void(controle&, int16_t)> BuscaPalavraDig;
    // The first film of the screen: the command of codes 311 to 316.
    std::function<void(controle&, int16_t codigo)> comandoFilme1;
    // Speech output and read-along.
    std::function<bool()> falaDisponivel;
    std::function<void(const QString& texto)> fala;
    std::function<QString(controle&, int32_t indice)> textoPreenchimento;
    std::function<void(controle&, int16_t codigo, int32_t indice)> leituraAcompanhada;
    // The jump of a "lnk_" word to the screen of that code, as a hyperlink.
    std::function<void(controle&, const QString& codigo)> CarregaTelaComando;
    // Answers are counted (the module's lContaErros).
    std::function<void(bool)> contaErros;
};

// The hooks of ServicosCodigos by name.
inline auto ganchos(const ServicosCodigos& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, exibeMensagem),
        GANCHO(s, InputBox),
        GANCHO(s, menu),
        GANCHO(s, AtualizaTelaVoto),
        GANCHO(s, CancelaVoto),
        GANCHO(s, RelatorioVotos),
        GANCHO(s, testaExerciciosTela),
        GANCHO(s, primeiraTelaPendente),
        GANCHO(s, perguntaRever),
        GANCHO(s, LinkTela),
        GANCHO(s, mostraSituacao),
        GANCHO(s, ParaTego),
        GANCHO(s, ParaMp3),
        GANCHO(s, ParaTegoObj),
        GANCHO(s, ParaMp3Obj),
        GANCHO(s, imprimeTela),
        GANCHO(s, imprimeJanela),
        GANCHO(s, salvaFiguraTela),
        GANCHO(s, frmDesenho),
        GANCHO(s, frmCfgTx),
        GANCHO(s, BuscaPalavraDig),
        GANCHO(s, comandoFilme1),
        GANCHO(s, falaDisponivel),
        GANCHO(s, fala),
        GANCHO(s, textoPreenchimento),
        GANCHO(s, leituraAcompanhada),
        GANCHO(s, CarregaTelaComando),
        GANCHO(s, contaErros),
    });
}
GANCHOS_COMPLETOS(ServicosCodigos, 0);

struct ContextoCodigos {
    EstadoModelo& modelo;
    // The review target of the end of the lesson and the link depth it was reached at.
    QString& sTelaRever;
    int32_t& nLinkRever;
    ServicosCodigos servicos;
    // The command words being carried out now (a "lnk_" word as "lnk_").
    QSet<QString> palavrasEmCurso;
};

// Which action a code selects, before its condition is looked at.
enum class AcaoCodigo : uint8_t {
    Nenhuma, Avancar, Voltar, Abandonar, Origem, Lista, Silencio, Apresentacao, Situacao, Imprimir,
    DefineTela, Rascunho, Recarregar, Finalizar, FinalizarOrigem, Filme1, RetornaLink, Busca, SalvaFigura,
    Desenho, Editor, FalaRotulo, FalaTexto, FalaPreenchimento, LeituraInicio, LeituraFim, LeituraProxima,
};
AcaoCodigo acaoDoCodigo(int16_t nFuncao);

void avaliaFuncao(ContextoCodigos& c, controle& janela, int16_t nFuncao, uint8_t nFuncaoVoto, const QString& cLink,
                  bool lDefAvalia, int nStatusDesativado, int32_t nIndiceSpeech);

// The slideshow question's answer: Timer1 off for no answer, the short-time message below
// 2 seconds, otherwise the interval and Timer1 on. The seconds are read once, with "," or
// "." as decimal separator. A text that is not a number, and an interval the timer
// refuses, change nothing: the caller says what follows.
enum class Apresentacao : uint8_t { Feita, NaoNumero, Recusada };
Apresentacao defineApresentacao(ContextoCodigos& c, controle& janela, const std::optional<QString>& resposta);

// The shown screen cleared and the screen of `codigo` loaded and shown in its place
// (sProximaTela set first; lRetornando set around the load of a return).
void carregaTelaNaJanela(controle& janela, EstadoModelo& m, const QString& codigo, bool retornando);

// One command word of timerCommand. A movie may send its word on every frame, and the
// window, question, print or search that a word opens runs its own event loop, in which
// the timer fires again: a word that arrives while the same word is still being carried
// out is ignored (any jump counts as one word), so that no work piles up.
void executaPalavra(ContextoCodigos& c, controle& janela, const QString& palavra);
