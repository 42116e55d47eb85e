// A window that showed a web page paints plainly again once the page is gone, on a real
// X display (Xvfb) as the player's window does: Qt composes a window with a web view
// through OpenGL, and every repaint then presents the whole window.
#include "platform/forms/ComposicaoJanela.h"
#include "support/ComposicaoX11.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <QWindow>
#include <gtest/gtest.h>

using forms::compoeComOpenGL;
using forms::voltaAoRaster;

namespace {

// Whether a repaint of the small `rotulo`, its text changed, went through OpenGL.
bool repintaComOpenGL(QLabel& rotulo)
{
    rotulo.setText(rotulo.text() + QLatin1Char('.'));
    return repintaComOpenGL(rotulo, rotulo.rect());
}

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

} // namespace

TEST(ComposicaoJanela, OnceItsWebViewsAreGoneTheWindowRepaintsPlainlyKeepingItsStateAndFocus)
{
    if (const QString motivo = semComposicaoX11(); !motivo.isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << motivo.toStdString();
        GTEST_SKIP() << motivo.toStdString();
    }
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
        janela.setWindowState(c.estado);
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        EXPECT_FALSE(compoeComOpenGL(janela));
        EXPECT_FALSE(repintaComOpenGL(rotulo));
        voltaAoRaster(janela);   // a plain window is left as it is
        EXPECT_FALSE(compoeComOpenGL(janela));

        QWebEngineView* vista = mostraPagina(janela);
        QWebEngineView* outra = mostraPagina(janela);
        ASSERT_TRUE(compoeComOpenGL(janela)) << "Qt did not compose the window with a web view";
        // Qt's own remaking of the window for the web view loses its focus (seen on Xvfb):
        // the window is given it again, as the learner's click gives it.
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        // (Whether a small repaint then composes the whole window depends on when the view
        // has given Qt its first picture: on Xvfb it sometimes has not within seconds, so
        // the window's composition is what this test holds to.)
        // While a web view is there the window stays as it is.
        const WId nativa = janela.winId();
        voltaAoRaster(janela);
        EXPECT_TRUE(compoeComOpenGL(janela));
        EXPECT_EQ(janela.winId(), nativa);

        // The views go later, as the controls of a screen being left do: the window is
        // remade once the last of them is gone.
        delete vista;
        outra->deleteLater();
        voltaAoRaster(janela);
        EXPECT_TRUE(compoeComOpenGL(janela)) << "remade before the last web view was gone";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !compoeComOpenGL(janela); }, 10000))
            << "the window still composes through OpenGL after its web views went";
        EXPECT_NE(janela.winId(), nativa);
        EXPECT_TRUE(janela.isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        EXPECT_EQ(janela.windowState(), c.estado);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela)) << "the remade window lost the focus";
        EXPECT_FALSE(repintaComOpenGL(rotulo)) << "a small repaint still composes the whole window";
        // It paints: the label is on the remade window.
        EXPECT_EQ(janela.grab().toImage().size(), janela.size() * janela.devicePixelRatio());
    }
}
