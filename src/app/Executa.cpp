#include "app/CaixaMensagem.h"
#include "app/Executa.h"
#include "app/InicioAoLado.h"
#include "platform/controls/NavegadorWeb.h"
#include "platform/media/MotorFilme.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/Dialogs.h"
#include "platform/paths/SafeWrite.h"
#include "platform/system/BarramentoSessao.h"
#include "platform/system/TarefaAoLado.h"
#include "platform/system/Vulkan.h"
#include "platform/vb/VbError.h"

#include <exception>

int executaPlayer(int argc, char** argv, const std::function<void(EstadoPlayer&)>& antesDoInicio)
{
    // Before any thread: this one is claimed as Qt's main thread (the window's input is
    // delivered to it), the environment is set while nobody else reads it, and the threads
    // below share the heaps as the application's later ones do.
    reclamaThreadPrincipalDoQt();
    // Past a file-size limit a write fails and is said, never ends the player.
    paths::ignoreFileSizeSignal();
    dispensaLancamentoBarramento();
    forms::limitaHeaps();
    // The font configuration is read beside the start of the application and the window.
    TarefaAoLado leituraFontes(leConfiguracaoFontesSePresente);
    // The browser engine's and the film pipeline's process-wide limits, read at their start
    // (the browser's library itself is loaded only at a lesson's first page).
    controls::preparaMotorWeb();
    media::preparaFontesDeFilme();
    dispensaDriversVulkan();
    // The lock, the project database and the download folder are taken beside the making
    // of the application.
    InicioAoLado aoLado(pastaPrevistaDoPlayer());
    forms::Aplicacao app(argc, argv);
    QGuiApplication::setApplicationDisplayName(kTituloAplicacao);
    // The session bus that the first window's accessibility is to connect to, opened beside
    // the making of the window (and ended before the application).
    TarefaAoLado barramentoSessao(abreBarramentoSessaoSeUsado);
    // Qt's image readers, which the window's first icon would otherwise wait for.
    TarefaAoLado leitoresImagem(carregaLeitoresImagem);

    forms::RealDialogs dialogs;
    ServicosInicio servicos{dialogs};
    servicos.aoLado = &aoLado;
    EstadoPlayer estado;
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
    return app.exec();
}
