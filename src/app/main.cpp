// trovoview: the player. It plays the project of its folder (the folder of this program,
// or the folder named by the environment variable TROVO_PASTA).
#include "app/CaixaMensagem.h"
#include "app/Inicio.h"
#include "platform/forms/Dialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(kTituloAplicacao);

    forms::RealDialogs dialogs;
    ServicosInicio servicos{dialogs};
    EstadoPlayer estado;
    const OpcoesInicio opcoes{PastaDoPlayer(), QCoreApplication::arguments().mid(1), {}};
    const ResultadoInicio resultado = Main(estado, opcoes, servicos);
    if (resultado != ResultadoInicio::JanelaMostrada)
        return codigoSaida(resultado);
    return app.exec();
}
