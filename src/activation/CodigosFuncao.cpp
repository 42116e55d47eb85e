/*
 * Carries out lesson commands that arrive either as numeric function codes or as command words.
 * avaliaFuncao settles the ballot state first, then turns the code into an action through
 * acaoDoCodigo and dispatches it; executaPalavra blocks re-entry for a word and then lets
 * cumprePalavra match it. The two routes share the helpers for the menu, silence, search,
 * slideshow and lesson end, but some of their checks differ. Screens change through menu commands,
 * through link services, or through carregaTelaNaJanela once the model's position or link stack
 * has been updated. The context holds the state that outlives a call: the screen to review and the
 * words in progress. Hooks in its services may be empty, and are tested before each call.
 */
#include "activation/CodigosFuncao.h"

#include "model/Animacoes.h"
#include "model/Buscas.h"
#include "model/Preenchimentos.h"
#include "model/Filmes.h"
#include "model/Modelo.h"
#include "model/Rotulos.h"
#include "model/TextosMensagensFormas.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Tag.h"
#include "platform/forms/VbTimer.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <cmath>

using forms::MousePointer;

namespace {

void ponteiro(MousePointer p) { forms::setMousePointer(p); }

void chama(const std::function<void()>& f)
{
    if (f)
        f();
}

// The name is decoded as UTF-8 because "mnuavançar" holds a non-ASCII letter; the source must stay
// in that encoding for the name to match.
void menu(ContextoCodigos& c, controle& janela, const char* nome)
{
    if (c.servicos.menu)
        c.servicos.menu(janela, QString::fromUtf8(nome));
}

void mensagem(ContextoCodigos& c, const QString& texto)
{
    if (c.servicos.exibeMensagem)
        c.servicos.exibeMensagem(texto);
}

// Without the service the result is 0.0, which callers treat as passed, since only -1 keeps the
// user on the screen.
double testa(ContextoCodigos& c, controle& janela)
{
    return c.servicos.testaExerciciosTela ? c.servicos.testaExerciciosTela(janela) : 0.0;
}

// Looks at the title of the model's current window, not of the window the command came from.
// Either the mode or one of the two titles is enough, and with no current window only the mode
// counts.
bool modoHiperlink(const EstadoModelo& m)
{
    const controle* atual = janelaAtual(m);
    const QString titulo = atual ? atual->Caption() : QString();
    return m.nModoNavegacao == 2 || titulo == QLatin1String("Hiperlink") || titulo == QLatin1String("Hyperlink");
}

bool exame(const EstadoModelo& m) { return m.objProjetoAtual && m.objProjetoAtual->teste_vest == 1; }

// True while a ballot project with its counter active has no choice made in this window. A choice
// that is made but not yet confirmed is not pending here.
bool votoPendente(const EstadoModelo& m, const controle& janela)
{
    return m.objProjetoAtual && m.objProjetoAtual->voto_entrada == 1 && m.lContadorAtivo && janela.nVotoSel == 0;
}

// Screen codes are numbered by their index in vetCodTelas; a number outside the vector gives an
// empty code instead of an invalid read.
QString codigoSequencia(const EstadoModelo& m, int n)
{
    return n >= 0 && n < static_cast<int>(m.vetCodTelas.size()) ? m.vetCodTelas[size_t(n)] : QString();
}

// Restarts at sequence position 1. The position is set before the load so that it already agrees
// with the screen being loaded.
void reinicia(ContextoCodigos& c, controle& janela)
{
    EstadoModelo& m = c.modelo;
    if (exame(m))
        testa(c, janela); // its verdict does not stop the restart
    ponteiro(MousePointer::Hourglass);
    m.nTelaAtual = 1;
    carregaTelaNaJanela(janela, m, codigoSequencia(m, 1), false);
    ponteiro(MousePointer::Default);
}

// End of the lesson, with the review of pending exercises in exam mode; true when the
// final step (situation and quit or origin) is to follow.
bool revisaPendentes(ContextoCodigos& c, controle& janela)
{
    EstadoModelo& m = c.modelo;
    if (testa(c, janela) == -1) {
        ponteiro(MousePointer::Default);
        return false;
    }
    // Pending screens are asked for only in exam mode; otherwise the code stays empty and the
    // final step follows at once.
    const QString p = exame(m) && c.servicos.primeiraTelaPendente ? c.servicos.primeiraTelaPendente() : QString();
    if (p.isEmpty())
        return true;
    ponteiro(MousePointer::Default);
    // The target is stored before the question is asked, and its presence afterwards is the
    // answer: a refusal, or no question service, empties it.
    c.sTelaRever = p;
    if (!c.servicos.perguntaRever || !c.servicos.perguntaRever(janela))
        c.sTelaRever.clear();
    // This test has to come before the one for an empty target. A close also leaves the target
    // empty, and would otherwise be taken for a refusal and run the final step.
    if (janela.fechamentoPedido()) {
        // The question put away by a close: neither the review nor the end follows.
        c.sTelaRever.clear();
        return false;
    }
    if (c.sTelaRever.isEmpty())
        return true;
    // The pending screen is already showing, so there is nothing to load; the user stays on it and
    // the lesson does not end.
    if (m.objTelaAtual && c.sTelaRever == m.objTelaAtual->codigo) {
        c.sTelaRever.clear();
        return false;
    }
    int k = -1;
    for (int n = 1; n <= m.nTotalTelas && n < static_cast<int>(m.vetCodTelas.size()); ++n)
        if (m.vetCodTelas[size_t(n)] == p) {
            k = n;
            break;
        }
    // A screen found in the sequence becomes the current position and the review mark is dropped.
    // One outside the sequence is opened as a link and sTelaRever is kept, because the Avancar
    // action compares it with the current screen to allow advancing from there.
    if (k > 0) {
        c.sTelaRever.clear();
        m.nTelaAtual = static_cast<int16_t>(k);
        carregaTelaNaJanela(janela, m, p, false);
    } else if (c.servicos.LinkTela) {
        c.servicos.LinkTela(janela, p);
    }
    return false;
}

// The situation is shown before either menu command. The totals are cleared only on the way to the
// origin, and after that command, which therefore still runs with the final values.
void finaliza(ContextoCodigos& c, controle& janela, bool origem)
{
    if (c.servicos.mostraSituacao)
        c.servicos.mostraSituacao(janela, 2);
    if (!origem) {
        menu(c, janela, "mnuabandonar");
        return;
    }
    menu(c, janela, "mnuorigem");
    c.modelo.nTotalAcertos = 0;
    c.modelo.nTotalErros = 0;
}

// Goes back to a screen already on the link stack, dropping the entries above it. The stack is
// used from index 1 up to nPilhaLinks; a code that is not on it does nothing, not even the
// exercise check.
void retornaLink(ContextoCodigos& c, controle& janela, const QString& cLink)
{
    EstadoModelo& m = c.modelo;
    int k = 0;
    // The search runs from the top down, so with duplicates the most recent entry wins: for A, B,
    // A at depth 3, returning to A gives k = 3.
    for (int n = m.nPilhaLinks; n >= 1; --n)
        if (n < static_cast<int>(m.vetPilhaLinks.size()) && m.vetPilhaLinks[size_t(n)] == cLink) {
            k = n;
            break;
        }
    if (k == 0)
        return;
    // Outside exam mode the exercises are checked only if the screen evaluates its hyperlinks and
    // no dispensation is set. A -1 leaves the stack untouched, since it is cut only afterwards.
    const bool avalia = m.objTelaAtual && m.objTelaAtual->avalia_hiperlink == 1 && m.lDispensaAvaliacao == 0;
    if ((avalia || exame(m)) && testa(c, janela) == -1) {
        ponteiro(MousePointer::Default);
        return;
    }
    janela.nTentativas = 0;
    const QString alvo = m.vetPilhaLinks[size_t(k)];
    m.nPilhaLinks = k;
    // Index 0 is unused, so keeping k entries takes k + 1 elements. With A, B, C stacked and A
    // requested, k is 1 and the size becomes 2, with A left on top.
    m.vetPilhaLinks.resize(size_t(k) + 1);
    carregaTelaNaJanela(janela, m, alvo, true);
    ponteiro(MousePointer::Default);
    // The current window is asked for again because the load may have changed it. Its menu items
    // are shown only if its mnutela is visible.
    controle* atual = janelaAtual(m);
    if (atual && atual->mnutela->isVisible())
        for (forms::MenuItem* mi : {atual->mnuretornar, atual->mnuorigem, atual->mnuarquivo, atual->mnutela,
                                    atual->mnusom, atual->mnunota, atual->mnurascunho})
            mi->setVisible(true);
}

// One animation with an active vote counter is enough to replace the grade menu with the vote
// report; the first one found ends the search.
void situacao(ContextoCodigos& c, controle& janela)
{
    const auto& animas = c.modelo.atual.colAnimas;
    const int32_t n = animas ? animas->Count() : 0;
    for (int32_t i = 1; i <= n; ++i)
        if (animas->Item(i)->ativa_contador == 1) {
            ponteiro(MousePointer::Hourglass);
            if (c.servicos.RelatorioVotos)
                c.servicos.RelatorioVotos(janela);
            return;
        }
    menu(c, janela, "mnunota");
}

void silencio(ContextoCodigos& c)
{
    chama(c.servicos.ParaTego);
    chama(c.servicos.ParaMp3);
    chama(c.servicos.ParaTegoObj);
    chama(c.servicos.ParaMp3Obj);
}

// A child screen has no word search, even if its collection holds entries.
bool temBusca(const EstadoModelo& m)
{
    return m.atual.colBuscas && m.atual.colBuscas->Count() > 0 && m.objTelaAtual && m.objTelaAtual->tela_filha == 0;
}

void falaTexto(ContextoCodigos& c, const QString& texto)
{
    if (!texto.trimmed().isEmpty() && c.servicos.fala)
        c.servicos.fala(texto);
}

// Collections count from 1, so index 0, a negative index, one past Count() or a missing collection
// is rejected before any item is touched.
template <typename Col>
bool dentro(const std::shared_ptr<Col>& col, int32_t n)
{
    return col && n >= 1 && n <= col->Count();
}

// The slideshow's seconds: a number with "," or "." as its decimal separator.
std::optional<double> segundos(const QString& texto)
{
    // At least one digit is required and only one separator is allowed: "2,5" and ".5" pass, while
    // "1.000,5", "5s" and a blank text do not.
    static const QRegularExpression numero(QStringLiteral("^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)\\s*$"));
    if (!numero.match(texto).hasMatch())
        return std::nullopt;
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

} // namespace

// The next screen's code is stored and the old screen cleared before the new one is loaded.
// lRetornando is raised only around that load, so code running inside it can tell a return from a
// forward move; it is lowered afterwards in either case.
void carregaTelaNaJanela(controle& janela, EstadoModelo& m, const QString& codigo, bool retornando)
{
    m.sProximaTela = codigo;
    auto& s = janela.servicos();
    if (s.apagar_Tela)
        s.apagar_Tela();
    if (retornando)
        m.lRetornando = true;
    if (s.carregar_tela)
        s.carregar_tela(codigo, true);
    m.lRetornando = false;
}

// Codes 311 to 316 share one action, and 309 and 310 end in the same branch, so avaliaFuncao still
// needs the original number to tell them apart. An unlisted code, such as 308, gives Nenhuma and
// has no effect.
AcaoCodigo acaoDoCodigo(int16_t nFuncao)
{
    switch (nFuncao) {
    case 1: return AcaoCodigo::Avancar;
    case -1: return AcaoCodigo::Voltar;
    case 100: return AcaoCodigo::Abandonar;
    case 200: return AcaoCodigo::Origem;
    case 300: return AcaoCodigo::Lista;
    case 301: return AcaoCodigo::Silencio;
    case 302: return AcaoCodigo::Apresentacao;
    case 303: return AcaoCodigo::Situacao;
    case 304: return AcaoCodigo::Imprimir;
    case 305: return AcaoCodigo::DefineTela;
    case 306: return AcaoCodigo::Rascunho;
    case 307: return AcaoCodigo::Recarregar;
    case 309: return AcaoCodigo::Finalizar;
    case 310: return AcaoCodigo::FinalizarOrigem;
    case 311: case 312: case 313: case 314: case 315: case 316: return AcaoCodigo::Filme1;
    case 317: return AcaoCodigo::RetornaLink;
    case 318: return AcaoCodigo::SalvaFigura;
    case 319: return AcaoCodigo::Desenho;
    case 320: return AcaoCodigo::Editor;
    case 400: return AcaoCodigo::Busca;
    case 500: return AcaoCodigo::FalaRotulo;
    case 501: return AcaoCodigo::FalaTexto;
    case 502: return AcaoCodigo::FalaPreenchimento;
    case 503: return AcaoCodigo::LeituraInicio;
    case 504: return AcaoCodigo::LeituraFim;
    case 505: return AcaoCodigo::LeituraProxima;
    default: return AcaoCodigo::Nenhuma;
    }
}

// Sets the seconds per screen of the automatic show. A cancelled or empty answer stops the timer.
// In the other cases that do not start it, Timer1 keeps its state, and the caller decides how to
// report NaoNumero and Recusada, which the two command routes do differently.
Apresentacao defineApresentacao(ContextoCodigos& c, controle& janela, const std::optional<QString>& resposta)
{
    if (!resposta || resposta->isEmpty()) {
        janela.Timer1->setEnabled(false);
        return Apresentacao::Feita;
    }
    const std::optional<double> s = segundos(*resposta);
    if (!s)
        return Apresentacao::NaoNumero;
    // A time that is too short has been reported here already, so it counts as Feita and the
    // caller shows no second message.
    if (*s < 2.0) {
        mensagem(c, kMsgTempoCurto);
        return Apresentacao::Feita;
    }
    // The timer takes intervals up to 65535 ms.
    const double ms = std::nearbyint(*s * 1000.0);
    // The limit is tested on the rounded value: 65.535 s gives 65535 ms and is accepted, 65.536 s
    // gives 65536 and is refused.
    if (ms > 65535.0)
        return Apresentacao::Recusada;
    janela.Timer1->setInterval(static_cast<int>(ms));
    janela.Timer1->setEnabled(true);
    return Apresentacao::Feita;
}

void avaliaFuncao(ContextoCodigos& c, controle& janela, int16_t nFuncao, uint8_t nFuncaoVoto, const QString& cLink,
                  bool lDefAvalia, int nStatusDesativado, int32_t nIndiceSpeech)
{
    EstadoModelo& m = c.modelo;
    ServicosCodigos& s = c.servicos;
    const bool votoEntrada = m.objProjetoAtual && m.objProjetoAtual->voto_entrada == 1;
    // The ballot comes before the action, so the same click can confirm a vote and advance. Value
    // 1 confirms once per window, guarded by lConfirmouVoto, and needs a choice; value 2 cancels.
    if (votoEntrada && janela.nVotoSel > 0 && !janela.lConfirmouVoto && nFuncaoVoto == 1) {
        if (s.AtualizaTelaVoto)
            s.AtualizaTelaVoto(janela, janela.nVotoSel);
        janela.lConfirmouVoto = true;
    } else if (votoEntrada && nFuncaoVoto == 2 && s.CancelaVoto) {
        s.CancelaVoto(janela);
    }

    // Asked once for the whole call; without speech the speaking and reading actions do nothing.
    const bool fala = s.falaDisponivel && s.falaDisponivel();
    switch (acaoDoCodigo(nFuncao)) {
    case AcaoCodigo::Avancar: {
        // In navigation mode 2 advancing is refused, except on the screen opened for review and at
        // the link depth recorded for it. The depth keeps the exception from applying when the
        // same screen is reached through further links.
        const bool alvoRever = m.objTelaAtual && m.objTelaAtual->codigo == c.sTelaRever && m.nPilhaLinks == c.nLinkRever;
        if (m.nModoNavegacao == 2 && !alvoRever)
            return;
        if (votoPendente(m, janela)) {
            mensagem(c, kMsgVotoPendente);
            return;
        }
        // An object with a deactivation state is scored before the menu command moves on: status 2
        // passes false to contaErros, status 3 passes true, and other values count nothing.
        if (lDefAvalia && s.contaErros) {
            if (nStatusDesativado == 2)
                s.contaErros(false);
            else if (nStatusDesativado == 3)
                s.contaErros(true);
        }
        menu(c, janela, "mnuavançar");
        return;
    }
    case AcaoCodigo::Voltar:
        menu(c, janela, modoHiperlink(m) ? "mnuretornar" : "mnuvoltar");
        return;
    case AcaoCodigo::Abandonar: menu(c, janela, "mnuabandonar"); return;
    // In hyperlink mode this returns to the origin through the menu; otherwise it restarts the
    // lesson from its first screen.
    case AcaoCodigo::Origem:
        if (modoHiperlink(m))
            menu(c, janela, "mnuorigem");
        else
            reinicia(c, janela);
        return;
    case AcaoCodigo::Lista:
        if (m.objTelaAtual && m.objTelaAtual->tela_filha == 0)
            menu(c, janela, "mnulista");
        return;
    case AcaoCodigo::Silencio: silencio(c); return;
    case AcaoCodigo::Apresentacao: {
        const std::optional<QString> resposta =
            s.InputBox ? s.InputBox(QStringLiteral("Segundos por tela")) : std::nullopt;
        const Apresentacao r = defineApresentacao(c, janela, resposta);
        if (r != Apresentacao::Feita) {
            ponteiro(MousePointer::Default);
            // Both failures take the wording of the matching runtime error. Both numbers are
            // positive, hence the fixed leading blank; the printing branch tests the sign because
            // its number comes from the exception.
            const int falha = r == Apresentacao::NaoNumero ? vb::ErrTypeMismatch : vb::ErrInvalidPropertyValue;
            mensagem(c, QLatin1Char(' ') + vb::VbError(falha, vb::errorDescription(falha)).text());
        }
        return;
    }
    case AcaoCodigo::Situacao: situacao(c, janela); return;
    case AcaoCodigo::Imprimir:
        try {
            if (s.imprimeTela)
                s.imprimeTela(janela);
        } catch (const vb::VbError& e) {
            ponteiro(MousePointer::Default);
            mensagem(c, (e.number >= 0 ? QStringLiteral(" ") : QString()) + e.text());
        }
        return;
    case AcaoCodigo::DefineTela: menu(c, janela, "mnudefi"); return;
    case AcaoCodigo::Rascunho: menu(c, janela, "mnurascunho"); return;
    case AcaoCodigo::Recarregar: menu(c, janela, "mnureload"); return;
    case AcaoCodigo::Finalizar:
    case AcaoCodigo::FinalizarOrigem:
        // The final step runs only when the review allows it; a failed check, a screen to review
        // or a closed question ends the action here.
        if (revisaPendentes(c, janela))
            finaliza(c, janela, nFuncao == 310);
        return;
    case AcaoCodigo::Filme1:
        // The original code is passed on, as it alone tells the six film commands apart.
        if (m.atual.colFilmesTela && m.atual.colFilmesTela->Count() > 0 && s.comandoFilme1)
            s.comandoFilme1(janela, nFuncao);
        return;
    case AcaoCodigo::RetornaLink:
        if (!cLink.trimmed().isEmpty())
            retornaLink(c, janela, cLink);
        return;
    case AcaoCodigo::Busca:
        if (temBusca(m) && s.BuscaPalavraDig)
            s.BuscaPalavraDig(janela, 1);
        return;
    case AcaoCodigo::SalvaFigura:
        if (s.salvaFiguraTela)
            s.salvaFiguraTela(janela);
        return;
    case AcaoCodigo::Desenho:
        if (s.frmDesenho)
            s.frmDesenho(janela);
        return;
    case AcaoCodigo::Editor:
        m.nIndiceObjAtual = 0;
        if (s.frmCfgTx)
            s.frmCfgTx(janela);
        return;
    case AcaoCodigo::FalaRotulo:
        // Being within the collection is not enough: the control itself must be loaded in the
        // window before its caption can be read.
        if (fala && dentro(m.atual.colRotulos, nIndiceSpeech) && janela.rotulo.IsLoaded(nIndiceSpeech))
            falaTexto(c, janela.rotulo[nIndiceSpeech]->caption());
        return;
    case AcaoCodigo::FalaTexto:
        if (fala && dentro(m.atual.colTextos, nIndiceSpeech) && janela.Texto.IsLoaded(nIndiceSpeech))
            falaTexto(c, janela.Texto[nIndiceSpeech]->toPlainText());
        return;
    case AcaoCodigo::FalaPreenchimento:
        if (fala && dentro(m.atual.colPreenchimentos, nIndiceSpeech) && s.textoPreenchimento)
            falaTexto(c, s.textoPreenchimento(janela, nIndiceSpeech));
        return;
    case AcaoCodigo::LeituraInicio:
        // Starting the reading needs a valid text index; the two commands below pass theirs on
        // unchecked.
        if (fala && dentro(m.atual.colTextos, nIndiceSpeech) && s.leituraAcompanhada)
            s.leituraAcompanhada(janela, nFuncao, nIndiceSpeech);
        return;
    case AcaoCodigo::LeituraFim:
    case AcaoCodigo::LeituraProxima:
        if (fala && s.leituraAcompanhada)
            s.leituraAcompanhada(janela, nFuncao, nIndiceSpeech);
        return;
    case AcaoCodigo::Nenhuma: return;
    }
}

namespace {

// Unlike the function codes, words test only nModoNavegacao and never the window title, and
// finishing does not offer the review of pending exercises. An unknown word does nothing.
void cumprePalavra(ContextoCodigos& c, controle& janela, const QString& palavra)
{
    EstadoModelo& m = c.modelo;
    ServicosCodigos& s = c.servicos;
    const QString tag = palavra;
    if (tag == QStringLiteral("cmd_avançar")) {
        // Cleared before the checks, so the word is gone from the Tag even when the advance is
        // then refused.
        forms::setTag(janela.timerCommand, QString());
        if (m.nModoNavegacao == 2)
            return;
        if (votoPendente(m, janela))
            mensagem(c, kMsgVotoPendente);
        else
            menu(c, janela, "mnuavançar");
    } else if (tag == QStringLiteral("cmd_recuar")) {
        forms::setTag(janela.timerCommand, QString());
        menu(c, janela, m.nModoNavegacao == 2 ? "mnuretornar" : "mnuvoltar");
    } else if (tag == QStringLiteral("cmd_abandonar")) {
        menu(c, janela, "mnuabandonar");
    } else if (tag == QStringLiteral("cmd_origem")) {
        // Outside mode 2 this word has no effect, whereas function code 200 would restart the
        // lesson.
        if (m.nModoNavegacao == 2)
            menu(c, janela, "mnuorigem");
    } else if (tag == QStringLiteral("cmd_lista")) {
        menu(c, janela, "mnulista");
    } else if (tag == QStringLiteral("cmd_recarregar")) {
        menu(c, janela, "mnureload");
    } else if (tag == QStringLiteral("cmd_silencio")) {
        silencio(c);
    } else if (tag == QStringLiteral("cmd_busca")) {
        if (temBusca(m) && s.BuscaPalavraDig)
            s.BuscaPalavraDig(janela, 1);
    } else if (tag == QStringLiteral("cmd_demo")) {
        const std::optional<QString> resposta =
            s.InputBox ? s.InputBox(QStringLiteral("Segundos por tela")) : std::nullopt;
        // Failures are passed over: a text that is not a number is too short a time, and
        // an interval the timer refuses leaves the one it had, the timer switched on.
        const Apresentacao r = defineApresentacao(c, janela, resposta);
        if (r == Apresentacao::NaoNumero)
            mensagem(c, kMsgTempoCurto);
        else if (r == Apresentacao::Recusada)
            janela.Timer1->setEnabled(true);
    } else if (tag == QStringLiteral("cmd_situacao")) {
        situacao(c, janela);
    } else if (tag == QStringLiteral("cmd_imprimir")) {
        // A printing failure is dropped silently here, while function code 304 reports it.
        try {
            if (s.imprimeJanela)
                s.imprimeJanela(janela);
        } catch (const vb::VbError&) {
        }
    } else if (tag == QStringLiteral("cmd_finalizar") || tag == QStringLiteral("cmd_finalizarorigem")) {
        if (testa(c, janela) == -1) {
            ponteiro(MousePointer::Default);
            return;
        }
        finaliza(c, janela, tag == QStringLiteral("cmd_finalizarorigem"));
    } else if (tag.startsWith(QStringLiteral("lnk_"))) {
        // The four characters of the prefix are cut off: "lnk_T05" asks for screen "T05".
        if (s.CarregaTelaComando)
            s.CarregaTelaComando(janela, tag.mid(4));
    }
}

} // namespace

// Ignores a word that arrives while the same word is still being carried out, for instance from an
// event handled inside a modal window it opened. Different words may nest.
void executaPalavra(ContextoCodigos& c, controle& janela, const QString& palavra)
{
    // All links share one key, so "lnk_B" is dropped while "lnk_A" is still loading.
    const QString chave = palavra.startsWith(QStringLiteral("lnk_")) ? QStringLiteral("lnk_") : palavra;
    if (c.palavrasEmCurso.contains(chave))
        return;
    c.palavrasEmCurso.insert(chave);
    // The guard frees the word on every way out, including an exception; otherwise that word would
    // stay blocked for as long as the context lives. The key is captured by value, the context by
    // reference.
    const auto fim = qScopeGuard([&c, chave] { c.palavrasEmCurso.remove(chave); });
    cumprePalavra(c, janela, palavra);
}
