#include "app/Inicio.h"
#include "loading/ObjetosTela.h"
#include "platform/controls/FiguraAntecipada.h"
#include "presentation/PreparaJanela.h"
#include "app/LigaFala.h"
#include "app/LigaUrna.h"

#include "accessories/RenderizaTela.h"
#include "loading/carregaImagens.h"
#include "loading/carregaAnimacao.h"
#include "loading/carregaImagensEfeito.h"
#include "loading/carregaGifs.h"
#include "loading/carregaNavegadores.h"
#include "loading/carregaFilmes.h"
#include "loading/carregaFlash.h"
#include "loading/carregaArrastarSoltar.h"
#include "loading/carregaArrastarSoltarImagens.h"
#include "loading/carregaArrastarN.h"
#include "loading/carregaLiga1.h"
#include "loading/carregaGiras.h"
#include "loading/carregaGirasEfeito.h"
#include "loading/carregaTestes.h"
#include "loading/carregaTestesVest.h"
#include "loading/carregaPreenchimentos.h"
#include "loading/carregaDissertativas.h"

#include "animation/AnimacaoNaJanela.h"
#include "hover/MouseSobre.h"
#include "app/LigaExercicios.h"
#include "app/CaixaMensagem.h"
#include "activation/MovimentoFuncao.h"
#include "app/LigaAtivacao.h"
#include "app/LigaFuncoes.h"
#include "app/PastasNota.h"
#include "app/LigaRegistros.h"
#include "app/LigaDesenho.h"
#include "app/LigaEditor.h"
#include "editor/AbreEditor.h"
#include "editor/ContextoEditor.h"
#include "editor/DialogosComuns.h"
#include "evaluation/MontaRegistro.h"
#include "evaluation/NotasRegistro.h"
#include "evaluation/BuscaResposta.h"
#include "loading/ArquivoWeb.h"
#include "loading/apagaTela.h"
#include "navigation/JanelasNavegacao.h"
#include "navigation/Navega.h"
#include "navigation/frmVerTela.h"
#include "loading/carregaTela.h"
#include "presentation/BotaoFilme.h"
#include "presentation/MostraArrastarImagens.h"
#include "presentation/MostraExercicios.h"
#include "presentation/MostraMidia.h"
#include "presentation/MostraObjetos.h"
#include "presentation/PreparaJanela.h"
#include "presentation/MostraTela.h"
#include "presentation/MostraWeb.h"
#include "platform/controls/TextoRico.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/media/Reprodutor.h"
#include "platform/media/SoundService.h"
#include "platform/forms/MemoriaPintura.h"
#include "platform/forms/MousePointer.h"
#include "platform/system/ConfigFolder.h"
#include "platform/system/Desktop.h"
#include "platform/system/Folders.h"
#include "platform/system/Process.h"
#include "platform/system/WindowServices.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Dates.h"
#include "platform/vb/VbError.h"
#include "startup/frmFundo.h"
#include "startup/linhaComando.h"
#include "startup/parametrosProjeto.h"
#include "startup/programasAuto.h"
#include "startup/selecaoProjeto.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDateTime>
#include <QDebug>
#include <QDialog>
#include <QRandomGenerator>
#include <QTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <exception>

namespace {

// A pause that lets no event run.
void esperaReal(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}

// Whether the exercise register holds the object of the shown screen as answered.
mostra::RespostaFeita respostaFeita(EstadoPlayer& p)
{
    return [&p](const QString&, uint8_t tipoobj, int16_t indice) { return existeResposta(p.modelo, tipoobj, indice, 0); };
}

// From the opening of the project database on, a step that fails is passed over and the
// start goes on: the steps give their own defaults for what they could not read.
template <typename Passo>
void tenta(Passo&& passo)
{
    vb::resumeNext(std::forward<Passo>(passo), "start-up");
}

// Has the background picture that the first screen will read decoded on a thread of its
// own. Only a guess: the load reads whatever the screen names, and a guess that fails is
// nothing to report.
void antecipaFundoPrimeiraTela(EstadoPlayer& p, db::Database& bd)
{
    try {
        const QString tela = p.modelo.vetCodTelas.at(static_cast<size_t>(p.modelo.nTelaAtual));
        const vb::Value nome = ArquivoFundoTela(bd, p.mapa, tela);
        if (nome.isNull())
            return;
        if (const auto fundo = fundoLocal(nome.toString(), &p.mapa))
            controls::FiguraAntecipada::instancia().antecipa(fundo->arquivo, fundo->bitmap ? "BMP" : QByteArray());
    } catch (const vb::VbError&) {
    } catch (const std::out_of_range&) {
    }
}

TamanhoDisplay tamanhoDisplay()
{
    TamanhoDisplay d;
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        d.larguraTwips = tela->geometry().width() * d.twipsPorPixelX;
        d.alturaTwips = tela->geometry().height() * d.twipsPorPixelY;
    }
    return d;
}

// The sound players of a window, made when it first plays a sound: a lesson without sound
// makes none. They go with the window.
SonsJanela& sonsDe(EstadoPlayer& p, controle& janela)
{
    auto& sons = p.sons[&janela];
    if (!sons) {
        ServicosSons s;
        controle* j = &janela;
        s.fabrica = media::novaSaidaQt;
        s.espera = esperaReal;
        s.avanca = [j] {
            if (j->servicos().mnuavancar_Click)
                j->servicos().mnuavancar_Click(*j);
        };
        // The screen time that the screen was given, as its showing put it in Timer3.
        s.intervaloTela = [&p] {
            return p.modelo.objTelaAtual ? periodosTimer3(p.modelo.objTelaAtual->tempo_tela).interval : 0;
        };
        sons = std::make_unique<SonsJanela>(janela, p.modelo, std::move(s));
        QObject::connect(&janela, &QObject::destroyed, [&p, j] { p.sons.erase(j); });
    }
    return *sons;
}

// The players of the current window for a sound that starts.
void tocaNaJanela(EstadoPlayer& p, void (SonsJanela::*toca)(const QString&), const QString& arquivo)
{
    if (controle* j = janelaAtual(p.modelo))
        (sonsDe(p, *j).*toca)(arquivo);
}

// A stop where the current window never played anything has nothing to stop.
void paraNaJanela(EstadoPlayer& p, void (SonsJanela::*para)())
{
    if (controle* j = janelaAtual(p.modelo)) {
        const auto it = p.sons.find(j);
        if (it != p.sons.end())
            (it->second.get()->*para)();
    }
}

// The window's part of the screen clearing: its players fall silent.
void ligaSonsJanela(EstadoPlayer& p, controle& janela)
{
    controle* j = &janela;
    janela.servicos().paraSons = [&p, j] {
        const auto it = p.sons.find(j);
        if (it != p.sons.end())
            it->second->SetSilencio();
    };
}

ContextoHover& hoverDe(EstadoPlayer& p);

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

// The exercise register: emptied when the project is chosen, built at the start of an
// exam-style test project. The project's search list and the essay boxes join with their
// steps; until then the lesson's screens stand in for the list and essays have no content.
void preparaRegistro(EstadoPlayer& p)
{
    p.registroExe = std::make_unique<ContextoRegistro>(p.modelo, *p.objBdProjeto, p.mapa, p.inicio);
    // The register covers every screen reachable from the lesson, linked ones included.
    p.registroExe->servicos.montaListaTelas = [&p](const QString& codigoProjeto) {
        return listaTelasAlcancaveis(*p.objBdProjeto, p.mapa, codigoProjeto);
    };
    // An essay's content is the document of its box on the current window, in the boxes'
    // own format; nothing when the box is not there.
    p.registroExe->servicos.conteudoDissertativa = [&p](int32_t indice) {
        const controle* janela = janelaAtual(p.modelo);
        if (!janela || !janela->Dissertativa.IsLoaded(indice))
            return QByteArray();
        return janela->Dissertativa[indice]->SaveToMemory(controls::formatoProprio);
    };
    p.registro.cls = [&p] {
        if (p.modelo.colExeTela)
            p.modelo.colExeTela->cls();
    };
    p.registro.carregaExercicios = [&p] { carregaExercicios(*p.registroExe); };
    p.registro.carregaExerciciosTelas = [&p](const std::vector<QString>& telas) {
        carregaExerciciosTelas(*p.registroExe, telas);
    };
}

// Moving through the lesson: the navigation works on the model through screen loading;
// its messages go through the player's message box, its questions through the dialogs.
void preparaNavegacao(EstadoPlayer& p, ServicosInicio& servicos)
{
    p.nav = std::make_unique<ContextoNavegacao>(p.modelo, *p.carga, p.navegacao, servicos.dialogs);
    ContextoNavegacao& n = *p.nav;
    n.servicos.exibeMensagem = p.carga->servicos.exibeMensagem;
    forms::Dialogs* dialogs = &servicos.dialogs;
    n.servicos.InputBox = [dialogs](const QString& prompt) { return InputBox(*dialogs, prompt); };
    n.servicos.Beep = [] { QApplication::beep(); };
    n.servicos.agora = [] { return QDateTime::currentDateTime(); };
    n.servicos.tiraSempreVisivel = [](controle& janela) { sys::JanelaSempreVisivel(&janela, false); };
    const QString ini = ArquivoConfiguracaoPlayer();
    n.servicos.iniciaCalculadora = [ini] { return iniciaCalculadora(ini); };
    // Another program's windows are out of the player's reach: no running calculator is
    // found, and the notes pad starts one.
    n.servicos.frenteCalculadora = [] { return false; };
    n.servicos.TocaMp3 = [&p](const QString& a) { tocaNaJanela(p, &SonsJanela::TocaMp3, a); };
    n.servicos.TocaTego = [&p](const QString& a) { tocaNaJanela(p, &SonsJanela::TocaTego, a); };
    n.servicos.ParaMp3 = [&p] { paraNaJanela(p, &SonsJanela::ParaMp3); };
    n.servicos.ParaTego = [&p] { paraNaJanela(p, &SonsJanela::ParaTego); };
    n.servicos.ParaTegoObj = [&p] { paraNaJanela(p, &SonsJanela::ParaTegoObj); };
    n.servicos.ParaMp3Obj = [&p] { paraNaJanela(p, &SonsJanela::ParaMp3Obj); };
    n.servicos.primeiraTelaPendente = [&p] { return primeiraTelaPendente(p.modelo); };
    n.servicos.verificaTelasLink = [&p] { return verificaTelasLink(p.modelo); };
    n.servicos.calculaNotaProjeto = [&p] {
        if (p.registroExe)
            calculaNotaProjeto(*p.registroExe,
                               PlacarLicao{p.modelo.nTotalAcertos, p.modelo.nTotalErros, p.navegacao.nTotalRespostas,
                                           p.navegacao.nPorcentagemAcertos, p.navegacao.lAvaliacaoPendente});
    };
    // Printing the shown screen through the print preview; a print that fails is said in
    // the program's message box.
    n.servicos.imprimeTela = [&p](controle& janela) { imprimeTela(impressaoDe(p), janela); };
    impressaoDe(p).avisaFalha = [&p, dialogs = &servicos.dialogs](const QString& texto) {
        mensagemPlayer(p, *dialogs, QStringLiteral("Lumitrovo - Impressão"), texto);
    };
    n.rotulos.professor = p.site.sLabelProfessor;
    n.rotulos.classe = p.site.sLabelClasse1;
    n.rotulos.materia = p.site.sLabelMateria;
    // The keyword search and the screen list.
    p.busca = std::make_unique<BuscaTelas>(*p.objBdProjeto, p.mapa);
    p.busca->captions = CaptionsBusca{p.site.sLabelMateria, p.site.sLabelClasse1};
    n.servicos.frmVerTela = [&p](controle& janela) {
        if (p.nav)
            mostraListaTelas(*p.nav, janela);
    };
    n.servicos.fabricaSomPrevia = media::novaSaidaQt;
    n.servicos.fabricaFilmePrevia = media::novoMotorFilmeQt;
}

// The program's message box, with the project's style.
void mensagem(EstadoPlayer& p, forms::Dialogs& dialogs, const QString& titulo, const QString& texto)
{
    mensagemPlayer(p, dialogs, titulo, texto);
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
    s.exibeMensagem = [&p, &dialogs](const QString& titulo, const QString& texto) { mensagem(p, dialogs, titulo, texto); };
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

QString arquivoWeb(EstadoPlayer& p, const QString& nome, const QString& letra, const QString& tela,
                   const QString& prefixo, int indice);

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
    s.exibeMensagem = [&p, &dialogs](const QString& titulo, const QString& texto) { mensagem(p, dialogs, titulo, texto); };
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

// Remote payloads are copied into the run's private download folder and listed for
// deletion; without that folder nothing is fetched.
QString arquivoWeb(EstadoPlayer& p, const QString& nome, const QString& letra, const QString& tela,
                   const QString& prefixo, int indice)
{
    if (!p.pastaDownloads)
        return QString();
    ContextoDownload download{p.pastaDownloads->path(), p.inicio.vetArqBaixados, p.inicio.nArqBaixados,
                              p.site.limitesDownload};
    // A screen's transfers together get the time one transfer may take.
    p.transferencias.setOrcamento(p.site.limitesDownload.timeout);
    download.transferencias = &p.transferencias;
    return ObtemArquivoWeb(download, nome, letra, tela, prefixo, int32_t(indice));
}

// A disk or network failure while a screen loads or shows: the main window unloads,
// which closes the databases, deletes the downloads and ends the player.
void encerraPlayer(EstadoPlayer& p)
{
    if (p.objJanelaBase)
        p.objJanelaBase->Unload();
}

// Screen loading for the run: the project database, the player's folder, the loaders of
// the kinds built so far, and the services it calls of the start-up (message box,
// backdrop, the orderly end of the player).
void preparaCarga(EstadoPlayer& p, ServicosInicio& servicos)
{
    p.carga = std::make_unique<ContextoCarga>(*p.objBdProjeto, p.mapa, p.modelo, p.objetosTela, p.tabelas);
    ContextoCarga& c = *p.carga;
    c.lExisteIE = p.componentes.lExisteIE;
    c.transferencias = &p.transferencias;
    registraCarregadoresBasicos(c);
    registraCarregadorImagens(c);
    registraCarregadorAnimacao(c);
    registraCarregadorImagensEfeito(c);
    registraCarregadorGifs(c);
    registraCarregadorNavegadores(c);
    registraCarregadoresFilmes(c);
    registraCarregadorFlash(c);
    registraCarregadorArrastarSoltar(c);
    registraCarregadorArrastarSoltarImagens(c);
    registraCarregadorArrastarN(c);
    registraCarregadorLiga1(c);
    registraCarregadorGiras(c);
    registraCarregadorGirasEfeito(c);
    registraCarregadorTestes(c);
    registraCarregadorTestesVest(c);
    registraCarregadorPreenchimentos(c);
    registraCarregadorDissertativas(c);
    c.senhaUrna = SenhaUrna(ArquivoConfiguracaoPlayer());
    forms::Dialogs* dialogs = &servicos.dialogs;
    c.servicos.exibeMensagem = [&p, dialogs](const QString& texto) { mensagem(p, *dialogs, kTituloMensagem, texto); };
    c.servicos.escondeFundo = [&p] { fechaFundo(p.inicio); };
    preparaNavegacao(p, servicos);
    // Remote payloads are copied into the site's download folder and listed for deletion.
    c.servicos.ObtemArquivoWeb = [&p](const QString& nome, const QString& letra, const QString& tela,
                                      const QString& prefixo, int indice) {
        return arquivoWeb(p, nome, letra, tela, prefixo, indice);
    };
    c.servicos.encerraPlayer = [&p] { encerraPlayer(p); };
    c.servicos.registraExeTela = [&p](const QString& codigo) { registraExeTela(p.modelo, codigo); };
    c.servicos.mostraTela = [&p] {
        if (p.apresentacao)
            mostraTela(*p.apresentacao);
    };
}

// Showing screens for the run: the show routines of the kinds built so far and the
// services it calls, the window's sounds among them. The film, animation and exercise
// services join with their steps; until then they are skipped.
void preparaApresentacao(EstadoPlayer& p, ServicosInicio& servicos)
{
    p.apresentacao = std::make_unique<ContextoApresentacao>(p.modelo, p.inicio, p.lSequenciaObjetos);
    ContextoApresentacao& a = *p.apresentacao;
    a.lExisteIE = p.componentes.lExisteIE;
    a.mapa = &p.mapa;
    forms::Dialogs* dialogs = &servicos.dialogs;
    ServicosApresentacao& s = a.servicos;
    s.exibeMensagem = [&p, dialogs](const QString& titulo, const QString& texto) { mensagem(p, *dialogs, titulo, texto); };
    s.encerraPlayer = [&p] { encerraPlayer(p); };
    s.espera = esperaReal;
    s.processaEventos = [] { QCoreApplication::processEvents(); };
    s.ObtemArquivoWeb = [&p](const QString& nome, const QString& letra, const QString& tela, const QString& prefixo,
                             int16_t indice) { return arquivoWeb(p, nome, letra, tela, prefixo, indice); };
    s.executaPrograma = [&p](const QString& comando) { return executaProgramaAutoexec(comando, p.mapa); };
    s.TocaMp3 = [&p](const QString& a) { tocaNaJanela(p, &SonsJanela::TocaMp3, a); };
    s.TocaTego = [&p](const QString& a) { tocaNaJanela(p, &SonsJanela::TocaTego, a); };
    s.ParaMp3 = [&p] { paraNaJanela(p, &SonsJanela::ParaMp3); };
    s.ParaTego = [&p] { paraNaJanela(p, &SonsJanela::ParaTego); };
    s.ParaMp3Obj = [&p] { paraNaJanela(p, &SonsJanela::ParaMp3Obj); };
    s.ParaTegoObj = [&p] { paraNaJanela(p, &SonsJanela::ParaTegoObj); };
    s.somTelaTocando = [&p] {
        const controle* j = janelaAtual(p.modelo);
        const auto it = j ? p.sons.find(j) : p.sons.end();
        return it != p.sons.end() && it->second->somTelaTocando();
    };
    // Links of rich texts: a screen code is looked up in the project (the table's text
    // comparison ignores case and gives the stored form back); the jump is the window's
    // hyperlink jump; mail and web addresses go to the desktop's handlers.
    s.ValidaCodigoTela = [&p](QString& codigo) {
        if (!p.objBdProjeto)
            return false;
        const vb::Value achado =
            p.objBdProjeto->scalar(QStringLiteral("select codigo from tela where codigo = ?"), {codigo});
        if (achado.isNull())
            return false;
        codigo = achado.toString();
        return true;
    };
    // The animations of the shown screen, on the engine of the current window.
    s.InicializaAnima = [&p] {
        const auto it = p.animacoes.find(janelaAtual(p.modelo));
        if (it != p.animacoes.end())
            it->second->motor.InicializaAnima();
    };
    s.CarregaTelaLink = [&p](const QString& cLink) {
        controle* janela = janelaAtual(p.modelo);
        if (p.nav && janela)
            CarregaTelaLink(*p.nav, *janela, cLink);
    };
    s.abreEndereco = [](const QUrl& endereco) { sys::openWithDesktop(endereco); };
    // Pictures, labels, animations, message buttons, lines and rectangles.
    registraMostraMidia(a, ServicosMostraMidia{respostaFeita(p)});
    // Choice tests, text drag-and-drop, fill-in blanks, essays and search boxes.
    registraMostraExercicios(a);
    s.focaPreenchimentos = [&a] { focaPreenchimentos(a); };
    s.mostraLinhasLiga = [&a] { mostraLinhasLiga(a); };
    // The composition targets over the picture targets, built before the objects show.
    s.preparaSoltarImagem = [&a] { preparaSoltarImagem(a); };
    // Flash movies and web browser boxes; the boxes' home page is a setting of the player.
    const QString ini = ArquivoConfiguracaoPlayer();
    registraMostraWeb(a, ServicosMostraWeb{[ini] { return PaginaInicialNavegador(ini); }});
    // Films: the busy sounds are those of the current window's players.
    ServicosFilmes sf;
    const auto ocupado = [&p](bool (SonsJanela::*teste)() const) {
        return [&p, teste] {
            const controle* j = janelaAtual(p.modelo);
            const auto it = j ? p.sons.find(j) : p.sons.end();
            return it != p.sons.end() && (it->second.get()->*teste)();
        };
    };
    sf.respostaFeita = respostaFeita(p);
    sf.exibeModal = [](QDialog& janela) { janela.exec(); };
    sf.tegoOcupado = ocupado(&SonsJanela::tegoOcupado);
    sf.mp3Ocupado = ocupado(&SonsJanela::mp3Ocupado);
    sf.Interrompe_Animas = [&p] {
        const auto it = p.animacoes.find(janelaAtual(p.modelo));
        if (it != p.animacoes.end())
            it->second->motor.Interrompe_Animas();
    };
    p.filmes = registraMostraFilmes(a, std::move(sf));
    s.mostraFilmeAutoexec = [&p] {
        if (p.apresentacao && p.filmes)
            abreFilmep(*p.apresentacao, *p.filmes);
    };
    s.SetFilmeMarcado = [&p](int16_t n) {
        if (controle* j = janelaAtual(p.modelo))
            j->SetFilmeMarcado(n);
    };
    p.carga->servicos.SetFilmeMarcado = s.SetFilmeMarcado;
}

// Ends the run after the window was created and before it was shown: the window is
// unloaded and the project database closed.
void liberaJanela(EstadoPlayer& p)
{
    if (p.objJanelaBase) {
        tenta([&p] { p.objJanelaBase->Unload(); });
        p.objJanelaBase.reset();
        p.modelo.objJanelaBase = nullptr;
        p.modelo.objJanelaAtual = nullptr;
    }
    FechaTabelasProjeto(p.tabelas);
    if (p.objBdProjeto)
        tenta([&p] { p.objBdProjeto->close(); });
}

ResultadoInicio executa(EstadoPlayer& p, const OpcoesInicio& opcoes, ServicosInicio& servicos)
{
    // The start-up flags.
    p.modelo.nNivelAtual = 0;
    p.lSequenciaObjetos = false;
    p.lRefreshPendente = false;
    p.execucao.lPortaSerialAberta = false;

    // The player's folder becomes the current folder; file names below are taken in it.
    const QString pasta = QDir::cleanPath(QDir(opcoes.pasta).absolutePath());
    QDir::setCurrent(pasta);
    p.sPastaPlayer = pasta;
    sys::BarraFinal(p.sPastaPlayer);
    p.mapa = paths::PathMapper(pasta);

    p.lContaErros = true;

    // Another player on this folder: end at once, without a message. A lock that cannot
    // be made at all is reported: the player would otherwise run unguarded or never start.
    InicioAoLado::Preparado preparado = servicos.aoLado ? servicos.aoLado->toma(pasta) : InicioAoLado::Preparado{};
    InstanciaUnica::Tentativa trava;
    if (preparado.instancia) {
        trava.estado = InstanciaUnica::Estado::Tomada;
        trava.instancia = std::move(preparado.instancia);
    } else {
        trava = InstanciaUnica::adquire(pasta);
    }
    switch (trava.estado) {
    case InstanciaUnica::Estado::OutroPlayer:
        return ResultadoInicio::OutraInstancia;
    case InstanciaUnica::Estado::Falhou:
        falhaInicio(servicos.dialogs, kMsgSemTrava.arg(trava.pastaTravas), trava.pastaTravas,
                    QStringLiteral("the player's lock cannot be made in this folder"));
        return ResultadoInicio::TravaIndisponivel;
    case InstanciaUnica::Estado::Tomada:
        p.instancia = std::move(trava.instancia);
        break;
    }

    // The project database, whatever the letter case of its name.
    const QString banco = p.mapa.toLocal(QStringLiteral("trovo.mdb"));
    if (!QFileInfo(banco).isFile()) {
        falhaInicio(servicos.dialogs, kMsgSemBanco, pasta, QStringLiteral("no file trovo.mdb, in any letter case"));
        return ResultadoInicio::BancoAusente;
    }

    // The optional components: speech, Flash, the web browser.
    p.componentes = VerificaComponentes();
    p.execucao.lExisteSpeech = p.componentes.lExisteSpeech;
    preparaFala(p);

    // The project database, read-only and locked for the whole run. The one opened beside
    // is taken when it is this file, or let go first: it holds the file's lock.
    if (preparado.banco && preparado.arquivoBanco != banco)
        preparado.banco.reset();
    try {
        p.objBdProjeto = preparado.banco ? std::move(preparado.banco) : db::openProjectDatabase(banco);
    } catch (const vb::VbError& e) {
        const bool emUso = e.description.contains(QStringLiteral("opened exclusively"));
        falhaInicio(servicos.dialogs, emUso ? kMsgBancoEmUso : kMsgBancoInvalido, banco, e.text());
        return emUso ? ResultadoInicio::BancoEmUso : ResultadoInicio::BancoInvalido;
    } catch (const std::exception& e) {
        falhaInicio(servicos.dialogs, kMsgBancoInvalido, banco, QString::fromUtf8(e.what()));
        return ResultadoInicio::BancoInvalido;
    }
    db::Database& bd = *p.objBdProjeto;
    preparaRegistro(p);

    // The project's programs that run at every start or once per computer.
    tenta([&] { ExecutaProgramasAuto(bd, p.mapa, sys::PastaWindows()); });

    // The presentation model at level 0.
    tenta([&] { criaModelo(p.modelo, tamanhoDisplay()); });

    // The site settings. The lesson's download folder is read but not used: downloads go
    // to the run's own folder. Grade files a lesson names go below the grades root.
    tenta([&] { CarregaConfiguracao(bd, ambienteConfiguracao(pasta), p.site); });
    p.mapa.setGradesRoot(PastaRaizNotas(ambienteConfiguracao(pasta).arquivoIni));
    if (!p.pastaDownloads && preparado.downloads)
        p.pastaDownloads = std::move(preparado.downloads);
    if (!p.pastaDownloads) {
        QString motivo;
        p.pastaDownloads = net::DownloadFolder::create(sys::cacheFolder(), &motivo);
        if (!p.pastaDownloads)
            qWarning().noquote() << "Remote media will not be fetched:" << motivo;
    }
    // The downloaded media are the lesson's own, as the files in its folder are.
    if (p.pastaDownloads)
        p.mapa.setDownloadFolder(p.pastaDownloads->path());

    // Which project runs; the exercise register is emptied.
    ResultadoProjeto selecao;
    tenta([&] { selecao = SelecionaProjeto(bd, p.site, p.registro); });
    if (!selecao.ok()) {
        falhaInicio(servicos.dialogs, selecao.mensagem, banco, selecao.motivo);
        return ResultadoInicio::ProjetoRecusado;
    }
    const QString codigoProjeto = selecao.codigo;

    // The project's description.
    ResultadoProjeto descricao{codigoProjeto, QStringLiteral("Projeto não encontrado !"),
                               QStringLiteral("the project's description cannot be read")};
    tenta([&] { descricao = CarregaDescricao(bd, codigoProjeto, p.modelo, p.inicio); });
    if (!descricao.ok()) {
        falhaInicio(servicos.dialogs, descricao.mensagem, banco, descricao.motivo);
        return ResultadoInicio::ProjetoNaoEncontrado;
    }
    LTprojeto& projeto = *p.modelo.objProjetoAtual;

    // The look of the project's dialogs.
    tenta([&] { CarregaParametrosProjeto(bd, codigoProjeto, projeto); });

    // Screen loading, ready before the window: its load clears the screen.
    preparaCarga(p, servicos);
    preparaApresentacao(p, servicos);
    preparaFuncoes(p);
    preparaAtivacao(p, SonsAtivacao{[&p](const QString& a) { tocaNaJanela(p, &SonsJanela::TocaMp3Obj, a); },
                                    [&p](const QString& a) { tocaNaJanela(p, &SonsJanela::TocaTegoObj, a); }});
    p.funcoes->servicos.ObtemArquivoWeb = [&p](const QString& nome, const QString& prefixo, int32_t indice) {
        return arquivoWeb(p, nome, QStringLiteral("I"), QString(), prefixo, indice);
    };
    preparaExercicios(p, servicosExercicios(p, servicos.dialogs));
    p.nav->servicos.ObtemArquivoWeb = [&p](const QString& nome, const QString& tela, const QString& prefixo,
                                           int32_t indice) {
        return arquivoWeb(p, nome, QStringLiteral("I"), tela, prefixo, indice);
    };
    preparaRegistros(p, servicos.dialogs);
    preparaUrna(p, servicos.dialogs);
    preparaEditor(p, servicos, [&p](const QString& endereco) {
        return arquivoWeb(p, endereco, QStringLiteral("I"), QString(), QStringLiteral("cor"), 0);
    });
    preparaDesenho(p, servicos.dialogs,
                   [&p](const QString& nome, const QString& letra, const QString& tela, const QString& prefixo,
                        int indice) { return arquivoWeb(p, nome, letra, tela, prefixo, indice); });

    // The presentation window, not shown yet; with the web browser when it can be used.
    // Child levels get windows of the same variant.
    const OpcoesControle opcoesJanela{p.componentes.lExisteIE, vb::Twips{}, p.componentes.lExisteFlash};
    p.objJanelaBase = std::make_unique<controle>(p.modelo, p.execucao, servicosJanela(p), opcoesJanela);
    p.modelo.objJanelaBase = p.objJanelaBase.get();
    ligaSonsJanela(p, *p.objJanelaBase);
    ligaAnimacaoJanela(p, *p.objJanelaBase, servicos.dialogs);
    ligaExerciciosJanela(p, *p.objJanelaBase);
    hoverDe(p);
    forms::Dialogs* dialogs = &servicos.dialogs;
    p.modelo.criaJanelaNivel = [&p, opcoesJanela, dialogs] {
        auto nivel = novaJanelaNivel(p.modelo, p.execucao, servicosJanela(p), opcoesJanela);
        if (auto* janela = dynamic_cast<controle*>(nivel.get())) {
            ligaSonsJanela(p, *janela);
            ligaAnimacaoJanela(p, *janela, *dialogs);
            ligaExerciciosJanela(p, *janela);
        }
        return nivel;
    };
    selecionaJanela(p.modelo);

    // The lesson's screens.
    tenta([&] { MontaListaTelas(bd, codigoProjeto, p.modelo, p.registro, opcoes.sorteio); });
    // A lesson without screens has nothing to show: it is said and the player ends.
    if (p.modelo.nTotalTelas <= 0) {
        falhaInicio(servicos.dialogs, kMsgAulaSemTelas, banco,
                    QStringLiteral("the lesson of project \"%1\" has no screen that table tela holds").arg(codigoProjeto));
        liberaJanela(p);
        return ResultadoInicio::AulaSemTelas;
    }

    forms::setMousePointer(forms::MousePointer::Default);
    p.modelo.nTelaAtual = 1;
    p.lCancelouIdent = false;
    p.inicio.sModoTrabalho = QStringLiteral("individual");

    // The command line: grades folder, work mode and user.
    const QString linha = LinhaComandoBruta(opcoes.argumentos);
    if (!vb::Trim(linha).isEmpty())
        tenta([&] {
            // A folder the user names is his choice: it is used as given.
            if (LeLinhaComando(linha, projeto, p.inicio))
                p.mapa.setChosenGradesFolder(projeto.grava_nota);
        });

    // Who the user is, and the grades folder. A learner named on the command line works
    // with his progress file in the project's grades folder.
    if (projeto.solicitaident == 1 && !p.inicio.sCodigoAluno.isEmpty() && !projeto.grava_nota.isEmpty()) {
        if (!abreProgressoDaLinha(p, servicos.dialogs)) {
            liberaJanela(p);
            return ResultadoInicio::IdentificacaoRecusada;
        }
    } else if (projeto.solicitaident == 1) {
        // Otherwise the identification window asks; closing it unidentified ends the player.
        if (!identificaUsuario(p, servicos.dialogs))
            p.lCancelouIdent = true;
    }
    const bool gravaDetalhe = projeto.grava_teste_detalhe == 1 && !projeto.grava_nota.isEmpty();
    if (gravaDetalhe && (projeto.grava_dissert_ext == 1 || !linha.isEmpty()))
        tenta([&] { CriaPastasNota(projeto.grava_nota, p.mapa); });

    if (p.lCancelouIdent) {
        liberaJanela(p);
        return ResultadoInicio::IdentificacaoCancelada;
    }

    // The object tables for the screen loaders; the lesson's starting time.
    tenta([&] { AbreTabelasProjeto(p.tabelas, bd); });
    p.dHoraInicio = vb::Time().toDate();
    p.navegacao.dHoraInicio = p.nav && p.nav->servicos.agora ? p.nav->servicos.agora() : QDateTime::currentDateTime();

    // The first screen's background is decoded beside the showing of the backdrop and
    // the window.
    antecipaFundoPrimeiraTela(p, bd);

    // The black backdrop, while the first screen is prepared.
    forms::setMousePointer(forms::MousePointer::Hourglass);
    mostraFundo(p.inicio);

    // The window; its first activation loads the first screen and closes the backdrop.
    controle& janela = *janelaAtual(p.modelo);
    janela.show();
    // Its picture's memory now, rather than page by page in its first paint.
    forms::populaMemoriaPintura(janela);
    janela.raise();
    janela.activateWindow();
    return ResultadoInicio::JanelaMostrada;
}

} // namespace

EstadoPlayer::~EstadoPlayer()
{
    // The window goes before the state it works on; the recordsets before their database.
    objJanelaBase.reset();
    modelo.objJanelaBase = nullptr;
    modelo.objJanelaAtual = nullptr;
    FechaTabelasProjeto(tabelas);
}

void falhaInicio(forms::Dialogs& dialogs, const QString& mensagem, const QString& local, const QString& motivo)
{
    // The console keeps the reason where nobody stands before the screen to read the box.
    qWarning().noquote() << QStringLiteral("Start-up ended: \"%1\" - %2: %3").arg(mensagem, local, motivo);
    MsgBox(dialogs, mensagem);
}

bool mensagemPlayer(EstadoPlayer& p, forms::Dialogs& dialogs, const QString& titulo, const QString& texto, bool simnao)
{
    if (!p.modelo.objProjetoAtual)
        return false;
    if (!p.som)
        p.som = std::make_unique<media::QtSoundService>();
    ContextoMensagem contexto{*p.modelo.objProjetoAtual, p.estadoMensagem, dialogs, *p.som, p.mapa};
    exibeMensagem(contexto, titulo, texto, simnao);
    return simnao && respostaMensagem(p.estadoMensagem) != 0;
}

bool perguntaSimNao(EstadoPlayer& p, forms::Dialogs& dialogs, const QString& pergunta)
{
    return mensagemPlayer(p, dialogs, kTituloMensagem, pergunta, true);
}

int codigoSaida(ResultadoInicio resultado)
{
    switch (resultado) {
    case ResultadoInicio::JanelaMostrada:
    case ResultadoInicio::OutraInstancia:
    case ResultadoInicio::IdentificacaoCancelada:
        return 0;
    default:
        return 1;
    }
}

QString PastaDoPlayer()
{
    const QString pasta = qEnvironmentVariable("TROVO_PASTA");
    if (!pasta.isEmpty())
        return QFileInfo(pasta).absoluteFilePath();
    return QCoreApplication::applicationDirPath();
}

ResultadoInicio Main(EstadoPlayer& p, const OpcoesInicio& opcoes, ServicosInicio& servicos)
{
    const ResultadoInicio resultado = executa(p, opcoes, servicos);
    if (resultado != ResultadoInicio::JanelaMostrada)
        fechaFundo(p.inicio);
    return resultado;
}
