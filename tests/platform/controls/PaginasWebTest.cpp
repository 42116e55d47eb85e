// The web browser box's page and the Flash control's page on the browser's library: a local
// page's links to the files it may open, the box's own error page, a movie's page made
// once the control has been painted, and kept for the next movie; pages that take memory
// without end, ended at their bound.
#include "GeradorDemo.h"
#include "platform/controls/FilmeFlash.h"
#include "platform/controls/MotorWeb.h"
#include "platform/controls/NavegadorWeb.h"
#include "platform/paths/PathMapper.h"
#include "support/MensagensGravadas.h"
#include "support/ServidorHttp.h"
#include "support/TesteFilho.h"
#include "support/VigiaModal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include <csignal>
#include <sys/types.h>

namespace {

namespace web = controls::web;

void grava(const QString& caminho, const QByteArray& conteudo)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

QByteArray pagina(const QByteArray& titulo, const QByteArray& corpo)
{
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + titulo + "</title></head><body>" + corpo
        + "</body></html>";
}

QWebEnginePage* paginaWeb(QWidget* vista)
{
    auto* v = qobject_cast<QWebEngineView*>(vista);
    return v ? v->page() : nullptr;
}

} // namespace

// A lesson's page follows its links to the lesson's other pages and to pages in the
// download folder; a link to any other file, or to a page that is not there, shows the
// box's own page saying so, in Portuguese.
TEST(PaginasWeb, ALessonPageLinksToTheLessonsAndTheDownloadsPagesAndToNothingElse)
{
    if (!controls::motorWeb())
        GTEST_SKIP() << "the browser's library is not here (built without Qt WebEngine)";
    QTemporaryDir pasta;
    QTemporaryDir baixados;
    QTemporaryDir fora;
    const QByteArray urlBaixada = QUrl::fromLocalFile(baixados.filePath("c.html")).toEncoded();
    const QByteArray urlFora = QUrl::fromLocalFile(fora.filePath("d.html")).toEncoded();
    grava(pasta.filePath("paginas/a.html"),
          pagina("A", "<a id=\"b\" href=\"outras/b.html\">b</a> <a id=\"baixada\" href=\"" + urlBaixada
                          + "\">c</a> <a id=\"fora\" href=\"" + urlFora
                          + "\">d</a> <a id=\"falta\" href=\"nada.html\">x</a>"));
    grava(pasta.filePath("paginas/outras/b.html"), pagina("B", "<a id=\"volta\" href=\"../a.html\">a</a>"));
    grava(baixados.filePath("c.html"), pagina("C", ""));
    grava(fora.filePath("d.html"), pagina("D", ""));
    paths::PathMapper mapa(pasta.path());
    mapa.setDownloadFolder(baixados.path());

    controls::NavegadorWeb nav;
    nav.resize(400, 300);
    nav.setArquivoPermitido([&mapa](const QString& caminho) { return mapa.liesInLessonOrDownloads(caminho); });
    nav.show();
    const auto mostra = [&](const QString& titulo) {
        return QTest::qWaitFor([&] { return nav.LocationName() == titulo; }, 60000);
    };
    const auto clica = [&](const char* id) {
        paginaWeb(nav.pagina())->runJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(id));
    };
    const QString semPagina = QString::fromUtf8("Página não disponível");
    struct Caso {
        const char* id;
        QString titulo;
        QString endereco; // the page's address afterwards; "" for the box's own page
    };
    const Caso casos[] = {
        {"b", "B", QUrl::fromLocalFile(pasta.filePath("paginas/outras/b.html")).toString()},
        {"baixada", "C", QUrl::fromLocalFile(baixados.filePath("c.html")).toString()},
        {"fora", semPagina, ""},
        {"falta", semPagina, ""},
    };
    // Opens the page and waits until it has loaded.
    const auto abre = [&](const QString& arquivo) {
        QSignalSpy carregou(&nav, &controls::NavegadorWeb::DocumentComplete);
        nav.Navigate(arquivo);
        return carregou.wait(60000);
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(abre(pasta.filePath("paginas/a.html")));
        ASSERT_TRUE(mostra("A"));
        clica(c.id);
        ASSERT_TRUE(mostra(c.titulo)) << "the page shows \"" << nav.LocationName().toStdString() << "\" at "
                                      << nav.LocationURL().toStdString();
        if (!c.endereco.isEmpty()) {
            EXPECT_EQ(nav.LocationURL(), c.endereco);
            continue;
        }
        QString texto;
        paginaWeb(nav.pagina())->toPlainText([&texto](const QString& t) { texto = t; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !texto.isEmpty(); }, 10000));
        EXPECT_TRUE(texto.contains(QString::fromUtf8("Não foi possível abrir esta página"))) << texto.toStdString();
    }
    // The file outside never opened; a page's link leads back, and the history goes back.
    EXPECT_NE(nav.LocationName(), "D");
    ASSERT_TRUE(abre(pasta.filePath("paginas/outras/b.html")));
    ASSERT_TRUE(mostra("B"));
    clica("volta");
    EXPECT_TRUE(mostra("A"));
    nav.GoBack();
    EXPECT_TRUE(mostra("B"));
    // A file typed in that lies outside shows the box's own page too.
    nav.Navigate(fora.filePath("d.html"));
    EXPECT_TRUE(mostra(semPagina));
}

namespace {

QWebEngineProfile* perfilDe(const controls::NavegadorWeb& nav)
{
    QWebEnginePage* p = paginaWeb(nav.pagina());
    return p ? p->profile() : nullptr;
}

// A box on `janela` that may open the files of `pasta`.
std::unique_ptr<controls::NavegadorWeb> caixa(QWidget& janela, const QTemporaryDir& pasta)
{
    auto nav = std::make_unique<controls::NavegadorWeb>(&janela);
    nav->setGeometry(10, 10, 300, 200);
    nav->setArquivoPermitido([caminho = pasta.path()](const QString& c) { return c.startsWith(caminho + '/'); });
    nav->show();
    return nav;
}

} // namespace

// A box of a lesson with boxes takes the page made ahead, its profile and web contents
// already made: its first address makes no page. The page is the box's as one made at that
// address would be (its own profile, off the record, local pages cut off from other files,
// the box's rule for local files), and the making left nothing in its history: Back on the
// box's first page does nothing.
TEST(PaginasWeb, ABoxTakesThePageMadeAheadAndItsFirstPageHasNothingBehindIt)
{
    web::Motor* motor = controls::motorWeb();
    if (!motor)
        GTEST_SKIP() << "the browser's library is not here (built without Qt WebEngine)";
    QTemporaryDir pasta;
    QTemporaryDir fora;
    grava(pasta.filePath("a.html"), pagina("A", "<p>a</p>"));
    grava(pasta.filePath("b.html"), pagina("B", "<p>b</p>"));
    grava(fora.filePath("d.html"), pagina("D", "<p>d</p>"));
    controls::preparaNavegadorWebAgora();
    ASSERT_TRUE(controls::navegadorWebPreparado());
    const int feitas = motor->paginasNavegadorFeitas();

    QWidget janela;
    janela.resize(400, 300);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    std::unique_ptr<controls::NavegadorWeb> nav = caixa(janela, pasta);
    const auto abre = [&](const QString& arquivo, const QString& titulo) {
        nav->Navigate(arquivo);
        return QTest::qWaitFor([&] { return nav->LocationName() == titulo; }, 60000);
    };
    nav->Navigate(pasta.filePath("a.html"));
    EXPECT_EQ(motor->paginasNavegadorFeitas(), feitas) << "the box made a page of its own at its first address";
    EXPECT_FALSE(controls::navegadorWebPreparado()) << "the page made ahead is still kept for another box";
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav->LocationName() == QLatin1String("A"); }, 60000));

    QWebEnginePage* p = paginaWeb(nav->pagina());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->history()->count(), 1);
    EXPECT_FALSE(nav->CanGoBack());
    EXPECT_TRUE(p->profile()->isOffTheRecord());
    EXPECT_NE(p->profile(), QWebEngineProfile::defaultProfile());
    EXPECT_FALSE(p->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
    EXPECT_FALSE(p->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));

    ASSERT_TRUE(abre(pasta.filePath("b.html"), "B"));
    EXPECT_TRUE(nav->CanGoBack());
    nav->GoBack();
    const QString enderecoA = QUrl::fromLocalFile(pasta.filePath("a.html")).toString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav->LocationURL() == enderecoA; }, 60000));
    // Back on the first page: nothing behind it.
    EXPECT_FALSE(nav->CanGoBack());
    EXPECT_EQ(p->history()->count(), 2);
    nav->GoBack();
    EXPECT_EQ(p->history()->currentItemIndex(), 0);
    EXPECT_EQ(nav->LocationURL(), enderecoA);
    // The box's rule for local files holds in the page made ahead: a file outside the
    // lesson's folder shows the box's own page.
    EXPECT_TRUE(abre(fora.filePath("d.html"), QString::fromUtf8("Página não disponível")));
}

// After a box took the page made ahead, the next is made once the window has been painted,
// not within the box's entry; the next box takes it, on a profile of its own, and a box that
// finds none ready makes its own on a fresh profile too: no two boxes share a profile.
TEST(PaginasWeb, AfterABoxTookThePageTheNextIsMadeOnceTheWindowIsPaintedOnAFreshProfile)
{
    web::Motor* motor = controls::motorWeb();
    if (!motor)
        GTEST_SKIP() << "the browser's library is not here (built without Qt WebEngine)";
    QTemporaryDir pasta;
    grava(pasta.filePath("a.html"), pagina("A", "<p>a</p>"));
    controls::preparaNavegadorWebAgora();
    QWidget janela;
    janela.resize(400, 300);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const int feitas = motor->paginasNavegadorFeitas();

    std::unique_ptr<controls::NavegadorWeb> primeiro = caixa(janela, pasta);
    primeiro->Navigate(pasta.filePath("a.html"));
    EXPECT_EQ(motor->paginasNavegadorFeitas(), feitas);
    EXPECT_FALSE(controls::navegadorWebPreparado()) << "the next page was made within the box's entry";
    ASSERT_TRUE(QTest::qWaitFor([] { return controls::navegadorWebPreparado(); }, 20000))
        << "no page was made after the window was painted";
    EXPECT_EQ(motor->paginasNavegadorFeitas(), feitas + 1);

    std::unique_ptr<controls::NavegadorWeb> segundo = caixa(janela, pasta);
    segundo->Navigate(pasta.filePath("a.html"));
    EXPECT_EQ(motor->paginasNavegadorFeitas(), feitas + 1) << "the second box made a page of its own";
    // None is ready now: the third box makes its own at its first address.
    std::unique_ptr<controls::NavegadorWeb> terceiro = caixa(janela, pasta);
    terceiro->Navigate(pasta.filePath("a.html"));
    EXPECT_EQ(motor->paginasNavegadorFeitas(), feitas + 2);

    QWebEngineProfile* const perfis[] = {perfilDe(*primeiro), perfilDe(*segundo), perfilDe(*terceiro)};
    for (QWebEngineProfile* perfil : perfis) {
        ASSERT_NE(perfil, nullptr);
        EXPECT_TRUE(perfil->isOffTheRecord());
    }
    EXPECT_NE(perfis[0], perfis[1]);
    EXPECT_NE(perfis[0], perfis[2]);
    EXPECT_NE(perfis[1], perfis[2]);
    for (const auto* nav : {primeiro.get(), segundo.get(), terceiro.get()})
        EXPECT_TRUE(QTest::qWaitFor([nav] { return nav->LocationName() == QLatin1String("A"); }, 60000));
    // The page for the box after these, once the window has been painted again.
    EXPECT_TRUE(QTest::qWaitFor([] { return controls::navegadorWebPreparado(); }, 20000));
}

// A movie's page is made once the control has been painted on its shown window, so that
// the screen's other objects show first; a hidden control makes it at once. A command given
// meanwhile is kept for the page.
TEST(PaginasWeb, AMoviesPageIsMadeOnceTheShownControlHasBeenPainted)
{
    if (!controls::flashDisponivel())
        GTEST_SKIP() << "movies cannot play here: " << controls::motivoFlashIndisponivel().toStdString();
    QTemporaryDir pasta;
    grava(pasta.filePath("filme.swf"), QByteArray("FWS\x06", 4) + QByteArray(60, '\0'));

    QWidget janela;
    janela.resize(400, 300);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    controls::FilmeFlash visivel(&janela, true);
    visivel.setGeometry(10, 10, 200, 150);
    visivel.show();
    visivel.setMovie(pasta.filePath("filme.swf"));
    visivel.StopPlay();
    EXPECT_EQ(visivel.estado(), controls::FilmeFlash::Estado::Filme);
    EXPECT_EQ(visivel.pagina(), nullptr) << "the page was made before the screen was painted";
    ASSERT_TRUE(QTest::qWaitFor([&] { return visivel.pagina() != nullptr; }, 10000));

    controls::FilmeFlash oculto(&janela, true);
    oculto.hide();
    oculto.setMovie(pasta.filePath("filme.swf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return oculto.pagina() != nullptr; }, 10000));
    // Unloaded before its page is made: no page comes later.
    controls::FilmeFlash descarregado(&janela, true);
    descarregado.show();
    descarregado.setMovie(pasta.filePath("filme.swf"));
    descarregado.setMovie(QString());
    QTest::qWait(200);
    EXPECT_EQ(descarregado.pagina(), nullptr);
    EXPECT_EQ(descarregado.estado(), controls::FilmeFlash::Estado::Vazio);
}

namespace {

// Whether a thread of this process has the name `nome` (as the system keeps it: 15 bytes).
bool threadDoProcesso(const QString& nome)
{
    const QDir tarefas(QStringLiteral("/proc/self/task"));
    for (const QString& tarefa : tarefas.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tarefas.filePath(tarefa + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).trimmed() == nome.left(15))
            return true;
    }
    return false;
}

} // namespace

// Ruffle's code is compiled once for each page, which takes seconds: a movie shown after
// another plays in the page the first one left, with that code ready, and is ready in a
// fraction of the time the first took. The page shows only once its movie is ready, so
// that the picture the page still holds from the movie before never shows. The movies never get
// gamepads: the engine starts no thread that would poll the devices for the rest of the run.
TEST(PaginasWeb, AMovieAfterAnotherPlaysInThePageTheFirstLeftAndIsReadyFarSooner)
{
    if (!controls::flashDisponivel())
        GTEST_SKIP() << "movies cannot play here: " << controls::motivoFlashIndisponivel().toStdString();
    // The first movie waits for the engine's start too: a loaded machine may take long.
    constexpr int kLimiteMs = 120000;
    QTemporaryDir pasta;
    grava(pasta.filePath("um.swf"), EscreveSwf(QStringLiteral("um"), 200, 150));
    grava(pasta.filePath("dois.swf"), EscreveSwf(QStringLiteral("dois"), 200, 150));

    QWidget janela;
    janela.resize(400, 300);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    // Shows `arquivo` in a new control and waits until its movie is ready: the page and the
    // time it took.
    const auto mostra = [&](const QString& arquivo, qint64& ms) -> std::pair<QPointer<QWidget>, std::unique_ptr<controls::FilmeFlash>> {
        auto filme = std::make_unique<controls::FilmeFlash>(&janela, true);
        filme->setGeometry(10, 10, 200, 150);
        filme->show();
        QElapsedTimer relogio;
        relogio.start();
        filme->setMovie(arquivo);
        controls::FilmeFlash* f = filme.get();
        bool visivelAntes = false;
        const bool pronto = QTest::qWaitFor([&] {
            if (!f->filmePronto() && f->pagina() && f->pagina()->isVisible())
                visivelAntes = true;
            return f->filmePronto();
        }, kLimiteMs);
        ms = relogio.elapsed();
        EXPECT_TRUE(pronto) << qPrintable(arquivo);
        EXPECT_FALSE(visivelAntes) << "the page showed before its movie was ready";
        EXPECT_TRUE(f->pagina() && f->pagina()->isVisible());
        return {f->pagina(), std::move(filme)};
    };
    qint64 primeiro = 0, segundo = 0;
    auto [paginaUm, um] = mostra(pasta.filePath("um.swf"), primeiro);
    ASSERT_TRUE(um->filmePronto());
    um.reset();
    // The page the movie left is kept, hidden, not shown on the window meanwhile; it costs
    // nothing: hidden from the engine too, and frozen (no script, drawing or polling runs).
    ASSERT_FALSE(paginaUm.isNull());
    EXPECT_FALSE(paginaUm->isVisible());
    QWebEnginePage* guardada = paginaWeb(paginaUm);
    ASSERT_NE(guardada, nullptr);
    EXPECT_FALSE(guardada->isVisible());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return guardada->lifecycleState() == QWebEnginePage::LifecycleState::Frozen; }, 30000));

    auto [paginaDois, dois] = mostra(pasta.filePath("dois.swf"), segundo);
    ASSERT_TRUE(dois->filmePronto());
    EXPECT_EQ(paginaDois, paginaUm) << "the second movie did not play in the page the first left";
    EXPECT_EQ(paginaDois->parentWidget(), dois.get());
    EXPECT_EQ(paginaWeb(paginaDois)->lifecycleState(), QWebEnginePage::LifecycleState::Active);
    EXPECT_LT(segundo * 2, primeiro) << "the first movie was ready after " << primeiro << " ms, the second after "
                                     << segundo << " ms";

    // The second movie's own command comes from its page, none of the first's.
    QSignalSpy comandos(dois.get(), &controls::FilmeFlash::FSCommand);
    QWidget* alvo = dois->superficie();
    ASSERT_NE(alvo, nullptr);
    const QPoint seta(100, 75);
    for (int tentativa = 0; tentativa < 6 && comandos.isEmpty(); ++tentativa) {
        QTest::mouseMove(alvo, seta - QPoint(10, 0));
        QTest::mouseMove(alvo, seta, 100);
        QTest::mousePress(alvo, Qt::LeftButton, {}, seta, 100);
        QTest::mouseRelease(alvo, Qt::LeftButton, {}, seta, 100);
        (void)QTest::qWaitFor([&] { return !comandos.isEmpty(); }, 5000);
    }
    ASSERT_FALSE(comandos.isEmpty());
    EXPECT_EQ(comandos.first().at(0).toString(), QStringLiteral("dois"));
    // The movies, which asked for gamepads at every frame, never had them: the engine made no
    // thread to poll the devices (it would have polled on for the rest of the run).
    EXPECT_FALSE(threadDoProcesso(QStringLiteral("Gamepad polling")));
}

// The hidden pages of movies in this process: those kept for the next movie and those
// made ahead of one.
int paginasSoltas()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<QWebEngineView*>(w) && !w->isVisible() ? 1 : 0;
    return n;
}

// A page made ready ahead, after the window's next painting, has Ruffle's code compiled;
// the first movie then plays in it and is ready in a fraction of the time the page took.
// Asked again while that page is kept, no other page is made.
TEST(PaginasWeb, APagePreparedAheadHasRuffleReadyAndTheFirstMovieIsReadyFarSooner)
{
    if (!controls::flashDisponivel())
        GTEST_SKIP() << "movies cannot play here: " << controls::motivoFlashIndisponivel().toStdString();
    constexpr int kLimiteMs = 120000;
    QTemporaryDir pasta;
    grava(pasta.filePath("um.swf"), EscreveSwf(QStringLiteral("um"), 200, 150));
    // Whether a page is ready never loads the browser's library.
    const bool carregadoAntes = controls::motorWebCarregado();
    EXPECT_FALSE(controls::filmeFlashPreparado());
    EXPECT_EQ(controls::motorWebCarregado(), carregadoAntes);

    QWidget janela;
    janela.resize(400, 300);
    // A window not shown gets nothing.
    controls::preparaFilmeFlash(&janela);
    QCoreApplication::processEvents();
    EXPECT_EQ(paginasSoltas(), 0);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    janela.repaint();
    QCoreApplication::processEvents();

    QElapsedTimer relogio;
    relogio.start();
    controls::preparaFilmeFlash(&janela);
    // Nothing is made before the window paints next.
    QCoreApplication::processEvents();
    EXPECT_EQ(paginasSoltas(), 0);
    janela.update();
    ASSERT_TRUE(QTest::qWaitFor([] { return controls::filmeFlashPreparado(); }, kLimiteMs));
    const qint64 preparo = relogio.elapsed();
    ASSERT_EQ(paginasSoltas(), 1);
    QPointer<QWidget> preparada;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QWebEngineView*>(w))
            preparada = w;
    // With Ruffle compiled, the page waits frozen for its movie.
    ASSERT_FALSE(preparada.isNull());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return paginaWeb(preparada)->lifecycleState() == QWebEnginePage::LifecycleState::Frozen; }, 30000));

    // Asked again, once the window has painted and the step after it has run: still one.
    controls::preparaFilmeFlash(&janela);
    janela.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(paginasSoltas(), 1);

    controls::FilmeFlash filme(&janela, true);
    filme.setGeometry(10, 10, 200, 150);
    filme.show();
    relogio.restart();
    filme.setMovie(pasta.filePath("um.swf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return filme.filmePronto(); }, kLimiteMs));
    const qint64 primeiroFilme = relogio.elapsed();
    EXPECT_EQ(filme.pagina(), preparada.data()) << "the movie did not play in the page made ahead";
    EXPECT_TRUE(filme.pagina() && filme.pagina()->isVisible());
    EXPECT_LT(primeiroFilme * 2, preparo) << "the page was ready after " << preparo << " ms, its first movie after "
                                          << primeiroFilme << " ms";
    // While the movie plays, no other page is made ahead.
    controls::preparaFilmeFlash(&janela);
    janela.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(paginasSoltas(), 0);
}

namespace {

// What a process holds of its own (its resident memory but for mapped files), as the test
// reads it from /proc; -1 once the process has gone.
qint64 memoriaDoProcesso(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (pid <= 0 || !status.open(QIODevice::ReadOnly))
        return -1;
    qint64 kb = 0;
    int achados = 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("RssAnon:") || linha.startsWith("RssShmem:")) {
            kb += linha.simplified().split(' ').value(1).toLongLong();
            ++achados;
        }
    return achados == 2 ? kb * 1024 : -1;
}

// A lesson's page that takes memory without end, by one of the ways a page has.
struct PaginaVoraz {
    const char* nome;
    QByteArray script;
};

constexpr qint64 kMega = 1024 * 1024;
// Past this the test ends a page itself, and the machine never runs short.
constexpr qint64 kTeto = 1024 * kMega;
// How far past its bound a page whose many threads fill memory at once may get before the
// watch, looking every 200 ms, ends it on a busy machine.
constexpr qint64 kFolgaVorazes = 384 * kMega;

// How a page is watched: what it has taken, given its process (`medida`, called once the
// lesson's first page has loaded, before the page opens, gives the function that measures
// it); the bound it is ended at and how far past it the measure may go before the end; the
// words the box says then; and what is to be checked once it has.
struct Vigilancia {
    std::function<std::function<qint64(qint64 pid)>()> medida;
    qint64 limite;
    qint64 folga;
    QString aviso;
    std::function<void()> depois;
};

// Opens each page in a box of its own, after a page of the lesson's: the page is ended at
// its bound, the box shows its own page saying why, the window answers meanwhile, and the
// box then opens the lesson's next page.
template <std::size_t N>
void encerraAsVorazes(const PaginaVoraz (&paginas)[N], const Vigilancia& v)
{
    QTemporaryDir pasta;
    grava(pasta.filePath("seguinte.html"), pagina("Seguinte", "<p>seguinte</p>"));
    for (const PaginaVoraz& p : paginas) {
        SCOPED_TRACE(p.nome);
        const QString arquivo = pasta.filePath(QStringLiteral("%1.html").arg(QLatin1String(p.nome)));
        grava(arquivo, pagina(p.nome, "<script>" + p.script + "</script>"));
        controls::NavegadorWeb nav;
        nav.resize(400, 300);
        nav.setArquivoPermitido([&pasta](const QString& caminho) { return caminho.startsWith(pasta.path()); });
        nav.show();
        // The engine started, with a page of the lesson's.
        nav.Navigate(pasta.filePath("seguinte.html"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav.LocationName() == QLatin1String("Seguinte"); }, 60000));
        const auto medida = v.medida();
        nav.Navigate(arquivo);
        qint64 pico = 0;
        qint64 pausaMaior = 0;
        bool tetoPassado = false;
        QElapsedTimer entreVoltas;
        entreVoltas.start();
        const bool encerrada = QTest::qWaitFor([&] {
            pausaMaior = std::max(pausaMaior, entreVoltas.restart());
            const qint64 pid = paginaWeb(nav.pagina())->renderProcessPid();
            const qint64 bytes = medida(pid);
            pico = std::max(pico, bytes);
            if (bytes > kTeto && nav.LocationName() == QLatin1String(p.nome)) {
                tetoPassado = true;
                ::kill(pid_t(pid), SIGKILL);
            }
            return nav.LocationName() == QString::fromUtf8("Página encerrada");
        }, 120000);
        ASSERT_FALSE(tetoPassado) << "the page took " << pico / kMega << " MB";
        ASSERT_TRUE(encerrada) << "the page shows \"" << nav.LocationName().toStdString() << "\", it took "
                               << pico / kMega << " MB";
        EXPECT_LT(pico, v.limite + v.folga) << pico / kMega << " MB";
        EXPECT_GT(pico, v.limite / 2) << "the page did not take memory";
        EXPECT_LT(pausaMaior, 2000) << "the window did not answer for " << pausaMaior << " ms";
        QString texto;
        paginaWeb(nav.pagina())->toPlainText([&texto](const QString& t) { texto = t; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !texto.isEmpty(); }, 10000));
        EXPECT_TRUE(texto.contains(v.aviso)) << texto.toStdString();
        if (v.depois)
            v.depois();
        // The lesson's next page opens in the box.
        nav.Navigate(pasta.filePath("seguinte.html"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return nav.LocationName() == QLatin1String("Seguinte"); }, 60000));
    }
}

} // namespace

// A lesson's page that takes memory without end (elements, arrays of its scripts, many
// workers) is ended once its process passes the bound of a page: the box shows its own page
// saying so, the window answers meanwhile, and the box then opens the lesson's next page.
TEST(PaginasWeb, APageThatTakesMemoryWithoutEndIsEndedAtItsBoundAndTheBoxGoesOn)
{
    web::Motor* motor = controls::motorWeb();
    if (!motor)
        GTEST_SKIP() << "the browser's library is not here (built without Qt WebEngine)";
    constexpr qint64 kLimite = 256 * kMega;
    motor->defineLimitesMemoria({kLimite, 2 * kLimite});
    // Each worker takes 1 MB every 100 ms: sixty-four of them take 640 MB a second together,
    // which the watch, looking every 200 ms, follows on a busy machine.
    const QByteArray trabalhador = "var a = []; setInterval(function () { a.push(new Float64Array(1 << 17).fill(1)); }, 100);";
    const PaginaVoraz paginas[] = {
        {"elementos", "setInterval(function () { for (var i = 0; i < 5000; i++) {"
                      " var d = document.createElement('div'); d.textContent = 'elemento ' + i + ' ' + Math.random();"
                      " document.body.appendChild(d); } }, 1);"},
        {"vetores", "var a = []; setInterval(function () { a.push(new Array(1 << 19).fill(Math.random())); }, 20);"},
        {"trabalhadores", "for (var i = 0; i < 64; i++) new Worker(URL.createObjectURL(new Blob([\"" + trabalhador
                              + "\"], {type: 'text/javascript'})));"},
    };
    const auto processo = [] { return [](qint64 pid) { return memoriaDoProcesso(pid); }; };
    // The watch looks every 200 ms; sixty-four workers filling memory at once outrun it by
    // a few hundred megabytes on a busy machine, still far below the ceiling above.
    encerraAsVorazes(paginas, {processo, kLimite, kFolgaVorazes,
                               QString::fromUtf8("mais memória do que uma página de uma lição pode usar (256 MB)"), {}});
}

// Pages that together pass the bound of all pages, each within a page's own, lose the
// largest: its box says that the pages together took too much, not that it alone did.
TEST(PaginasWeb, ThePageEndedForThePagesTogetherSaysSo)
{
    web::Motor* motor = controls::motorWeb();
    if (!motor)
        GTEST_SKIP() << "the browser's library is not here (built without Qt WebEngine)";
    constexpr qint64 kLimite = 256 * kMega;
    motor->defineLimitesMemoria({4 * kLimite, kLimite});
    // The box takes a page made ahead: the memory watch follows it from the box's first
    // address, as it follows one made there.
    controls::preparaNavegadorWebAgora();
    ASSERT_TRUE(controls::navegadorWebPreparado());
    const PaginaVoraz paginas[] = {
        {"vetores", "var a = []; setInterval(function () { a.push(new Array(1 << 19).fill(Math.random())); }, 20);"},
    };
    const auto processo = [] { return [](qint64 pid) { return memoriaDoProcesso(pid); }; };
    encerraAsVorazes(paginas,
                     {processo, kLimite, 192 * kMega,
                      QString::fromUtf8("As páginas abertas juntas usavam mais memória do que as páginas de uma lição "
                                        "podem usar (256 MB)"),
                      [motor] { motor->defineLimitesMemoria(web::LimitesMemoria()); }});
}

// A movie's page is watched as a box's page is: ended past its bound, the control shows
// why in place of the movie, and the next movie plays in a page of its own.
TEST(PaginasWeb, AMoviesPageEndedForItsMemorySaysSoAndTheNextMoviePlays)
{
    if (!controls::flashDisponivel())
        GTEST_SKIP() << "movies cannot play here: " << controls::motivoFlashIndisponivel().toStdString();
    QTemporaryDir pasta;
    grava(pasta.filePath("um.swf"), EscreveSwf(QStringLiteral("um"), 200, 150));
    QWidget janela;
    janela.resize(400, 300);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    web::Motor* motor = controls::motorWeb();
    ASSERT_NE(motor, nullptr);
    // A bound that Ruffle's page passes at once.
    motor->defineLimitesMemoria({8 * 1024 * 1024, 16 * 1024 * 1024});
    auto filme = std::make_unique<controls::FilmeFlash>(&janela, true);
    filme->setGeometry(10, 10, 200, 150);
    filme->show();
    filme->setMovie(pasta.filePath("um.swf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !filme->aviso().isEmpty(); }, 120000));
    EXPECT_EQ(filme->estado(), controls::FilmeFlash::Estado::EspacoReservado);
    EXPECT_EQ(filme->pagina(), nullptr);
    EXPECT_TRUE(filme->aviso().contains(QString::fromUtf8("usava mais memória do que um filme de uma lição pode usar (8 MB)")))
        << filme->aviso().toStdString();
    filme.reset();

    // Within the engine's own bound, the next movie plays.
    motor->defineLimitesMemoria(web::LimitesMemoria());
    controls::FilmeFlash seguinte(&janela, true);
    seguinte.setGeometry(10, 10, 200, 150);
    seguinte.show();
    seguinte.setMovie(pasta.filePath("um.swf"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seguinte.filmePronto(); }, 120000));
    EXPECT_TRUE(seguinte.aviso().isEmpty());
    EXPECT_LT(memoriaDoProcesso(paginaWeb(seguinte.pagina())->renderProcessPid()), web::LimitesMemoria().bytesPorPagina);
}

// A lesson's page that keeps data without end through the engine (Blobs, IndexedDB), which
// the player's own process holds and not the page's, is ended
// once the player holds more than the bound over what it held as the page began: the box
// says so, the window answers meanwhile, what the page kept goes with it, and the box then
// opens the lesson's next page.
TEST(PaginasWeb, APageThatKeepsDataWithoutEndIsEndedAtThePlayersBoundAndWhatItKeptGoes)
{
    web::Motor* motor = controls::motorWeb();
    if (!motor)
        GTEST_SKIP() << "the browser's library is not here (built without Qt WebEngine)";
    constexpr qint64 kLimite = 160 * kMega;
    motor->defineLimitesMemoria({web::LimitesMemoria().bytesPorPagina, web::LimitesMemoria().bytesTodas, kLimite});
    // Each keeps 4 MB more every few milliseconds, a new array each time.
    const QByteArray bloco = "function bloco(n) { const b = new Uint8Array(1 << 22); b.fill(n & 255); return b; }";
    const PaginaVoraz paginas[] = {
        {"blobs", bloco + "const k = []; let n = 0;"
                          "(function g() { k.push(new Blob([bloco(n++)])); setTimeout(g, 5); })();"},
        {"indexeddb", bloco + "const r = indexedDB.open('d', 1);"
                              "r.onupgradeneeded = function () { r.result.createObjectStore('s'); };"
                              "r.onsuccess = function () { const db = r.result; let n = 0; (function g() {"
                              " const t = db.transaction('s', 'readwrite'); t.objectStore('s').put(bloco(n), n); n++;"
                              " t.oncomplete = g; t.onerror = t.onabort = function () { setTimeout(g, 100); }; })(); };"},
    };
    // The player's own memory, over what it held before the page opened.
    const qint64 player = QCoreApplication::applicationPid();
    qint64 antes = 0;
    const auto doPlayer = [&] {
        antes = memoriaDoProcesso(player);
        return [&](qint64) { return memoriaDoProcesso(player) - antes; };
    };
    // What the page kept has gone from the player.
    const auto devolvida = [&] {
        qint64 depois = 0;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (depois = memoriaDoProcesso(player) - antes) < kLimite / 4; }, 30000))
            << "the player still holds " << depois / kMega << " MB more";
    };
    encerraAsVorazes(paginas, {doPlayer, kLimite, 256 * kMega,
                               QString::fromUtf8("guardava mais dados do que uma página de uma lição pode guardar (160 MB)"),
                               devolvida});
}

namespace {

// The dialogs the application shows while it lives: each is counted and closed at once, so
// that a test whose page brings one up does not stand still behind it.
class DialogosVistos {
public:
    DialogosVistos()
    {
        QObject::connect(&m_relogio, &QTimer::timeout, [this] {
            quantos += int(fechaJanelasModais().size());
        });
        m_relogio.start(20);
    }
    int quantos = 0;

private:
    QTimer m_relogio;
};

} // namespace

// A lesson's page never shows a dialog over the player: its alert(), confirm() and prompt()
// are answered at once (taken as read, as cancelled), however many it asks for; one that
// asks without end leaves the window answering, and its box goes on to the next page. The
// question before a page is left is answered "leave": no page keeps its box where it is.
TEST(PaginasWeb, APagesDialogsNeverShowAndNeverHoldTheWindow)
{
    if (!controls::motorWeb())
        GTEST_SKIP() << "the browser's library is not here (built without Qt WebEngine)";
    QTemporaryDir pasta;
    grava(pasta.filePath("seguinte.html"), pagina("Seguinte", "<p>seguinte</p>"));
    struct Caso {
        const char* nome;
        QByteArray script;
        const char* titulo; // the page's title once its dialogs have been answered
        bool semFim;        // it asks for ever: its box cannot go on, but goes with its screen
    };
    const Caso casos[] = {
        {"alert", "for (var i = 0; i < 40; i++) alert('a' + i); document.title = 'lidos';", "lidos", false},
        {"confirm", "var r = []; for (var i = 0; i < 40; i++) r.push(confirm('c' + i));"
                    "document.title = 'cancelados ' + r.every(function (x) { return x === false; });",
         "cancelados true", false},
        {"prompt", "var r = []; for (var i = 0; i < 40; i++) r.push(prompt('p' + i, 'd'));"
                   "document.title = 'cancelados ' + r.every(function (x) { return x === null; });",
         "cancelados true", false},
        {"sem fim", "document.title = 'laço'; setTimeout(function () { for (;;) { alert('a'); confirm('c');"
                    " prompt('p', 'd'); } }, 0);",
         "laço", true},
    };
    const DialogosVistos dialogos;
    const MensagensGravadas<QtWarningMsg> avisos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = pasta.filePath(QStringLiteral("%1.html").arg(QLatin1String(c.nome)));
        grava(arquivo, pagina("inicio", "<script>" + c.script + "</script>"));
        auto nav = std::make_unique<controls::NavegadorWeb>();
        nav->resize(400, 300);
        nav->setArquivoPermitido([&pasta](const QString& caminho) { return caminho.startsWith(pasta.path()); });
        nav->show();
        nav->Navigate(arquivo);
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav->LocationName() == QString::fromUtf8(c.titulo); }, 60000))
            << "the page shows \"" << nav->LocationName().toStdString() << "\"";
        // The window answers while the page asks: the longest wait between two turns of
        // its event loop over a second.
        qint64 pausaMaior = 0;
        QElapsedTimer relogio, entreVoltas;
        relogio.start();
        entreVoltas.start();
        (void)QTest::qWaitFor([&] {
            pausaMaior = std::max(pausaMaior, entreVoltas.restart());
            return relogio.hasExpired(1000);
        }, 5000);
        EXPECT_LT(pausaMaior, 500) << "the window did not answer for " << pausaMaior << " ms";
        EXPECT_EQ(dialogos.quantos, 0) << "a dialog showed over the window";
        // The teacher is told once a page's dialogs go unseen, not at each one.
        EXPECT_EQ(avisos.linhas.filter(arquivo).size(), 1) << avisos.linhas.join('\n').toStdString();
        if (c.semFim) {
            // Its screen is left: the box goes, and so does the process that asked.
            const qint64 processo = paginaWeb(nav->pagina())->renderProcessPid();
            nav.reset();
            EXPECT_TRUE(QTest::qWaitFor([&] { return memoriaDoProcesso(processo) < 0; }, 30000));
            continue;
        }
        nav->Navigate(pasta.filePath("seguinte.html"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return nav->LocationName() == QLatin1String("Seguinte"); }, 60000));
    }

    // A page that asks before it is left, once the learner has clicked in it, is left.
    const QString antes = pasta.filePath(QStringLiteral("antes.html"));
    grava(antes, pagina("Antes", "<p style=\"height:200px\">antes</p><script>window.onbeforeunload = function (e) {"
                                 " e.preventDefault(); e.returnValue = 'fica'; return 'fica'; };</script>"));
    controls::NavegadorWeb nav;
    nav.resize(400, 300);
    nav.setArquivoPermitido([&pasta](const QString& caminho) { return caminho.startsWith(pasta.path()); });
    nav.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&nav));
    nav.Navigate(antes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav.LocationName() == QLatin1String("Antes"); }, 60000));
    // On a busy machine the page may not take input yet when it has loaded: the learner's
    // click is made again until the page has seen one.
    bool clicou = false;
    QElapsedTimer prazoDoClique;
    prazoDoClique.start();
    while (!clicou && prazoDoClique.elapsed() < 30000) {
        QWidget* superficie = nav.pagina()->focusProxy() ? nav.pagina()->focusProxy() : nav.pagina();
        QTest::mouseClick(superficie, Qt::LeftButton, {}, QPoint(50, 50));
        bool respondeu = false;
        paginaWeb(nav.pagina())->runJavaScript(QStringLiteral("navigator.userActivation.hasBeenActive"),
                                               [&clicou, &respondeu](const QVariant& v) {
                                                   clicou = v.toBool();
                                                   respondeu = true;
                                               });
        static_cast<void>(QTest::qWaitFor([&] { return respondeu; }, 5000));
    }
    ASSERT_TRUE(clicou) << "the click did not reach the page";
    nav.Navigate(pasta.filePath("seguinte.html"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return nav.LocationName() == QLatin1String("Seguinte"); }, 60000))
        << "the page shows \"" << nav.LocationName().toStdString() << "\"";
    EXPECT_EQ(dialogos.quantos, 0) << "a dialog showed over the window";
}

namespace {

// The page processes this test's engine runs: the engine's processes under this one, but
// for its starters (those with children of their own, and the test's own children).
QList<qint64> processosDePaginasDoTeste()
{
    QHash<qint64, qint64> pais;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& nome : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = nome.toLongLong(&ok);
        QFile stat(proc.filePath(nome + QStringLiteral("/stat")));
        if (!ok || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray linha = stat.readAll();
        pais.insert(pid, linha.mid(linha.lastIndexOf(')') + 1).simplified().split(' ').value(1).toLongLong());
    }
    const qint64 eu = QCoreApplication::applicationPid();
    const QList<qint64> comFilhos = pais.values();
    QList<qint64> paginas;
    for (auto i = pais.cbegin(); i != pais.cend(); ++i) {
        if (i.value() == eu || comFilhos.contains(i.key()))
            continue;
        qint64 acima = i.value();
        for (int nivel = 0; nivel < 3 && acima > 1 && acima != eu; ++nivel)
            acima = pais.value(acima);
        const QString programa = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(i.key()));
        if (acima == eu && programa.endsWith(QLatin1String("/QtWebEngineProcess")))
            paginas << i.key();
    }
    return paginas;
}

} // namespace

// In a process of its own (APagesWorkersAndFramesInProcessesOfTheirOwnAreBoundAndGoWithTheBox),
// on an engine that runs each site in processes of its own.
TEST(PaginasWeb, ProcessosProprios)
{
    if (qEnvironmentVariableIsEmpty("TROVO_TESTE_PROCESSOS_PROPRIOS"))
        GTEST_SKIP() << "runs in a process of its own";
    web::Motor* motor = controls::motorWeb();
    ASSERT_NE(motor, nullptr);
    constexpr qint64 kLimite = 256 * kMega;
    motor->defineLimitesMemoria({kLimite, 4 * kLimite});
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    const QByteArray enche = "var a = []; setInterval(function () { a.push(new Float64Array(1 << 19).fill(1)); }, 5);";
    const auto html = [](const QByteArray& titulo, const QByteArray& corpo) {
        return ServidorHttp::Resposta{200, pagina(titulo, corpo), ServidorHttp::Modo::Completo, 0,
                                      {{"Content-Type", "text/html"}}};
    };
    const auto script = [](const QByteArray& corpo) {
        return ServidorHttp::Resposta{200, corpo, ServidorHttp::Modo::Completo, 0,
                                      {{"Content-Type", "text/javascript"}}};
    };
    servidor.responde("/enche.js", script(enche));
    servidor.responde("/servico.js", script("self.addEventListener('install', function () {" + enche + "});"));
    servidor.responde("/quadro.html", html("quadro", "<script>" + enche + "</script>"));
    servidor.responde("/seguinte.html", html("Seguinte", "<p>seguinte</p>"));
    servidor.responde("/compartilhados.html",
                      html("compartilhados", "<script>for (var i = 0; i < 4; i++) new SharedWorker('/enche.js', {name: 't' + i});"
                                             "</script>"));
    servidor.responde("/servico.html", html("servico", "<script>navigator.serviceWorker.register('/servico.js');"
                                                       "</script>"));
    // Another site than the page's: its frame runs in a process of its own.
    const QByteArray quadro = QStringLiteral("http://localhost:%1/quadro.html").arg(servidor.porta()).toUtf8();
    servidor.responde("/quadro-de-fora.html", html("quadro de fora", "<iframe src=\"" + quadro + "\"></iframe>"));
    const struct {
        const char* nome;
        bool aParte; // what takes the memory runs apart from the page: the page itself stays
    } paginas[] = {{"compartilhados", false}, {"servico", false}, {"quadro-de-fora", true}};
    const MensagensGravadas<QtWarningMsg> avisos;
    for (const auto& [nome, aParte] : paginas) {
        SCOPED_TRACE(nome);
        avisos.linhas.clear();
        QList<qint64> daCaixa; // the processes the box's page started
        {
            controls::NavegadorWeb nav;
            nav.resize(400, 300);
            nav.show();
            nav.Navigate(servidor.url(QStringLiteral("/seguinte.html")));
            ASSERT_TRUE(QTest::qWaitFor([&] { return nav.LocationName() == QLatin1String("Seguinte"); }, 60000));
            const QList<qint64> antes = processosDePaginasDoTeste();
            nav.Navigate(servidor.url(QStringLiteral("/%1.html").arg(QLatin1String(nome))));
            qint64 pico = 0;
            qint64 pausaMaior = 0;
            bool tetoPassado = false;
            QElapsedTimer entreVoltas;
            entreVoltas.start();
            const bool encerrado = QTest::qWaitFor([&] {
                pausaMaior = std::max(pausaMaior, entreVoltas.restart());
                for (qint64 pid : processosDePaginasDoTeste()) {
                    if (!antes.contains(pid) && !daCaixa.contains(pid))
                        daCaixa << pid;
                    const qint64 bytes = memoriaDoProcesso(pid);
                    pico = std::max(pico, bytes);
                    if (bytes > kTeto) {
                        tetoPassado = true;
                        ::kill(pid_t(pid), SIGKILL);
                    }
                }
                return nav.LocationName() == QString::fromUtf8("Página encerrada")
                    || !avisos.linhas.filter(QString::fromUtf8("Trabalhador ou quadro de uma página da aula encerrado"))
                            .isEmpty();
            }, 120000);
            ASSERT_FALSE(tetoPassado) << "a process of the page took " << pico / kMega << " MB";
            ASSERT_TRUE(encerrado) << "no process was ended; the largest took " << pico / kMega << " MB";
            const QString diz = avisos.linhas.join(QLatin1Char('\n'));
            if (aParte) {
                EXPECT_NE(nav.LocationName(), QString::fromUtf8("Página encerrada")) << diz.toStdString();
            }
            EXPECT_LT(pico, kLimite + kFolgaVorazes) << pico / kMega << " MB";
            EXPECT_LT(pausaMaior, 2000) << "the window did not answer for " << pausaMaior << " ms";
        }
        // Once the box has gone, so has every process its page started.
        QList<qint64> restantes;
        const bool foram = QTest::qWaitFor([&] {
            restantes.clear();
            for (qint64 pid : std::as_const(daCaixa))
                if (memoriaDoProcesso(pid) >= 0)
                    restantes << pid;
            return restantes.isEmpty();
        }, 30000);
        EXPECT_TRUE(foram) << restantes.size() << " processes of the box live on";
    }
    motor->defineLimitesMemoria(web::LimitesMemoria());
}

// In a process of its own (MotorIniciadoDiz): the engine starts and opens a page.
TEST(PaginasWeb, MotorIniciado)
{
    if (qEnvironmentVariableIsEmpty("TROVO_TESTE_MOTOR_INICIADO"))
        GTEST_SKIP() << "runs in a process of its own";
    ASSERT_TRUE(controls::iniciaMotorWeb());
    QTemporaryDir pasta;
    grava(pasta.filePath("a.html"), pagina("pronta", ""));
    controls::NavegadorWeb nav;
    nav.resize(200, 100);
    nav.setArquivoPermitido([&pasta](const QString& caminho) { return caminho.startsWith(pasta.path()); });
    nav.show();
    nav.Navigate(pasta.filePath("a.html"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav.LocationName() == QLatin1String("pronta"); }, 60000));
}

// The engine's account of its own start is not on the console a teacher reads; whoever
// works on the player has it when asking for it.
TEST(PaginasWeb, TheEnginesStartIsNotOnTheConsoleUnlessAskedFor)
{
    if (!controls::motorWeb())
        GTEST_SKIP() << "the browser's library is not here (built without Qt WebEngine)";
    const struct {
        const char* regras;
        bool mostra;
    } casos[] = {{"", false}, {"qt.webenginecontext.info=true", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regras);
        const TesteFilho filho =
            executaTesteFilho(QStringLiteral("PaginasWeb.MotorIniciado"),
                              {{QStringLiteral("TROVO_TESTE_MOTOR_INICIADO"), QStringLiteral("1")},
                               {QStringLiteral("QT_LOGGING_RULES"), QString::fromLatin1(c.regras)}});
        ASSERT_TRUE(filho.passou()) << filho.saida.toStdString();
        EXPECT_EQ(filho.saida.contains("qt.webenginecontext"), c.mostra) << filho.saida.toStdString();
    }
}

// A page's shared workers, service workers and frames from another site may run in
// processes of their own (the engine decides: here, told to keep each site apart, the frame
// does): each is bound as a page is. One that takes memory without end is ended at the
// bound of a page, saying so on the console, while the window answers; and what a box
// started ends when the box goes.
TEST(PaginasWeb, APagesWorkersAndFramesInProcessesOfTheirOwnAreBoundAndGoWithTheBox)
{
    if (!controls::motorWeb())
        GTEST_SKIP() << "the browser's library is not here (built without Qt WebEngine)";
    const QString opcoes = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS", QStringLiteral("--disable-gpu"));
    const TesteFilho filho = executaTesteFilho(
        QStringLiteral("PaginasWeb.ProcessosProprios"),
        {{QStringLiteral("TROVO_TESTE_PROCESSOS_PROPRIOS"), QStringLiteral("1")},
         {QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), opcoes + QStringLiteral(" --site-per-process")}},
        400000);
    EXPECT_TRUE(filho.passou()) << filho.saida.toStdString();
}
