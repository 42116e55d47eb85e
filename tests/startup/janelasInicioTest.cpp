/*
 * Shows the start-up windows for real and checks their geometry, flags, painted pixels and
 * behaviour over time. The message window is tested alone, first by calling its timer handler
 * directly and then by letting the timer run. The black background is driven through mostraFundo
 * and fechaFundo, which share an EstadoInicio holding the window and its visible flag. A
 * QApplication must exist before these tests run.
 */
#include "startup/estadoInicio.h"
#include "startup/frmFundo.h"
#include "startup/frmMsg.h"
#include "platform/forms/VbTimer.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

const QColor kVermelho(255, 0, 0);
const QColor kBranco(255, 255, 255);

TEST(frmMsg, LooksAsDesigned)
{
    frmMsg janela;
    janela.show();
    // Position and contents are settled only once the window system has exposed the window, so the
    // checks below wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));

    EXPECT_EQ(janela.size(), QSize(261, 74));
    EXPECT_EQ(janela.frameGeometry().center(), QGuiApplication::primaryScreen()->geometry().center());
    EXPECT_TRUE(janela.windowFlags() & Qt::FramelessWindowHint);
    // Qt::Tool is made of several bits, some shared with other window types; a plain "and" would
    // be true for those too, so the whole mask is compared.
    EXPECT_TRUE((janela.windowFlags() & Qt::Tool) == Qt::Tool);
    EXPECT_EQ(janela.Picture1->geometry(), QRect(0, 0, 261, 74));
    EXPECT_EQ(janela.lbMsg->text(), "Atualizando nota...");
    EXPECT_EQ(janela.lbMsg->geometry(), QRect(23, 21, 215, 26));
    EXPECT_TRUE(janela.lbMsg->font().bold());
    EXPECT_EQ(janela.lbMsg->font().pointSize(), 12);
    EXPECT_EQ(janela.lbMsg->alignment(), Qt::AlignCenter);
    EXPECT_EQ(janela.corTexto(), kVermelho);

    // What the user sees: black around red text.
    const QImage imagem = janela.grab().toImage();
    // This corner lies outside the label, which starts at (23, 21), so it shows the background
    // alone.
    EXPECT_EQ(imagem.pixelColor(2, 2), QColor(Qt::black));
    bool temVermelho = false;
    // Looks for one pixel of the text and stops at the first. The limits allow for smoothed glyph
    // edges but rule out black (red too low) and white (green too high).
    for (int y = 0; y < imagem.height() && !temVermelho; ++y)
        for (int x = 0; x < imagem.width() && !temVermelho; ++x)
            temVermelho = imagem.pixelColor(x, y).red() > 200 && imagem.pixelColor(x, y).green() < 60;
    EXPECT_TRUE(temVermelho);
}

TEST(frmMsg, BlinksBetweenRedAndWhite)
{
    frmMsg janela;
    EXPECT_EQ(janela.Timer1->interval(), 300);
    EXPECT_TRUE(janela.Timer1->isRunning());   // running from creation

    // No events are processed between these direct calls, so the timer cannot tick in between and
    // upset the order of colours.
    janela.Timer1_Timer();
    EXPECT_EQ(janela.corTexto(), kBranco);    // the first tick turns the red text white
    janela.Timer1_Timer();
    EXPECT_EQ(janela.corTexto(), kVermelho);

    // The real timer does the same while messages are processed.
    janela.show();
    // White comes first because the text is red at this point. Each wait ends as soon as the
    // colour matches; 20 seconds is only the upper bound for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return janela.corTexto() == kBranco; }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return janela.corTexto() == kVermelho; }, 20000));
}

TEST(frmFundo, BlackFullScreenUntilClosed)
{
    EstadoInicio estado;
    EXPECT_FALSE(fechaFundo(estado));   // not shown yet: nothing to close

    mostraFundo(estado);
    ASSERT_TRUE(estado.lFundoVisivel);
    ASSERT_TRUE(estado.fundo);
    frmFundo& fundo = *estado.fundo;
    EXPECT_TRUE(fundo.isVisible());
    EXPECT_TRUE(fundo.isFullScreen());
    EXPECT_EQ(fundo.geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_TRUE(fundo.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE((fundo.windowFlags() & Qt::Tool) == Qt::Tool);

    const QImage imagem = fundo.grab().toImage();
    ASSERT_FALSE(imagem.isNull());
    for (const QPoint p : {QPoint(0, 0), QPoint(imagem.width() / 2, imagem.height() / 2),
                           QPoint(imagem.width() - 1, imagem.height() - 1)})
        EXPECT_EQ(imagem.pixelColor(p), QColor(Qt::black));

    // The state gives up the window on closing, so this guarded pointer is what lets the test
    // follow it; it turns null when the window is destroyed.
    QPointer<frmFundo> fechado(&fundo);
    EXPECT_TRUE(fechaFundo(estado));
    EXPECT_FALSE(estado.lFundoVisivel);
    EXPECT_FALSE(estado.fundo);
    // Hidden at once, destroyed when the event being handled is over.
    ASSERT_TRUE(fechado);
    EXPECT_FALSE(fechado->isVisible());
    // Deferred deletion normally waits for the event loop, which is not running here, so the
    // pending delete events are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fechado);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<frmFundo*>(w), nullptr);
    EXPECT_FALSE(fechaFundo(estado));   // closed once
}

} // namespace
