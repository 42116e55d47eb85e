// trovoview: the player. It plays the project of its folder (the folder of this program,
// or the folder named by the environment variable TROVO_PASTA).
#include "app/CaixaMensagem.h"
#include "app/Inicio.h"
#include "platform/controls/FilmeFlash.h"
#include "platform/controls/NavegadorWeb.h"
#include "platform/media/MotorFilme.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/VbError.h"

#include <exception>

int main(int argc, char** argv)
{
    // Flash movies play in pages of their own scheme, which must be known before the
    // application is made.
    controls::registraEsquemaFlash();
    // The browser engine's and the film pipeline's process-wide limits, read at their start.
    controls::preparaMotorWeb();
    media::preparaFontesDeFilme();
    forms::Aplicacao app(argc, argv);
    QGuiApplication::setApplicationDisplayName(kTituloAplicacao);

    forms::RealDialogs dialogs;
    ServicosInicio servicos{dialogs};
    EstadoPlayer estado;
    const OpcoesInicio opcoes{PastaDoPlayer(), QCoreApplication::arguments().mid(1), {}};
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
