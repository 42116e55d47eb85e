#pragma once
// A long random walk of the demo played in this process (DemoIniciada with the real
// dialogs), as a learner walks it: Page Down and Page Up, clicks on the screen's objects
// and on its body, the menus, the objects' context menu, jumps to the screens where films,
// the memory game, the browser and the message boxes are, and rests. Every window or
// question that opens (the film window, the memory game, a message, the notes pad, the
// drawing tool, the print preview, the screen list) is closed again a moment later by a
// watchman that runs in whatever event loop is turning, by its "Sair" or "OK" button, by
// Escape or by its close box.
//
// After each Page Down pressed in the lesson sequence once the navigation guard is over,
// the screen must move on (or a question must open: the exercises' check); after each
// Page Up on a screen that has one before it, the screen must go back. A key that does not
// answer is pressed again after a rest; a key that still does not is recorded as stuck,
// with the player's state at that moment, and the walk goes on after an advance by the
// menu.
#include "support/DemoIniciada.h"
#include "activation/CodigosFuncao.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"
#include "platform/forms/VbTimer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// Clears the shown screen and shows `codigo`, as a jump does, and lets the screen run for
// a moment (effects, sounds, the deletion of the controls it replaced).
inline bool mostraNaVolta(EstadoPlayer& p, const QString& codigo, int esperaMs = 150)
{
    controle& janela = *p.objJanelaBase;
    p.modelo.sProximaTela = codigo;
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela(codigo, true);
    QTest::qWait(esperaMs);
    return p.modelo.objTelaAtual && p.modelo.objTelaAtual->codigo == codigo;
}

struct ResultadoPasseio {
    int passos = 0;
    int avancosConferidos = 0;   // Page Down in the sequence after the guard, checked
    int recuosConferidos = 0;    // Page Up with a screen to go back to, checked
    int repeticoes = 0;          // keys that answered only when pressed again
    int janelasFechadas = 0;     // windows and questions closed by the watchman
    int fimDoPlayer = 0;         // the player ended (a lesson's end, a quit): started again
    std::map<QString, int> acoes;
    std::vector<QString> travadas;  // each stuck key, with the state that kept it
};

class PasseioDemo {
public:
    struct Opcoes {
        quint32 semente = 1;
        // The navigation guard's interval; 0 keeps the window's own (1500 ms).
        int intervaloGuarda = 0;
        // How long a key may take to answer (a heavy screen's loading, a loaded machine).
        int limiteMs = 8000;
        // Printed as it happens (the soak); the suite reads the result only.
        bool relata = false;
        // Each step printed as it starts.
        bool passoAPasso = false;
        // On a real X display: Page Down, Page Up and the clicks into the window's body go
        // through the X server (xdotool), so that its keyboard focus decides where they go.
        bool pelaX = false;
        // The demo played by a learner named on the command line: his answers are counted
        // and the screens' exercises are checked before each advance.
        bool identificado = false;
    };

    explicit PasseioDemo(Opcoes o) : m_o(o), m_rand(o.semente) {}
    // The player goes first: its windows, as they go, leave the watchman's list.
    ~PasseioDemo() { m_demo.reset(); }
    PasseioDemo(const PasseioDemo&) = delete;
    PasseioDemo& operator=(const PasseioDemo&) = delete;

    // Walks `passos` steps; false when the demo could not be started.
    bool caminha(int passos, ResultadoPasseio& r)
    {
        m_r = &r;
        if (!inicia())
            return false;
        QTimer vigia;
        vigia.setInterval(40);
        QObject::connect(&vigia, &QTimer::timeout, [this] { vigiaJanelas(); });
        vigia.start();
        for (int i = 0; i < passos; ++i) {
            r.passos = i + 1;
            if (!janelaViva()) {
                ++r.fimDoPlayer;
                if (!inicia())
                    return false;
            }
            passo();
            if (m_o.relata && ((i + 1) % 50 == 0 || i + 1 == passos))
                relataTotais();
        }
        vigia.stop();
        fechaTudo();
        return true;
    }

    // The running totals, one line: steps, Page Down checked, Page Up checked, stuck keys,
    // windows closed.
    void relataTotais() const
    {
        std::printf("totals %d %d %d %d %d\n", m_r->passos, m_r->avancosConferidos, m_r->recuosConferidos,
                    int(m_r->travadas.size()), m_r->janelasFechadas);
        std::fflush(stdout);
    }

private:
    Opcoes m_o;
    QRandomGenerator m_rand;
    ResultadoPasseio* m_r = nullptr;
    QTemporaryDir m_notas;   // the learner's grades
    std::unique_ptr<DemoIniciada> m_demo;
    QPointer<controle> m_janela;
    // Windows seen open by the watchman, with the time it closes them.
    std::map<QWidget*, qint64> m_prazos;
    QObject m_contexto;   // the watchman's connections live as long as its list
    QElapsedTimer m_relogio;
    int m_janelasVistas = 0;   // windows and questions that have opened, ever

    int sorteia(int n) { return int(m_rand.bounded(quint32(n))); }

    EstadoPlayer& p() { return m_demo->p; }

    bool janelaViva() const { return m_janela && m_demo && m_demo->p.objJanelaBase && !m_janela->isHidden(); }

    bool inicia()
    {
        m_janela.clear();
        m_demo.reset();
        m_demo = std::make_unique<DemoIniciada>(m_o.identificado, true);
        const QStringList argumentos = m_o.identificado
                                           ? QStringList{m_notas.path(), QStringLiteral("individual"), QStringLiteral("ALU01")}
                                           : QStringList();
        if (m_demo->inicia(argumentos) != ResultadoInicio::JanelaMostrada)
            return false;
        if (!QTest::qWaitFor([this] { return !p().inicio.lFundoVisivel; }, 20000))
            return false;
        m_janela = p().objJanelaBase.get();
        if (m_o.intervaloGuarda > 0)
            m_janela->Timer2->setInterval(m_o.intervaloGuarda);
        m_relogio.start();
        return true;
    }

    void conta(const char* acao) { ++m_r->acoes[QString::fromLatin1(acao)]; }

    // --- The watchman --------------------------------------------------------------------

    // The player's windows other than the presentation window: dialogs, menus, the notes
    // pad, the drawing tool.
    std::vector<QWidget*> janelasAbertas() const
    {
        std::vector<QWidget*> abertas;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w == m_janela.data() || w->windowType() == Qt::ToolTip)
                continue;
            if (qobject_cast<QMenu*>(w))
                continue;   // the menus are chosen from by the walk itself
            if (w->windowType() == Qt::Desktop || w->objectName() == QLatin1String("frmFundo"))
                continue;
            abertas.push_back(w);
        }
        return abertas;
    }

    bool algumaAberta() const { return !janelasAbertas().empty() || QApplication::activePopupWidget(); }

    void vigiaJanelas()
    {
        const qint64 agora = m_relogio.elapsed();
        if (m_acoesPendentes > 0)
            return;
        if (QWidget* popup = QApplication::activePopupWidget()) {
            // A menu left open: choose one of its items or leave it.
            QPointer<QMenu> menu = qobject_cast<QMenu*>(popup);
            const int descidas = menu && sorteia(3) > 0 ? 1 + sorteia(3) : 0;
            QPointer<QWidget> aberto = popup;
            depois([menu, aberto, descidas] {
                if (descidas == 0 || !menu) {
                    if (aberto)
                        aberto->close();
                    return;
                }
                for (int i = 0; i < descidas && menu; ++i)
                    QTest::keyClick(menu.data(), Qt::Key_Down);
                if (menu)
                    QTest::keyClick(menu.data(), Qt::Key_Return);
            });
            return;
        }
        const std::vector<QWidget*> abertas = janelasAbertas();
        for (QWidget* w : abertas) {
            auto it = m_prazos.find(w);
            if (it == m_prazos.end()) {
                ++m_janelasVistas;
                m_prazos[w] = agora + 100 + sorteia(900);
                QObject::connect(w, &QObject::destroyed, &m_contexto, [this, w] { m_prazos.erase(w); });
                continue;
            }
            if (agora < it->second)
                continue;
            // The innermost one first: a modal window closes before the one under it.
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != w)
                continue;
            it->second = agora + 1500;
            QPointer<QWidget> janela = w;
            depois([this, janela] {
                if (janela && janela->isVisible())
                    fecha(*janela);
            });
            ++m_r->janelasFechadas;
            return;
        }
    }

    // The watchman's timer does not tick again while its handler runs: what it does to a
    // window, which may open another one with its own event loop, runs after the tick.
    int m_acoesPendentes = 0;
    void depois(std::function<void()> acao)
    {
        ++m_acoesPendentes;
        QTimer::singleShot(0, &m_contexto, [this, acao = std::move(acao)] {
            --m_acoesPendentes;
            acao();
        });
    }

    // Closes a window as a user does: its "Sair", "OK" or "Fechar", Escape, or its close box.
    void fecha(QWidget& w)
    {
        static const QStringList saidas = {QStringLiteral("Sair"), QStringLiteral("OK"), QStringLiteral("Ok"),
                                           QStringLiteral("Fechar"), QStringLiteral("Cancelar"),
                                           QStringLiteral("Retornar"), QStringLiteral("Não")};
        const int modo = sorteia(3);
        if (modo == 0) {
            // A window of the player that names its buttons (the memory game's "Sair").
            if (auto* forma = dynamic_cast<forms::ModalForm*>(&w)) {
                const QStringList botoes = forma->question().buttons;
                for (int i = 0; i < botoes.size(); ++i) {
                    QString texto = botoes[i];
                    texto.remove(QLatin1Char('&'));
                    if (saidas.contains(texto.trimmed())) {
                        forma->press(i);
                        return;
                    }
                }
            }
            // A menu of the window's own bar ("&Sair" of the film window).
            for (QMenuBar* barra : w.findChildren<QMenuBar*>()) {
                for (QAction* a : barra->actions()) {
                    QString texto = a->text();
                    texto.remove(QLatin1Char('&'));
                    if (a->isVisible() && a->isEnabled() && !a->menu() && saidas.contains(texto.trimmed())) {
                        a->trigger();
                        return;
                    }
                }
            }
            for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
                QString texto = b->text();
                texto.remove(QLatin1Char('&'));
                if (b->isVisible() && b->isEnabled() && saidas.contains(texto.trimmed())) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            }
        }
        if (modo == 1) {
            QWidget* foco = w.focusWidget() ? w.focusWidget() : &w;
            QTest::keyClick(foco, Qt::Key_Escape);
            return;
        }
        w.close();
    }

    // At the end, every window the walk left open.
    void fechaTudo()
    {
        for (int i = 0; i < 20 && algumaAberta(); ++i) {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            for (QWidget* w : janelasAbertas())
                w->close();
            QTest::qWait(50);
        }
    }

    // --- The steps -----------------------------------------------------------------------

    void passo()
    {
        const int s = sorteia(100);
        if (s < 30)
            paginaAbaixo();
        else if (s < 45)
            paginaAcima();
        else if (s < 63)
            clicaObjeto(Qt::LeftButton);
        else if (s < 67)
            clicaObjeto(Qt::RightButton);
        else if (s < 70)
            clicaCorpo();
        else if (s < 80)
            escolheMenu();
        else if (s < 90)
            saltaParaTelaViva();
        else
            descansa();
    }

    // A key as the window system gives it: to the window that has the keyboard (the
    // presentation window when none has), and there to its focus widget.
    void tecla(Qt::Key k)
    {
        if (m_o.pelaX) {
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("key"), k == Qt::Key_PageDown ? QStringLiteral("Next") : QStringLiteral("Prior")});
            return;
        }
        QWindow* janela = QGuiApplication::focusWindow();
        if (!janela)
            janela = m_janela->windowHandle();
        QTest::keyClick(janela, k);
    }

    QString codigoMostrado() { return p().modelo.objTelaAtual ? p().modelo.objTelaAtual->codigo : QString(); }

    // The screen moved (or a question opened, or the player ended) within the limit.
    bool respondeu(const QString& antes, int16_t posicaoAntes, int janelasAntes)
    {
        return QTest::qWaitFor(
            [&] {
                return !janelaViva() || m_janelasVistas != janelasAntes || codigoMostrado() != antes ||
                       p().modelo.nTelaAtual != posicaoAntes;
            },
            m_o.limiteMs);
    }

    // Waits until nothing is open over the window (the watchman closes it).
    bool semJanelasAbertas() { return QTest::qWaitFor([this] { return !janelaViva() || !algumaAberta(); }, 20000); }

    // Nothing of an earlier key still pending (a Page Down's deferred advance, a Page Up's
    // word: both would start the guard or move the screen under the check), and the guard
    // over.
    bool guardaLivre()
    {
        return QTest::qWaitFor(
            [this] {
                return !janelaViva() || (!m_janela->TimerAvanca->enabled() && !m_janela->timerCommand->enabled() &&
                                         !m_janela->Timer2->enabled());
            },
            20000);
    }

    QString estado()
    {
        EstadoModelo& m = p().modelo;
        controle& j = *m_janela;
        QStringList palavras;
        if (p().codigos)
            palavras = QStringList(p().codigos->palavrasEmCurso.begin(), p().codigos->palavrasEmCurso.end());
        QWidget* foco = QApplication::focusWidget();
        return QStringLiteral("screen %1 (position %2 of %3), mode %4, level %5 (window %6), links %7, "
                              "Timer2 %8 (running %9, interval %10), TimerAvanca %11/%12, timerCommand %13/%14 "
                              "\"%15\", words running [%16], exercises waived %17, focus %18 (%19), active %20, "
                              "modal %21")
            .arg(codigoMostrado())
            .arg(m.nTelaAtual)
            .arg(m.nTotalTelas)
            .arg(m.nModoNavegacao)
            .arg(m.nNivelAtual)
            .arg(j.nNivelJanela)
            .arg(m.nPilhaLinks)
            .arg(j.Timer2->enabled())
            .arg(j.Timer2->isRunning())
            .arg(j.Timer2->interval())
            .arg(j.TimerAvanca->enabled())
            .arg(j.TimerAvanca->interval())
            .arg(j.timerCommand->enabled())
            .arg(j.timerCommand->interval())
            .arg(forms::tag(j.timerCommand))
            .arg(palavras.join(QLatin1Char(',')))
            .arg(m.lDispensaAvaliacao)
            .arg(foco ? QString::fromLatin1(foco->metaObject()->className()) + QLatin1Char(':') + foco->objectName()
                      : QStringLiteral("none"))
            .arg(foco && foco->window() == m_janela.data() ? QStringLiteral("in the window")
                                                            : QStringLiteral("elsewhere"))
            .arg(QApplication::activeWindow() ? QString::fromLatin1(QApplication::activeWindow()->metaObject()->className())
                                              : QStringLiteral("none"))
            .arg(QApplication::activeModalWidget()
                     ? QString::fromLatin1(QApplication::activeModalWidget()->metaObject()->className())
                     : QStringLiteral("none"));
    }

    // Presses the key until it answers, at most three times; records a stuck key.
    void conferido(Qt::Key k, const char* nome, const QString& historia)
    {
        for (int vez = 0; vez < 3; ++vez) {
            if (!semJanelasAbertas() || !janelaViva())
                return;
            if (!guardaLivre()) {
                // A deferred advance, a word or the guard that never ends is a stuck key too.
                if (janelaViva())
                    registraTravada(nome, historia);
                return;
            }
            // What an earlier key or a closed question did may have left nothing to check
            // (the lesson's last or first screen, the hyperlink mode).
            if (!aplicavel(k))
                return;
            const QString antes = codigoMostrado();
            const int16_t posicao = p().modelo.nTelaAtual;
            const int janelas = m_janelasVistas;
            const QString estadoAntes = estado();
            tecla(k);
            if (respondeu(antes, posicao, janelas)) {
                if (vez > 0)
                    ++m_r->repeticoes;
                return;
            }
            if (vez == 0 && m_o.relata)
                std::printf("%s did not answer after %s: %s\n", nome, qPrintable(historia), qPrintable(estadoAntes));
            QTest::qWait(300);
        }
        registraTravada(nome, historia);
        // The walk goes on after an advance by the menu.
        if (guardaLivre() && janelaViva())
            m_janela->mnuavancar->action()->trigger();
    }

    void registraTravada(const char* nome, const QString& historia)
    {
        const QString travada = QStringLiteral("%1 stuck at step %2 after %3: %4")
                                    .arg(QString::fromLatin1(nome))
                                    .arg(m_r->passos)
                                    .arg(historia, estado());
        m_r->travadas.push_back(travada);
        if (m_o.relata) {
            std::printf("%s\n", qPrintable(travada));
            std::fflush(stdout);
        }
    }

    QStringList m_historia;   // the last steps, for the report of a stuck key

    void lembra(const QString& o_que)
    {
        m_historia << QStringLiteral("%1 on %2").arg(o_que, codigoMostrado());
        if (m_o.passoAPasso) {
            std::printf("%d: %s\n", m_r->passos, qPrintable(m_historia.last()));
            std::fflush(stdout);
        }
        while (m_historia.size() > 8)
            m_historia.removeFirst();
    }

    // One key of the lesson: pressed and left, or (when `conferir`) pressed until it
    // answers and counted in `conferidas`.
    void teclaDaLicao(Qt::Key k, const char* nome, bool conferir, int& conferidas)
    {
        const QString historia = m_historia.join(QStringLiteral(", "));
        lembra(QString::fromLatin1(nome));
        if (!conferir) {
            tecla(k);
            QTest::qWait(sorteia(300));
            return;
        }
        ++conferidas;
        conferido(k, nome, historia);
    }

    // Whether the key must move the screen now: Page Down in the sequence before the last
    // screen, Page Up with a screen to go back to.
    bool aplicavel(Qt::Key k)
    {
        const EstadoModelo& m = p().modelo;
        if (m.nNivelAtual != 0)
            return false;
        if (k == Qt::Key_PageDown)
            return m.nModoNavegacao == 1 && m.nTelaAtual < m.nTotalTelas;
        return m.nModoNavegacao == 1 ? m.nTelaAtual > 1 && m.objTelaAtual && m.objTelaAtual->bloqueia_recuo != 1
                                     : m.nPilhaLinks >= 1;
    }

    void paginaAbaixo()
    {
        conta("Page Down");
        EstadoModelo& m = p().modelo;
        // Past the last screen the lesson ends.
        if (m.nTelaAtual >= m.nTotalTelas && m.nModoNavegacao == 1)
            return;
        teclaDaLicao(Qt::Key_PageDown, "Page Down", aplicavel(Qt::Key_PageDown) && sorteia(2) == 0,
                     m_r->avancosConferidos);
    }

    void paginaAcima()
    {
        conta("Page Up");
        teclaDaLicao(Qt::Key_PageUp, "Page Up", aplicavel(Qt::Key_PageUp) && sorteia(2) == 0, m_r->recuosConferidos);
    }

    // The controls that show the screen's objects.
    std::vector<QWidget*> objetos()
    {
        std::vector<QWidget*> lista;
        for (QWidget* w : m_janela->picCorpo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && w->width() > 2 && w->height() > 2)
                lista.push_back(w);
        return lista;
    }

    void clicaObjeto(Qt::MouseButton botao)
    {
        conta(botao == Qt::LeftButton ? "click on an object" : "context menu of an object");
        const std::vector<QWidget*> lista = objetos();
        if (lista.empty())
            return;
        QPointer<QWidget> alvo = lista[size_t(sorteia(int(lista.size())))];
        lembra(QStringLiteral("%1 on %2").arg(botao == Qt::LeftButton ? QStringLiteral("click")
                                                                      : QStringLiteral("right click"),
                                               alvo->objectName()));
        const QPoint ponto(1 + sorteia(alvo->width() - 2), 1 + sorteia(alvo->height() - 2));
        // The widget under the point takes the click, as the mouse gives it.
        QWidget* sob = alvo->childAt(ponto);
        QPointer<QWidget> recebe = sob ? sob : alvo.data();
        const QPoint local = recebe->mapFrom(alvo.data(), ponto);
        QTest::mousePress(recebe.data(), botao, {}, local);
        if (recebe)
            QTest::mouseRelease(recebe.data(), botao, {}, local);
        QTest::qWait(50 + sorteia(400));
    }

    void clicaCorpo()
    {
        conta("click on the body");
        lembra(QStringLiteral("click on the body"));
        QWidget* corpo = m_janela->picCorpo;
        const QPoint ponto(2 + sorteia(20), 2 + sorteia(20));
        if (m_o.pelaX) {
            const QPoint tela = corpo->mapToGlobal(ponto);
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(tela.x()),
                                                          QString::number(tela.y()), QStringLiteral("click"),
                                                          QStringLiteral("1")});
            QTest::qWait(100);
            return;
        }
        // A click into the window makes it the active one, as the window system does.
        m_janela->activateWindow();
        QTest::mouseClick(corpo, Qt::LeftButton, {}, ponto);
        QTest::qWait(sorteia(200));
    }

    // A menu of the bar chosen as a user chooses it; never "Sair".
    void escolheMenu()
    {
        std::vector<forms::MenuItem*> itens;
        const std::function<void(forms::MenuItem*)> junta = [&](forms::MenuItem* item) {
            if (!item->isVisible() || !item->isEnabled())
                return;
            if (item->items().empty()) {
                if (item->name() != QLatin1String("mnuabandonar") && item->caption() != QLatin1String("-"))
                    itens.push_back(item);
                return;
            }
            for (forms::MenuItem* filho : item->items())
                junta(filho);
        };
        controle& j = *m_janela;
        for (forms::MenuItem* topo : {j.mnuarquivo, j.mnutela, j.mnusom, j.mnunota, j.mnurascunho, j.mnulista,
                                      j.mnuvoltar, j.mnuavancar, j.mnuorigem, j.mnuretornar})
            junta(topo);
        if (itens.empty())
            return;
        forms::MenuItem* item = itens[size_t(sorteia(int(itens.size())))];
        conta("menu");
        ++m_r->acoes[QStringLiteral("menu ") + item->name()];
        lembra(QStringLiteral("menu %1").arg(item->name()));
        item->action()->trigger();
        QTest::qWait(50 + sorteia(300));
    }

    // A jump in the sequence to a screen where windows open or that the keys met trouble
    // on: the film button, the memory game, the animated picture, the browser, the
    // functions, the colours' links, the rich text's link, the exercises.
    void saltaParaTelaViva()
    {
        EstadoModelo& m = p().modelo;
        if (m.nModoNavegacao != 1 || m.nNivelAtual != 0)
            return;
        static const QStringList vivas = {QStringLiteral("botao_filme"), QStringLiteral("memoria"),
                                          QStringLiteral("figura_animada"), QStringLiteral("navegador"),
                                          QStringLiteral("funcoes"), QStringLiteral("cores"),
                                          QStringLiteral("texto_rico"), QStringLiteral("exercicios"),
                                          QStringLiteral("flash"), QStringLiteral("filme")};
        const QString codigo = vivas[sorteia(int(vivas.size()))];
        int16_t posicao = -1;
        for (int16_t i = 1; i <= m.nTotalTelas; ++i)
            if (m.vetCodTelas[size_t(i)] == codigo)
                posicao = i;
        if (posicao < 1)
            return;
        conta("jump");
        lembra(QStringLiteral("jump to %1").arg(codigo));
        m.nTelaAtual = posicao;
        mostraNaVolta(p(), codigo, 50);
    }

    void descansa()
    {
        conta("rest");
        lembra(QStringLiteral("rest"));
        QTest::qWait(200 + sorteia(1600));
    }
};
