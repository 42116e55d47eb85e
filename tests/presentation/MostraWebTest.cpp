// Flash movies and web browser boxes on the presentation window.
#include "ApresentacaoFixture.h"

#include "GeradorDemo.h"
#include "model/FlashNavegadorProgramas.h"
#include "platform/controls/FilmeFlash.h"
#include "platform/forms/Tag.h"
#include "platform/paths/PathMapper.h"
#include "presentation/MostraWeb.h"
#include "support/ErrorNumber.h"
#include "support/ServidorHttp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void adicionaNavegador(Apresentacao& a, QRect lugar, uint8_t botaonavega, uint8_t editaurl, const QString& endereco)
{
    ColIEbrowsers::Campos c;
    c.nIndice = a.modelo.atual.colIEbrowsers->Count() + 1;
    c.nX = lugar.x();
    c.nY = lugar.y();
    c.largura = lugar.width();
    c.altura = lugar.height();
    c.botaonavega = botaonavega;
    c.editaurl = editaurl;
    c.endereco = endereco;
    a.modelo.atual.colIEbrowsers->AddNew(c);
}

void adicionaFlash(Apresentacao& a, const QString& arquivo, uint8_t inicia_invisivel = 0)
{
    ColFlashes::Campos c;
    c.nIndice = a.modelo.atual.colFlashes->Count() + 1;
    c.nX = 1500;
    c.nY = 750;
    c.largura = 3000;
    c.altura = 1500;
    c.arquivo = arquivo;
    c.inicia_invisivel = inicia_invisivel;
    a.modelo.atual.colFlashes->AddNew(c);
}

// A rectangle in twips as the window's pixels (15 twips to the pixel).
QRect px(int x, int y, int w, int h) { return QRect(x / 15, y / 15, w / 15, h / 15); }

} // namespace

TEST(LayoutIEbrowser, TheFourCombinationsOfStripAndAddressLine)
{
    // The box at 1000, 500, 6000 x 4000 with the templates' strip 600 wide and caption
    // 930 x 270.
    struct Caso {
        uint8_t botaonavega, editaurl;
        QRect faixa, legenda, endereco, pagina;
    };
    const Caso casos[] = {
        {1, 1, {1000, 500, 600, 4000}, {1600, 500, 930, 270}, {2530, 500, 4470, 0}, {1600, 770, 5400, 3730}},
        {1, 0, {1000, 500, 600, 4000}, {}, {}, {1600, 500, 5400, 4000}},
        {0, 1, {}, {1000, 500, 930, 270}, {1930, 500, 5070, 0}, {1000, 770, 6000, 3730}},
        {0, 0, {}, {}, {}, {1000, 500, 6000, 4000}},
        // Any value other than 1 counts as "no".
        {2, 2, {}, {}, {}, {1000, 500, 6000, 4000}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << int(c.botaonavega) << "," << int(c.editaurl));
        const LayoutIEbrowser l = calculaLayoutIEbrowser(1000, 500, 6000, 4000, c.botaonavega, c.editaurl, 600, 930, 270);
        EXPECT_EQ(l.faixa, c.botaonavega == 1);
        EXPECT_EQ(l.endereco, c.editaurl == 1);
        EXPECT_EQ(l.picIEB, c.faixa);
        EXPECT_EQ(l.lbBrow, c.legenda);
        EXPECT_EQ(QRect(l.txBrow.topLeft(), QSize(l.txBrow.width(), 0)), c.endereco);
        EXPECT_EQ(l.ieBrowser, c.pagina);
    }
}

TEST(MostraIEbrowser, TheBoxIsLaidOutTaggedAndItsHiddenPartsStayLoaded)
{
    Apresentacao a;
    ASSERT_TRUE(a.janela->ieBrowser);
    adicionaNavegador(a, {1500, 750, 6000, 4500}, 1, 1, QStringLiteral(" "));
    adicionaNavegador(a, {1500, 750, 6000, 4500}, 0, 0, QStringLiteral(" "));
    mostraIEbrowser(a.ctx, {}, 1);
    mostraIEbrowser(a.ctx, {}, 2);
    controle& j = *a.janela;

    // Both parts shown: strip 600 wide at the box's left, caption and address along the
    // top, the page below the caption. The address box keeps its 300 twips of height.
    EXPECT_EQ((*j.picIEB)[1]->geometry(), px(1500, 750, 600, 4500));
    EXPECT_EQ((*j.lbBrow)[1]->geometry(), px(2100, 750, 930, 270));
    EXPECT_EQ((*j.txBrow)[1]->geometry(), px(3030, 750, 4470, 300));
    EXPECT_EQ((*j.ieBrowser)[1]->geometry(), px(2100, 1020, 5400, 4230));
    EXPECT_EQ((*j.tbBrow)[1]->parentWidget(), (*j.picIEB)[1]);
    EXPECT_EQ((*j.tbBrow)[1]->pos(), QPoint(0, 0));
    // The address line shows the address as the loader made it, a Null one as " ".
    EXPECT_EQ((*j.txBrow)[1]->text(), " ");
    for (QWidget* w : {static_cast<QWidget*>((*j.picIEB)[1]), static_cast<QWidget*>((*j.tbBrow)[1]),
                       static_cast<QWidget*>((*j.lbBrow)[1]), static_cast<QWidget*>((*j.txBrow)[1])}) {
        EXPECT_TRUE(w->isVisibleTo(j.picCorpo));
        EXPECT_EQ(forms::tag(w), "barbrowser");
    }
    EXPECT_TRUE((*j.ieBrowser)[1]->isVisibleTo(j.picCorpo));
    EXPECT_EQ(forms::tag((*j.ieBrowser)[1]), "iebrowser");
    // The toolbar's five buttons by their keys.
    QStringList chaves;
    for (QAction* botao : (*j.tbBrow)[1]->actions())
        chaves << botao->objectName();
    EXPECT_EQ(chaves, QStringList({"Avancar", "Recuar", "Origem", "Parar", "Atualizar"}));

    // Neither part: the page fills the box; the rest is loaded, tagged and hidden.
    EXPECT_EQ((*j.ieBrowser)[2]->geometry(), px(1500, 750, 6000, 4500));
    EXPECT_TRUE((*j.ieBrowser)[2]->isVisibleTo(j.picCorpo));
    for (QWidget* w : {static_cast<QWidget*>((*j.picIEB)[2]), static_cast<QWidget*>((*j.tbBrow)[2]),
                       static_cast<QWidget*>((*j.lbBrow)[2]), static_cast<QWidget*>((*j.txBrow)[2])}) {
        EXPECT_FALSE(w->isVisibleTo(j.picCorpo));
        EXPECT_EQ(forms::tag(w), "barbrowser");
    }
    EXPECT_EQ(a.modelo.sTipoObjAtual, "iebrowser");
}

TEST(MostraIEbrowser, ABoxNarrowerThanItsStripStopsWithNothingShown)
{
    Apresentacao a;
    adicionaNavegador(a, {1500, 750, 450, 4500}, 1, 1, QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_EQ(errorNumber([&] { mostraIEbrowser(a.ctx, {}, 1); }), 380);
    controle& j = *a.janela;
    ASSERT_TRUE(j.ieBrowser->IsLoaded(1));
    EXPECT_FALSE((*j.ieBrowser)[1]->isVisibleTo(j.picCorpo));
    EXPECT_FALSE((*j.picIEB)[1]->isVisibleTo(j.picCorpo));
    EXPECT_FALSE((*j.txBrow)[1]->isVisibleTo(j.picCorpo));
    // It never navigated.
    EXPECT_TRUE((*j.ieBrowser)[1]->LocationURL().isEmpty());
}

TEST(MostraIEbrowser, TheToolbarAndTheAddressLineMoveThePageServedOnThisMachine)
{
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    const auto pagina = [&](const QByteArray& caminho, const QByteArray& titulo) {
        ServidorHttp::Resposta r;
        r.corpo = "<!doctype html><html><head><title>" + titulo + "</title></head><body>" + titulo + "</body></html>";
        r.cabecalhos = {{"Content-Type", "text/html; charset=utf-8"}};
        servidor.responde(caminho, r);
    };
    pagina("/um.html", "Um");
    pagina("/dois.html", "Dois");
    pagina("/casa.html", "Casa");

    Apresentacao a;
    adicionaNavegador(a, {1500, 750, 6000, 4500}, 1, 1, servidor.url("/um.html"));
    adicionaNavegador(a, {1500, 750, 6000, 4500}, 1, 1, servidor.url("/um.html"));
    // Box 1 goes home to the player's setting; box 2, without one, to its own address.
    ServicosMostraWeb s;
    s.paginaInicial = [&servidor] { return servidor.url("/casa.html"); };
    mostraIEbrowser(a.ctx, s, 1);
    mostraIEbrowser(a.ctx, {}, 2);
    controle& j = *a.janela;
    controls::NavegadorWeb& nav = *(*j.ieBrowser)[1];
    const auto mostra = [&](controls::NavegadorWeb& n, const char* titulo) {
        return QTest::qWaitFor([&] { return n.LocationName() == titulo; }, 60000);
    };
    ASSERT_TRUE(mostra(nav, "Um"));

    // Enter in an empty address box does nothing; with text it opens the text as typed.
    QLineEdit& caixa = *(*j.txBrow)[1];
    caixa.clear();
    QTest::keyClick(&caixa, Qt::Key_Return);
    caixa.setText(servidor.url("/dois.html"));
    QTest::keyClick(&caixa, Qt::Key_Return);
    ASSERT_TRUE(mostra(nav, "Dois"));
    EXPECT_EQ(servidor.pedidos("/dois.html"), 1);

    const auto botao = [&](int indice, const char* chave) {
        for (QAction* b : (*j.tbBrow)[indice]->actions())
            if (b->objectName() == chave)
                b->trigger();
    };
    botao(1, "Recuar");
    ASSERT_TRUE(mostra(nav, "Um"));
    botao(1, "Avancar");
    ASSERT_TRUE(mostra(nav, "Dois"));
    // At the newest page a step forward changes nothing.
    botao(1, "Avancar");
    QTest::qWait(200);
    EXPECT_EQ(nav.LocationName(), "Dois");
    const int antes = servidor.pedidos("/dois.html");
    botao(1, "Atualizar");
    ASSERT_TRUE(QTest::qWaitFor([&] { return servidor.pedidos("/dois.html") > antes; }, 60000));
    botao(1, "Parar");
    botao(1, "Origem");
    ASSERT_TRUE(mostra(nav, "Casa"));
    // The address line is not updated by the moves.
    EXPECT_EQ(caixa.text(), servidor.url("/dois.html"));

    controls::NavegadorWeb& nav2 = *(*j.ieBrowser)[2];
    ASSERT_TRUE(mostra(nav2, "Um"));
    (*j.txBrow)[2]->setText(servidor.url("/dois.html"));
    j.txBrow_KeyPress(2, 13);
    ASSERT_TRUE(mostra(nav2, "Dois"));
    j.tbBrow_ButtonClick(2, QStringLiteral("Origem"));
    ASSERT_TRUE(mostra(nav2, "Um"));
    // A key that is none of the five does nothing.
    j.tbBrow_ButtonClick(2, QStringLiteral("avancar"));
    QTest::qWait(200);
    EXPECT_EQ(nav2.LocationName(), "Um");
}

TEST(MostraFlash, MoviesOfTheProjectArePlacedAndRemoteOrOutsideOnesShowAPlaceholder)
{
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    QTemporaryDir pasta;
    QTemporaryDir fora;
    ASSERT_TRUE(QDir(pasta.path()).mkpath("flash"));
    const QByteArray swf = EscreveSwf(QStringLiteral("cmd_avançar"), 200, 100);
    for (const QString& f : {pasta.filePath("flash/Filme.swf"), fora.filePath("fora.swf")}) {
        QFile arquivo(f);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(swf);
    }
    // Links inside the project that lead out of it: to a movie, and to a folder.
    ASSERT_TRUE(QFile::link(fora.filePath("fora.swf"), pasta.filePath("flash/ligado.swf")));
    ASSERT_TRUE(QFile::link(fora.path(), pasta.filePath("pastafora")));
    const paths::PathMapper mapa(pasta.path());

    Apresentacao a;
    a.ctx.mapa = &mapa;
    adicionaFlash(a, QStringLiteral("FLASH\\filme.swf"));
    adicionaFlash(a, servidor.url("/remoto.swf").toUpper());
    adicionaFlash(a, fora.filePath("fora.swf"));
    adicionaFlash(a, QStringLiteral("..\\") + QFileInfo(fora.path()).fileName() + QStringLiteral("\\fora.swf"));
    adicionaFlash(a, QStringLiteral("x"));
    adicionaFlash(a, QStringLiteral("flash\\filme.swf"), 1);
    adicionaFlash(a, QStringLiteral("flash\\nao_existe.swf"));
    adicionaFlash(a, QStringLiteral("flash\\ligado.swf"));
    adicionaFlash(a, QStringLiteral("pastafora\\fora.swf"));
    for (int16_t i = 1; i <= 9; ++i)
        mostraFlash(a.ctx, i);
    controle& j = *a.janela;
    using Estado = controls::FilmeFlash::Estado;
    const Estado local = controls::flashDisponivel() ? Estado::Filme : Estado::EspacoReservado;

    // A name without ":" is taken in the player's folder, its letter case resolved.
    EXPECT_EQ(j.Flash[1]->Movie(), pasta.filePath("flash/Filme.swf"));
    EXPECT_EQ(j.Flash[1]->geometry(), px(1500, 750, 3000, 1500));
    EXPECT_TRUE(j.Flash[1]->isVisibleTo(j.picCorpo));
    EXPECT_EQ(forms::tag(j.Flash[1]), "flash");
    // The test's window plays no movie (its start-up found no player): a placeholder.
    EXPECT_EQ(j.Flash[1]->estado(), Estado::EspacoReservado);
    // Remote names and files outside the project's folder never play.
    EXPECT_EQ(j.Flash[2]->estado(), Estado::EspacoReservado);
    EXPECT_EQ(j.Flash[3]->estado(), Estado::EspacoReservado);
    EXPECT_EQ(j.Flash[4]->estado(), Estado::EspacoReservado);
    // One character or none: no movie.
    EXPECT_EQ(j.Flash[5]->estado(), Estado::Vazio);
    EXPECT_TRUE(j.Flash[5]->Movie().isEmpty());
    // A hidden movie gets its movie all the same; a missing file leaves the control empty.
    EXPECT_FALSE(j.Flash[6]->isVisibleTo(j.picCorpo));
    EXPECT_EQ(j.Flash[6]->Movie(), pasta.filePath("flash/Filme.swf"));
    EXPECT_EQ(j.Flash[7]->estado(), Estado::EspacoReservado);
    EXPECT_EQ(a.modelo.sTipoObjAtual, "flash");
    // A linked movie or folder that leads out of the project is refused: the control keeps
    // the stored name, not a file.
    EXPECT_EQ(j.Flash[8]->Movie(), "flash\\ligado.swf");
    EXPECT_EQ(j.Flash[9]->Movie(), "pastafora\\fora.swf");

    // A window whose start-up found the player plays the project's movie and nothing else.
    OpcoesControle opcoes;
    opcoes.comFlash = true;
    controle tocando(a.modelo, a.execucao, ControleServicos{}, opcoes);
    a.modelo.objJanelaAtual = &tocando;
    for (int16_t i = 1; i <= 9; ++i)
        mostraFlash(a.ctx, i);
    EXPECT_EQ(tocando.Flash[1]->estado(), local);
    EXPECT_EQ(tocando.Flash[8]->estado(), Estado::EspacoReservado);
    EXPECT_EQ(tocando.Flash[9]->estado(), Estado::EspacoReservado);
    EXPECT_EQ(tocando.Flash[2]->estado(), Estado::EspacoReservado);
    EXPECT_EQ(tocando.Flash[3]->estado(), Estado::EspacoReservado);
    EXPECT_EQ(tocando.Flash[4]->estado(), Estado::EspacoReservado);
    EXPECT_EQ(tocando.Flash[7]->estado(), controls::flashDisponivel() ? Estado::Vazio : Estado::EspacoReservado);
    QTest::qWait(300);
    EXPECT_EQ(servidor.pedidos(), 0);

    // The silencing empties every movie of the screen; the controls stay.
    tocando.interrompe_Flash();
    for (int16_t i = 1; i <= 9; ++i) {
        EXPECT_EQ(tocando.Flash[i]->estado(), Estado::Vazio);
        EXPECT_TRUE(tocando.Flash[i]->Movie().isEmpty());
    }
    EXPECT_TRUE(tocando.Flash[1]->isVisibleTo(tocando.picCorpo));
    a.modelo.objJanelaAtual = a.janela.get();
}
