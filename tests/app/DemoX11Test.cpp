// The demo on a real X display (Xvfb): written and played by the programs exactly as the
// README's first command does, the screen grabbed from outside; and pieces dragged onto their
// targets with the real mouse of the display (xdotool), as a learner drags them.
#include "GeradorDemo.h"
#include "support/DemoIniciada.h"
#include "support/ExigeX11.h"
#include "support/VigiaModal.h"
#include "support/EnvGuard.h"
#include "support/LatenciaLaco.h"
#include "drawing/frmDesenho.h"
#include "drawing/frmGetArq.h"
#include "Pixels.h"
#include "InicioVigiado.h"
#include "records/BancoNotas.h"
#include "records/GravaNota.h"
#include "records/notafsel.h"
#include "platform/controls/FilmeFlash.h"
#include "platform/controls/FxVideo.h"
#include "platform/controls/FxLabel.h"
#include "platform/controls/MotorWeb.h"
#include "platform/db/Database.h"
#include "platform/controls/NavegadorWeb.h"
#include "support/EnvGuard.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QTimer>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <signal.h>
#include <thread>

namespace {

QString pastaFotos()
{
    const QString pasta = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
    QDir().mkpath(pasta);
    return pasta;
}

// The whole X screen, grabbed by ImageMagick's import as a user's screenshot would be.
QImage grabaTela()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("tela.png");
    QProcess import;
    import.start(QStringLiteral("import"), {"-window", "root", arquivo});
    if (!import.waitForFinished(30000) || import.exitCode() != 0)
        return {};
    return QImage(arquivo).convertToFormat(QImage::Format_RGB32);
}

// Where the picture `fundo` lies whole in `tela`, except where other things cover less than
// a tenth of it; null when it is nowhere. Checked on a grid of its points.
std::optional<QPoint> ondeEsta(const QImage& tela, const QImage& fundo)
{
    if (tela.isNull() || tela.width() < fundo.width() || tela.height() < fundo.height())
        return std::nullopt;
    std::vector<QPoint> grade;
    for (int gy = 0; gy < 12; ++gy)
        for (int gx = 0; gx < 16; ++gx)
            grade.emplace_back(4 + gx * (fundo.width() - 8) / 15, 4 + gy * (fundo.height() - 8) / 11);
    const int minimo = static_cast<int>(grade.size()) * 9 / 10;
    for (int dy = 0; dy <= tela.height() - fundo.height(); ++dy) {
        for (int dx = 0; dx <= tela.width() - fundo.width(); ++dx) {
            const QPoint d(dx, dy);
            // Quick rejection on the corners before the whole grid.
            if (!perto(tela.pixel(d + grade.front()), QColor(fundo.pixel(grade.front())))
                && !perto(tela.pixel(d + grade.back()), QColor(fundo.pixel(grade.back()))))
                continue;
            int iguais = 0;
            for (const QPoint& p : grade)
                iguais += perto(tela.pixel(d + p), QColor(fundo.pixel(p))) ? 1 : 0;
            if (iguais >= minimo)
                return d;
        }
    }
    return std::nullopt;
}

QProcessEnvironment ambienteSem(std::initializer_list<const char*> nomes)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* nome : nomes)
        ambiente.remove(QString::fromLatin1(nome));
    return ambiente;
}

// On X11 Qt's plugin takes the launcher's start notification out of the environment while
// the application is made, beside the start's threads: the start takes it first and hands
// it to the plugin, which still ends the launcher's start (its message to the root window)
// once the first window shows.
TEST(DemoProgramas, TheStartChangesTheEnvironmentBeforeItsThreadsAndKeepsTheLaunchersNotification)
{
    EXIGE(naTelaX11(), kForaDaTelaX11);
    EXIGE(!QStandardPaths::findExecutable("xev").isEmpty() && !QStandardPaths::findExecutable("xprop").isEmpty(),
          "xev or xprop is missing (package x11-utils)");
    QTemporaryDir pasta;
    GeraProjetoDemo(pasta.path(), false);
    // The root window's messages, heard once a change of its properties made here is heard.
    QProcess xev;
    xev.start(QStringLiteral("xev"), {"-root", "-event", "property"});
    ASSERT_TRUE(xev.waitForStarted());
    QByteArray ouvido;
    const auto ouve = [&](const QByteArray& texto) {
        xev.waitForReadyRead(200);
        ouvido += xev.readAllStandardOutput();
        return ouvido.contains(texto);
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QProcess::execute(QStringLiteral("xprop"), {"-root", "-f", "_TROVO_TESTE", "8s", "-set", "_TROVO_TESTE", "1"});
            return ouve("_TROVO_TESTE");
        },
        20000));

    const InicioVigiado inicio =
        executaInicioVigiado(pasta.path(), {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                            {QStringLiteral("DESKTOP_STARTUP_ID"), QStringLiteral("trovo-teste_TIME42")}});
    esperaAmbienteMudadoSoSemThreads(inicio);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ouve("_NET_STARTUP_INFO_BEGIN"); }, 10000)) << ouvido.toStdString();
    xev.kill();
    xev.waitForFinished();
}

// A lesson's first web page starts the browser engine while the player's threads run (the
// sound's among them, which read the environment): the engine only gives new values to
// variables set before the first thread.
TEST(DemoProgramas, AtTheFirstWebPageTheEnvironmentOnlyHasValuesReplaced)
{
    EXIGE(naTelaX11(), kForaDaTelaX11);
    EXIGE(controls::motorWeb(), "the player has no browser here (built without Qt WebEngine)");
    QTemporaryDir pasta;
    GeraProjetoDemo(pasta.path(), false);
    esperaPaginaSoSubstituindoAmbiente(
        executaInicioVigiado(pasta.path(), {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                            {QStringLiteral("TROVO_VIGIA_PAGINA"), QStringLiteral("navegador")}}));
}

TEST(DemoProgramas, TheScriptWritesTheDemoWithoutADisplayAndPlaysItsFirstScreenOnOne)
{
    EXIGE(naTelaX11(), kForaDaTelaX11);
    EXIGE(!QStandardPaths::findExecutable("import").isEmpty(), "import is missing (package imagemagick)");
    const QString script = QStringLiteral(TROVO_SOURCE_DIR) + "/scripts/write-and-play-demo.sh";
    QTemporaryDir pasta;
    QTemporaryDir runtime;
    QTemporaryDir config;
    const QString demo = pasta.filePath("demo");

    // On a machine without a display the generator still writes the whole demo, and the
    // script says how to play it.
    {
        QProcess semDisplay;
        semDisplay.setProcessEnvironment(ambienteSem({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}));
        semDisplay.start(QStringLiteral("bash"), {script, QStringLiteral(TROVO_BINARY_DIR), demo});
        ASSERT_TRUE(semDisplay.waitForFinished(120000));
        const QString erros = QString::fromUtf8(semDisplay.readAllStandardError());
        EXPECT_EQ(semDisplay.exitStatus(), QProcess::NormalExit) << erros.toStdString();
        EXPECT_EQ(semDisplay.exitCode(), 1) << erros.toStdString();
        EXPECT_TRUE(erros.contains("needs a display")) << erros.toStdString();
        EXPECT_TRUE(QFileInfo(demo + "/trovo.mdb").isFile());
        EXPECT_TRUE(QFileInfo(demo + "/figuras/fundo.png").isFile());
    }

    // On the display: written again and played by the program, full-screen.
    QProcessEnvironment ambiente = ambienteSem({"QT_QPA_PLATFORM", "TROVO_PASTA"});
    ambiente.insert("XDG_RUNTIME_DIR", runtime.path());
    ambiente.insert("XDG_CONFIG_HOME", config.path());
    QProcess jogador;
    jogador.setProcessEnvironment(ambiente);
    jogador.start(QStringLiteral("bash"), {script, QStringLiteral(TROVO_BINARY_DIR), demo});
    ASSERT_TRUE(jogador.waitForStarted(10000));

    // The opening screen's background picture shows whole on the screen, its title in white
    // over it.
    const QImage fundo = QImage(demo + "/figuras/fundo.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(fundo.isNull());
    QImage tela;
    std::optional<QPoint> corpo;
    const bool mostrou = QTest::qWaitFor(
        [&] {
            if (jogador.state() != QProcess::Running)
                return true;
            tela = grabaTela();
            corpo = ondeEsta(tela, fundo);
            return corpo.has_value();
        },
        120000);
    const QString saida = QString::fromUtf8(jogador.readAllStandardOutput() + jogador.readAllStandardError());
    ASSERT_FALSE(tela.isNull()) << "the screen could not be grabbed";
    ASSERT_TRUE(tela.save(pastaFotos() + "/x11-demo-inicio.png"));
    ASSERT_TRUE(mostrou && corpo) << "the opening screen never showed; the player said: " << saida.toStdString();
    ASSERT_EQ(jogador.state(), QProcess::Running) << saida.toStdString();
    EXPECT_GT(pixelsDaCor(tela, *corpo, QRect(100, 70, 600, 70), Qt::white), 300);
    jogador.terminate();
    if (!jogador.waitForFinished(10000)) {
        jogador.kill();
        jogador.waitForFinished(10000);
    }
}

// The real mouse of the display, moved by xdotool: the button pressed over `de`, moved
// in steps and let go over `para`. The steps are paced like a hand's (xdotool's own pauses),
// since the toolkit's drag runs its own loop meanwhile.
bool arrastaComMouse(QProcess& xdotool, QPoint de, QPoint para)
{
    QStringList passos{"mousemove", QString::number(de.x()), QString::number(de.y()), "sleep", "0.3",
                       "mousedown", "1", "sleep", "0.3"};
    for (int k = 1; k <= 8; ++k) {
        const QPoint p = de + (para - de) * k / 8;
        passos << "mousemove" << QString::number(p.x()) << QString::number(p.y()) << "sleep" << "0.1";
    }
    passos << "sleep" << "0.3" << "mouseup" << "1";
    xdotool.start(QStringLiteral("xdotool"), passos);
    return xdotool.waitForStarted(10000);
}

// Grabs the screen until `mostra` holds for the grab (the player's painting reaches the
// display a moment after its widgets change), or 20 seconds have passed; the last grab.
QImage grabaQuando(const std::function<bool(const QImage&)>& mostra)
{
    QImage foto;
    // The caller checks the last grab itself, with its own message. A loaded machine may take
    // long to paint what the web engine renders (a Flash movie through Ruffle): the wait ends
    // as soon as it shows.
    (void)QTest::qWaitFor(
        [&] {
            foto = grabaTela();
            return !foto.isNull() && mostra(foto);
        },
        60000);
    return foto;
}

QPoint centroNaTela(QWidget* w)
{
    return w->mapToGlobal(w->rect().center());
}

// A click of the display's real mouse (button 1 the left one, 3 the right one) at a point of
// the screen; true once xdotool is done.
bool clicaComMouseBotao(QPoint onde, int botao)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {"mousemove", QString::number(onde.x()), QString::number(onde.y()),
                                               "sleep", "0.2", "click", QString::number(botao)});
    return xdotool.waitForStarted(10000) &&
           QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 20000) && xdotool.exitCode() == 0;
}

bool clicaComMouse(QPoint onde) { return clicaComMouseBotao(onde, 1); }

class DemoMouseReal : public ::testing::Test {
protected:
    DemoMouseReal() = default;
    // With `dialogosReais` the player's windows and questions show and wait in their own
    // event loops, as in the player, instead of taking the scripted answers.
    explicit DemoMouseReal(bool dialogosReais) : demo(false, dialogosReais) {}

    void SetUp() override
    {
        EXIGE(naTelaX11(), "the test application is not on an X display (QT_QPA_PLATFORM=xcb under xvfb-run)");
        EXIGE(!QStandardPaths::findExecutable("xdotool").isEmpty(), "xdotool is missing (package xdotool)");
        EXIGE(!QStandardPaths::findExecutable("import").isEmpty(), "import is missing (package imagemagick)");
        ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !demo.p.inicio.lFundoVisivel; }, 20000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(demo.p.objJanelaBase.get()));
    }

    // Shows the screen `codigo` of the demo, as a jump does, once its `pronto` holds.
    void mostraTela(const QString& codigo, const std::function<bool()>& pronto)
    {
        controle& janela = *demo.p.objJanelaBase;
        demo.p.modelo.sProximaTela = codigo;
        janela.servicos().apagar_Tela();
        janela.servicos().carregar_tela(codigo, true);
        ASSERT_EQ(demo.p.modelo.objTelaAtual->codigo, codigo);
        ASSERT_TRUE(QTest::qWaitFor(pronto, 20000));
    }

    // Shows the lesson's last screen as the sequence reaches it (the next advance ends the
    // lesson), once its navigation guard is over.
    void mostraUltimaTela()
    {
        const QStringList telas = telasDemo();
        demo.p.modelo.nTelaAtual = static_cast<int16_t>(telas.size());
        controle& janela = *demo.p.objJanelaBase;
        mostraTela(telas.last(), [&] { return !janela.Timer2->enabled(); });
    }

    // Advances past the last screen, the summary and the grades window answered as queued
    // already, and checks that the grade was said and written whole into `arquivo`.
    void encerraAulaENotaGravadaEm(const QString& arquivo)
    {
        demo.dialogs.answer(0); // "Avaliação foi gravada no arquivo ..."
        controle& janela = *demo.p.objJanelaBase;
        janela.servicos().mnuavancar_Click(janela);
        ASSERT_EQ(demo.dialogs.asked().size(), 3u);
        EXPECT_EQ(demo.dialogs.asked()[2].text, kMsgAvaliacaoGravada + arquivo);
        EXPECT_TRUE(ValidaBancoNotas(arquivo, QStringLiteral("FernoBikul")));
    }

    // Drags with the mouse and waits until `feito` holds and the mouse is let go.
    void arrasta(QWidget* de, QWidget* para, const std::function<bool()>& feito)
    {
        // The toolkit's drag runs its own loop until the button is let go.
        VigiaModal vigia("the drag to end with the mouse's button let go");
        QProcess xdotool;
        ASSERT_TRUE(arrastaComMouse(xdotool, centroNaTela(de), centroNaTela(para)));
        const bool fez = QTest::qWaitFor([&] { return feito() && xdotool.state() == QProcess::NotRunning; }, 30000);
        EXPECT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
        ASSERT_TRUE(fez);
    }

    DemoIniciada demo;
};

TEST_F(DemoMouseReal, ATextPieceAndAPictureDraggedOntoTheirTargetsShowSolved)
{
    controle& janela = *demo.p.objJanelaBase;
    const QPoint corpo = janela.picCorpo->mapToGlobal(QPoint(0, 0));

    // The exercises: the first piece ("azul") onto its gap.
    mostraTela("exercicios", [&] {
        return janela.arrastar.IsLoaded(1) && janela.soltar.IsLoaded(1) && janela.arrastar[1]->isVisible();
    });
    const QString palavra = janela.arrastar[1]->caption();
    arrasta(janela.arrastar[1], janela.soltar[1], [&] { return janela.soltar[1]->caption() == palavra; });
    EXPECT_FALSE(janela.arrastar[1]->isVisible());
    EXPECT_EQ(demo.p.modelo.nErrosArrastar, 0);
    // The word stands in its gap, in its green; the piece's place is empty.
    const auto palavraNaLacuna = [&](const QImage& foto) {
        return pixelsDaCor(foto, corpo, janela.soltar[1]->geometry(), QColor(0, 100, 0)) > 20
            && pixelsDaCor(foto, corpo, janela.arrastar[1]->geometry(), QColor(20, 40, 110)) == 0;
    };
    QImage foto = grabaQuando(palavraNaLacuna);
    ASSERT_TRUE(foto.save(pastaFotos() + "/x11-exercicios-arrastada.png"));
    EXPECT_TRUE(palavraNaLacuna(foto));

    // The pictures: the house onto the filing cabinet.
    mostraTela("imagens", [&] {
        return janela.arrastar_imagem.IsLoaded(1) && janela.soltar_imagem.IsLoaded(1)
            && janela.arrastar_imagem[1]->isVisible();
    });
    const auto ceuDaCasa = [&](const QImage& foto, QPoint onde) {
        return perto(foto.pixel(corpo + onde), QColor(150, 200, 245));
    };
    foto = grabaQuando([&](const QImage& f) { return ceuDaCasa(f, {90, 150}); });
    ASSERT_TRUE(foto.save(pastaFotos() + "/x11-imagens.png"));
    ASSERT_TRUE(ceuDaCasa(foto, {90, 150})) << "the house waits at its place";
    arrasta(janela.arrastar_imagem[1], janela.soltar_imagem[1], [&] { return !janela.arrastar_imagem[1]->isVisible(); });
    // The house now stands in the target, and no longer where it was.
    const auto casaNoAlvo = [&](const QImage& f) {
        return ceuDaCasa(f, {450, 150}) && perto(f.pixel(corpo + QPoint(90, 150)), QColor(244, 236, 222));
    };
    foto = grabaQuando(casaNoAlvo);
    ASSERT_TRUE(foto.save(pastaFotos() + "/x11-imagens-arrastada.png"));
    EXPECT_TRUE(casaNoAlvo(foto));
}

// The browser's library is loaded only at the first page, after the application has been
// made: its pages must still reach the display.
TEST_F(DemoMouseReal, TheBrowserBoxsPageAndTheFlashMovieShowOnTheDisplay)
{
    controle& janela = *demo.p.objJanelaBase;
    const QPoint corpo = janela.picCorpo->mapToGlobal(QPoint(0, 0));
    EXIGE(janela.ieBrowser, "the player has no browser here (built without Qt WebEngine)");

    // The demo's local page in the box: its cream ground, on the screen.
    mostraTela("navegador", [&] { return janela.ieBrowser->IsLoaded(1); });
    controls::NavegadorWeb& navegador = *(*janela.ieBrowser)[1];
    ASSERT_TRUE(QTest::qWaitFor([&] { return navegador.LocationName() == "O Sistema Solar"; }, 60000));
    const auto paginaVista = [&](const QImage& f) { return perto(f.pixel(corpo + QPoint(120, 500)), QColor(0xFD, 0xFA, 0xF0)); };
    QImage foto = grabaQuando(paginaVista);
    ASSERT_TRUE(foto.save(pastaFotos() + "/x11-navegador.png"));
    EXPECT_TRUE(paginaVista(foto));

    // The Flash movie through Ruffle: its blue ground and yellow arrow.
    EXIGE(!controls::pastaRuffle().isEmpty(), "the Ruffle files are missing (scripts/install-ruffle.sh installs them)");
    mostraTela("flash", [&] { return janela.Flash.IsLoaded(1); });
    controls::FilmeFlash& filme = *janela.Flash[1];
    ASSERT_EQ(filme.estado(), controls::FilmeFlash::Estado::Filme);
    ASSERT_TRUE(QTest::qWaitFor([&] { return filme.filmePronto(); }, 120000));
    const auto filmeVisto = [&](const QImage& f) {
        return perto(f.pixel(corpo + QPoint(215, 125)), QColor(0x30, 0x70, 0xC0))
            && perto(f.pixel(corpo + QPoint(360, 260)), QColor(0xF0, 0xC0, 0x20));
    };
    foto = grabaQuando(filmeVisto);
    ASSERT_TRUE(foto.save(pastaFotos() + "/x11-flash.png"));
    EXPECT_TRUE(filmeVisto(foto));
}

// Grabs of the whole display taken one after the other by a thread of their own (the player
// may be busy on this one), as numbered PNG files of a folder, until stopped.
class GravadorTela {
public:
    GravadorTela()
    {
        m_thread = std::thread([this] {
            while (!m_parar) {
                const QString arquivo = m_pasta.filePath(QStringLiteral("%1.png").arg(m_feitas.load(), 4, 10, QChar('0')));
                const QByteArray comando = "import -window root '" + QFile::encodeName(arquivo) + "' 2>/dev/null";
                if (std::system(comando.constData()) == 0)
                    ++m_feitas;
            }
        });
    }
    ~GravadorTela() { para(); }
    void para()
    {
        m_parar = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int feitas() const { return m_feitas; }
    QImage foto(int i) const
    {
        return QImage(m_pasta.filePath(QStringLiteral("%1.png").arg(i, 4, 10, QChar('0')))).convertToFormat(QImage::Format_RGB32);
    }

private:
    QTemporaryDir m_pasta;
    std::atomic<bool> m_parar{false};
    std::atomic<int> m_feitas{0};
    std::thread m_thread;
};

// Entering the Flash screen: the window never turns black, its native window is not made
// anew, the screen's other objects show at once, and the movie in its place as soon as it
// can play.
TEST_F(DemoMouseReal, EnteringTheFlashScreenShowsItsObjectsAtOnceAndNeverABlackWindow)
{
    controle& janela = *demo.p.objJanelaBase;
    EXIGE(controls::flashDisponivel(), "movies cannot play here: " + controls::motivoFlashIndisponivel().toStdString());
    const QPoint corpo = janela.picCorpo->mapToGlobal(QPoint(0, 0));
    const QRect todo(QPoint(0, 0), janela.picCorpo->size());
    const QColor fundoFlash(20, 40, 80);
    const auto titulo = [&](const QImage& f) {
        return pixelsDaCor(f, corpo, QRect(100, 30, 600, 50), Qt::white) > 200
            && perto(f.pixel(corpo + QPoint(50, 300)), fundoFlash);
    };
    const auto filmeVisto = [&](const QImage& f) {
        return perto(f.pixel(corpo + QPoint(215, 125)), QColor(0x30, 0x70, 0xC0))
            && perto(f.pixel(corpo + QPoint(360, 260)), QColor(0xF0, 0xC0, 0x20));
    };
    GravadorTela gravador;
    ASSERT_TRUE(QTest::qWaitFor([&] { return gravador.feitas() >= 2; }, 30000));
    const WId nativa = janela.winId();
    const QSurface::SurfaceType superficie = janela.windowHandle()->surfaceType();

    mostraTela("flash", [&] { return janela.Flash.IsLoaded(1); });
    controls::FilmeFlash& filme = *janela.Flash[1];
    ASSERT_EQ(filme.estado(), controls::FilmeFlash::Estado::Filme);
    // The screen's title on its ground, before the movie is ready.
    const QImage primeira = grabaQuando(titulo);
    ASSERT_TRUE(primeira.save(pastaFotos() + "/x11-flash-entrada.png"));
    EXPECT_TRUE(titulo(primeira)) << "the screen's objects did not show";
    ASSERT_TRUE(QTest::qWaitFor([&] { return filme.filmePronto(); }, 120000));
    QImage foto = grabaQuando(filmeVisto);
    ASSERT_TRUE(foto.save(pastaFotos() + "/x11-flash-filme.png"));
    EXPECT_TRUE(filmeVisto(foto));
    gravador.para();
    // The window's X window is the one it had, drawn as before: a page drawn through OpenGL
    // would have turned it into an OpenGL surface, made anew.
    EXPECT_EQ(janela.winId(), nativa);
    EXPECT_EQ(janela.windowHandle()->surfaceType(), superficie);

    // No grab of the whole entry shows the window's body black.
    int pretas = 0;
    for (int i = 0; i < gravador.feitas(); ++i) {
        const QImage f = gravador.foto(i);
        if (f.isNull())
            continue;
        const int escuros = pixelsDaCor(f, corpo, todo.adjusted(0, 0, 0, -todo.height() / 2), Qt::black);
        if (escuros > todo.width() * todo.height() / 2 * 9 / 10) {
            if (pretas++ == 0)
                (void)f.save(pastaFotos() + "/x11-flash-preta.png");
        }
    }
    EXPECT_EQ(pretas, 0) << "of " << gravador.feitas() << " grabs, " << pretas << " show the window black";
}

// Entering the film's screen, the window answers while the film's first pictures come: each
// picture is turned into an image away from the window's thread. On an X server the first
// picture turned into an image makes an OpenGL context for the thread that turns it (Mesa's
// software rasteriser compiling its shaders: a second or more on a busy machine), and every
// later one is drawn through it.
TEST_F(DemoMouseReal, EnteringTheFilmScreenTheWindowAnswersWhileTheFilmsPicturesCome)
{
    controle& janela = *demo.p.objJanelaBase;
    EXIGE(QFileInfo(demo.p.mapa.toLocal(QStringLiteral("filmes\\cores.avi"))).isFile(),
          "the demo has no film here (ffmpeg writes it)");
    mostraTela("filme", [&] { return janela.filme_tela.IsLoaded(1); });
    media::MotorFilme& motor = janela.filme_tela[1]->motor();
    int quadros = 0;
    QObject::connect(&motor, &media::MotorFilme::quadro, &janela, [&] { ++quadros; });
    LatenciaLaco laco;
    laco.inicia();
    ASSERT_TRUE(QTest::qWaitFor([&] { return quadros >= 10; }, 60000)) << "the film showed " << quadros << " pictures";
    // Tens of milliseconds on an idle machine, a few hundred with the whole suite beside it;
    // the pictures made on the window's thread held it 687 ms on an idle machine.
    EXPECT_LT(laco.para(), 400.0) << "the window stood still while the film's pictures came";
}

// Types `texto` with the display's real keyboard, into whatever has its focus.
bool digitaComTeclado(const QString& texto)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {"type", "--delay", "80", texto});
    return xdotool.waitForStarted(10000) &&
           QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 20000) && xdotool.exitCode() == 0;
}

// After a screen with a web page the window stays whole on a display without a window
// manager: another window that covered it leaves nothing behind, a dragged piece leaves no
// copies, and the keyboard reaches a blank.
TEST_F(DemoMouseReal, AfterTheBrowserScreenTheWindowRepaintsWhatIsUncoveredAndTakesTheKeyboard)
{
    controle& janela = *demo.p.objJanelaBase;
    EXIGE(janela.ieBrowser, "the player has no browser here (built without Qt WebEngine)");
    mostraTela("navegador", [&] { return janela.ieBrowser->IsLoaded(1); });
    controls::NavegadorWeb& navegador = *(*janela.ieBrowser)[1];
    ASSERT_TRUE(QTest::qWaitFor([&] { return navegador.LocationName() == "O Sistema Solar"; }, 60000));

    mostraTela("exercicios", [&] {
        return janela.arrastar.IsLoaded(1) && janela.soltar.IsLoaded(1) && janela.arrastar[1]->isVisible()
            && janela.preenchimento.IsLoaded(1);
    });
    // The screen's controls of the page are gone, whatever the window does with its surface.
    QTest::qWait(100);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const QPoint corpo = janela.picCorpo->mapToGlobal(QPoint(0, 0));

    // A red window over the player, then gone: the player paints the uncovered area again.
    const QRect area(480, 330, 260, 130);
    {
        QWidget tampa(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        tampa.setAutoFillBackground(true);
        QPalette cores = tampa.palette();
        cores.setColor(QPalette::Window, Qt::red);
        tampa.setPalette(cores);
        tampa.setGeometry(QRect(corpo + area.topLeft(), area.size()));
        tampa.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tampa));
        const QImage coberta = grabaQuando([&](const QImage& f) { return pixelsDaCor(f, corpo, area, Qt::red) > 1000; });
        ASSERT_GT(pixelsDaCor(coberta, corpo, area, Qt::red), 1000) << "the covering window never showed";
    }
    const auto descoberta = [&](const QImage& f) { return pixelsDaCor(f, corpo, area, Qt::red) == 0; };
    QImage foto = grabaQuando(descoberta);
    ASSERT_TRUE(foto.save(pastaFotos() + "/x11-apos-navegador-descoberta.png"));
    EXPECT_TRUE(descoberta(foto)) << "what the other window covered stays on the player's window";

    // The first piece onto its gap: its word in the gap, nothing left where it was dragged.
    const QString palavra = janela.arrastar[1]->caption();
    const QRect origem = janela.arrastar[1]->geometry();
    arrasta(janela.arrastar[1], janela.soltar[1], [&] { return janela.soltar[1]->caption() == palavra; });
    // Along the way the piece passed, no copy of its dark ground stays behind.
    const QPoint de = origem.center();
    const QPoint para = janela.soltar[1]->geometry().center();
    const auto semRastro = [&](const QImage& f) {
        if (pixelsDaCor(f, corpo, janela.soltar[1]->geometry(), QColor(0, 100, 0)) <= 20)
            return false;
        for (int k = 0; k <= 6; ++k) {
            const QPoint p = de + (para - de) * k / 8;
            if (pixelsDaCor(f, corpo, QRect(p - QPoint(8, 8), QSize(16, 16)), QColor(20, 40, 110)) > 100)
                return false;
        }
        return true;
    };
    foto = grabaQuando(semRastro);
    ASSERT_TRUE(foto.save(pastaFotos() + "/x11-apos-navegador-arrastada.png"));
    EXPECT_TRUE(semRastro(foto)) << "the dragged piece left copies of itself";

    // The blank, clicked and typed into with the real mouse and keyboard.
    QLineEdit& lacuna = *janela.preenchimento[1];
    ASSERT_TRUE(clicaComMouse(centroNaTela(&lacuna)));
    ASSERT_TRUE(digitaComTeclado(QStringLiteral("Terra")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lacuna.text() == "Terra"; }, 10000))
        << "the blank holds \"" << lacuna.text().toStdString() << "\": the keyboard does not reach the window";
    foto = grabaTela();
    ASSERT_TRUE(foto.save(pastaFotos() + "/x11-apos-navegador-lacuna.png"));
}

// Presses `tecla` (xdotool's names: "alt+r", "Return") on the display's real keyboard, into
// whatever has the X focus; true once xdotool is done.
bool teclaComTeclado(const QString& tecla)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {"key", tecla});
    return xdotool.waitForStarted(10000) &&
           QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 20000) && xdotool.exitCode() == 0;
}

// The keyboard reaches the window once `oQue` over it has closed, without a click: typing
// goes into the blank `lacuna` that has the focus (on a screen with one), and the menu
// Projeto opens by its Alt key (Escape closes it and leaves the menu bar).
void confereTecladoDaJanela(controle& janela, QLineEdit* lacuna, const char* oQue)
{
    if (lacuna) {
        ASSERT_EQ(janela.focusWidget(), lacuna);
        lacuna->clear();
        ASSERT_TRUE(digitaComTeclado(QStringLiteral("Terra")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return lacuna->text() == "Terra"; }, 10000))
            << "the blank holds \"" << lacuna->text().toStdString() << "\" after the " << oQue;
    }
    QMenu* projeto = janela.mnuarquivo->menu();
    ASSERT_TRUE(projeto);
    ASSERT_TRUE(teclaComTeclado("alt+p"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return projeto->isVisible(); }, 10000))
        << "Alt+P after the " << oQue << " did not open the menu";
    ASSERT_TRUE(teclaComTeclado("Escape"));
    ASSERT_TRUE(teclaComTeclado("Escape"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !projeto->isVisible(); }, 10000));
}

// On a display without a window manager, each of the player's dialogs gets the keyboard
// while it is up and gives it back to the window when it closes: the Alt key of a menu
// opens it, and typing reaches the blank that has the focus, without a click.
TEST_F(DemoMouseReal, AfterEachOfItsDialogsClosesTheWindowTakesTheKeyboardBack)
{
    controle& janela = *demo.p.objJanelaBase;
    struct Dialogo {
        const char* nome;
        const char* tela;
        std::function<void()> abre;
        std::function<void(forms::ModalForm&)> fecha;
    };
    const auto fechaComTecla = [](const char* tecla) {
        return [tecla](forms::ModalForm& f) {
            ASSERT_TRUE(teclaComTeclado(QString::fromLatin1(tecla)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialog().isVisible(); }, 20000));
        };
    };
    const Dialogo dialogos[] = {
        {"Rascunho, opened and left by its keys", "exercicios", [] { ASSERT_TRUE(teclaComTeclado("alt+r")); },
         fechaComTecla("alt+s")},
        {"the screen list's OK", "exercicios", [&] { janela.mnulista->action()->trigger(); },
         [](forms::ModalForm& f) { f.press(0); }},
        {"the message button's box", "formas",
         [&] { ASSERT_TRUE(clicaComMouse(centroNaTela(janela.Mensagem[1]))); }, fechaComTecla("Return")},
    };
    for (const Dialogo& d : dialogos) {
        SCOPED_TRACE(d.nome);
        const QString tela = QString::fromLatin1(d.tela);
        mostraTela(tela, [&] {
            return !janela.Timer2->enabled()
                && (tela == "formas" ? janela.Mensagem.IsLoaded(1) : janela.preenchimento.IsLoaded(1));
        });
        // In the lesson's order, where the screen list's OK loads it again.
        demo.p.modelo.nTelaAtual = static_cast<int16_t>(telasDemo().indexOf(tela) + 1);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        bool fechou = false;
        demo.dialogs.answer([&](forms::ModalForm& f) {
            // The dialog has the keyboard while it is up.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f.dialog()));
            d.fecha(f);
            fechou = !f.dialog().isVisible();
        });
        d.abre();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !demo.dialogs.pending(); }, 30000)) << "the dialog never opened";
        ASSERT_TRUE(fechou);

        confereTecladoDaJanela(janela, tela == "exercicios" ? janela.preenchimento[1] : nullptr, "dialog");
    }
    const QImage foto = grabaTela();
    ASSERT_TRUE(foto.save(pastaFotos() + "/x11-dialogos-teclado.png"));
}

// Closes, with the display's real mouse, each window of the player that comes up over the
// presentation window and takes the keyboard, by the first of its buttons whose caption is
// one of `botoes` (in that order); a window with none of them is left up, and the test
// waiting for the keyboard fails.
class FechaJanelasAtivas : public QObject {
public:
    FechaJanelasAtivas(QWidget& janela, QStringList botoes) : m_janela(janela), m_botoes(std::move(botoes))
    {
        connect(&m_vigia, &QTimer::timeout, this, &FechaJanelasAtivas::verifica);
        m_vigia.start(50);
    }

    QStringList fechadas; // the captions of the windows closed, in turn
    QString foto;         // where the screen is saved with the first window up, when set

private:
    // A button of the toolkit, or one of the player's drawn labels that its message box has
    // for buttons.
    QWidget* botaoDe(QWidget& w) const
    {
        const QList<QAbstractButton*> botoes = w.findChildren<QAbstractButton*>();
        const QList<controls::FxLabel*> rotulos = w.findChildren<controls::FxLabel*>();
        for (const QString& nome : m_botoes) {
            for (QAbstractButton* b : botoes)
                if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')) == nome)
                    return b;
            for (controls::FxLabel* r : rotulos)
                if (r->isVisible() && r->isEnabled() && r->caption() == nome)
                    return r;
        }
        return nullptr;
    }

    void verifica()
    {
        if (m_ultima && !m_ultima->isVisible())
            m_ultima = nullptr;
        QWidget* ativa = QApplication::activeWindow();
        if (m_ocupado || !ativa || ativa == &m_janela || ativa == m_ultima || !ativa->isVisible())
            return;
        QWidget* botao = botaoDe(*ativa);
        if (!botao)
            return;
        m_ocupado = true;
        m_ultima = ativa;
        if (fechadas.isEmpty() && !foto.isEmpty()) {
            EXPECT_TRUE(grabaTela().save(foto));
        }
        fechadas << ativa->windowTitle();
        EXPECT_TRUE(clicaComMouse(centroNaTela(botao)));
        m_ocupado = false;
    }

    QWidget& m_janela;
    QStringList m_botoes;
    QTimer m_vigia;
    QPointer<QWidget> m_ultima;
    bool m_ocupado = false;
};

// The demo with its real dialogs, each shown in its own event loop as in the player.
class DemoDialogosReais : public DemoMouseReal {
protected:
    DemoDialogosReais() : DemoMouseReal(true) {}
};

// On a display without a window manager, every window the menus and the objects' context
// menu open, chosen with the real keyboard or mouse, has the keyboard while it is up and
// gives it back to the presentation window when its own button closes it: the menus' Alt
// keys work again and typing reaches the blank that had the focus, without a click.
TEST_F(DemoDialogosReais, AfterEveryWindowOfTheMenusAndTheContextMenuTheKeyboardIsTheWindows)
{
    controle& janela = *demo.p.objJanelaBase;
    // An item of a drop-down menu of the bar, chosen with the mouse.
    const auto itemComMouse = [&](forms::MenuItem* menu, forms::MenuItem* item) {
        QMenuBar* barra = janela.menuBar();
        if (!clicaComMouse(barra->mapToGlobal(barra->actionGeometry(menu->action()).center())))
            return false;
        QMenu* lista = menu->menu();
        return QTest::qWaitFor([&] { return lista->isVisible(); }, 10000)
            && clicaComMouse(lista->mapToGlobal(lista->actionGeometry(item->action()).center()));
    };
    // An item of the context menu of the screen's first label, chosen with the mouse.
    const auto doMenuObjeto = [&](forms::MenuItem* item) {
        if (!clicaComMouseBotao(centroNaTela(janela.rotulo[1]), 3))
            return false;
        QMenu* lista = janela.menuObjetos->menu();
        return QTest::qWaitFor([&] { return lista->isVisible(); }, 10000)
            && clicaComMouse(lista->mapToGlobal(lista->actionGeometry(item->action()).center()));
    };
    // The first item of a drop-down menu, by the menu's Alt key and Return.
    const auto primeiroComTeclas = [&](forms::MenuItem* menu, const char* tecla) {
        return teclaComTeclado(QString::fromLatin1(tecla)) && QTest::qWaitFor([&] { return menu->menu()->isVisible(); }, 10000)
            && teclaComTeclado(QStringLiteral("Return"));
    };
    struct Caso {
        const char* nome;
        const char* tela;
        std::function<bool()> abre;
        bool noObjeto = false; // through the context menu of an object
    };
    const Caso casos[] = {
        {"Projeto, Definir, by its keys", "exercicios", [&] { return primeiroComTeclas(janela.mnuarquivo, "alt+p"); }},
        {"Projeto, Demo's input box, by the mouse", "exercicios",
         [&] { return itemComMouse(janela.mnuarquivo, janela.mnudemo); }},
        {"Tela, Definição, by its keys", "exercicios", [&] { return primeiroComTeclas(janela.mnutela, "alt+t"); }},
        {"Tela, Imprimir's print preview, by the mouse", "exercicios",
         [&] { return itemComMouse(janela.mnutela, janela.mnuimprimir); }},
        {"Situação, by its Alt key", "exercicios", [] { return teclaComTeclado(QStringLiteral("alt+s")); }},
        {"Rascunho, by its Alt key", "exercicios", [] { return teclaComTeclado(QStringLiteral("alt+r")); }},
        {"Lista, by the mouse", "exercicios",
         [&] {
             QMenuBar* barra = janela.menuBar();
             return clicaComMouse(barra->mapToGlobal(barra->actionGeometry(janela.mnulista->action()).center()));
         }},
        {"the context menu's Copiar and its message", "exercicios", [&] { return doMenuObjeto(janela.mnCopiaObj); },
         true},
        {"the context menu's Imprimir and its print preview", "exercicios",
         [&] { return doMenuObjeto(janela.mnImprimeObj); }, true},
        {"the drawing tool, opened by a click on a label", "figuras",
         [&] { return clicaComMouse(centroNaTela(janela.rotulo[4])); }},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++n;
        const QString tela = QString::fromLatin1(c.tela);
        mostraTela(tela, [&] {
            return !janela.Timer2->enabled() && janela.rotulo.IsLoaded(tela == "figuras" ? 4 : 1)
                && (tela == "figuras" || janela.preenchimento.IsLoaded(1));
        });
        demo.p.modelo.nTelaAtual = static_cast<int16_t>(telasDemo().indexOf(tela) + 1);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        if (tela == "exercicios")
            janela.preenchimento[1]->setFocus();

        FechaJanelasAtivas fecha(janela, {"Fechar", "Cancelar", "Cancela", "Sair", "OK", "Ok"});
        fecha.foto = pastaFotos() + QStringLiteral("/x11-teclado-%1-aberta.png").arg(n);
        {
            // The window runs its own loop: a window whose button is missed or never comes is
            // closed by the watchdog, and the test fails.
            VigiaModal vigia(std::string("the window opened by ") + c.nome + " to be closed by its button");
            ASSERT_TRUE(c.abre());
            EXPECT_TRUE(QTest::qWaitFor([&] { return !fecha.fechadas.isEmpty(); }, 30000))
                << "no window came up with the keyboard";
            EXPECT_TRUE(QTest::qWaitForWindowActive(&janela, 20000))
                << "the window did not take the keyboard back after " << fecha.fechadas.join(", ").toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 20000));
        }
        QImage foto = grabaTela();
        ASSERT_TRUE(foto.save(pastaFotos() + QStringLiteral("/x11-teclado-%1.png").arg(n)));

        QLineEdit* lacuna = tela == "exercicios" ? janela.preenchimento[1] : nullptr;
        // The right button gave the focus to the object it was pressed on.
        if (lacuna && c.noObjeto)
            lacuna->setFocus();
        confereTecladoDaJanela(janela, lacuna, "window");
    }
}

// The lesson's keys reach the window from a browser box's address line: with the caret
// there, Page Down moves on to the next screen and Page Up back to the one before, the
// dedicated keys and the keypad's alike, and nothing is typed into the address.
TEST_F(DemoMouseReal, PageDownAndPageUpInABrowsersAddressLineMoveThroughTheLesson)
{
    controle& janela = *demo.p.objJanelaBase;
    EXIGE(janela.ieBrowser, "the player has no browser here (built without Qt WebEngine)");
    const QStringList telas = telasDemo();
    const int posicao = static_cast<int>(telas.indexOf("navegador")) + 1;
    ASSERT_GT(posicao, 1);
    struct Caso {
        const char* tecla;
        QString destino;
    };
    const Caso casos[] = {
        {"Next", telas.at(posicao)},
        {"Prior", telas.at(posicao - 2)},
        {"KP_Next", telas.at(posicao)},
        {"KP_Prior", telas.at(posicao - 2)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecla);
        // In the lesson's sequence, once the screen's guard has passed.
        demo.p.modelo.nTelaAtual = static_cast<int16_t>(posicao);
        demo.p.modelo.nModoNavegacao = 1;
        mostraTela("navegador", [&] {
            return janela.txBrow->IsLoaded(1) && (*janela.txBrow)[1]->isVisible() && !janela.Timer2->enabled();
        });
        QPointer<QLineEdit> endereco = (*janela.txBrow)[1];
        ASSERT_FALSE(endereco->text().isEmpty());
        ASSERT_TRUE(clicaComMouse(centroNaTela(endereco)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return endereco->hasFocus(); }, 10000));
        ASSERT_TRUE(teclaComTeclado("End"));
        QString digitado;
        QObject::connect(endereco, &QLineEdit::textEdited, endereco, [&](const QString& t) { digitado = t; });

        ASSERT_TRUE(teclaComTeclado(QString::fromLatin1(c.tecla)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return demo.p.modelo.objTelaAtual->codigo == c.destino; }, 20000))
            << "the key left the lesson on " << demo.p.modelo.objTelaAtual->codigo.toStdString();
        EXPECT_TRUE(digitado.isEmpty()) << "the key typed into the address: " << digitado.toStdString();
    }
}

// The demo's page links to another page of the lesson and back, with the real mouse.
TEST_F(DemoMouseReal, TheLessonsPageLinksToItsOtherPageAndBack)
{
    controle& janela = *demo.p.objJanelaBase;
    EXIGE(janela.ieBrowser, "the player has no browser here (built without Qt WebEngine)");
    const QPoint corpo = janela.picCorpo->mapToGlobal(QPoint(0, 0));
    mostraTela("navegador", [&] { return janela.ieBrowser->IsLoaded(1); });
    controls::NavegadorWeb& navegador = *(*janela.ieBrowser)[1];
    ASSERT_TRUE(QTest::qWaitFor([&] { return navegador.LocationName() == "O Sistema Solar"; }, 60000));
    QWidget* pagina = navegador.pagina();
    ASSERT_NE(pagina, nullptr);

    // Clicks the link's text, found in the page's grab by its colour, until `titulo` shows.
    const auto segue = [&](QColor corLink, QColor fundo, const QString& titulo, const QString& foto) {
        const QRect dentro(QPoint(0, 0), pagina->size());
        std::optional<QPoint> link;
        (void)QTest::qWaitFor(
            [&] {
                const QImage f = grabaTela();
                const QPoint origemPagina = pagina->mapToGlobal(QPoint(0, 0));
                link.reset();
                for (int y = dentro.top(); y < dentro.bottom() && !link; y += 2)
                    for (int x = dentro.left(); x < dentro.right() / 2 && !link; x += 2)
                        if (perto(f.pixel(origemPagina + QPoint(x, y)), corLink, 30)
                            && perto(f.pixel(origemPagina + QPoint(0, y)), fundo))
                            link = origemPagina + QPoint(x + 3, y);
                return link.has_value();
            },
            20000);
        ASSERT_TRUE(link.has_value()) << "the link is not on the page";
        ASSERT_TRUE(clicaComMouse(*link));
        ASSERT_TRUE(QTest::qWaitFor([&] { return navegador.LocationName() == titulo; }, 30000))
            << "the page shows \"" << navegador.LocationName().toStdString() << "\" at "
            << navegador.LocationURL().toStdString();
        const QImage f = grabaQuando([&](const QImage& g) { return perto(g.pixel(corpo + QPoint(120, 500)), fundo); });
        ASSERT_TRUE(f.save(pastaFotos() + "/" + foto));
    };
    // "Conheça os planetas →" on the cream page, then "← Voltar" on the blue one, both in
    // the pages' red.
    segue(QColor(0xB0, 0x30, 0x20), QColor(0xFD, 0xFA, 0xF0), QStringLiteral("Os planetas"),
          QStringLiteral("x11-navegador-planetas.png"));
    EXPECT_TRUE(navegador.LocationURL().endsWith("/paginas/planetas.html")) << navegador.LocationURL().toStdString();
    segue(QColor(0xB0, 0x30, 0x20), QColor(0xF0, 0xF6, 0xFF), QStringLiteral("O Sistema Solar"),
          QStringLiteral("x11-navegador-voltar.png"));
    EXPECT_TRUE(navegador.LocationURL().endsWith("/paginas/inicio.html")) << navegador.LocationURL().toStdString();
}

TEST_F(DemoMouseReal, TheGradesWindowAtTheLessonsEndIsShownAndSavedWithTheRealMouse)
{
    QTemporaryDir casa;
    EnvGuard home("HOME", casa.path().toUtf8());
    const QString arquivo = QDir::cleanPath(casa.path()) + "/ALU02       DEMO.mdb";
    mostraUltimaTela();

    demo.dialogs.answer(0); // the summary
    demo.dialogs.answer([&](forms::ModalForm& form) {
        auto& notas = dynamic_cast<notafsel&>(form);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&notas));
        // The window in the project's warm colour, grabbed from the display.
        const QPoint area = notas.vs().mapToGlobal(QPoint(0, 0));
        const QRect faixa(notas.lbPend().geometry().topLeft() + QPoint(0, 2), QSize(40, 4));
        const QImage foto = grabaQuando([&](const QImage& f) {
            return pixelsDaCor(f, area, faixa, QColor(250, 240, 215)) > 100;
        });
        ASSERT_TRUE(foto.save(pastaFotos() + "/x11-janela-notas.png"));
        EXPECT_GT(pixelsDaCor(foto, area, faixa, QColor(250, 240, 215)), 100);
        // The second learner of the list, then Grava.
        QTableWidget& grade = *notas.lista().DataAlu;
        ASSERT_TRUE(clicaComMouse(grade.viewport()->mapToGlobal(grade.visualItemRect(grade.item(1, 1)).center())));
        ASSERT_TRUE(QTest::qWaitFor([&] { return notas.lista().text2->text() == "ALU02"; }, 10000));
        ASSERT_TRUE(clicaComMouse(centroNaTela(&notas.btnGrava())));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !notas.isVisible(); }, 20000));
    });
    encerraAulaENotaGravadaEm(arquivo);
}

// At the lesson's end, with the keyboard alone: the summary's box closed by Return, then the
// learner's code typed into the grades window, which shows him in its list and saves his
// grade under that code.
TEST_F(DemoMouseReal, TheGradesWindowTakesTheLearnersCodeFromTheKeyboard)
{
    QTemporaryDir casa;
    EnvGuard home("HOME", casa.path().toUtf8());
    const QString arquivo = QDir::cleanPath(casa.path()) + "/ALU02       DEMO.mdb";
    controle& janela = *demo.p.objJanelaBase;
    mostraUltimaTela();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    demo.dialogs.answer([&](forms::ModalForm& f) { // the summary
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.dialog()));
        ASSERT_TRUE(teclaComTeclado("Return"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.dialog().isVisible(); }, 20000));
    });
    demo.dialogs.answer([&](forms::ModalForm& form) {
        auto& notas = dynamic_cast<notafsel&>(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&notas));
        ASSERT_TRUE(digitaComTeclado(QStringLiteral("ALU02")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return notas.lista().text2->text() == "ALU02"; }, 10000))
            << "the code box holds \"" << notas.lista().text2->text().toStdString() << "\"";
        EXPECT_EQ(notas.lista().DataAlu->currentRow(), 1) << "the list shows the learner typed";
        ASSERT_TRUE(clicaComMouse(centroNaTela(&notas.btnGrava())));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !notas.isVisible(); }, 20000));
    });
    encerraAulaENotaGravadaEm(arquivo);
}

// The drawing tool opened by a real click on the demo's label "Desenhar sobre a tela": a
// rectangle dragged with the real mouse shows on the display, and "Grava" writes it into a
// bitmap that opens.
TEST_F(DemoMouseReal, ARectangleDrawnWithTheMouseInTheDrawingToolShowsAndIsSaved)
{
    QTemporaryDir casa;
    EnvGuard home{"HOME", casa.path().toUtf8()};
    controle& janela = *demo.p.objJanelaBase;
    mostraTela("figuras", [&] { return janela.rotulo.IsLoaded(4) && janela.rotulo[4]->isVisible(); });
    QProcess clique;
    const QPoint rotulo = centroNaTela(janela.rotulo[4]);
    clique.start(QStringLiteral("xdotool"), {"mousemove", QString::number(rotulo.x()), QString::number(rotulo.y()),
                                             "sleep", "0.3", "click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !demo.p.janelaDesenho.isNull(); }, 20000));
    auto* d = qobject_cast<desenho::frmDesenho*>(demo.p.janelaDesenho.data());
    ASSERT_TRUE(d);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clique.state() == QProcess::NotRunning; }, 10000));
    d->paleta->botao(QStringLiteral("Quadrado"))->trigger();
    d->ferramentas.nLarguraLinha = 4;
    QWidget* vista = d->picCorpo;
    const QPoint origem = vista->mapToGlobal(QPoint(0, 0));
    QProcess xdotool;
    ASSERT_TRUE(arrastaComMouse(xdotool, origem + QPoint(300, 150), origem + QPoint(500, 300)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 30000));
    const QImage& canvas = d->ferramentas.canvas();
    // The gesture starts at the first move with the button held, a step after the press.
    const QPoint canto(325, 168);
    EXPECT_EQ(canvas.pixel(canto + QPoint(1, 40)), qRgb(0, 0, 0));
    const auto retanguloNaTela = [&](const QImage& foto) {
        return pixelsDaCor(foto, origem, QRect(canto + QPoint(0, 20), QSize(4, 60)), Qt::black) >= 200;
    };
    const QImage foto = grabaQuando(retanguloNaTela);
    ASSERT_TRUE(foto.save(pastaFotos() + "/x11-desenho.png"));
    EXPECT_TRUE(retanguloNaTela(foto));

    demo.dialogs.answer([](forms::ModalForm& f) {
        auto& w = dynamic_cast<desenho::frmGetArq&>(f);
        w.txArq->setText(QStringLiteral("desenho"));
        QTest::mouseClick(w.btnOk, Qt::LeftButton);
    });
    d->paleta->botao(QStringLiteral("Grava"))->trigger();
    QImageReader leitor(casa.filePath(QStringLiteral("desenho.bmp")));
    EXPECT_EQ(leitor.format(), "bmp");
    const QImage lida = leitor.read();
    EXPECT_EQ(lida.size(), canvas.size());
    EXPECT_EQ(lida.pixel(canto + QPoint(1, 40)), qRgb(0, 0, 0));
    d->paleta->botao(QStringLiteral("Sair"))->trigger();
}

// The processes running the program file `programa`, found by their executable in /proc.
QList<qint64> processosDe(const QString& programa)
{
    QList<qint64> pids;
    const QString alvo = QFileInfo(programa).canonicalFilePath();
    for (const QString& nome : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = nome.toLongLong(&ok);
        if (ok && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == alvo)
            pids << pid;
    }
    return pids;
}

// The first window of the display whose name is `nome` exactly, as xdotool finds it; 0 when
// none shows within 30 seconds.
qulonglong janelaChamada(const QString& nome)
{
    qulonglong id = 0;
    (void)QTest::qWaitFor(
        [&] {
            QProcess busca;
            busca.start(QStringLiteral("xdotool"), {"search", "--name", "^" + nome + "$"});
            if (busca.waitForFinished(10000))
                id = QString::fromLatin1(busca.readAllStandardOutput()).split('\n').value(0).toULongLong();
            return id != 0;
        },
        30000);
    return id;
}

// The page processes (the engine's renderers) that the process `pai` started, through the
// engine's own starter processes, and that still run.
QSet<qint64> paginasDe(qint64 pai)
{
    const auto campos = [](qint64 pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return QList<QByteArray>();
        const QByteArray texto = stat.readAll();
        return texto.mid(texto.lastIndexOf(')') + 1).simplified().split(' ');
    };
    QSet<qint64> pids;
    for (const QString& nome : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = nome.toLongLong(&ok);
        QFile linha(QStringLiteral("/proc/%1/cmdline").arg(nome));
        if (!ok || campos(pid).value(0) == "Z" || !linha.open(QIODevice::ReadOnly)
            || !linha.readAll().contains("--type=renderer"))
            continue;
        qint64 acima = pid;
        for (int nivel = 0; nivel < 4 && acima > 1; ++nivel)
            if ((acima = campos(acima).value(1).toLongLong()) == pai) {
                pids.insert(pid);
                break;
            }
    }
    return pids;
}

// A lesson whose second screen shows a browser box: the page made ahead for the box loses
// its process before the box's screen (as the system's out-of-memory killer or a crash
// ends it). Page Down then shows the box, its page made anew in a process of its own; the
// player goes on.
TEST(DemoProgramas, APageMadeAheadWhoseProcessEndedIsMadeAnewAndThePlayerGoesOn)
{
    EXIGE(naTelaX11(), kForaDaTelaX11);
    EXIGE(!controls::bibliotecaWeb().isEmpty(), "the player has no browser here (built without Qt WebEngine)");
    EXIGE(!QStandardPaths::findExecutable("xdotool").isEmpty(), "xdotool is missing");
    QTemporaryDir pasta;
    QTemporaryDir runtime;
    QTemporaryDir config;
    GeraProjetoDemo(pasta.path());
    {
        auto bd = db::Database::open(pasta.filePath("trovo.mdb"), db::OpenMode::ReadWrite);
        bd->execute(QStringLiteral("DELETE FROM flash"));
        bd->execute(QStringLiteral("UPDATE aula_tela SET sequencia = 99 WHERE codigo_tela = 'cores'"));
        bd->execute(QStringLiteral("UPDATE aula_tela SET sequencia = 2 WHERE codigo_tela = 'navegador'"));
    }
    QProcessEnvironment ambiente = ambienteSem({"QT_QPA_PLATFORM"});
    ambiente.insert("TROVO_PASTA", pasta.path());
    ambiente.insert("XDG_RUNTIME_DIR", runtime.path());
    ambiente.insert("XDG_CONFIG_HOME", config.path());
    QProcess jogador;
    jogador.setProcessEnvironment(ambiente);
    jogador.setProcessChannelMode(QProcess::MergedChannels);
    jogador.start(QStringLiteral(TROVOVIEW_PATH), {});
    ASSERT_TRUE(jogador.waitForStarted(10000));
    const auto termina = qScopeGuard([&jogador] {
        jogador.kill();
        jogador.waitForFinished(10000);
    });
    const qint64 pid = jogador.processId();
    // The page made ahead, once the engine has started, has its process.
    QSet<qint64> antes;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(antes = paginasDe(pid)).isEmpty() || jogador.state() != QProcess::Running; },
                                120000));
    ASSERT_EQ(jogador.state(), QProcess::Running) << jogador.readAll().toStdString();
    for (const qint64 pagina : antes)
        ::kill(pid_t(pagina), SIGKILL);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (paginasDe(pid) & antes).isEmpty(); }, 30000));
    // Page Down once the player's window has the keyboard, again while the first screen
    // does not take it yet (a key pressed as that screen begins may go unanswered); the
    // box's page then shows in a process of its own, the player still there.
    const auto focoNoJogador = [pid] {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {"getwindowfocus", "getwindowpid"});
        return xdotool.waitForFinished(10000) && xdotool.readAllStandardOutput().trimmed().toLongLong() == pid;
    };
    ASSERT_TRUE(QTest::qWaitFor(focoNoJogador, 30000)) << "the player's window never took the keyboard";
    QSet<qint64> novas;
    for (int vez = 0; vez < 12 && novas.isEmpty() && jogador.state() == QProcess::Running; ++vez) {
        ASSERT_TRUE(teclaComTeclado(QStringLiteral("Next")));
        static_cast<void>(QTest::qWaitFor(
            [&] { return !(novas = paginasDe(pid) - antes).isEmpty() || jogador.state() != QProcess::Running; }, 5000));
    }
    ASSERT_EQ(jogador.state(), QProcess::Running) << "the player ended: " << jogador.readAll().toStdString();
    EXPECT_FALSE(novas.isEmpty()) << "the box's page started no process";
    const QImage tela = grabaTela();
    ASSERT_TRUE(tela.save(pastaFotos() + "/x11-pagina-refeita.png"));
}

// A lesson folder copied with the launcher beside its database, as on a CD made without the
// installer: the player copied beside the launcher is started and plays the lesson; without
// it, the launcher says what is missing and how to install it, in its own message box.
TEST(LancadorCopiado, ThePlayerBesideTheLauncherPlaysTheLessonElseWhatIsMissingIsSaid)
{
    EXIGE(naTelaX11(), kForaDaTelaX11);
    EXIGE(!QStandardPaths::findExecutable("import").isEmpty(), "import is missing (package imagemagick)");
    EXIGE(!QStandardPaths::findExecutable("xdotool").isEmpty(), "xdotool is missing (package xdotool)");
    QTemporaryDir pasta;
    QTemporaryDir runtime;
    QTemporaryDir config;
    const QString licao = pasta.filePath("licao");
    {
        QProcess gerador;
        gerador.start(QStringLiteral(TROVO_BINARY_DIR) + "/demo/trovo_demo", {licao});
        ASSERT_TRUE(gerador.waitForFinished(120000));
        ASSERT_EQ(gerador.exitCode(), 0) << gerador.readAllStandardError().toStdString();
    }
    const QString lancador = licao + "/trovostart";
    const QString jogador = licao + "/trovoview";
    ASSERT_TRUE(QFile::copy(QStringLiteral(TROVOSTART_PATH), lancador));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TROVOVIEW_PATH), jogador));

    // Not installed on this machine, a display at small fonts; started from elsewhere.
    QProcessEnvironment ambiente = ambienteSem({"QT_QPA_PLATFORM", "TROVO_PASTA"});
    ambiente.insert("XDG_RUNTIME_DIR", runtime.path());
    ambiente.insert("XDG_CONFIG_HOME", config.path());
    ambiente.insert("TROVOSTART_INSTALACAO", pasta.filePath("nada.conf"));
    ambiente.insert("TROVOSTART_DPI", "96");
    // The player the launcher starts inherits the launcher's output: it must outlive the
    // launcher's end, so the launches whose output is not read write it into a file.
    const auto inicia = [&](QProcess& processo, const QString& programa, bool lido = false) {
        processo.setProcessEnvironment(ambiente);
        processo.setWorkingDirectory(pasta.path());
        if (!lido) {
            processo.setStandardOutputFile(pasta.filePath("saida.txt"), QIODevice::Append);
            processo.setStandardErrorFile(pasta.filePath("saida.txt"), QIODevice::Append);
        }
        processo.start(programa, {});
        return processo.waitForStarted(10000);
    };

    QProcess partida;
    ASSERT_TRUE(inicia(partida, lancador));
    ASSERT_TRUE(partida.waitForFinished(120000));
    EXPECT_EQ(partida.exitCode(), 0);
    // The lesson's opening screen on the display.
    const QImage fundo = QImage(licao + "/figuras/fundo.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(fundo.isNull());
    QImage tela;
    std::optional<QPoint> corpo;
    (void)QTest::qWaitFor(
        [&] {
            tela = grabaTela();
            corpo = ondeEsta(tela, fundo);
            return corpo.has_value();
        },
        120000);
    ASSERT_FALSE(tela.isNull()) << "the screen could not be grabbed";
    ASSERT_TRUE(tela.save(pastaFotos() + "/x11-lancador-licao.png"));
    // A child the player forks runs its image for a moment before it starts its own program:
    // one player is the one left once such a moment has passed.
    QList<qint64> jogadores;
    (void)QTest::qWaitFor(
        [&] {
            jogadores = processosDe(jogador);
            return jogadores.size() == 1;
        },
        5000);
    for (qint64 pid : jogadores)
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    QFile saida(pasta.filePath("saida.txt"));
    ASSERT_TRUE(corpo.has_value()) << "the lesson never showed; the programs said: "
                                   << (saida.open(QIODevice::ReadOnly) ? saida.readAll().right(2000).toStdString() : "");
    ASSERT_EQ(jogadores.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return processosDe(jogador).isEmpty(); }, 20000));

    // Without the player: the launcher's message box, and the launcher ends with 1.
    ASSERT_TRUE(QFile::remove(jogador));
    QProcess semJogador;
    ASSERT_TRUE(inicia(semJogador, lancador));
    const qulonglong caixa = janelaChamada(QStringLiteral("Erro"));
    tela = grabaTela();
    ASSERT_TRUE(tela.save(pastaFotos() + "/x11-lancador-sem-jogador.png"));
    EXPECT_NE(caixa, 0u) << "no message box showed";
    EXPECT_EQ(semJogador.state(), QProcess::Running) << "the launcher did not wait for its message to be read";
    if (caixa != 0)
        QProcess::execute(QStringLiteral("xdotool"),
                          {"windowfocus", "--sync", QString::number(caixa), "key", "--clearmodifiers", "Return"});
    ASSERT_TRUE(semJogador.waitForFinished(120000));
    EXPECT_EQ(semJogador.exitCode(), 1);

    // What the box says, read from the tests' build of the launcher, which writes its boxes.
    ASSERT_TRUE(QFile::remove(lancador));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TROVOSTART_TEST_PATH), lancador));
    ambiente.insert("TROVOSTART_TESTE_RESPOSTA", "sim");
    QProcess teste;
    ASSERT_TRUE(inicia(teste, lancador, true));
    ASSERT_TRUE(teste.waitForFinished(120000));
    EXPECT_EQ(teste.exitCode(), 1);
    const QString dito = QString::fromUtf8(teste.readAllStandardError());
    EXPECT_TRUE(dito.contains("Erro: O visualizador \"trovoview\" não está na pasta " + QDir(licao).absolutePath()
                              + ", e não há nela o instalador \"setup\".\n"))
        << dito.toStdString();
    EXPECT_TRUE(dito.contains("bash scripts/install.sh /opt/lumitrovo")) << dito.toStdString();
    EXPECT_FALSE(dito.contains(QString::fromUtf8("Não foi possível iniciar"))) << dito.toStdString();
}

} // namespace
