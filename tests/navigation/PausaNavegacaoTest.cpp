// The demo's screen "efeitos" shows its objects and then pauses before its MP3, the window's
// thread running its events meanwhile, while the show still holds the screen it shows. Every
// road that moves, loads or unloads a screen, set off inside that pause (a voice command, a
// film's end, a movie's command, a failed transfer, the ballot's keypad, a timer, a key),
// leaves the screen as it is until the show is over, and then acts once.
#include "DemoNavegacao.h"

#include "activation/CodigosFuncao.h"
#include "app/ServicosExecucao.h"
#include "model/ObjetosAuxiliares.h"
#include "model/Rotulos.h"
#include "model/TiposObjeto.h"
#include "navigation/FalaJanela.h"
#include "navigation/Navegacao.h"
#include "platform/forms/PausaViva.h"
#include "platform/speech/Reconhecedor.h"
#include "presentation/Apresentacao.h"
#include "presentation/MostraFilmes.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>

namespace {

// A recognition of a command word, as the recogniser reports one it does not weigh.
speech::Reconhecimento ouvido(const char* palavra)
{
    speech::Reconhecimento r;
    r.texto = QString::fromLatin1(palavra).toLower();
    r.valor = QString::fromLatin1(palavra);
    return r;
}

struct Caminho {
    const char* nome;
    // What the road does, set off inside the pause.
    std::function<void(Demo&, controle&)> dispara;
    // The screen once it has acted; "" when it ends the lesson.
    const char* depois;
};

} // namespace

TEST(PausaNavegacao, EveryRoadThatChangesTheScreenWaitsForTheEndOfTheShowsPauseAndActsOnce)
{
    const auto voz = [](const char* palavra) {
        return [palavra](Demo& d, controle& janela) {
            FalaJanela fala(janela, d.p.modelo, FabricaFala{});
            fala.RecoContext_Recognition(ouvido(palavra));
        };
    };
    // The commands that end the lesson end it when heard a second time.
    const auto vozDuasVezes = [](const char* palavra) {
        return [palavra](Demo& d, controle& janela) {
            FalaJanela fala(janela, d.p.modelo, FabricaFala{});
            fala.RecoContext_Recognition(ouvido(palavra));
            fala.RecoContext_Recognition(ouvido(palavra));
        };
    };
    const auto menu = [](const char* nome) {
        return [nome](Demo&, controle& janela) { janela.servicos().menus.at(QString::fromLatin1(nome))(janela); };
    };
    const auto filmeAcaba = [](int16_t avancar) {
        return [avancar](Demo& d, controle& janela) { funcaoFinalFilme(*d.p.apresentacao, janela, avancar); };
    };
    const auto teclado = [](int16_t acao) {
        return [acao](Demo&, controle& janela) {
            janela.nAcaoVoto = static_cast<uint8_t>(acao);
            janela.Form_Activate();
        };
    };
    const std::vector<Caminho> caminhos{
        {"voice: advance", voz("AVANCAR"), "animacao"},
        {"voice: back", voz("RECUAR"), "figuras"},
        {"voice: quit", vozDuasVezes("FIM"), ""},
        {"voice: OK on a highlighted label with a link",
         [](Demo& d, controle& janela) {
             d.p.modelo.atual.colRotulos->Item(2)->link = std::make_shared<ObjLink>(ObjLink{0, QStringLiteral("cores")});
             d.p.modelo.nTipoLinkFala = TipoObj::rotulo;
             d.p.modelo.nIndiceLinkFala = 2;
             FalaJanela fala(janela, d.p.modelo, FabricaFala{});
             fala.RecoContext_Recognition(ouvido("OK"));
         },
         "cores"},
        {"film's end: advance", filmeAcaba(1), "animacao"},
        {"film's end: quit", filmeAcaba(100), ""},
        {"sound's or animation's end: advance",
         [](Demo&, controle& janela) { janela.servicos().mnuavancar_Click(janela); }, "animacao"},
        {"movie's command word",
         [](Demo&, controle& janela) { janela.comandoDoFilme(1, QStringLiteral("cmd_avançar"), QString()); },
         "animacao"},
        {"movie's link word",
         [](Demo&, controle& janela) { janela.comandoDoFilme(1, QStringLiteral("cmd_link"), QStringLiteral("cores")); },
         "cores"},
        {"object function: link", [](Demo& d, controle& janela) { d.p.codigos->servicos.LinkTela(janela, "cores"); },
         "cores"},
        {"object function: command word",
         [](Demo&, controle& janela) { janela.servicos().executaComando(janela, QStringLiteral("lnk_formas")); },
         "formas"},
        {"rich text's link", [](Demo& d, controle& janela) { CarregaTelaLink(*d.p.nav, janela, "cores"); }, "cores"},
        {"menu: reload", menu("mnureload"), "efeitos"},
        {"menu: origin", menu("mnuorigem"), "abertura"},
        {"menu: back", menu("mnuvoltar"), "figuras"},
        {"ballot keypad: advance", teclado(2), "animacao"},
        {"ballot keypad: finish", teclado(1), ""},
        {"failed transfer ends the player", [](Demo& d, controle&) { encerraPlayer(d.p); }, ""},
        {"slideshow timer",
         [](Demo&, controle& janela) {
             QObject::connect(janela.Timer1, &forms::VbTimer::tick, janela.Timer1,
                              [&janela] { janela.Timer1->setEnabled(false); });
             janela.Timer1->setInterval(20);
             janela.Timer1->setEnabled(true);
         },
         "animacao"},
        {"screen time",
         [](Demo&, controle& janela) {
             forms::setTag(janela.Timer3, QStringLiteral("0"));
             janela.Timer3->setInterval(20);
             janela.Timer3->setEnabled(true);
         },
         "animacao"},
        {"Page Down", [](Demo&, controle& janela) { QTest::keyClick(janela.windowHandle(), Qt::Key_PageDown); },
         "animacao"},
        {"Alt+A (menu Avançar)",
         [](Demo&, controle& janela) { QTest::keyClick(janela.windowHandle(), Qt::Key_A, Qt::AltModifier); },
         "animacao"},
    };

    for (const Caminho& caminho : caminhos) {
        SCOPED_TRACE(caminho.nome);
        Demo d;
        d.avancaAte("figuras");
        ASSERT_EQ(d.tela(), "figuras");
        controle& janela = d.janela();
        d.p.modelo.objProjetoAtual->navega_speech = 1;
        d.p.modelo.nTipoLinkFala = TipoObj::rotulo;

        // The road is set off in the first pause of the show of "efeitos"; the screen shown
        // as the pause ends must be the one it began with. Only its address is kept: the
        // screen's record is let go when it is cleared.
        bool pausou = false;
        bool mudouNaPausa = false;
        const std::function<void(int)> espera = d.p.apresentacao->servicos.espera;
        d.p.apresentacao->servicos.espera = [&](int ms) {
            if (pausou) {
                espera(ms);
                return;
            }
            pausou = true;
            const LTtela* mostrada = d.p.modelo.objTelaAtual.get();
            QMetaObject::invokeMethod(&janela, [&d, &janela, &caminho] {
                ASSERT_TRUE(forms::emPausa());
                // The guard of the move that showed this screen ends, as its tick ends it.
                janela.Timer2_Timer();
                janela.TimerDelayLink_Timer();
                if (d.p.modelo.atual.colRotulos)
                    janela.rotulo[1]->setCaption(QStringLiteral("marcado na pausa"));
                caminho.dispara(d, janela);
            }, Qt::QueuedConnection);
            espera(ms);
            mudouNaPausa = janela.descarregada() || !d.p.modelo.objTelaAtual
                || d.p.modelo.objTelaAtual.get() != mostrada || d.p.modelo.objTelaAtual->codigo != QLatin1String("efeitos");
        };
        d.p.modelo.lDispensaAvaliacao = 1;
        janela.servicos().mnuavancar_Click(janela);
        ASSERT_TRUE(pausou);
        EXPECT_FALSE(mudouNaPausa);
        ASSERT_FALSE(janela.descarregada());
        EXPECT_EQ(d.tela(), "efeitos");

        const QString depois = QString::fromLatin1(caminho.depois);
        if (depois.isEmpty()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return janela.descarregada(); }, 10000));
            continue;
        }
        // Reloaded, the screen shows its label's own caption again.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return d.tela() == depois
                    && (depois != QLatin1String("efeitos")
                        || janela.rotulo[1]->caption() != QLatin1String("marcado na pausa"));
            },
            10000))
            << d.tela().toStdString();
        // Once: what was put off ran, and nothing of it is left to run.
        janela.Timer2_Timer();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(d.tela(), depois);
        EXPECT_FALSE(janela.descarregada());
    }
}
