#include "platform/forms/Menus.h"
#include "platform/forms/PausaViva.h"
#include "platform/forms/VbTimer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace forms;

namespace {

// A window that writes down what reaches it: paints, keys and mouse buttons.
class Registro : public QWidget {
public:
    explicit Registro(QStringList& log) : m_log(log)
    {
        resize(200, 100);
        setFocusPolicy(Qt::StrongFocus);
    }
    int pinturas = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++pinturas; }
    void keyPressEvent(QKeyEvent* e) override { m_log << QStringLiteral("tecla %1").arg(e->key()); }
    void mousePressEvent(QMouseEvent*) override { m_log << QStringLiteral("clique"); }

private:
    QStringList& m_log;
};

} // namespace

TEST(PausaViva, LastsItsTimeWhileTheWindowsPaintAndOtherTimersRun)
{
    QStringList log;
    Registro janela(log);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QCoreApplication::processEvents();
    const int pinturasAntes = janela.pinturas;
    int batidas = 0;
    QTimer sonda;
    QObject::connect(&sonda, &QTimer::timeout, [&] { ++batidas; });
    sonda.start(10);
    QTimer::singleShot(20, &janela, [&] { janela.update(); });

    QElapsedTimer relogio;
    relogio.start();
    pausaViva(200);
    const qint64 durou = relogio.elapsed();
    sonda.stop();

    EXPECT_GE(durou, 200);
    // A window that asked to be painted is painted during the pause; a 10 ms timer ticks.
    EXPECT_GT(janela.pinturas, pinturasAntes);
    EXPECT_GE(batidas, 3);
}

TEST(PausaViva, NoPauseAtZeroOrBelow)
{
    for (int ms : {0, -5}) {
        int batidas = 0;
        QTimer::singleShot(0, [&] { ++batidas; });
        pausaViva(ms);
        EXPECT_EQ(batidas, 0) << ms;  // no event ran
        QCoreApplication::processEvents();
        EXPECT_EQ(batidas, 1) << ms;
    }
}

// Keys, clicks and the ticks of the player's timers that come during a pause act after the
// work that paused has gone on, in the order they came; a timer ticks once for the pause.
TEST(PausaViva, HoldsInputAndTheTimersTicksUntilTheWorkThatPausedHasGoneOn)
{
    QStringList log;
    Registro janela(log);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    janela.setFocus();
    VbTimer timer(true, 20);
    QObject::connect(&timer, &VbTimer::tick, [&] {
        log << QStringLiteral("tick");
        timer.setEnabled(false);
    });
    QTimer::singleShot(40, &janela, [&] {
        QTest::keyClick(&janela, Qt::Key_PageDown);
        QTest::mouseClick(&janela, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::keyClick(&janela, Qt::Key_PageUp);
    });

    pausaViva(150);
    log << QStringLiteral("continua");
    QTest::qWait(100);

    const QStringList esperado{QStringLiteral("continua"), QStringLiteral("tick"),
                               QStringLiteral("tecla %1").arg(Qt::Key_PageDown), QStringLiteral("clique"),
                               QStringLiteral("tecla %1").arg(Qt::Key_PageUp)};
    EXPECT_EQ(log, esperado);
}

// Alt+F4 pressed during a pause ends it at once, and every pause the work that paused goes
// on into: the learner who closes waits for no more of the show. The key is held as any
// other and acts once, after the work has returned to the event loop. Another key, or F4
// without Alt, waits for the pauses' end.
TEST(PausaViva, AltF4DuringAPauseEndsItAndThePausesAfterIt)
{
    struct Caso {
        const char* nome;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        int ms;        // each of the two pauses
        bool encurta;  // the pauses end at once
    };
    const Caso casos[] = {
        {"Alt+F4", Qt::Key_F4, Qt::AltModifier, 30000, true},
        {"F4 alone", Qt::Key_F4, Qt::NoModifier, 200, false},
        {"Alt+A", Qt::Key_A, Qt::AltModifier, 200, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList log;
        Registro janela(log);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        janela.setFocus();
        QTimer::singleShot(20, &janela, [&] { QTest::keyClick(&janela, c.tecla, c.modificadores); });

        QElapsedTimer relogio;
        relogio.start();
        pausaViva(c.ms);
        log << QStringLiteral("continua");
        pausaViva(c.ms);
        log << QStringLiteral("continua");
        const qint64 durou = relogio.elapsed();

        if (c.encurta)
            EXPECT_LT(durou, c.ms / 2);
        else
            EXPECT_GE(durou, 2 * c.ms);
        const QString tecla = QStringLiteral("tecla %1").arg(c.tecla);
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(tecla); }, 10000));
        EXPECT_EQ(log.indexOf(tecla), log.lastIndexOf(tecla)) << "acts once";
        EXPECT_GT(log.indexOf(tecla), log.lastIndexOf(QStringLiteral("continua"))) << "after the work went on";
    }
}

TEST(PausaViva, APauseWithinAPauseHoldsUntilTheOutermostEnds)
{
    QStringList log;
    Registro janela(log);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    janela.setFocus();
    QTimer::singleShot(20, &janela, [&] {
        log << QStringLiteral("interna");
        pausaViva(40);
        log << QStringLiteral("fim interna");
    });
    QTimer::singleShot(30, &janela, [&] { QTest::keyClick(&janela, Qt::Key_A); });

    pausaViva(150);
    log << QStringLiteral("continua");
    QTest::qWait(50);

    EXPECT_EQ(log, (QStringList{QStringLiteral("interna"), QStringLiteral("fim interna"), QStringLiteral("continua"),
                                QStringLiteral("tecla %1").arg(Qt::Key_A)}));
}

// A window closed or deleted during the pause gets nothing afterwards, and nothing fails.
TEST(PausaViva, WhatWasHeldForAWindowThatWentIsDropped)
{
    QStringList log;
    QPointer<Registro> janela = new Registro(log);
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    janela->setFocus();
    VbTimer* timer = new VbTimer(true, 10, janela);
    QObject::connect(timer, &VbTimer::tick, [&log] { log << QStringLiteral("tick"); });
    QTimer::singleShot(30, [&] {
        QTest::keyClick(janela, Qt::Key_PageDown);
        delete janela;
    });

    pausaViva(100);
    QTest::qWait(50);

    EXPECT_TRUE(janela.isNull());
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
}

// An object let go before any event loop runs (as a test or a benchmark shows a screen from
// its main) outlives the pause and goes at the next turn of a loop.
TEST(PausaViva, AnObjectLetGoOutsideAnyEventLoopGoesAfterThePause)
{
    QPointer<QObject> solto = new QObject;
    solto->deleteLater();
    bool vivoNaPausa = false;
    QTimer::singleShot(30, [&] { vivoNaPausa = !solto.isNull(); });

    pausaViva(100);

    EXPECT_TRUE(vivoNaPausa);
    ASSERT_FALSE(solto.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(solto.isNull());
}

// A message opened during the pause is answered by its keys: its input is not held.
TEST(PausaViva, AModalWindowOpenedDuringThePauseAnswersItsKeys)
{
    int resposta = -1;
    QTimer::singleShot(20, [&] {
        QDialog mensagem;
        QTimer::singleShot(30, &mensagem, [&mensagem] { QTest::keyClick(&mensagem, Qt::Key_Escape); });
        // Closes it should the key be held, so that a failing test ends.
        QTimer::singleShot(3000, &mensagem, [&mensagem] { mensagem.done(7); });
        resposta = mensagem.exec();
    });

    pausaViva(100);

    EXPECT_EQ(resposta, QDialog::Rejected);
}

// Work that would change the screen, asked for during a pause (a voice command), waits for
// the end of the pause in the order things came, runs once after the work that paused has
// gone on, and is dropped when its window went meanwhile. Outside a pause nothing waits.
TEST(PausaViva, WorkAskedForDuringAPauseRunsOnceAfterItInTheOrderThingsCame)
{
    QStringList log;
    EXPECT_FALSE(emPausa());
    EXPECT_FALSE(aposPausa(nullptr, [&log] { log << QStringLiteral("fora"); }));
    Registro janela(log);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    janela.setFocus();
    QPointer<QObject> vaiEmbora = new QObject;
    QTimer::singleShot(20, &janela, [&] {
        log << QStringLiteral("na pausa");
        QTest::keyClick(&janela, Qt::Key_PageDown);
        EXPECT_TRUE(emPausa());
        EXPECT_TRUE(aposPausa(&janela, [&log] { log << QStringLiteral("comando"); }));
        EXPECT_TRUE(aposPausa(vaiEmbora, [&log] { log << QStringLiteral("janela que se foi"); }));
        delete vaiEmbora;
        QTest::keyClick(&janela, Qt::Key_PageUp);
    });

    pausaViva(100);
    EXPECT_FALSE(emPausa());
    log << QStringLiteral("continua");
    QTest::qWait(50);

    EXPECT_EQ(log, (QStringList{QStringLiteral("na pausa"), QStringLiteral("continua"),
                                QStringLiteral("tecla %1").arg(Qt::Key_PageDown), QStringLiteral("comando"),
                                QStringLiteral("tecla %1").arg(Qt::Key_PageUp)}));
}

// A menu's access key pressed during a pause acts after it even when the work that paused
// set a menu's caption as it went on (which gives the bar's access keys new places in the
// shortcut map): the key is looked up among the shortcuts when it is taken up.
TEST(PausaViva, AMenusAccessKeyPressedDuringAPauseActsAfterTheMenusChange)
{
    QMainWindow janela;
    forms::MenuItem som(QStringLiteral("mnusom"), QStringLiteral("S&om"), janela.menuBar());
    forms::MenuItem avancar(QStringLiteral("mnuavancar"), QStringLiteral("&Avançar"), janela.menuBar());
    int avancos = 0;
    QObject::connect(&avancar, &forms::MenuItem::clicked, [&avancos] { ++avancos; });
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QTimer::singleShot(20, &janela, [&janela] { QTest::keyClick(&janela, Qt::Key_A, Qt::AltModifier); });

    pausaViva(100);
    EXPECT_EQ(avancos, 0);
    som.setCaption(QStringLiteral("Silêncio"));

    EXPECT_TRUE(QTest::qWaitFor([&avancos] { return avancos > 0; }, 2000));
    QTest::qWait(50);
    EXPECT_EQ(avancos, 1);
}
