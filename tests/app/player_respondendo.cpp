// The player's real run, as trovoview runs it, on the project of TROVO_PASTA with the command
// line it is given, for the tests of its end: once its first screen has settled it opens the
// demo's screen of exercises, answers it as a learner does (the letter B, "Terra" in the
// blank, both pieces in their gaps, the right picture) and prints "respondido". Then it runs
// on, as the player does, until something ends it. With TROVO_MENSAGEM_ABERTA set it then
// shows the player's message box, which waits for an answer, and prints "mensagem"; with
// TROVO_CAIXA_FECHAR set it closes its window as the close box does.
#include "app/Executa.h"
#include "platform/media/MotorMidia.h"
#include "support/DemoIniciada.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

void respondeExercicios(EstadoPlayer& p)
{
    controle& janela = *p.objJanelaBase;
    p.modelo.sProximaTela = QStringLiteral("exercicios");
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela(QStringLiteral("exercicios"), true);
    respondeExerciciosDemo(p, QStringLiteral("B"), QStringLiteral("Terra"));
    std::printf("respondido\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    media::terminaProcesso(executaPlayer(argc, argv, [](EstadoPlayer& p) {
        auto* espera = new QTimer(qApp);
        QObject::connect(espera, &QTimer::timeout, [&p, espera] {
            if (!p.modelo.objTelaAtual || !p.objJanelaBase || !p.objJanelaBase->isVisible() || p.inicio.lFundoVisivel)
                return;
            espera->stop();
            respondeExercicios(p);
            if (qEnvironmentVariableIsSet("TROVO_CAIXA_FECHAR"))
                QTimer::singleShot(0, p.objJanelaBase.get(), [&p] { p.objJanelaBase->close(); });
            if (qEnvironmentVariableIsSet("TROVO_MENSAGEM_ABERTA"))
                QTimer::singleShot(0, qApp, [&p] {
                    std::printf("mensagem\n");
                    std::fflush(stdout);
                    p.nav->servicos.exibeMensagem(QStringLiteral("Uma mensagem que espera."));
                });
        });
        espera->start(20);
    }));
}
