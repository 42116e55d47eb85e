// Flash and films without waits: the demo played in this process (offscreen), measured on
// its Flash screen and on its film screen, beside floors of bare Qt objects doing the same.
// Each figure is printed on a line of its own as "<name> <value> <unit>":
//
//   flash_first_frame_ms        the screen change to the Flash screen until the movie's own
//                               colours are on the window (grabbed until they are), the
//                               first movie of the process, reached from the screen before
//                               it as a walk through the lesson does: that screen has its
//                               page made ready (the browser engine started, Ruffle compiled)
//   flash_page_prepared_ms      the screen before the Flash screen shown until that page is
//                               ready
//   flash_first_frame_again_ms  the same on a later visit to the screen (the engine running)
//   flash_frame_rate            the movie's own frame rate
//   flash_cpu_percent           CPU of this process and of the browser engine's helper
//                               processes while the movie is shown, in percent of one core
//   flash_cpu_ms_per_frame      the same in milliseconds of CPU per frame of the movie
//   screen_cpu_after_flash_percent
//   screen_cpu_before_flash_percent
//                               CPU, as above, of the demo's animated-picture screen shown
//                               after the Flash screen has been left, and shown before any
//                               movie played (its floor)
//   flash_x_*                   on an X server only (QT_QPA_PLATFORM=xcb): the change to the
//                               Flash screen watched on the server's own picture of the
//                               window, grabbed from a thread of its own every few
//                               milliseconds (the window's thread may stand still): the
//                               movie's first frame there (flash_x_first_frame_ms), the
//                               grabs in which the window was black (flash_x_black_grabs),
//                               how often its X window was made anew
//                               (flash_x_window_recreated) and the event loop's largest
//                               stall (flash_x_max_block_ms)
//   film_leave_max_block_ms     the longest stall of the event loop (the largest lateness
//                               of a 10 ms timer) from the moment a playing film's screen
//                               is left until its player has been let go, over several
//                               leaves
//   flash_floor_*, film_floor_leave_max_block_ms
//                               the same movie in a bare QWebEngineView page with Ruffle,
//                               and a bare QMediaPlayer with a QVideoWidget stopped and
//                               deleted: the floors, measured by flash_film_floor (beside
//                               this program), which this program runs
//
//   flash_film_probe [LEAVES] [flash|filme]   (default 5 leaves, both parts)
//
// Offscreen unless QT_QPA_PLATFORM names another platform; on xcb the player's own
// environment is kept (its browser engine as the player starts it). Sound plays through the
// machine's default output (start a null sink without a sound card: scripts/audio-sink.sh).
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include "support/LatenciaLaco.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <vector>

#ifdef TROVO_SONDA_CHAO
#include "support/ServidorHttp.h"
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QVideoWidget>
#include <QWebEngineProfile>
#include <QWebEngineView>
#else
#include "GeradorDemo.h"
#include "platform/controls/FilmeFlash.h"
#include "platform/forms/Aplicacao.h"
#include "platform/media/MotorMidia.h"
#include "platform/system/Vulkan.h"
#include "support/AmbienteOffscreen.h"
#include "support/DemoIniciada.h"
#include <QGuiApplication>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include "ConexaoX.h"
#endif

namespace {

void imprime(const QByteArray& nome, double valor, const char* unidade)
{
    std::printf("%s %.1f %s\n", nome.constData(), valor, unidade);
    std::fflush(stdout);
}

// Clock ticks of CPU (user and system) of one process; 0 when it is gone.
long long ticksDe(const QString& pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray linha = f.readAll();
    // The fields after the command's name, which is in parentheses and may hold spaces.
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return 0;
    return campos.at(11).toLongLong() + campos.at(12).toLongLong();
}

QString paiDe(const QString& pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray linha = f.readAll();
    return QString::fromLatin1(linha.mid(linha.lastIndexOf(')') + 2).split(' ').value(1));
}

// CPU ticks of this process and of every process below it (the browser engine's helpers).
long long ticksDaFamilia()
{
    const QString eu = QString::number(QCoreApplication::applicationPid());
    const QStringList todos = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    long long total = 0;
    for (const QString& pid : todos) {
        QString p = pid;
        for (int subida = 0; subida < 8 && !p.isEmpty() && p != QLatin1String("0") && p != QLatin1String("1"); ++subida) {
            if (p == eu) {
                total += ticksDe(pid);
                break;
            }
            p = paiDe(p);
        }
    }
    return total;
}

// Percent of one core the process family uses over `ms` of the event loop running.
double cpuPorCento(int ms)
{
    const long long antes = ticksDaFamilia();
    QElapsedTimer relogio;
    relogio.start();
    QTest::qWait(ms);
    const long long depois = ticksDaFamilia();
    return 100.0 * double(depois - antes) / double(sysconf(_SC_CLK_TCK)) / (double(relogio.elapsed()) / 1000.0);
}

bool perto(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 && std::abs(qBlue(a) - qBlue(b)) < 24;
}

// The demo's movie on a grab of the widget it fills (its top-left at `origem`, `tamanho`
// big): its blue ground left of the arrow and the arrow's yellow.
bool filmeNaFoto(const QImage& foto, QPoint origem, QSize tamanho)
{
    const QPoint azul = origem + QPoint(tamanho.width() * 15 / 400, tamanho.height() * 15 / 300);
    const QPoint amarelo = origem + QPoint(tamanho.width() * 160 / 400, tamanho.height() * 150 / 300);
    if (!foto.rect().contains(azul) || !foto.rect().contains(amarelo))
        return false;
    return perto(foto.pixel(azul), qRgb(0x30, 0x70, 0xC0)) && perto(foto.pixel(amarelo), qRgb(0xF0, 0xC0, 0x20));
}

// Milliseconds from `inicio` until the movie shows on grabs of `janela`; -1 after `limiteMs`.
double esperaFilme(const QElapsedTimer& inicio, QWidget& janela, const std::function<QRect()>& area, int limiteMs)
{
    while (inicio.elapsed() < limiteMs) {
        const QRect r = area();
        if (r.isValid()) {
            const double quando = double(inicio.nsecsElapsed()) / 1e6;
            const QImage foto = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (filmeNaFoto(foto, r.topLeft(), r.size()))
                return quando;
        }
        QTest::qWait(15);
    }
    return -1;
}

// The frame rate of a SWF movie not compressed (the demo's); 0 when it cannot be read.
double quadrosPorSegundo(const QString& arquivo)
{
    QFile swf(arquivo);
    if (!swf.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray cabeca = swf.read(32);
    if (cabeca.size() < 32 || !cabeca.startsWith("FWS"))
        return 0;
    // After the signature, version, length and the frame's rectangle (the size of its four
    // fields in its first 5 bits), the frame rate in 8.8 fixed point.
    const int bits = (uchar(cabeca.at(8)) >> 3) * 4 + 5;
    const int pos = 8 + (bits + 7) / 8;
    return uchar(cabeca.at(pos + 1)) + uchar(cabeca.at(pos)) / 256.0;
}

// The CPU of the movie `arquivo` shown, once its page has settled (its code compiled further
// in the background): in percent of one core and in milliseconds a frame of the movie.
void imprimeCpu(const QByteArray& nome, const QString& arquivo)
{
    QTest::qWait(3000);
    const double cpu = cpuPorCento(5000);
    imprime(nome + "_cpu_percent", cpu, "%");
    const double fps = quadrosPorSegundo(arquivo);
    if (fps > 0)
        imprime(nome + "_cpu_ms_per_frame", cpu * 10.0 / fps, "ms");
}

// How long a left film's player takes to be let go at most, and a margin: the stall is
// watched over that whole stretch.
constexpr int kObservaSaidaMs = 3000;

} // namespace

#ifdef TROVO_SONDA_CHAO

namespace {

// The Ruffle files and the movie served over HTTP on 127.0.0.1 to a page that does nothing
// but play the movie with Ruffle: the floor of a movie's first frame.
void chaoFlash(const QString& pastaRuffle, const QString& swf)
{
    ServidorHttp servidor(std::chrono::minutes(5));
    const auto serve = [&servidor](const QByteArray& caminho, const QByteArray& corpo, const QByteArray& tipo) {
        ServidorHttp::Resposta r;
        r.corpo = corpo;
        r.cabecalhos = {{"Content-Type", tipo}};
        servidor.responde(caminho, r);
    };
    for (const QString& nome : QDir(pastaRuffle).entryList({QStringLiteral("*.js"), QStringLiteral("*.wasm")}, QDir::Files)) {
        QFile f(QDir(pastaRuffle).filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            serve("/" + nome.toUtf8(), f.readAll(),
                  nome.endsWith(QLatin1String(".wasm")) ? "application/wasm" : "text/javascript");
    }
    QFile filme(swf);
    if (!filme.open(QIODevice::ReadOnly))
        return;
    serve("/filme.swf", filme.readAll(), "application/x-shockwave-flash");
    serve("/", "<!doctype html><html><head><style>html,body{margin:0;width:100%;height:100%;overflow:hidden}"
               "ruffle-player{display:block;width:100%;height:100%}</style>"
               "<script src=\"ruffle.js\"></script></head><body><script>"
               "window.RufflePlayer.config={autoplay:'on',splashScreen:false,unmuteOverlay:'hidden',"
               "contextMenu:'off',letterbox:'on'};"
               "const p=window.RufflePlayer.newest().createPlayer();document.body.appendChild(p);"
               "p.load('filme.swf');</script></body></html>",
           "text/html");

    QWidget janela;
    janela.resize(800, 600);
    janela.setStyleSheet(QStringLiteral("background:#142850"));
    janela.show();
    QTest::qWait(500);
    for (int vez = 0; vez < 2; ++vez) {
        QElapsedTimer inicio;
        inicio.start();
        auto* view = new QWebEngineView(&janela);
        view->setGeometry(200, 110, 400, 300);
        view->load(QUrl(servidor.url(QStringLiteral("/"))));
        view->show();
        const double ms = esperaFilme(inicio, janela, [view] { return view->geometry(); }, 60000);
        imprime(vez == 0 ? "flash_floor_first_frame_ms" : "flash_floor_first_frame_again_ms", ms, "ms");
        if (vez == 0)
            imprimeCpu("flash_floor", swf);
        delete view;
        QTest::qWait(500);
    }
}

// A bare QMediaPlayer playing the film into a QVideoWidget, stopped and deleted as a screen
// is left: the floor of a film's leave.
void chaoFilme(const QString& avi, int saidas)
{
    QWidget janela;
    janela.resize(800, 600);
    janela.show();
    QTest::qWait(300);
    double pior = 0;
    for (int i = 0; i < saidas; ++i) {
        auto* video = new QVideoWidget(&janela);
        video->setGeometry(240, 150, 320, 240);
        video->show();
        auto* player = new QMediaPlayer;
        player->setVideoOutput(video);
        player->setSource(QUrl::fromLocalFile(avi));
        player->play();
        QElapsedTimer espera;
        espera.start();
        while (player->position() < 500 && espera.elapsed() < 30000)
            QTest::qWait(20);
        LatenciaLaco latencia;
        latencia.inicia();
        QTimer::singleShot(0, [&] {
            player->stop();
            delete player;
            delete video;
        });
        QTest::qWait(kObservaSaidaMs);
        pior = std::max(pior, latencia.para());
    }
    imprime("film_floor_leave_max_block_ms", pior, "ms");
}

} // namespace

int main(int argc, char** argv)
{
    if (geteuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args.at(1) == QLatin1String("flash"))
        chaoFlash(args.at(2), args.at(3));
    else if (args.size() >= 4 && args.at(1) == QLatin1String("filme"))
        chaoFilme(args.at(2), args.at(3).toInt());
    else {
        std::fprintf(stderr, "usage: flash_film_floor flash RUFFLE_FOLDER MOVIE | filme FILM LEAVES\n");
        return 2;
    }
    return 0;
}

#else

namespace {

// The X server's own picture of the window, watched from a thread of its own with a
// connection of its own: the root window's rectangle of the window grabbed every few
// milliseconds from the moment it starts until it stops, counting the grabs in which the
// window is black (nearly every sampled point outside the movie (0, 0, 0)) and noting when
// the movie's colours first show at its place.
class OlhoX : public VigiaX {
public:
    explicit OlhoX(QRect janela) : m_janela(janela) {}
    ~OlhoX() { para(); }

    // The movie's place on the screen, once it is known.
    void defineFilme(QRect filme)
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        m_filme = filme;
    }
    bool inicia()
    {
        m_inicio = std::chrono::steady_clock::now();
        return comeca();
    }
    int negras() const { return m_negras; }
    double filmeMs() const { return m_filmeMs; }

private:
    void olha() override
    {
        while (!m_parar) {
            const auto quando = std::chrono::steady_clock::now();
            xcb_get_image_reply_t* foto = xcb_get_image_reply(
                m_conexao,
                xcb_get_image(m_conexao, XCB_IMAGE_FORMAT_Z_PIXMAP, m_raiz, int16_t(m_janela.x()), int16_t(m_janela.y()),
                              uint16_t(m_janela.width()), uint16_t(m_janela.height()), ~0u),
                nullptr);
            if (foto && xcb_get_image_data_length(foto) >= m_janela.width() * m_janela.height() * 4) {
                // 24-bit depth: 32 bits a pixel, blue, green, red.
                const QImage imagem(xcb_get_image_data(foto), m_janela.width(), m_janela.height(), QImage::Format_RGB32);
                QRect filme;
                {
                    const std::lock_guard<std::mutex> trava(m_trava);
                    filme = m_filme.translated(-m_janela.topLeft());
                }
                if (negra(imagem, filme))
                    ++m_negras;
                if (m_filmeMs < 0 && filme.isValid() && filmeNaFoto(imagem, filme.topLeft(), filme.size()))
                    m_filmeMs = std::chrono::duration<double, std::milli>(quando - m_inicio).count();
            }
            std::free(foto);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    static bool negra(const QImage& imagem, QRect filme)
    {
        int pontos = 0;
        int pretos = 0;
        for (int y = imagem.height() / 24; y < imagem.height(); y += imagem.height() / 12)
            for (int x = imagem.width() / 32; x < imagem.width(); x += imagem.width() / 16) {
                if (filme.contains(x, y))
                    continue;
                ++pontos;
                if ((imagem.pixel(x, y) & 0xFFFFFF) == 0)
                    ++pretos;
            }
        return pontos > 0 && pretos * 10 >= pontos * 9;
    }

    QRect m_janela;
    QRect m_filme;
    std::mutex m_trava;
    std::chrono::steady_clock::time_point m_inicio;
    std::atomic<int> m_negras{0};
    std::atomic<double> m_filmeMs{-1};
};

// Counts the times a widget's native window is made anew.
class ContaJanelasNovas : public QObject {
public:
    explicit ContaJanelasNovas(QWidget& w) : m_w(w) { m_w.installEventFilter(this); }
    ~ContaJanelasNovas() override { m_w.removeEventFilter(this); }
    int vezes() const { return m_vezes; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (alvo == &m_w && evento->type() == QEvent::WinIdChange)
            ++m_vezes;
        return false;
    }

private:
    QWidget& m_w;
    int m_vezes = 0;
};

// Clears the shown screen and shows `codigo` at its place in the lesson, as the advance
// does.
void mostra(EstadoPlayer& p, const QString& codigo)
{
    controle& janela = *p.objJanelaBase;
    for (int16_t n = 1; n <= p.modelo.nTotalTelas && n < static_cast<int16_t>(p.modelo.vetCodTelas.size()); ++n)
        if (p.modelo.vetCodTelas[static_cast<size_t>(n)] == codigo)
            p.modelo.nTelaAtual = n;
    p.modelo.sProximaTela = codigo;
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela(codigo, true);
}

// Runs the floor program beside this one and prints what it prints.
void chao(const QStringList& argumentos)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("flash_film_floor")), argumentos);
    if (!processo.waitForFinished(300000)) {
        std::fprintf(stderr, "the floor did not end\n");
        return;
    }
    std::fputs(processo.readAllStandardOutput().constData(), stdout);
    std::fflush(stdout);
}

int sonda(int argc, char** argv)
{
    const int saidas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QByteArray parte = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    // On an X server the player's own environment: its browser engine as it starts it.
    const char* plataforma = std::getenv("QT_QPA_PLATFORM");
    const bool x11 = plataforma && std::strcmp(plataforma, "xcb") == 0;
    if (x11) {
        if (geteuid() == 0)
            setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
        controls::preparaMotorWeb();
        media::preparaFontesDeFilme();
    } else {
        preparaAmbienteOffscreen();
    }
    dispensaDriversVulkan();
    forms::Aplicacao app(argc, argv);

    DemoIniciada demo;
    EstadoPlayer& p = demo.p;
    if (demo.inicia() != ResultadoInicio::JanelaMostrada) {
        std::fprintf(stderr, "the demo did not start\n");
        return 1;
    }
    controle& janela = *p.objJanelaBase;
    const QStringList telas = telasDemo();
    const QString antesDoFlash = telas.at(telas.indexOf(QStringLiteral("flash")) - 1);
    const QString depoisDoFilme = telas.at(telas.indexOf(QStringLiteral("filme")) + 1);
    const QString arquivoSwf = QDir(demo.pasta.path()).filePath(QString(kFlashDemo).replace('\\', '/'));
    const QString arquivoFilme = QDir(demo.pasta.path()).filePath(QString(kFilmeDemo).replace('\\', '/'));
    QTest::qWait(1000);

    // --- Flash
    if (parte == "filme") {
        // films only
    } else if (!controls::flashDisponivel()) {
        std::fprintf(stderr, "movies cannot play here: %s\n", qPrintable(controls::motivoFlashIndisponivel()));
    } else {
        const auto areaDoFilme = [&janela]() -> QRect {
            if (!janela.Flash.IsLoaded(1) || !janela.Flash[1]->pagina())
                return QRect();
            controls::FilmeFlash& f = *janela.Flash[1];
            return QRect(f.mapTo(&janela, QPoint(0, 0)), f.size());
        };
        // The animated-picture screen before any movie played: the floor of the same
        // screen after the Flash screen.
        const QString figuraAnimada = QStringLiteral("figura_animada");
        mostra(p, figuraAnimada);
        QTest::qWait(2000);
        imprime("screen_cpu_before_flash_percent", cpuPorCento(5000), "%");
        for (int vez = 0; vez < 2; ++vez) {
            QElapsedTimer antes;
            antes.start();
            mostra(p, antesDoFlash);
            if (vez == 0) {
                // A reader stays on a screen for some seconds before going on.
                // The event loop runs freely meanwhile, as the player's does: the browser
                // engine is served by it.
                QEventLoop laco;
                QTimer olho;
                QObject::connect(&olho, &QTimer::timeout, &laco, [&laco] {
                    if (controls::filmeFlashPreparado())
                        laco.quit();
                });
                olho.start(5);
                QTimer::singleShot(60000, &laco, &QEventLoop::quit);
                laco.exec();
                const bool preparada = controls::filmeFlashPreparado();
                imprime("flash_page_prepared_ms", preparada ? double(antes.elapsed()) : -1.0, "ms");
            }
            QTest::qWait(1500);
            // The first entry on an X server, also as the server shows it.
            std::unique_ptr<OlhoX> olho;
            std::unique_ptr<ContaJanelasNovas> novas;
            LatenciaLaco parada;
            if (x11 && vez == 0) {
                olho = std::make_unique<OlhoX>(QRect(janela.mapToGlobal(QPoint(0, 0)), janela.size()));
                if (!olho->inicia())
                    olho.reset();
                novas = std::make_unique<ContaJanelasNovas>(janela);
                parada.inicia();
            }
            QElapsedTimer inicio;
            inicio.start();
            mostra(p, QStringLiteral("flash"));
            if (olho && janela.Flash.IsLoaded(1)) {
                const controls::FilmeFlash& f = *janela.Flash[1];
                olho->defineFilme(QRect(f.mapToGlobal(QPoint(0, 0)), f.size()));
            }
            const double ms = esperaFilme(inicio, janela, areaDoFilme, 60000);
            imprime(vez == 0 ? "flash_first_frame_ms" : "flash_first_frame_again_ms", ms, "ms");
            if (olho) {
                static_cast<void>(QTest::qWaitFor([&] { return olho->filmeMs() >= 0; }, 10000));
                QTest::qWait(300);
                olho->para();
                imprime("flash_x_first_frame_ms", olho->filmeMs(), "ms");
                imprime("flash_x_black_grabs", olho->negras(), "");
                imprime("flash_x_window_recreated", novas->vezes(), "");
                imprime("flash_x_max_block_ms", parada.para(), "ms");
            }
            if (vez == 0) {
                imprime("flash_frame_rate", quadrosPorSegundo(arquivoSwf), "fps");
                imprimeCpu("flash", arquivoSwf);
            }
        }
        // The same animated-picture screen once the Flash screen has been left.
        mostra(p, figuraAnimada);
        QTest::qWait(3000);
        imprime("screen_cpu_after_flash_percent", cpuPorCento(5000), "%");
        mostra(p, antesDoFlash);
        QTest::qWait(1000);
        chao({QStringLiteral("flash"), controls::pastaRuffle(), arquivoSwf});
    }

    // --- Film
    if (parte == "flash")
        return 0;
    if (!QFile::exists(arquivoFilme)) {
        std::fprintf(stderr, "the demo has no film (ffmpeg is not installed)\n");
        return 0;
    }
    double pior = 0;
    for (int i = 0; i < saidas; ++i) {
        mostra(p, QStringLiteral("filme"));
        QElapsedTimer espera;
        espera.start();
        while (!(janela.filme_tela.IsLoaded(1) && janela.filme_tela[1]->tocando()
                 && janela.filme_tela[1]->CurrentFrame() >= 5)
               && espera.elapsed() < 30000)
            QTest::qWait(20);
        if (espera.elapsed() >= 30000)
            std::fprintf(stderr, "the film did not play\n");
        LatenciaLaco latencia;
        latencia.inicia();
        QTimer::singleShot(0, [&] { mostra(p, depoisDoFilme); });
        QTest::qWait(kObservaSaidaMs);
        pior = std::max(pior, latencia.para());
    }
    imprime("film_leave_max_block_ms", pior, "ms");
    chao({QStringLiteral("filme"), arquivoFilme, QString::number(saidas)});
    return 0;
}

} // namespace

int main(int argc, char** argv) { media::terminaProcesso(sonda(argc, argv)); }

#endif
