// The player's real run, as trovoview runs it, on the project of TROVO_PASTA with the command
// line it is given, for the tests of its end: once its first screen has settled it opens the
// demo's screen of exercises, answers it as a learner does (the letter B, "Terra" in the
// blank, both pieces in their gaps, the right picture) and prints "respondido". Then it runs
// on, as the player does, until something ends it. With TROVO_MENSAGEM_ABERTA set it then
// shows the player's message box, which waits for an answer, and prints "mensagem"; with
// TROVO_CAIXA_FECHAR set it closes its window as the close box does. With TROVO_FIM_PENDENTE
// set it goes on to the last screen and past it, where an exam-style lesson asks about its
// pending exercises, and prints the text of the box that opens ("texto ...", its words joined
// by '_') and "pendentes",
// the lesson window's and the box's X ids. With
// TROVO_CAIXA_DA_VERIFICACAO set it answers with TROVO_LETRA ("-": the letter never turned)
// and TROVO_PALAVRA where they are set, presses Page Down, answers "OK" to every box of the check before the one whose text
// holds that variable's value (printing "ok" and the text of each box passed), and prints "caixa", the lesson
// window's and that box's X ids; with TROVO_PELA_ATIVACAO set as well, a click on the screen's title label runs
// the check in place of Page Down (the label that the test has made an activation exit).
// With TROVO_SEM_RESPOSTAS set it answers nothing. With TROVO_REDACAO_ABERTA set it opens the
// essay editor on the screen's first essay box (as the right button on it does), writes
// "Texto no editor" in it without OK and prints "redacao", the lesson window's and the
// editor's X ids. With TROVO_CLIQUES set ("imagem 1 rotulo 2": kind and index pairs) it
// answers the first screen instead, clicking those objects in turn as the mouse does
// (answering "OK" to every box the clicks open, each printed as "ok" and its text), and
// prints "respondido"; then, with
// TROVO_PAGINA_SEGUINTE set, it presses Page Down (answering "OK" to every box of the check)
// and prints "seguinte" and the code of the screen it is on then,
// and TROVO_FIM_PENDENTE and TROVO_CAIXA_FECHAR act after the clicks.
#include "app/Executa.h"
#include "editor/EditorRico.h"
#include "model/TiposObjeto.h"
#include "platform/forms/Dialogs.h"
#include "platform/media/MotorMidia.h"
#include "support/DemoIniciada.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

void respondeExercicios(EstadoPlayer& p)
{
    controle& janela = *p.objJanelaBase;
    p.modelo.sProximaTela = QStringLiteral("exercicios");
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela(QStringLiteral("exercicios"), true);
    const auto ou = [](const char* nome, const QString& padrao) {
        return qEnvironmentVariableIsSet(nome) ? qEnvironmentVariable(nome) : padrao;
    };
    // The letter "-": the test's letter is never turned (it shows its first one, A).
    const QString letra = ou("TROVO_LETRA", QStringLiteral("B"));
    respondeExerciciosDemo(p, letra == QLatin1String("-") ? QStringLiteral("A") : letra,
                           ou("TROVO_PALAVRA", QStringLiteral("Terra")));
    if (letra == QLatin1String("-"))
        p.modelo.atual.colTestes->Item(1)->escolhida = false;
    std::printf("respondido\n");
    std::fflush(stdout);
}

// "OK" to every box that opens from now on, until the timer returned is stopped; each box
// is named on the output ("ok" and its text on one line).
QTimer* respondeCaixas()
{
    auto* ok = new QTimer(qApp);
    QObject::connect(ok, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<forms::ModalForm*>(w); form && w->isVisible()) {
                std::printf("ok %s\n", qPrintable(form->question().text.simplified()));
                std::fflush(stdout);
                form->press(0);
            }
    });
    ok->start(20);
    return ok;
}

// `acao` as soon as the screen's pause lets it, then `depois`.
void quandoLivre(controle& janela, std::function<void()> acao, std::function<void()> depois)
{
    auto* espera = new QTimer(qApp);
    QObject::connect(espera, &QTimer::timeout, [&janela, espera, acao, depois] {
        if (janela.Timer2->enabled())
            return;
        espera->stop();
        espera->deleteLater();
        acao();
        if (depois)
            depois();
    });
    espera->start(20);
}

// Page Down as soon as the screen's pause lets it (the road that checks the screen).
void avanca(controle& janela, std::function<void()> depois)
{
    quandoLivre(janela, [&janela] { janela.servicos().mnuavancar_Click(janela); }, std::move(depois));
}

// The modal box open over the lesson, if any.
QDialog* caixaAberta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal())
            return d;
    return nullptr;
}

void imprimeIds(const char* nome, const QWidget& licao, const QWidget& caixa)
{
    std::printf("%s %llu %llu\n", nome, static_cast<unsigned long long>(licao.winId()),
                static_cast<unsigned long long>(caixa.winId()));
    std::fflush(stdout);
}

// Page Down on the answered screen: the check's boxes answered "OK" until the one whose
// text holds `texto`, which is left open and named on the output.
void verificaAteCaixa(EstadoPlayer& p, const QString& texto)
{
    controle& janela = *p.objJanelaBase;
    if (qEnvironmentVariableIsSet("TROVO_PELA_ATIVACAO"))
        quandoLivre(janela, [&p, &janela] { p.nav->servicos.rotulo_Click(janela, 1); }, {});
    else
        avanca(janela, {});
    auto* caixa = new QTimer(qApp);
    QObject::connect(caixa, &QTimer::timeout, [&janela, caixa, texto] {
        QDialog* d = caixaAberta();
        auto* form = dynamic_cast<forms::ModalForm*>(d);
        if (!form)
            return;
        if (!form->question().text.contains(texto)) {
            // Each box passed is named on the output, its text on one line.
            std::printf("ok %s\n", qPrintable(form->question().text.simplified()));
            std::fflush(stdout);
            form->press(0);
            return;
        }
        caixa->stop();
        imprimeIds("caixa", janela, *d);
    });
    caixa->start(20);
}

// Page Down out of the answered screen (the check records its answers), the last screen,
// Page Down past it, and the box that opens named on the output.
void vaiAoFim(EstadoPlayer& p)
{
    controle& janela = *p.objJanelaBase;
    avanca(janela, [&p, &janela] {
        const int16_t ultima = p.modelo.nTotalTelas;
        p.modelo.nTelaAtual = ultima;
        p.modelo.sProximaTela = p.modelo.vetCodTelas[static_cast<size_t>(ultima)];
        janela.servicos().apagar_Tela();
        janela.servicos().carregar_tela(p.modelo.sProximaTela, true);
        avanca(janela, {});
    });
    auto* caixa = new QTimer(qApp);
    QObject::connect(caixa, &QTimer::timeout, [&janela, caixa] {
        if (QDialog* d = caixaAberta()) {
            caixa->stop();
            // The box's text on a line of its own, before its ids.
            QStringList textos{d->windowTitle()};
            for (const QLabel* l : d->findChildren<QLabel*>())
                textos << l->text();
            // Its words joined by '_', so that no word of it is read as the ids' line.
            std::printf("texto %s\n", qPrintable(textos.join(QLatin1Char(' ')).simplified().replace(QLatin1Char(' '), QLatin1Char('_'))));
            imprimeIds("pendentes", janela, *d);
        }
    });
    caixa->start(20);
}

// The objects TROVO_CLIQUES names clicked in turn once the screen's pause lets them, then
// what the run does after them: Page Down, the end, or the close box.
void clicaObjetos(EstadoPlayer& p)
{
    controle& janela = *p.objJanelaBase;
    const auto clica = [&janela] {
        QTimer* ok = respondeCaixas();
        const QStringList pares = qEnvironmentVariable("TROVO_CLIQUES").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < pares.size(); i += 2) {
            const uint8_t tipo = pares[i] == QLatin1String("rotulo") ? TipoObj::rotulo : TipoObj::imagem;
            janela.servicos().objeto_Click(janela, tipo, pares[i + 1].toInt());
        }
        ok->stop();
        ok->deleteLater();
        std::printf("respondido\n");
        std::fflush(stdout);
    };
    const auto depois = [&p, &janela] {
        if (qEnvironmentVariableIsSet("TROVO_PAGINA_SEGUINTE")) {
            QTimer* ok = respondeCaixas();
            avanca(janela, [&p, ok] {
                ok->stop();
                ok->deleteLater();
                std::printf("seguinte %s\n", qPrintable(p.modelo.objTelaAtual->codigo));
                std::fflush(stdout);
            });
        }
        else if (qEnvironmentVariableIsSet("TROVO_FIM_PENDENTE"))
            vaiAoFim(p);
        else if (qEnvironmentVariableIsSet("TROVO_CAIXA_FECHAR"))
            janela.close();
    };
    quandoLivre(janela, clica, depois);
}

// The essay editor opened on essay box 1 (it holds the run until it closes) and, once it
// shows, a text typed in it.
void escreveNaRedacao(EstadoPlayer& p)
{
    controle& janela = *p.objJanelaBase;
    auto* escreve = new QTimer(qApp);
    QObject::connect(escreve, &QTimer::timeout, [&p, &janela, escreve] {
        editor::EditorRico* e = p.editor ? p.editor->frmTxDissert : nullptr;
        if (!e || !e->isVisible())
            return;
        escreve->stop();
        e->TXTextControl1->setFocus();
        e->TXTextControl1->textCursor().insertText(QStringLiteral("Texto no editor"));
        std::printf("redacao %llu %llu\n", static_cast<unsigned long long>(janela.winId()),
                    static_cast<unsigned long long>(e->winId()));
        std::fflush(stdout);
    });
    escreve->start(20);
    p.modelo.nIndiceObjAtual = 1;
    p.exercicios->servicos.frmTxDissert(janela);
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
            if (qEnvironmentVariableIsSet("TROVO_CLIQUES")) {
                clicaObjetos(p);
                return;
            }
            if (!qEnvironmentVariableIsSet("TROVO_SEM_RESPOSTAS"))
                respondeExercicios(p);
            if (qEnvironmentVariableIsSet("TROVO_CAIXA_FECHAR"))
                QTimer::singleShot(0, p.objJanelaBase.get(), [&p] { p.objJanelaBase->close(); });
            if (qEnvironmentVariableIsSet("TROVO_FIM_PENDENTE"))
                QTimer::singleShot(0, qApp, [&p] { vaiAoFim(p); });
            if (qEnvironmentVariableIsSet("TROVO_CAIXA_DA_VERIFICACAO"))
                QTimer::singleShot(0, qApp, [&p] { verificaAteCaixa(p, qEnvironmentVariable("TROVO_CAIXA_DA_VERIFICACAO")); });
            if (qEnvironmentVariableIsSet("TROVO_REDACAO_ABERTA"))
                QTimer::singleShot(0, qApp, [&p] { escreveNaRedacao(p); });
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
