// A window that shows a web page, on a real X display (Xvfb) without a window manager, as
// the player's window runs on kiosk desktops: Qt remakes the window for OpenGL composition
// when the page comes; the window takes the keyboard focus back, keeps that surface once
// the pages are gone, and goes on painting.
#include "platform/forms/ComposicaoJanela.h"
#include "support/ComposicaoX11.h"
#include "support/ExigeX11.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <QWindow>
#include <gtest/gtest.h>

using forms::compoeComOpenGL;
using forms::mantemFocoAoRefazer;

namespace {

QWebEngineView* mostraPagina(QWidget& janela)
{
    auto* vista = new QWebEngineView(&janela);
    vista->setGeometry(100, 100, 300, 200);
    QSignalSpy carregou(vista, &QWebEngineView::loadFinished);
    vista->setHtml(QStringLiteral("<html><body style='background:#8cf'>página</body></html>"));
    vista->show();
    EXPECT_TRUE(carregou.wait(30000)) << "the page did not load";
    return vista;
}

// Runs only on an X display (skipped elsewhere, failed when CI=true).
class ComposicaoJanela : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString motivo = semComposicaoX11();
        EXIGE(motivo.isEmpty(), motivo.toStdString());
    }
};

} // namespace

TEST_F(ComposicaoJanela, RemadeForAWebPageTheWindowTakesTheFocusBackAndKeepsItsSurfaceAfterwards)
{
    struct Caso {
        const char* nome;
        Qt::WindowStates estado;
    };
    for (const Caso& c : {Caso{"normal", Qt::WindowNoState}, Caso{"full screen", Qt::WindowFullScreen}}) {
        SCOPED_TRACE(c.nome);
        QWidget janela;
        janela.resize(640, 480);
        QLabel rotulo(QStringLiteral("rótulo"), &janela);
        rotulo.setGeometry(10, 10, 200, 20);
        mantemFocoAoRefazer(janela);
        mantemFocoAoRefazer(janela); // a second call changes nothing
        janela.setWindowState(c.estado);
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        EXPECT_FALSE(compoeComOpenGL(janela));
        const WId plana = janela.winId();

        // Qt remakes the window for the page; nobody but the window itself asks for the focus.
        QWebEngineView* vista = mostraPagina(janela);
        ASSERT_TRUE(QTest::qWaitFor([&] { return compoeComOpenGL(janela); }, 30000))
            << "Qt did not compose the window with a web view";
        EXPECT_NE(janela.winId(), plana);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela)) << "the remade window did not take the focus back";
        EXPECT_EQ(janela.windowState(), c.estado);

        // The page goes: the window stays as it is, shown, active, and paints.
        const WId composta = janela.winId();
        delete vista;
        QTest::qWait(200);
        EXPECT_EQ(janela.winId(), composta);
        EXPECT_TRUE(compoeComOpenGL(janela));
        EXPECT_TRUE(janela.isVisible());
        EXPECT_TRUE(janela.isActiveWindow());
        EXPECT_EQ(janela.grab().toImage().size(), janela.size() * janela.devicePixelRatio());
    }
}

TEST_F(ComposicaoJanela, ARemadeWindowLeavesTheFocusToAnotherWindowThatHasIt)
{
    QWidget janela;
    janela.setGeometry(0, 0, 640, 480);
    mantemFocoAoRefazer(janela);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QWidget outra;
    outra.setGeometry(660, 0, 200, 200);
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));

    QWebEngineView* vista = mostraPagina(janela);
    ASSERT_TRUE(QTest::qWaitFor([&] { return compoeComOpenGL(janela); }, 30000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    QTest::qWait(300);
    EXPECT_TRUE(outra.isActiveWindow()) << "the remade window took the focus from the window that had it";
    delete vista;
}
