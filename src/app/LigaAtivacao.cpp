#include "app/LigaAtivacao.h"
#include "app/LigaFala.h"

#include "activation/CadeiaAtivacao.h"
#include "activation/CodigosFuncao.h"
#include "activation/DuploClique.h"
#include "activation/FuncoesObjeto.h"
#include "activation/InterfaceRobo.h"
#include "animation/AnimacaoNaJanela.h"
#include "app/Inicio.h"
#include "exercises/frmExecMemoria.h"
#include "exercises/RegistraObjeto.h"
#include "exercises/VerificaTela.h"
#include "evaluation/MontaRegistro.h"
#include "evaluation/RegistraResposta.h"
#include "model/TiposObjeto.h"
#include "navigation/JanelasNavegacao.h"
#include "navigation/Navega.h"
#include "navigation/Navegacao.h"
#include "navigation/RespostasDoLink.h"
#include "presentation/MostraFilmeWmp.h"
#include "presentation/MostraFilmes.h"
#include "platform/system/Process.h"
#include "platform/system/WindowServices.h"
#include "window/controle.h"

#include <QMetaObject>
#include <memory>

namespace {

// A navigation step run on the window when the navigation is there.
template <typename F>
void naNavegacao(EstadoPlayer& p, F&& f)
{
    if (p.nav)
        f(*p.nav);
}

void mensagem(EstadoPlayer& p, const QString& texto)
{
    if (p.nav && p.nav->servicos.exibeMensagem)
        p.nav->servicos.exibeMensagem(texto);
}

double testaExercicios(EstadoPlayer& p, controle& janela)
{
    if (!p.nav || !p.nav->servicos.testaExerciciosTela)
        return 0.0;
    vb::Value nTela(int16_t(0));
    return p.nav->servicos.testaExerciciosTela(janela, nTela);
}

void chamaNav(EstadoPlayer& p, std::function<void()> ServicosNavegacao::*s)
{
    if (p.nav && p.nav->servicos.*s)
        (p.nav->servicos.*s)();
}

// A menu of the window by its name: the advance and the quit through the window's own
// services, the screen list through the navigation, the others through the menu table.
void menu(EstadoPlayer& p, controle& janela, const QString& nome)
{
    auto& s = janela.servicos();
    if (nome == QStringLiteral("mnuavançar")) {
        if (s.mnuavancar_Click)
            s.mnuavancar_Click(janela);
    } else if (nome == QStringLiteral("mnuabandonar")) {
        if (s.mnuabandonar_Click)
            s.mnuabandonar_Click(janela);
    } else if (nome == QStringLiteral("mnulista")) {
        naNavegacao(p, [&](ContextoNavegacao& n) { mnulista_Click(n, janela); });
    } else {
        const auto it = s.menus.find(nome);
        if (it != s.menus.end() && it->second)
            it->second(janela);
    }
}

// The essay boxes of the shown screen the learner has emptied since an earlier road took
// their text: their records in the exercise register are no answer any more.
void esqueceDissertativasEsvaziadas(EstadoPlayer& p)
{
    const NivelModelo& n = p.modelo.atual;
    const controle* janela = janelaAtual(p.modelo);
    if (!janela || !p.modelo.objTelaAtual || !n.colDissertativas)
        return;
    for (int32_t i = 1; i <= n.colDissertativas->Count(); ++i)
        if (janela->Dissertativa.IsLoaded(i) && dissertativaSemTexto(janela->Dissertativa[i]->toPlainText())
            && janela->Dissertativa[i]->teveTexto())
            esqueceDissertativa(p.modelo, i);
}

// Records the text of every essay box of the shown screen in the exercise register. An
// essay with no text is no answer yet: it is left for the learner, so that the progress
// file, which keeps the first row of an exercise, takes the text he writes later; one he
// has emptied since an earlier link took its text is no answer any more.
void registraDissertativas(EstadoPlayer& p)
{
    const NivelModelo& n = p.modelo.atual;
    if (!p.registroExe || !p.modelo.objTelaAtual || !n.colDissertativas)
        return;
    esqueceDissertativasEsvaziadas(p);
    const controle* janela = janelaAtual(p.modelo);
    const QString tela = p.modelo.objTelaAtual->codigo;
    for (int32_t i = 1; i <= n.colDissertativas->Count(); ++i) {
        if (!janela || !janela->Dissertativa.IsLoaded(i)
            || dissertativaSemTexto(janela->Dissertativa[i]->toPlainText()))
            continue;
        RespostaDada r;
        r.tipoobj = TipoObj::dissertativa;
        r.indice = i;
        registraResposta(*p.registroExe, tela, r);
    }
}

} // namespace

void preparaAtivacao(EstadoPlayer& p, SonsAtivacao sons)
{
    p.placarAtivacao = std::make_unique<PlacarAtivacao>(
        PlacarAtivacao{p.navegacao.lContaErros, p.navegacao.nPorcentagemAcertos, p.navegacao.nTotalRespostas});
    p.codigos = std::make_unique<ContextoCodigos>(
        ContextoCodigos{p.modelo, p.navegacao.sTelaRever, p.navegacao.nLinkRever, {}, {}});
    ServicosCodigos& c = p.codigos->servicos;
    c.exibeMensagem = [&p](const QString& t) { mensagem(p, t); };
    c.InputBox = [&p](const QString& prompt) -> std::optional<QString> {
        return p.nav && p.nav->servicos.InputBox ? p.nav->servicos.InputBox(prompt) : std::nullopt;
    };
    c.menu = [&p](controle& janela, const QString& nome) { menu(p, janela, nome); };
    c.AtualizaTelaVoto = [&p](controle& janela, int32_t n) {
        if (p.nav && p.nav->servicos.AtualizaTelaVoto)
            p.nav->servicos.AtualizaTelaVoto(janela, n);
    };
    c.testaExerciciosTela = [&p](controle& janela) { return testaExercicios(p, janela); };
    // Asked at the lesson's end: a screen a link left unchecked is as open as the answers
    // held for it leave it.
    c.primeiraTelaPendente = [&p] {
        if (p.nav)
            tomaRespostasDoLink(*p.nav);
        return p.nav && p.nav->servicos.primeiraTelaPendente ? p.nav->servicos.primeiraTelaPendente() : QString();
    };
    // The review question of pending exercises: "Não" empties the review target.
    c.perguntaRever = [&p](controle&) {
        if (!p.nav)
            return false;
        mostraMensa(*p.nav, QStringLiteral("Exercícios pendentes"), kMsgPendentes, QStringLiteral("Rever"));
        return !p.navegacao.sTelaRever.isEmpty();
    };
    c.LinkTela = [&p](controle& janela, const QString& tela) {
        naNavegacao(p, [&](ContextoNavegacao& n) { LinkTela(n, janela, tela, true); });
    };
    c.BuscaPalavraDig = [&p](controle& janela, int16_t n) {
        if (p.nav && p.busca)
            BuscaPalavraDig(*p.nav, *p.busca, janela, n);
    };
    c.mostraSituacao = [&p](controle& janela, int modo) {
        naNavegacao(p, [&](ContextoNavegacao& n) { mostraSituacao(n, janela, modo); });
    };
    c.ParaTego = [&p] { chamaNav(p, &ServicosNavegacao::ParaTego); };
    c.ParaMp3 = [&p] { chamaNav(p, &ServicosNavegacao::ParaMp3); };
    c.ParaTegoObj = [&p] { chamaNav(p, &ServicosNavegacao::ParaTegoObj); };
    c.ParaMp3Obj = [&p] { chamaNav(p, &ServicosNavegacao::ParaMp3Obj); };
    c.imprimeTela = [&p](controle& janela) {
        if (p.nav && p.nav->servicos.imprimeTela)
            p.nav->servicos.imprimeTela(janela);
    };
    // The command word "cmd_imprimir": the shown screen printed at once.
    c.imprimeJanela = [&p](controle& janela) { imprimeJanela(impressaoDe(p), janela); };
    c.CarregaTelaComando = [&p](controle& janela, const QString& codigo) {
        naNavegacao(p, [&](ContextoNavegacao& n) { CarregaTelaComando(n, janela, codigo); });
    };
    c.contaErros = [&p](bool conta) { p.navegacao.lContaErros = conta; };
    ligaFalaCodigos(p, c);
    c.comandoFilme1 = [&p](controle& janela, int16_t codigo) {
        if (p.apresentacao)
            comandoFilme1(*p.apresentacao, janela, codigo);
    };

    p.ativacao = std::make_unique<ContextoAtivacao>(ContextoAtivacao{p.modelo, &p.mapa, p.placarAtivacao.get(), {}});
    ServicosAtivacao& a = p.ativacao->servicos;
    a.exibeMensagem = c.exibeMensagem;
    a.TocaMp3Obj = std::move(sons.TocaMp3Obj);
    a.TocaTegoObj = std::move(sons.TocaTegoObj);
    a.ParaTego = c.ParaTego;
    a.ParaMp3 = c.ParaMp3;
    a.ParaTegoObj = c.ParaTegoObj;
    a.ParaMp3Obj = c.ParaMp3Obj;
    a.paraFilmes = [&p](controle& janela) {
        const int32_t n = p.modelo.atual.colFilmesTela ? p.modelo.atual.colFilmesTela->Count() : 0;
        for (int32_t i = 1; i <= n; ++i)
            if (QWidget* filme = janela.controleObjeto(QStringLiteral("filme_tela"), i))
                QMetaObject::invokeMethod(filme, "stop");
    };
    a.iniciaPrograma = [](const sys::Command& cmd) { return sys::startProgram(cmd); };
    a.executaEspera = [](const sys::Command& cmd) { sys::ExecutaEspera(cmd, 0, false, false); };
    a.JanelaSempreVisivel = [](controle& janela, bool v) { sys::JanelaSempreVisivel(&janela, v); };
    // The memory game of the clicked picture with effects.
    a.frmExecMemoria = [&p](controle& janela, int32_t Index) {
        if (p.exercicios)
            abreJogoMemoria(*p.exercicios, janela, Index);
    };
    a.executaFuncaoObj = [&p](controle&, uint8_t tipo, int32_t Index) {
        if (p.funcoes)
            executaFuncaoObj(*p.funcoes, tipo, Index);
    };
    a.escondeRotulo = [](controle& janela) { janela.escondeRotulo(); };
    a.avaliaFuncaoRegistraObj = [&p](controle& janela, uint8_t tipo, int32_t Index, bool lMudaMouse) {
        if (p.exercicios)
            avaliaFuncaoRegistraObj(*p.exercicios, janela, tipo, Index, lMudaMouse);
    };
    a.testaExerciciosTela = c.testaExerciciosTela;
    // Before a link that skips the screen check, every essay of the screen is recorded
    // with its text; a missed minimum grade marks the screens entered along the links.
    a.registraDissertativas = [&p](controle&) { registraDissertativas(p); };
    a.marcaEntrouLink = [&p] { marcaEntrouLink(p.modelo); };
    a.CarregaTelaLinkObj = [&p](controle& janela, const QString& cLink, bool lDefAvalia, int estado) {
        naNavegacao(p, [&](ContextoNavegacao& n) { CarregaTelaLinkObj(n, janela, cLink, lDefAvalia, estado); });
    };
    a.calculaAproveitamento = [&p](controle& janela) {
        naNavegacao(p, [&](ContextoNavegacao& n) { calculaAproveitamento(n, janela); });
    };
    a.iniciaAnima = [&p](controle& janela, int16_t Index) {
        const auto it = p.animacoes.find(&janela);
        if (it != p.animacoes.end())
            it->second->motor.iniciaAnima(Index);
    };
    a.roboAnima = [&p](controle&, const LTanimacao&, int32_t Index) {
        if (p.robo)
            p.robo->acaoRoboAnimacao(Index);
    };
    a.alternaFilme = [&p](controle& janela, uint8_t tipo, int32_t Index) {
        if (!p.apresentacao)
            return;
        if (tipo == TipoObj::filme_wmp)
            filme_wmp_Click(*p.apresentacao, janela, int16_t(Index));
        else if (p.filmes)
            filme_tela_Click(*p.apresentacao, *p.filmes, janela, int16_t(Index));
    };
    a.avaliaFuncao = [&p](controle& janela, int16_t f, uint8_t voto, const QString& cLink, bool lDefAvalia,
                          int estado, int32_t fala) {
        avaliaFuncao(*p.codigos, janela, f, voto, cLink, lDefAvalia, estado, fala);
    };
    if (p.nav) {
        p.nav->servicos.rotulo_Click = [&p](controle& janela, int16_t Index) {
            ativaObjeto(*p.ativacao, janela, TipoObj::rotulo, Index);
        };
        p.nav->servicos.esqueceDissertativasEsvaziadas = [&p](controle&) { esqueceDissertativasEsvaziadas(p); };
    }
}

void animaClicada(EstadoPlayer& p, controle& janela, int16_t Index)
{
    if (p.ativacao)
        ativaObjeto(*p.ativacao, janela, TipoObj::animacao, Index);
}

void ligaAtivacaoJanela(EstadoPlayer& p, ControleServicos& s)
{
    s.objeto_Click = [&p](controle& janela, uint8_t tipoobj, int32_t Index) {
        if (p.ativacao)
            ativaObjeto(*p.ativacao, janela, tipoobj, Index);
    };
    s.anima_Click = [&p](controle& janela, int16_t Index) { animaClicada(p, janela, Index); };
    // A picture that does not act through its click opens at its natural size in desor.
    s.objeto_DblClick = [&p](controle& janela, uint8_t tipoobj, int32_t Index) {
        if (!p.nav || !janela.nivelCorrente())
            return;
        const QString tipo = imagemAmpliada(p.modelo, tipoobj, Index);
        if (!tipo.isEmpty())
            mostraDesor(*p.nav, janela, tipo, Index);
    };
    s.TimerAvaliaAcertoGif_Timer = [&p](controle& janela) {
        if (p.ativacao)
            TimerAvaliaAcertoGif_Timer(*p.ativacao, janela);
    };
    s.timerAvaliaGif_Timer = [&p](controle& janela) {
        if (p.ativacao)
            timerAvaliaGif_Timer(*p.ativacao, janela);
    };
    s.timerCommandWmp_Timer = [&p](controle& janela) {
        if (p.ativacao)
            timerCommandWmp_Timer(*p.ativacao, janela);
    };
    s.executaComando = [&p](controle& janela, const QString& palavra) {
        if (p.codigos)
            executaPalavra(*p.codigos, janela, palavra);
    };
}
