#include "app/Inicio.h"
#include "app/LigaCarga.h"
#include "app/LigaJanela.h"
#include "app/LigaSons.h"
#include "app/ServicosExecucao.h"
#include "loading/ObjetosTela.h"
#include "platform/controls/FiguraAntecipada.h"
#include "presentation/PreparaJanela.h"
#include "app/LigaFala.h"
#include "app/LigaUrna.h"

#include "accessories/RenderizaTela.h"

#include "app/LigaExercicios.h"
#include "app/CaixaMensagem.h"
#include "activation/MovimentoFuncao.h"
#include "app/LigaAtivacao.h"
#include "app/LigaFuncoes.h"
#include "app/PastasNota.h"
#include "app/LigaRegistros.h"
#include "app/LigaDesenho.h"
#include "app/LigaEditor.h"
#include "editor/ContextoEditor.h"
#include "loading/ArquivoWeb.h"
#include "navigation/Navega.h"
#include "loading/carregaTela.h"
#include "presentation/MostraArrastarImagens.h"
#include "platform/db/DbError.h"
#include "platform/db/ProjectDatabase.h"
#include "platform/media/SoundService.h"
#include "platform/forms/MemoriaPintura.h"
#include "platform/forms/MousePointer.h"
#include "platform/system/ConfigFolder.h"
#include "platform/system/Folders.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Dates.h"
#include "platform/vb/VbError.h"
#include "startup/frmFundo.h"
#include "startup/linhaComando.h"
#include "startup/parametrosProjeto.h"
#include "startup/programasAuto.h"
#include "startup/selecaoProjeto.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <exception>

namespace {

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

    // Another player on this folder: end at once, saying so. A lock that cannot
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
        // Whoever started this one is told why nothing more opens, as at every other end
        // of the start.
        falhaInicio(servicos.dialogs, kMsgOutroPlayer, pasta,
                    QStringLiteral("outro visualizador tem a trava desta pasta"));
        return ResultadoInicio::OutraInstancia;
    case InstanciaUnica::Estado::Falhou:
        falhaInicio(servicos.dialogs, kMsgSemTrava.arg(trava.pastaTravas), trava.pastaTravas,
                    QStringLiteral("a trava do visualizador não pode ser criada nesta pasta"));
        return ResultadoInicio::TravaIndisponivel;
    case InstanciaUnica::Estado::Tomada:
        p.instancia = std::move(trava.instancia);
        break;
    }

    // The project database, whatever the letter case of its name.
    const QString banco = p.mapa.toLocal(QStringLiteral("trovo.mdb"));
    if (!QFileInfo(banco).isFile()) {
        falhaInicio(servicos.dialogs, kMsgSemBanco, pasta, QStringLiteral("não há arquivo trovo.mdb, em maiúsculas ou minúsculas"));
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
        const bool emUso = e.number == db::ErrDatabaseInUse;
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
            qWarning().noquote() << "As mídias remotas não serão buscadas:" << motivo;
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
                               QStringLiteral("a descrição do projeto não pode ser lida")};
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
                    QStringLiteral("a aula do projeto \"%1\" não tem tela que a tabela tela guarde").arg(codigoProjeto));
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

    // A grades folder where nothing can be written is said now, while the learner has done
    // nothing yet, rather than by the failing records at the close.
    if (!projeto.grava_nota.isEmpty())
        if (const auto semGravacao = PastaNotasSemGravacao(projeto.grava_nota, p.mapa, p.progresso.arquivo)) {
            const QString texto = kMsgNotasSemGravacao.arg(paths::showHiddenCharacters(*semGravacao));
            qWarning().noquote() << texto;
            MsgBox(servicos.dialogs, texto);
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
    // The browser engine of a lesson with pages, started once the first screen has been
    // painted.
    tenta([&p] { iniciaWebDaLicao(p); });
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

QString mensagemComLocal(const QString& mensagem, const QString& local)
{
    // The place may be a code or a name typed by someone: its hidden characters (one that
    // turns the text around, say) are written out, as the message itself writes them.
    const QString localDito = paths::showHiddenCharacters(local);
    if (localDito.isEmpty() || mensagem.contains(localDito))
        return mensagem;
    return mensagem + QStringLiteral("\n\n") + localDito;
}

void avisaFimInicio(const QString& mensagem, const QString& local, const QString& motivo)
{
    // The console keeps the reason where nobody stands before the screen to read the box.
    qWarning().noquote() << QStringLiteral("Início encerrado: \u201C%1\u201D \u2014 %2: %3")
                                .arg(mensagem, paths::showHiddenCharacters(local), motivo);
}

void falhaInicio(forms::Dialogs& dialogs, const QString& mensagem, const QString& local, const QString& motivo)
{
    avisaFimInicio(mensagem, local, motivo);
    MsgBox(dialogs, mensagemComLocal(mensagem, local));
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
