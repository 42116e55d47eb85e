// Preparing the window for a screen: the screen time in Timer3, menus, caption and
// border, the background, and the screen sound that plays before the objects.
#include "ApresentacaoFixture.h"
#include "presentation/PreparaJanela.h"

#include "platform/forms/Tag.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/Colors.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PreparaJanela, ScreenTimeIsSplitIntoPeriodsOf65Seconds)
{
    struct Caso { int32_t segundos; bool ligado; int interval; const char* tag; };
    const Caso casos[] = {
        {0, false, 0, ""},
        {1, true, 1000, ""},
        {65, true, 65000, ""},
        {66, true, 1000, "1"},
        {130, true, 1, "2"},
        {150, true, 20000, "2"},
        {3600, true, 25000, "55"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.segundos);
        const PeriodosTimer3 p = periodosTimer3(c.segundos);
        EXPECT_EQ(p.ligado, c.ligado);
        if (c.ligado) {
            EXPECT_EQ(p.interval, c.interval);
            EXPECT_EQ(p.tag, QString::fromLatin1(c.tag));
        }
    }

    // On the window: set for the screen, and off while a ballot waits for its voter.
    Apresentacao a;
    controle& j = *a.janela;
    a.tela().tempo_tela = 150;
    preparaJanelaTela(a.ctx);
    EXPECT_TRUE(j.Timer3->enabled());
    EXPECT_EQ(j.Timer3->interval(), 20000);
    EXPECT_EQ(forms::tag(j.Timer3), QStringLiteral("2"));
    a.modelo.objProjetoAtual->voto_entrada = 1;
    preparaJanelaTela(a.ctx);
    EXPECT_FALSE(j.Timer3->enabled());
    j.sIdentEleitor = QStringLiteral("0042");
    preparaJanelaTela(a.ctx);
    EXPECT_TRUE(j.Timer3->enabled());
    a.tela().tempo_tela = 0;
    preparaJanelaTela(a.ctx);
    EXPECT_FALSE(j.Timer3->enabled());
}

TEST(PreparaJanela, MenusCaptionAndBorderFollowTheScreenAndTheNavigationMode)
{
    Apresentacao a;
    controle& j = *a.janela;
    a.modelo.nModoNavegacao = 1;
    preparaJanelaTela(a.ctx);
    EXPECT_EQ(j.Caption(), QStringLiteral("Lumitrovo"));
    EXPECT_EQ(j.BorderStyle(), 1);
    for (forms::MenuItem* m : {j.mnuarquivo, j.mnutela, j.mnusom, j.mnunota, j.mnurascunho, j.mnuvoltar, j.mnuavancar, j.mnulista})
        EXPECT_TRUE(m->isVisible()) << m->objectName().toStdString();
    EXPECT_FALSE(j.mnuorigem->isVisible());
    EXPECT_FALSE(j.mnuretornar->isVisible());

    a.tela().menu_invisivel = 1;
    preparaJanelaTela(a.ctx);
    EXPECT_EQ(j.Caption(), QString());
    EXPECT_EQ(j.BorderStyle(), 0);
    EXPECT_FALSE(j.mnuarquivo->isVisible());
    EXPECT_FALSE(j.mnulista->isVisible());

    // Hyperlink mode: the navigation menus stay as they were.
    a.tela().menu_invisivel = 0;
    a.modelo.nModoNavegacao = 2;
    preparaJanelaTela(a.ctx);
    EXPECT_EQ(j.Caption(), QStringLiteral("Hiperlink"));
    EXPECT_EQ(j.BorderStyle(), 1);
    EXPECT_TRUE(j.mnuarquivo->isVisible());
    EXPECT_FALSE(j.mnulista->isVisible());
}

TEST(PreparaJanela, BackgroundsFromFilesRemoteNamesOrThePlainColour)
{
    QTemporaryDir dir;
    QImage azul(20, 10, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    // A bitmap under the .FUN extension, in any letter case, and with a trailing dot.
    ASSERT_TRUE(azul.save(dir.filePath("fundo.Fun"), "BMP"));
    ASSERT_TRUE(azul.save(dir.filePath("remoto.png"), "PNG"));
    paths::PathMapper mapa(dir.path());

    Apresentacao a;
    a.ctx.mapa = &mapa;
    controle& j = *a.janela;
    a.tela().imagem->arquivo = dir.filePath("fundo.Fun") + ".";
    a.tela().cor = vb::RGB(255, 0, 0);
    preparaJanelaTela(a.ctx);
    EXPECT_EQ(j.imgFundo.Picture.size(), QSize(20, 10));
    EXPECT_EQ(j.picCorpo->picture().pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(j.picCorpo->backColor(), QColor(255, 0, 0));

    // A remote name goes through the download, with the screen's code.
    QStringList pedidos;
    a.ctx.servicos.ObtemArquivoWeb = [&](const QString& nome, const QString& letra, const QString& codigo,
                                         const QString& prefixo, int16_t indice) {
        pedidos << QString("%1 %2 %3 %4 %5").arg(nome, letra, codigo, prefixo).arg(indice);
        return dir.filePath("remoto.png");
    };
    a.tela().codigo = QStringLiteral("T7");
    a.tela().imagem->arquivo = QStringLiteral("http://servidor/f.png.");
    preparaJanelaTela(a.ctx);
    EXPECT_EQ(pedidos, QStringList{"http://servidor/f.png. I T7 Fun 0"});
    EXPECT_FALSE(j.imgFundo.Picture.isNull());

    // A name of one character: no picture, the colour everywhere.
    a.tela().imagem->arquivo = QStringLiteral("x");
    a.tela().cor = vb::RGB(0, 255, 0);
    preparaJanelaTela(a.ctx);
    EXPECT_TRUE(j.imgFundo.Picture.isNull());
    EXPECT_TRUE(j.picCorpo->picture().isNull());
    EXPECT_EQ(j.picCorpo->backColor(), QColor(0, 255, 0));
    EXPECT_EQ(j.imgFundo.Background, vb::RGB(0, 255, 0));

    // A file that cannot be read leaves the body with the plain colour and closes the
    // start-up backdrop.
    a.inicio.lFundoVisivel = true;
    a.tela().imagem->arquivo = dir.filePath("falta.bmp");
    preparaJanelaTela(a.ctx);
    EXPECT_TRUE(j.picCorpo->picture().isNull());
    EXPECT_FALSE(a.inicio.lFundoVisivel);
}

TEST(PreparaJanela, TheSoundBeforeTheObjectsStopsTheOthersAndPlaysByItsEnding)
{
    Apresentacao a;
    controle& j = *a.janela;
    a.tela().som_autoexec = 1;
    a.tela().som_antes = 1;
    a.tela().som_fim = 1;
    a.tela().som = QStringLiteral("abertura.Mp3");
    preparaJanelaTela(a.ctx);
    EXPECT_EQ(a.chamadas, (QStringList{"ParaMp3", "ParaTego", "ParaMp3Obj", "ParaTegoObj", "TocaMp3 abertura.Mp3"}));
    EXPECT_EQ(j.mnusom->caption(), QStringLiteral("Silêncio"));
    EXPECT_TRUE(j.lSomFundo);
    EXPECT_TRUE(j.lSomAvanca);

    a.chamadas.clear();
    a.tela().som = QStringLiteral("fundo.mid");
    preparaJanelaTela(a.ctx);
    EXPECT_TRUE(a.chamadas.contains("TocaTego fundo.mid"));

    // On the way back nothing plays, the flags are still set.
    a.chamadas.clear();
    a.modelo.lRetornando = true;
    a.tela().som_fim = 0;
    preparaJanelaTela(a.ctx);
    EXPECT_TRUE(a.chamadas.isEmpty()) << a.chamadas.join(",").toStdString();
    EXPECT_TRUE(j.lSomFundo);
    EXPECT_FALSE(j.lSomAvanca);

    // A looping sound still running is stopped first, with one turn of the events.
    a.modelo.lRetornando = false;
    a.tela().som_antes = 0;
    a.tela().som_looping = 1;
    a.ctx.servicos.somTelaTocando = [] { return true; };
    preparaJanelaTela(a.ctx);
    EXPECT_EQ(a.chamadas, (QStringList{"ParaTego", "eventos"}));
    a.tela().som_autoexec = 0;
    preparaJanelaTela(a.ctx);
    EXPECT_FALSE(j.lSomFundo);
}

TEST(PreparaJanela, TheBackgroundOfTheScreenBeforeIsShownAgainWithoutReadingItAgain)
{
    QTemporaryDir dir;
    QImage azul(20, 10, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    ASSERT_TRUE(azul.save(dir.filePath("fundo.png"), "PNG"));
    QImage verde(20, 10, QImage::Format_RGB32);
    verde.fill(Qt::green);
    ASSERT_TRUE(verde.save(dir.filePath("outro.png"), "PNG"));
    paths::PathMapper mapa(dir.path());
    Apresentacao a;
    a.ctx.mapa = &mapa;
    controle& j = *a.janela;

    a.tela().imagem->arquivo = dir.filePath("fundo.png");
    preparaJanelaTela(a.ctx);
    const qint64 primeira = j.picCorpo->picture().cacheKey();
    // The next screen has the same background: the body keeps the very picture it shows
    // (and, given it again, is not repainted).
    preparaJanelaTela(a.ctx);
    EXPECT_EQ(j.picCorpo->picture().cacheKey(), primeira);
    EXPECT_EQ(j.imgFundo.Picture.cacheKey(), primeira);
    // A screen of another background shows it.
    a.tela().imagem->arquivo = dir.filePath("outro.png");
    preparaJanelaTela(a.ctx);
    EXPECT_EQ(j.picCorpo->picture().pixel(1, 1), qRgb(0, 255, 0));
}
