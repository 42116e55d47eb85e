// A screen with a web browser box and its clearing, on a real X display (Xvfb) without a
// window manager, as the player runs: the box's page is drawn by software into the window's
// own picture, so the presentation window is neither remade nor composed through OpenGL for
// it and keeps the keyboard focus; once the screen is cleared it stays the window it is,
// shown and active.
#include "ApresentacaoFixture.h"
#include "platform/forms/ComposicaoJanela.h"
#include "presentation/MostraWeb.h"
#include "support/ComposicaoX11.h"
#include "support/ExigeX11.h"
#include "support/ServidorHttp.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

TEST(TelaWeb, AfterTheScreenWithABrowserBoxIsClearedTheWindowStaysWholeAndKeepsTheFocus)
{
    const QString motivo = semComposicaoX11();
    EXIGE(motivo.isEmpty(), motivo.toStdString());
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
    a.janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.janela.get()));

    const WId nativa = a.janela->winId();
    adicionaNavegador(a, {1500, 750, 6000, 4500}, 0, 0, servidor.url("/web.html"));
    mostraIEbrowser(a.ctx, {}, 1);
    ASSERT_TRUE(a.janela->ieBrowser && a.janela->ieBrowser->IsLoaded(1));
    controls::NavegadorWeb& caixa = *(*a.janela->ieBrowser)[1];
    ASSERT_TRUE(QTest::qWaitFor([&] { return caixa.pagina() && caixa.pagina()->isVisible(); }, 60000))
        << "the box's page did not show";
    QTest::qWait(500);
    EXPECT_FALSE(forms::compoeComOpenGL(*a.janela)) << "the window is composed through OpenGL for the page";
    EXPECT_EQ(a.janela->winId(), nativa) << "the window was remade for the page";
    EXPECT_TRUE(a.janela->isActiveWindow());

    // The window's part of clearing the screen, as the clearing asks it: its objects
    // unloaded, its state reset.
    JanelaTela& tela = *a.janela;
    for (const ControleCarregado& c : tela.controlesCarregados())
        if (c.Unload)
            c.Unload();
    tela.zeraEstadoTela();
    QTest::qWait(300);
    EXPECT_EQ(a.janela->winId(), nativa) << "the window was remade after the screen went";
    EXPECT_TRUE(a.janela->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(a.janela.get()));
    EXPECT_TRUE(a.janela->isActiveWindow());
}
