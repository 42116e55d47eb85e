#include "app/LigaCarga.h"
#include "app/LigaSons.h"
#include "app/ServicosExecucao.h"

#include "app/Inicio.h"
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
#include "app/CaixaMensagem.h"
#include "activation/MovimentoFuncao.h"
#include "app/LigaAtivacao.h"
#include "app/LigaRegistros.h"
#include "app/LigaDesenho.h"
#include "editor/ContextoEditor.h"
#include "evaluation/MontaRegistro.h"
#include "evaluation/NotasRegistro.h"
#include "loading/ArquivoWeb.h"
#include "loading/ArquivoUrna.h"
#include "platform/db/Database.h"
#include "platform/fios/FioTrabalho.h"
#include "platform/vb/VbError.h"
#include "records/BancoNotas.h"
#include "navigation/JanelasNavegacao.h"
#include "navigation/Navega.h"
#include "navigation/frmVerTela.h"
#include "loading/carregaTela.h"
#include "presentation/BotaoFilme.h"
#include "presentation/MostraArrastarImagens.h"
#include "presentation/MostraExercicios.h"
#include "presentation/MostraMidia.h"
#include "presentation/MostraObjetos.h"
#include "presentation/MostraTela.h"
#include "presentation/MostraWeb.h"
#include "platform/controls/DepoisDaPintura.h"
#include "platform/controls/FilmeFlash.h"
#include "platform/controls/NavegadorWeb.h"
#include "platform/controls/MotorWeb.h"
#include "platform/media/Reprodutor.h"
#include "platform/system/Desktop.h"
#include "platform/system/WindowServices.h"
#include "startup/frmFundo.h"
#include <QFileInfo>
#include <QPointer>
#include <QRect>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <exception>

namespace {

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
    n.servicos.calculaNotaProjeto = [&p] {
        if (p.registroExe)
            calculaNotaProjeto(*p.registroExe,
                               PlacarLicao{p.modelo.nTotalAcertos, p.modelo.nTotalErros, p.navegacao.nTotalRespostas,
                                           p.navegacao.nPorcentagemAcertos, p.navegacao.lAvaliacaoPendente},
                               p.progresso.objBdNotasCbt.get());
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

} // namespace

// The exercise register: emptied when the project is chosen, built at the start of an
// exam-style test project. The project's search list and the essay boxes join with their
// steps; until then the lesson's screens stand in for the list and essays have no content.
void preparaRegistro(EstadoPlayer& p)
{
    p.registroExe = std::make_unique<ContextoRegistro>(p.modelo, *p.objBdProjeto, p.mapa, p.inicio);
    // The register covers every screen reachable from the lesson, linked ones included;
    // the windows repaint while its pages are read.
    p.registroExe->servicos.montaListaTelas = [&p](const QString& codigoProjeto) {
        Respiro respiro;
        return listaTelasAlcancaveis(*p.objBdProjeto, p.mapa, codigoProjeto, nullptr, [&respiro] { respiro(); });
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

namespace {

constexpr char kPrimeiraTelaPendente[] = "primeiraTelaMotorWeb";

// Starts the engine once the lesson's first screen has been painted: the window's first
// activation loads that screen and closes the backdrop, and its painting follows.
void iniciaDepoisDaPrimeiraTela(EstadoPlayer& p, QWidget* janela)
{
    new controls::DepoisDaPintura(janela, QLatin1String(kPrimeiraTelaPendente), [&p, janela = QPointer<QWidget>(janela)] {
        if (!janela)
            return;
        if (p.inicio.lFundoVisivel) {
            iniciaDepoisDaPrimeiraTela(p, janela);
            return;
        }
        controls::iniciaMotorWebDepoisDaPintura(janela);
        // The first screen may have been painted already: one more painting of a pixel,
        // after which the engine starts.
        janela->update(QRect(0, 0, 1, 1));
    });
}

} // namespace

// The browser engine of a lesson that shows pages (a browser box or a Flash movie that can
// play) starts once the lesson's first screen has been painted: the engine's library, an
// OpenGL context and Chromium are made on the window's thread, where Qt WebEngine makes its
// objects, which took from a second to several on a busy machine. The first screen shows as
// soon as it would without pages; the learner may go on meanwhile (a box whose screen is
// entered before the engine runs keeps its place and opens its page once it does). Once it
// has started, the page of the first movie is made (Ruffle's code compiled by the engine
// meanwhile) and the page of the first box, each in a turn of its own. A lesson without
// either never loads the engine.
void iniciaWebDaLicao(EstadoPlayer& p)
{
    if (!p.objBdProjeto)
        return;
    db::Database& bd = *p.objBdProjeto;
    // A lesson made without one of the two kinds may lack its table.
    const bool filmes = p.componentes.lExisteFlash && bd.hasTable(QStringLiteral("flash")) && ProjetoTemFlash(bd);
    const bool navegadores =
        p.componentes.lExisteIE && bd.hasTable(QStringLiteral("iexplorer")) && ProjetoTemNavegador(bd);
    controle* janela = janelaAtual(p.modelo);
    if (!(filmes || navegadores) || !janela)
        return;
    const QPointer<QWidget> alvo(janela);
    if (filmes)
        controls::aoIniciarMotorWeb(janela, [alvo](bool iniciado) {
            if (iniciado && alvo)
                controls::preparaFilmeFlashAgora(alvo);
        });
    // The first box's page too, its profile and web contents made: making them at the
    // entry of the box's screen stood the window still some 40 ms. Each box that takes one
    // has the next made once its screen has been painted.
    if (navegadores)
        controls::aoIniciarMotorWeb(janela, [](bool iniciado) {
            if (iniciado)
                controls::preparaNavegadorWebAgora();
        });
    iniciaDepoisDaPrimeiraTela(p, janela);
}

// When the screen that follows the shown one in the lesson holds a Flash movie and no page
// is kept for it (the page made at the start went with another level's window, or plays on
// a screen of several movies), a page is made ready once the shown screen has been painted:
// the movie then shows within a fraction of Ruffle's start. The engine itself runs since
// the lesson's start.
namespace {

void preparaFlashDaSeguinte(EstadoPlayer& p)
{
    const EstadoModelo& m = p.modelo;
    if (!p.componentes.lExisteFlash || !p.objBdProjeto)
        return;
    const int seguinte = m.nTelaAtual + 1;
    if (seguinte < 1 || seguinte > m.nTotalTelas || seguinte >= static_cast<int>(m.vetCodTelas.size()))
        return;
    controle* janela = janelaAtual(m);
    if (!janela || !TelaTemFlash(*p.objBdProjeto, m.vetCodTelas[static_cast<size_t>(seguinte)]))
        return;
    controls::preparaFilmeFlash(janela);
}

// The keys of the lesson's ballot files, derived at the start on the worker: each key takes
// 64000 rounds of PBKDF2, and a ballot screen's first entry derived those of its two files
// (files kept from before, or made at that entry) on the window's thread, which stood still
// a tenth of a second and more. The files that are there are keyed from their salts; for
// each file still to be made a salt is made ready with its key.
void preparaChavesUrnas(EstadoPlayer& p)
{
    const ContextoCarga& c = *p.carga;
    if (!p.objBdProjeto || c.senhaUrna.isEmpty())
        return;
    QStringList arquivos;
    int novos = 0;
    vb::resumeNext(
        [&] {
            auto telas = p.objBdProjeto->openSnapshot(QStringLiteral(
                "select codigo, arquivo_contagem from tela where arquivo_contagem is not null and arquivo_contagem <> ''"));
            for (; !telas->eof(); telas->moveNext()) {
                const QString codigo = telas->field(QStringLiteral("codigo")).toString();
                const QString pasta = telas->field(QStringLiteral("arquivo_contagem")).toString();
                if (!CodigoSeguroParaArquivo(codigo))
                    continue;
                for (const bool copia : {false, true}) {
                    const auto arquivo = ArquivoBancoVotos(c.mapa, NomeBancoVotos(pasta, codigo, copia));
                    if (!arquivo)
                        continue;
                    if (QFileInfo::exists(*arquivo))
                        arquivos << *arquivo;
                    else
                        ++novos;
                }
            }
        },
        "ballot keys");
    if (arquivos.isEmpty() && novos == 0)
        return;
    fios::FioTrabalho::instancia().envia(
        [arquivos, novos, senha = c.senhaUrna] { db::prepareKeys(arquivos, senha, novos); });
}

} // namespace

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
    preparaChavesUrnas(p);
    forms::Dialogs* dialogs = &servicos.dialogs;
    c.servicos.exibeMensagem = [&p, dialogs](const QString& texto) { mensagemPlayer(p, *dialogs, kTituloMensagem, texto); };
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
        preparaFlashDaSeguinte(p);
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
    s.exibeMensagem = [&p, dialogs](const QString& titulo, const QString& texto) { mensagemPlayer(p, *dialogs, titulo, texto); };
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
