#include "app/CaixaMensagem.h"
#include "app/Executa.h"
#include "app/FimSessaoPlayer.h"
#include "app/InicioAoLado.h"
#include "platform/controls/NavegadorWeb.h"
#include "platform/fios/FioTrabalho.h"
#include "platform/media/MotorFilme.h"
#include "platform/media/MotorMidia.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/Dialogs.h"
#include "platform/paths/SafeWrite.h"
#include "platform/system/AvisoInicio.h"
#include "platform/system/BarramentoSessao.h"
#include "platform/system/LinhasDeBibliotecas.h"
#include "platform/system/PastaDeExecucao.h"
#include "platform/system/TarefaAoLado.h"
#include "platform/system/Vulkan.h"
#include "platform/vb/VbError.h"

#include <clocale>
#include <exception>

int executaPlayer(int argc, char** argv, const std::function<void(EstadoPlayer&)>& antesDoInicio)
{
    // Before any thread: this one is claimed as Qt's main thread (the window's input is
    // delivered to it) and the threads below share the heaps as the application's later
    // ones do.
    reclamaThreadPrincipalDoQt();
    // Past a file-size limit a write fails and is said, never ends the player.
    paths::ignoreFileSizeSignal();
    forms::limitaHeaps();
    // Every change of the environment is made here, while this thread is the process's only
    // one: getenv() reads the variables without a lock, and a change beside it may free the
    // block it is reading (the font configuration read beside the start met it so). The
    // player changes the environment nowhere else.
    // The session bus's launch, the browser engine's and the film pipeline's process-wide
    // limits (read at their start: the browser's library itself is loaded only at a lesson's
    // first page) and the Vulkan drivers.
    dispensaLancamentoBarramento();
    controls::preparaMotorWeb();
    media::preparaFontesDeFilme();
    dispensaDriversVulkan();
    calaOpenAl();
    preparaPastaDeExecucao();
    // The launcher's start notification, which Qt's X11 plugin would take out of the
    // environment while the application is made, beside the threads below.
    const QByteArray avisoInicio = retiraAvisoDeInicio();
    // The locale the application takes from the environment as it is made, taken now: the
    // application's own setting then changes nothing that the threads below read (the font
    // configuration reads numbers by it).
    std::setlocale(LC_ALL, "");

    // The font configuration is read beside the start of the application and the window.
    TarefaAoLado leituraFontes(leConfiguracaoFontesSePresente);
    // The lock, the project database and the download folder are taken beside the making
    // of the application.
    InicioAoLado aoLado(pastaPrevistaDoPlayer());
    forms::Aplicacao app(argc, argv);
    devolveAvisoDeInicio(avisoInicio);
    QGuiApplication::setApplicationDisplayName(kTituloAplicacao);
    // The session bus that the first window's accessibility is to connect to, opened beside
    // the making of the window (and ended before the application).
    TarefaAoLado barramentoSessao(abreBarramentoSessaoSeUsado);
    // Qt's image readers, which the window's first icon would otherwise wait for.
    TarefaAoLado leitoresImagem(carregaLeitoresImagem);
    // The threads of the work beside the window, before the lesson: afterwards the window's
    // thread makes none.
    fios::preparaFios();

    forms::RealDialogs dialogs;
    ServicosInicio servicos{dialogs};
    servicos.aoLado = &aoLado;
    EstadoPlayer estado;
    // The session's end (a signal, the X server gone) ends the lesson as its close box does.
    const std::unique_ptr<FimDaSessao> fimDaSessao = vigiaFimDaSessao(estado);
    const OpcoesInicio opcoes{PastaDoPlayer(), QCoreApplication::arguments().mid(1), {}};
    if (antesDoInicio)
        antesDoInicio(estado);
    ResultadoInicio resultado;
    try {
        resultado = Main(estado, opcoes, servicos);
    } catch (const vb::VbError& e) {
        // A failure the start does not handle ends the player with its number and text.
        falhaInicio(dialogs, e.text(), opcoes.pasta, QStringLiteral("a failure the start-up does not handle"));
        return 1;
    } catch (const std::exception& e) {
        falhaInicio(dialogs, QString::fromLocal8Bit(e.what()), opcoes.pasta,
                    QStringLiteral("a failure the start-up does not handle"));
        return 1;
    }
    if (resultado != ResultadoInicio::JanelaMostrada)
        return codigoSaida(resultado);
    vigiaSaidaDaLicao(*fimDaSessao, estado);
    const std::unique_ptr<forms::FechoSobreModal> fechoSobreCaixa = vigiaFechoSobreCaixa(estado);
    const int codigo = app.exec();
    // The process ends right after the application (main.cpp): the film and sound players
    // still being let go are left to that end, not waited for.
    media::naoEsperaTocadoresNoFim();
    return codigo;
}
