// A long lesson on the demo played in this process: what a screen shown again and again
// leaves behind once it has been cleared.
#include "GeradorDemo.h"
#include "support/DemoIniciada.h"

// The cache's total use is declared for Qt's tests only.
#define Q_TEST_QPIXMAPCACHE
#include <QPixmapCache>
#include <QTest>
#include <gtest/gtest.h>

TEST(VoltasDemo, AScreenShownAgainAndAgainDoesNotFillQtsCacheOfDrawnPictures)
{
    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    controle& janela = *p.objJanelaBase;

    // The screen of film buttons, cleared and shown again as a jump does, and painted
    // whole: the style draws each button's panel into Qt's cache under the button's
    // colours, and each showing's new buttons have colours of their own (about 90 KB of
    // pictures a showing). The cache's use in MB, rounded up, after the painting.
    const auto mostra = [&p, &janela] {
        const QString codigo = QStringLiteral("botao_filme");
        p.modelo.sProximaTela = codigo;
        janela.servicos().apagar_Tela();
        janela.servicos().carregar_tela(codigo, true);
        EXPECT_EQ(p.modelo.objTelaAtual->codigo, codigo);
        janela.grab();
        return QPixmapCache::totalUsed();
    };
    const int primeira = mostra();
    ASSERT_GT(primeira, 0) << "the screen's buttons drew nothing into the cache";
    int depois = 0;
    for (int vez = 0; vez < 40; ++vez)
        depois = mostra();
    EXPECT_LE(depois, primeira) << "MB in the cache after the first showing: " << primeira << ", after 41: " << depois;
}
