// Leaving a screen with a web browser box, on a real X display (Xvfb) as the player runs:
// Qt composes the presentation window through OpenGL while the box is there, and once the
// screen is cleared the window paints plainly again, a small repaint copying only itself.
#include "ApresentacaoFixture.h"
#include "platform/forms/ComposicaoJanela.h"
#include "presentation/MostraWeb.h"
#include "support/ComposicaoX11.h"
#include "support/ServidorHttp.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

// A small corner of the window.
constexpr QRect kCanto(0, 0, 16, 16);

TEST(TelaWeb, AfterTheScreenWithABrowserBoxIsClearedTheWindowRepaintsPlainlyAgain)
{
    if (const QString motivo = semComposicaoX11(); !motivo.isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << motivo.toStdString();
        GTEST_SKIP() << motivo.toStdString();
    }
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    ServidorHttp::Resposta pagina;
    pagina.cabecalhos = {{"Content-Type", "text/html; charset=utf-8"}};
    pagina.corpo = "<!doctype html><html><body style='background:#8cf'>web</body></html>";
    servidor.responde("/web.html", pagina);
    Apresentacao a;
    if (semWebEngine(*a.janela))
        GTEST_SKIP() << "the player was built without Qt WebEngine";
    a.janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a.janela.get()));
    EXPECT_FALSE(repintaComOpenGL(*a.janela, kCanto));

    adicionaNavegador(a, {1500, 750, 6000, 4500}, 0, 0, servidor.url("/web.html"));
    mostraIEbrowser(a.ctx, {}, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return forms::compoeComOpenGL(*a.janela); }, 60000))
        << "Qt did not compose the window with the browser box";
    // (Whether a small repaint then composes the whole window depends on when the page has
    // given Qt its first picture: on Xvfb it sometimes has not within seconds, so the
    // window's composition is what this test holds to.)

    // The window's part of clearing the screen, as the clearing asks it: its objects
    // unloaded, its state reset.
    JanelaTela& tela = *a.janela;
    for (const ControleCarregado& c : tela.controlesCarregados())
        if (c.Unload)
            c.Unload();
    tela.zeraEstadoTela();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !forms::compoeComOpenGL(*a.janela); }, 10000))
        << "the window still composes through OpenGL after the screen went";
    EXPECT_TRUE(a.janela->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(a.janela.get()));
    EXPECT_FALSE(repintaComOpenGL(*a.janela, kCanto)) << "a small repaint still composes the whole window";
}
