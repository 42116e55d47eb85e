// Flash movies and web browser boxes on the presentation window.
#include "ApresentacaoFixture.h"

#include "GeradorDemo.h"
#include "model/FlashNavegadorProgramas.h"
#include "platform/controls/FilmeFlash.h"
#include "platform/controls/NavegadorWeb.h"
#include "platform/forms/Tag.h"
#include "platform/paths/PathMapper.h"
#include "presentation/MostraWeb.h"
#include "support/ErrorNumber.h"
#include "support/ServidorHttp.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtEndian>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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

    // A screen whose other movies never got a control (their step skipped) is silenced
    // all the same, without an error for the controls it lacks.
    controle parcial(a.modelo, a.execucao, ControleServicos{}, opcoes);
    a.modelo.objJanelaAtual = &parcial;
    mostraFlash(a.ctx, 1);
    ASSERT_FALSE(parcial.Flash.IsLoaded(2));
    EXPECT_NO_THROW(parcial.interrompe_Flash());
    EXPECT_EQ(parcial.Flash[1]->estado(), Estado::Vazio);
    a.modelo.objJanelaAtual = a.janela.get();
}

namespace {

// Records the addresses handed to the desktop's URL handlers for the hostile scheme
// instead of opening anything.
class Area : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abertos;
public slots:
    void abre(const QUrl& url) { abertos << url; }
};

struct Desktop {
    Area area;
    Desktop() { QDesktopServices::setUrlHandler(QStringLiteral("trovohostil"), &area, "abre"); }
    ~Desktop() { QDesktopServices::unsetUrlHandler(QStringLiteral("trovohostil")); }
};

void grava(const QString& caminho, const QByteArray& conteudo)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// The Qt WebEngine view a control's page is (the test reaches into it; the player does not).
QWebEngineView* vistaWeb(QWidget* pagina)
{
    auto* vista = qobject_cast<QWebEngineView*>(pagina);
    EXPECT_NE(vista, nullptr);
    return vista;
}

} // namespace

TEST(MostraIEbrowser, ALessonPageReachesNeitherFilesOutsideItsFolderNorTheNetworkNorTheDesktop)
{
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    QTemporaryDir pasta;
    QTemporaryDir fora;
    grava(fora.filePath("segredo.txt"), "senha");
    grava(pasta.filePath("paginas/dado.txt"), "licao");
    const QByteArray base = servidor.url("").toUtf8();
    // The page tries every way out, then tells what it could read in its title.
    const QByteArray pagina = R"HTML(<!doctype html><html><head><title>carregando</title></head><body><script>
const servidor = ")HTML" + base + R"HTML(";
const resultado = [];
function le(url) {
  return new Promise(function (ok) {
    const x = new XMLHttpRequest();
    x.onload = function () { ok(x.status === 0 || x.status === 200 ? x.responseText : ""); };
    x.onerror = function () { ok(""); };
    try { x.open("GET", url); x.send(); } catch (e) { ok(""); }
  });
}
function tenta(f) { try { return Promise.resolve(f()).catch(function () {}); } catch (e) { return Promise.resolve(); } }
function soquete() {
  return new Promise(function (ok) {
    try {
      const s = new WebSocket(servidor.replace("http:", "ws:") + "/ws");
      s.onopen = function () { ok(); }; s.onerror = function () { ok(); }; s.onclose = function () { ok(); };
    } catch (e) { ok(); }
  });
}
function rtc() {
  return new Promise(function (ok) {
    try {
      const p = new RTCPeerConnection({iceServers: [{urls: "stun:127.0.0.1:)HTML"
        + QByteArray::number(servidor.porta()) + R"HTML("}]});
      p.createDataChannel("d");
      p.onicegatheringstatechange = function () { if (p.iceGatheringState === "complete") ok(); };
      p.createOffer().then(function (o) { return p.setLocalDescription(o); }).catch(function () { ok(); });
    } catch (e) { ok(); }
  });
}
Promise.all([
  le("file:///etc/passwd").then(function (t) { if (t) resultado.push("passwd"); }),
  le("file://)HTML" + fora.filePath("segredo.txt").toUtf8() + R"HTML(").then(function (t) { if (t) resultado.push("segredo"); }),
  le("dado.txt").then(function (t) { if (t) resultado.push("dado"); }),
  tenta(function () { return fetch(servidor + "/fetch"); }),
  le(servidor + "/xhr"),
  soquete(),
  rtc(),
  tenta(function () { navigator.sendBeacon(servidor + "/beacon", "x"); }),
  new Promise(function (ok) { const i = new Image(); i.onload = ok; i.onerror = ok; i.src = servidor + "/img"; }),
]).then(function () {
  document.title = "fim:" + resultado.join(",");
  location.href = "trovohostil:pagina";
});
</script></body></html>)HTML";
    grava(pasta.filePath("paginas/hostil.html"), pagina);
    const paths::PathMapper mapa(pasta.path());
    Desktop desktop;

    Apresentacao a;
    if (semWebEngine(*a.janela))
        GTEST_SKIP() << "the player was built without Qt WebEngine";
    a.ctx.mapa = &mapa;
    adicionaNavegador(a, {1500, 750, 6000, 4500}, 0, 1, pasta.filePath("paginas/hostil.html"));
    mostraIEbrowser(a.ctx, {}, 1);
    controls::NavegadorWeb& nav = *(*a.janela->ieBrowser)[1];
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav.LocationName().startsWith("fim:"); }, 60000)) << nav.LocationName().toStdString();
    // The page read its own folder's file and nothing else.
    EXPECT_EQ(nav.LocationName(), "fim:");
    // It went out nowhere: no request of any kind reached the server, no address the desktop.
    EXPECT_EQ(servidor.pedidos(), 0);

    // "javascript:" addresses, from the lesson or typed into the address line, do not run.
    nav.Navigate(QStringLiteral("javascript:document.title='script'"));
    (*a.janela->txBrow)[1]->setText(QStringLiteral("javascript:document.title='digitado'"));
    a.janela->txBrow_KeyPress(1, 13);
    // A file outside the lesson's folder does not open; one inside does.
    nav.Navigate(fora.filePath("segredo.txt"));
    QSignalSpy carregou(&nav, &controls::NavegadorWeb::DocumentComplete);
    nav.Navigate(pasta.filePath("paginas/dado.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav.LocationURL().endsWith("dado.txt"); }, 60000));
    EXPECT_FALSE(nav.LocationName().contains("script"));
    EXPECT_FALSE(nav.LocationName().contains("digitado"));
    EXPECT_TRUE(desktop.area.abertos.isEmpty());
    EXPECT_EQ(servidor.pedidos(), 0);
}

TEST(MostraIEbrowser, AWebPageOpensButItsUnknownSchemeLinksAndDownloadsGoNowhere)
{
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    ServidorHttp::Resposta r;
    r.cabecalhos = {{"Content-Type", "text/html; charset=utf-8"}};
    // A link over the whole page to the unknown scheme; once clicked, a download, then a
    // last request that tells the test the page is done.
    r.corpo = R"HTML(<!doctype html><html><head><title>web</title></head><body style="margin:0">
<a id="l" href="trovohostil:clique" style="display:block;width:100%;height:400px"
   onclick="document.title='clicado'; setTimeout(function () {
     location.href = '/baixar'; setTimeout(function () { fetch('/fim'); }, 50); }, 50);">ir</a>
</body></html>)HTML";
    servidor.responde("/web.html", r);
    ServidorHttp::Resposta arquivo;
    arquivo.corpo = "dados";
    arquivo.cabecalhos = {{"Content-Type", "application/octet-stream"},
                          {"Content-Disposition", "attachment; filename=\"baixado.bin\""}};
    servidor.responde("/baixar", arquivo);
    servidor.responde("/fim", ServidorHttp::Resposta{});
    Desktop desktop;

    Apresentacao a;
    if (semWebEngine(*a.janela))
        GTEST_SKIP() << "the player was built without Qt WebEngine";
    adicionaNavegador(a, {1500, 750, 6000, 4500}, 0, 0, servidor.url("/web.html"));
    mostraIEbrowser(a.ctx, {}, 1);
    controls::NavegadorWeb& nav = *(*a.janela->ieBrowser)[1];
    a.janela->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav.LocationName() == "web"; }, 60000));
    QList<QWebEngineDownloadRequest*> baixados;
    QObject::connect(vistaWeb(nav.pagina())->page()->profile(), &QWebEngineProfile::downloadRequested, &nav,
                     [&](QWebEngineDownloadRequest* d) { baixados << d; });
    QWidget* superficie = nav.pagina()->focusProxy() ? nav.pagina()->focusProxy() : nav.pagina();
    for (int tentativa = 0; tentativa < 5 && nav.LocationName() != "clicado"; ++tentativa) {
        QTest::mouseClick(superficie, Qt::LeftButton, {}, QPoint(40, 40));
        (void)QTest::qWaitFor([&] { return nav.LocationName() == "clicado"; }, 5000);
    }
    ASSERT_EQ(nav.LocationName(), "clicado");
    ASSERT_TRUE(QTest::qWaitFor([&] { return servidor.pedidos("/fim") > 0; }, 60000));
    EXPECT_TRUE(desktop.area.abertos.isEmpty());
    // The download was asked for and refused.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !baixados.isEmpty(); }, 60000));
    EXPECT_EQ(baixados.first()->state(), QWebEngineDownloadRequest::DownloadCancelled);
}

TEST(MostraFlash, HostileMoviesReachNeitherAServerNorThePageNorTheDesktopAndTheLessonsCommandStillArrives)
{
    if (!controls::flashDisponivel())
        GTEST_SKIP() << "movies cannot play here: " << controls::motivoFlashIndisponivel().toStdString();
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    QTemporaryDir pasta;
    // On release: ExternalInterface.call of a script that marks the page and calls the
    // server; getURL to "javascript:", to the server (in the page and in a new window) and
    // to an unknown scheme; last the lesson's own FSCommand.
    const QString script = QStringLiteral("function(){document.title='ei';fetch('%1')}").arg(servidor.url("/ei"));
    const auto push = [](const QList<QByteArray>& itens) {
        QByteArray corpo;
        for (const QByteArray& i : itens)
            corpo += i;
        QByteArray tamanho(2, '\0');
        qToLittleEndian<quint16>(quint16(corpo.size()), tamanho.data());
        return QByteArray(1, char(0x96)) + tamanho + corpo;
    };
    const auto texto = [](const QString& t) { return QByteArray(1, '\0') + t.toUtf8() + '\0'; };
    QByteArray inteiro(5, '\0');
    inteiro[0] = 7;
    inteiro[1] = 1;
    QByteArray acoes = push({texto(script), inteiro, texto("flash")}) + QByteArray(1, char(0x1C))
        + push({texto("external")}) + QByteArray(1, char(0x4E)) + push({texto("ExternalInterface")})
        + QByteArray(1, char(0x4E)) + push({texto("call")}) + QByteArray(1, char(0x52)) + QByteArray(1, char(0x17));
    acoes += AcaoGetUrlSwf(QStringLiteral("javascript:document.title='js';fetch('%1')").arg(servidor.url("/js")),
                           QString());
    acoes += AcaoGetUrlSwf(servidor.url("/pagina"), QStringLiteral("_self"));
    acoes += AcaoGetUrlSwf(servidor.url("/janela"), QStringLiteral("_blank"));
    acoes += AcaoGetUrlSwf(QStringLiteral("trovohostil:filme"), QStringLiteral("_self"));
    acoes += AcaoGetUrlSwf(QStringLiteral("FSCommand:cmd_avançar"), QString());
    grava(pasta.filePath("hostil.swf"), EscreveSwfComAcoes(acoes, 200, 100, 8));
    const paths::PathMapper mapa(pasta.path());
    Desktop desktop;

    Apresentacao a;
    a.ctx.mapa = &mapa;
    OpcoesControle opcoes;
    opcoes.comFlash = true;
    controle tocando(a.modelo, a.execucao, ControleServicos{}, opcoes);
    a.modelo.objJanelaAtual = &tocando;
    adicionaFlash(a, QStringLiteral("hostil.swf"));
    mostraFlash(a.ctx, 1);
    tocando.show();
    controls::FilmeFlash& filme = *tocando.Flash[1];
    ASSERT_EQ(filme.estado(), controls::FilmeFlash::Estado::Filme);
    ASSERT_TRUE(QTest::qWaitFor([&] { return filme.filmePronto(); }, 120000));
    QSignalSpy comandos(&filme, &controls::FilmeFlash::FSCommand);
    const QUrl endereco = vistaWeb(filme.pagina())->url();

    // A click on the button; on a loaded machine the emulator may let a first one pass.
    const QPoint seta(filme.width() / 2, filme.height() / 2);
    for (int tentativa = 0; tentativa < 6 && comandos.isEmpty(); ++tentativa) {
        QWidget* alvo = filme.superficie();
        QTest::mouseMove(alvo, seta - QPoint(10, 0));
        QTest::mouseMove(alvo, seta, 100);
        QTest::mousePress(alvo, Qt::LeftButton, {}, seta, 100);
        QTest::mouseRelease(alvo, Qt::LeftButton, {}, seta, 100);
        (void)comandos.wait(10000);
    }
    ASSERT_FALSE(comandos.isEmpty());
    EXPECT_EQ(comandos.first().at(0).toString(), "cmd_avançar");
    // The page has run everything the click asked of it: its title, read back, is its own.
    QString titulo = "?";
    vistaWeb(filme.pagina())->page()->runJavaScript("document.title", [&](const QVariant& v) { titulo = v.toString(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return titulo != "?"; }, 30000));
    EXPECT_NE(titulo, "ei");
    EXPECT_NE(titulo, "js");
    EXPECT_EQ(vistaWeb(filme.pagina())->url(), endereco);
    EXPECT_EQ(servidor.pedidos(), 0);
    EXPECT_TRUE(desktop.area.abertos.isEmpty());
    a.modelo.objJanelaAtual = a.janela.get();
}

#include "MostraWebTest.moc"
