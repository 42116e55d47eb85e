#include "app/LigaJanela.h"
#include "app/LigaSons.h"
#include "app/ServicosExecucao.h"

#include "app/Inicio.h"
#include "loading/ObjetosTela.h"
#include "app/LigaFala.h"
#include "app/LigaUrna.h"
#include "accessories/RenderizaTela.h"
#include "animation/AnimacaoNaJanela.h"
#include "hover/MouseSobre.h"
#include "app/CaixaMensagem.h"
#include "activation/MovimentoFuncao.h"
#include "app/LigaAtivacao.h"
#include "app/LigaFuncoes.h"
#include "app/LigaRegistros.h"
#include "app/LigaDesenho.h"
#include "editor/AbreEditor.h"
#include "editor/ContextoEditor.h"
#include "loading/ArquivoWeb.h"
#include "loading/apagaTela.h"
#include "navigation/JanelasNavegacao.h"
#include "navigation/Navega.h"
#include "loading/carregaTela.h"
#include "presentation/MostraArrastarImagens.h"
#include "platform/controls/TextoRico.h"
#include "platform/media/Reprodutor.h"
#include "startup/frmFundo.h"
#include "startup/parametrosProjeto.h"
#include <QApplication>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTime>
#include <exception>

// The window's services that the start provides. The other subsystems' services join
// here as they are built; until then the window skips them.
ControleServicos servicosJanela(EstadoPlayer& p)
{
    ControleServicos s;
    if (!p.robo) {
        // The sensor reactions play and stop the objects' sounds of the current window.
        ServicosRobo sr;
        sr.TocaMp3Obj = [&p](const QString& a) { tocaNaJanela(p, &SonsJanela::TocaMp3Obj, a); };
        sr.TocaTegoObj = [&p](const QString& a) { tocaNaJanela(p, &SonsJanela::TocaTegoObj, a); };
        sr.ParaMp3Obj = [&p] { paraNaJanela(p, &SonsJanela::ParaMp3Obj); };
        sr.ParaTegoObj = [&p] { paraNaJanela(p, &SonsJanela::ParaTegoObj); };
        // A sensor's film command: code 315 steps back without testing the frame.
        sr.comandoFilme1 = [&p](int16_t codigo) {
            controle* janela = janelaAtual(p.modelo);
            if (p.apresentacao && janela)
                comandoFilme1(*p.apresentacao, *janela, codigo, false);
        };
        p.robo = std::make_unique<InterfaceRobo>(p.portaSerial, p.execucao, p.modelo, p.tabelas, p.mapa,
                                                 RelogioRobo::real(), std::move(sr));
    }
    s.TimerSensor_Timer = [&p](controle& janela, int32_t Index) { p.robo->TimerSensor_Timer(janela, Index); };
    s.objeto_MouseMove = [&p](controle& janela, uint8_t tipoobj, int16_t Index, int Button, float X, float Y) {
        objeto_MouseMove(hoverDe(p), janela, tipoobj, Index, Button, X, Y);
    };
    s.picCorpo_MouseMove = [&p](controle& janela, float X, float Y) { picCorpo_MouseMove(hoverDe(p), janela, X, Y); };
    s.Form_MouseMove = [&p](controle& janela) { Form_MouseMove(hoverDe(p), janela); };
    ligaFuncoesJanela(p, s);
    // The animation background of the screen shown on the window's level.
    s.GeraFundo = [&p](controle& janela) { GeraFundo(janela, p.modelo.atual.colAnimas.get()); };
    ligaFalaJanela(p, s);
    s.fechaPortaSerial = [&p] { p.robo->fechaPorta(); };
    s.LimpaProjeto = [&p] { LimpaProjeto(p.modelo, p.inicio); };
    s.escondeFundo = [&p] { fechaFundo(p.inicio); };
    s.apagaArquivosBaixados = [&p] { ApagaArquivosBaixados(p.inicio); };
    // The main window's unload ends the run: every window closes and the event loop ends.
    s.encerraPrograma = [] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    };
    // Screen loading: the clearing, the load (and show) of a screen, and the closing of
    // the payload snapshots when the main window unloads.
    s.apagar_Tela = [&p] {
        if (p.carga)
            apagar_Tela(*p.carga);
    };
    s.carregar_tela = [&p](const QString& codigo, bool mostrar) {
        if (p.carga)
            carregar_tela(*p.carga, codigo, mostrar ? 1 : 0);
    };
    s.FechaObjetosTela = [&p] { FechaObjetosTela(p.objetosTela); };
    // The essay answer at a position of the shown screen's register entry, put back into
    // its essay box when the screen is shown again.
    s.respostaDissertativa = [&p](int32_t n) -> std::optional<QByteArray> {
        const std::shared_ptr<ExeTela>& entrada = p.modelo.objExeTelaAtual;
        if (!entrada || !entrada->temRespostas() || n < 1 || n > entrada->ColExeObjetos->Count())
            return std::nullopt;
        const QByteArray& documento = entrada->ColExeObjetos->Item(n)->textotx;
        return documento.isEmpty() ? std::nullopt : std::optional<QByteArray>(documento);
    };
    s.fechaTextosRegistro = [&p] { FechaTextosRegistro(p.objetosTela); };
    // The essay editor's text while it is open, for the write-back into its essay box.
    s.editorDissertativa = [&p]() -> controls::TextoRico* {
        return p.editor ? editor::editorDissertativa(*p.editor) : nullptr;
    };
    // Moving through the lesson: the menus, the automatic show, the screen time and the
    // navigation command words (Page Up, Alt+F4).
    const auto nav = [&p](void (*f)(ContextoNavegacao&, controle&)) {
        return [&p, f](controle& janela) {
            if (p.nav)
                f(*p.nav, janela);
        };
    };
    s.mnuavancar_Click = nav(mnuavancar_Click);
    s.mnuabandonar_Click = nav(mnuabandonar_Click);
    s.Timer1_Timer = nav(Timer1_Timer);
    s.Timer3_Timer = nav(Timer3_Timer);
    s.TimerVoto_Timer = nav(TimerVoto_Timer);
    s.BuscaPalavraDig = [&p](controle& janela, int16_t n) {
        if (p.nav && p.busca)
            BuscaPalavraDig(*p.nav, *p.busca, janela, n);
    };
    s.menus = {
        {QStringLiteral("mnudefinir"), nav(mnudefinir_Click)},
        {QStringLiteral("mnudemo"), nav(mnudemo_Click)},
        {QStringLiteral("mnudefi"), nav(mnudefi_Click)},
        {QStringLiteral("mnureload"), nav(mnureload_Click)},
        {QStringLiteral("mnusom"), nav(mnusom_Click)},
        {QStringLiteral("mnunota"), nav(mnunota_Click)},
        {QStringLiteral("mnurascunho"), nav(mnurascunho_Click)},
        {QStringLiteral("mnulista"), nav(mnulista_Click)},
        {QStringLiteral("mnuvoltar"), nav(mnuvoltar_Click)},
        {QStringLiteral("mnuorigem"), nav(mnuorigem_click)},
        {QStringLiteral("mnuretornar"), nav(mnuretornar_Click)},
        {QStringLiteral("mnuimprimir"), nav(mnuimprimir_Click)},
        // The object context menu: copy to the clipboard, print through the preview.
        {QStringLiteral("mnCopiaObj"),
         [&p](controle& janela) {
             mnCopiaObj_Click(p.modelo, janela, [&p](const QString& texto) {
                 if (p.nav && p.nav->servicos.exibeMensagem)
                     p.nav->servicos.exibeMensagem(texto);
             });
         }},
        {QStringLiteral("mnImprimeObj"),
         [&p](controle& janela) { mnImprimeObj_Click(impressaoDe(p), p.modelo, janela); }},
    };
    ligaAtivacaoJanela(p, s);
    ligaUrnaJanela(p, s);
    return s;
}

// The animation engine of a window, made with the window and dropped when it goes: the
// screen's showing prepares and starts the animations through it, a click on an
// animation starts it. Its messages go through the player's message box.
void ligaAnimacaoJanela(EstadoPlayer& p, controle& janela, forms::Dialogs& dialogs)
{
    controle* j = &janela;
    ServicosAnimacao s;
    s.mnuavancar_Click = [j] {
        if (j->servicos().mnuavancar_Click)
            j->servicos().mnuavancar_Click(*j);
    };
    s.exibeMensagem = [&p, &dialogs](const QString& titulo, const QString& texto) { mensagemPlayer(p, dialogs, titulo, texto); };
    s.processaEventos = [] { QCoreApplication::processEvents(); };
    // The move ticks of object functions reach the functions through the engine.
    s.moveFuncao = [&p, j](int16_t Index) {
        if (p.funcoes)
            timerMoveObj_Timer(*p.funcoes, *j, Index);
    };
    MotorAnimacao::Relogio relogio;
    if (p.funcoes)
        relogio = p.funcoes->relogio;
    p.animacoes[j] = std::make_unique<AnimacaoJanela>(p.modelo, janela, std::move(s), std::move(relogio));
    QObject::connect(&janela, &QObject::destroyed, [&p, j] { p.animacoes.erase(j); });
    if (p.funcoes)
        p.funcoes->servicos.animaGirada = [&p](controle& girada, int32_t indice) {
            const auto it = p.animacoes.find(&girada);
            if (it != p.animacoes.end())
                it->second->motor.renovaFiguras(int16_t(indice));
        };
    janela.servicos().anima_Click = [&p](controle& clicada, int16_t Index) { animaClicada(p, clicada, Index); };
}

// The mouse over objects: the object sounds of the current window, the moving label's
// remote pictures through the downloads.
ContextoHover& hoverDe(EstadoPlayer& p)
{
    if (!p.hover) {
        p.hover = std::make_unique<ContextoHover>(p.modelo);
        ContextoHover& h = *p.hover;
        h.mapa = &p.mapa;
        h.servicos.TocaMp3Obj = [&p](const QString& a) { tocaNaJanela(p, &SonsJanela::TocaMp3Obj, a); };
        h.servicos.TocaTegoObj = [&p](const QString& a) { tocaNaJanela(p, &SonsJanela::TocaTegoObj, a); };
        h.servicos.ParaMp3Obj = [&p] { paraNaJanela(p, &SonsJanela::ParaMp3Obj); };
        h.servicos.ParaTegoObj = [&p] { paraNaJanela(p, &SonsJanela::ParaTegoObj); };
        h.servicos.ParaMp3 = [&p] { paraNaJanela(p, &SonsJanela::ParaMp3); };
        h.servicos.ParaTego = [&p] { paraNaJanela(p, &SonsJanela::ParaTego); };
        h.servicos.ObtemArquivoWeb = [&p](const QString& nome, const QString& letra, const QString& tela,
                                          const QString& prefixo, int16_t indice) {
            return arquivoWeb(p, nome, letra, tela, prefixo, indice);
        };
    }
    return *p.hover;
}

// The exercises' messages go through the player's message box, their sounds to the
// current window's players, their remote pictures through the downloads.
ServicosExercicios servicosExercicios(EstadoPlayer& p, forms::Dialogs& dialogs)
{
    ServicosExercicios s;
    s.exibeMensagem = [&p, &dialogs](const QString& titulo, const QString& texto) { mensagemPlayer(p, dialogs, titulo, texto); };
    s.TocaMp3Obj = [&p](const QString& a) { tocaNaJanela(p, &SonsJanela::TocaMp3Obj, a); };
    s.TocaTegoObj = [&p](const QString& a) { tocaNaJanela(p, &SonsJanela::TocaTegoObj, a); };
    s.ParaMp3Obj = [&p] { paraNaJanela(p, &SonsJanela::ParaMp3Obj); };
    s.ParaTegoObj = [&p] { paraNaJanela(p, &SonsJanela::ParaTegoObj); };
    s.TocaMp3 = [&p](const QString& a) { tocaNaJanela(p, &SonsJanela::TocaMp3, a); };
    s.TocaTego = [&p](const QString& a) { tocaNaJanela(p, &SonsJanela::TocaTego, a); };
    s.ParaMp3 = [&p] { paraNaJanela(p, &SonsJanela::ParaMp3); };
    s.ParaTego = [&p] { paraNaJanela(p, &SonsJanela::ParaTego); };
    s.Beep = [] { QApplication::beep(); };
    // The memory game's sound, deals and the clock that seeds them.
    s.fabricaSom = media::novaSaidaQt;
    s.sorteio = [] { return QRandomGenerator::global()->generateDouble(); };
    s.segundosDesdeMeiaNoite = [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; };
    s.ObtemArquivoWeb = [&p](const QString& nome, const QString& prefixo, int32_t indice) {
        return arquivoWeb(p, nome, QStringLiteral("I"), QString(), prefixo, indice);
    };
    s.InputBox = [&dialogs](const QString& prompt) { return InputBox(dialogs, prompt); };
    s.mostraModal = [&dialogs](forms::ModalForm& janela) { dialogs.showModal(janela); };
    return s;
}
