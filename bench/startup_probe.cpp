// The start of the player to its first painted screen, against the floor of a bare Qt
// window with one label: each program prints the wall-clock time (ns since the epoch) at
// which its first screen (the floor: its label) had been painted ("painted"), the time at
// which the X server showed it ("shown", as the server's own picture of the screen, read
// beside the program, says), then, 5 s after its start, its peak resident memory and the
// longest its thread stood still after that first paint, and ends.
// bench/startup.sh runs both under Xvfb and compares them with the time each was started.
//
//   startup_player   (the project of TROVO_PASTA, as trovoview plays it)
//   startup_floor
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ConexaoX.h"

#ifdef TROVO_SONDA_PLAYER
#include "app/Executa.h"
#include "window/controle.h"
#endif

namespace {

long long agoraNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

long long picoKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The X server's picture of the screen, read from a thread of its own with a connection of
// its own from the program's start: a grid of points of the root window, read every couple
// of milliseconds, each reading kept with its time. Once the first screen is known (what the
// window itself shows at those points after its first paint), the first reading that shows
// it is the moment the user saw it.
class OlhoX : public VigiaX {
public:
    OlhoX()
    {
        comeca([this](const xcb_screen_t& tela) {
            for (int y = 0; y < kLinhas; ++y)
                for (int x = 0; x < kColunas; ++x)
                    m_pontos.emplace_back((2 * x + 1) * tela.width_in_pixels / (2 * kColunas),
                                          (2 * y + 1) * tela.height_in_pixels / (2 * kLinhas));
        });
    }
    ~OlhoX() override { para(); }

    // What the window shows at each point of the grid that it covers, read from the window
    // itself point by point (a grab of the whole window would add its picture to the peak
    // memory that the probe reports).
    void defineAlvo(QWidget& janela)
    {
        std::vector<std::pair<size_t, QRgb>> alvo;
        for (size_t i = 0; i < m_pontos.size(); ++i) {
            const QPoint p = janela.mapFromGlobal(m_pontos[i]);
            if (janela.rect().contains(p))
                alvo.emplace_back(i, janela.grab(QRect(p, QSize(1, 1))).toImage().pixel(0, 0));
        }
        const std::lock_guard<std::mutex> trava(m_trava);
        m_alvo = std::move(alvo);
    }
    // The time (ns since the epoch) of the first reading that shows the target, -1 for none.
    long long mostrado()
    {
        para();
        mostra();
        return m_mostrado;
    }

private:
    static constexpr int kColunas = 16;
    static constexpr int kLinhas = 12;
    struct Leitura {
        long long quando;
        std::vector<uint32_t> cores;
    };
    static bool perto(QRgb a, uint32_t b)
    {
        return std::abs(qRed(a) - int((b >> 16) & 0xFF)) <= 8 && std::abs(qGreen(a) - int((b >> 8) & 0xFF)) <= 8
            && std::abs(qBlue(a) - int(b & 0xFF)) <= 8;
    }
    void olha() override
    {
        // A few seconds at most: the start is over by then.
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        std::vector<xcb_get_image_cookie_t> pedidos(m_pontos.size());
        while (!m_parar && std::chrono::steady_clock::now() < fim) {
            Leitura leitura{agoraNs(), std::vector<uint32_t>(m_pontos.size(), 0)};
            for (size_t i = 0; i < m_pontos.size(); ++i)
                pedidos[i] = xcb_get_image(m_conexao, XCB_IMAGE_FORMAT_Z_PIXMAP, m_raiz, int16_t(m_pontos[i].x()),
                                           int16_t(m_pontos[i].y()), 1, 1, ~0u);
            for (size_t i = 0; i < m_pontos.size(); ++i) {
                xcb_get_image_reply_t* foto = xcb_get_image_reply(m_conexao, pedidos[i], nullptr);
                if (foto && xcb_get_image_data_length(foto) >= 4)
                    std::memcpy(&leitura.cores[i], xcb_get_image_data(foto), 4);
                std::free(foto);
            }
            m_leituras.push_back(std::move(leitura));
            // Once the target is known and shown, the watch ends and lets its readings go:
            // they would add to the peak memory the probe reports.
            if (mostra())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Looks for the target in the readings kept so far; true once it has been found.
    bool mostra()
    {
        const std::lock_guard<std::mutex> trava(m_trava);
        if (m_mostrado >= 0)
            return true;
        if (m_alvo.empty())
            return false;
        for (const Leitura& leitura : m_leituras) {
            int iguais = 0;
            for (const auto& [i, cor] : m_alvo)
                iguais += perto(cor, leitura.cores[i]) ? 1 : 0;
            // Nearly every point: a caret or an effect may differ.
            if (iguais * 10 >= int(m_alvo.size()) * 9) {
                m_mostrado = leitura.quando;
                break;
            }
        }
        m_leituras.clear();
        m_leituras.shrink_to_fit();
        return m_mostrado >= 0;
    }

    std::vector<QPoint> m_pontos;
    std::vector<Leitura> m_leituras;
    std::mutex m_trava;
    std::vector<std::pair<size_t, QRgb>> m_alvo;
    long long m_mostrado = -1;
};

// The longest the program's thread stood still once its first screen had been painted (the
// window's thread, which the learner's input waits for), in ms, up to the report at 5 s.
long long g_piorPausaMs = 0;

void vigiaPausas()
{
    auto* relogio = new QTimer(qApp);
    auto ultimo = std::make_shared<long long>(agoraNs());
    relogio->setInterval(5);
    QObject::connect(relogio, &QTimer::timeout, [ultimo] {
        const long long agora = agoraNs();
        g_piorPausaMs = std::max(g_piorPausaMs, (agora - *ultimo) / 1000000);
        *ultimo = agora;
    });
    relogio->start();
}

// Prints the time once the widget that `alvo` names has been painted (an event filter of
// the whole application, so that no paint is missed however early it comes).
class PrimeiraPintura : public QObject {
public:
    explicit PrimeiraPintura(std::function<bool(QObject*)> alvo, OlhoX* olho) : m_alvo(std::move(alvo)), m_olho(olho)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint && !m_feito && m_alvo(objeto)) {
            m_feito = true;
            // Stamped when the paint has been flushed to the display: at the next turn.
            QPointer<QWidget> janela = static_cast<QWidget*>(objeto)->window();
            QTimer::singleShot(0, [this, janela] {
                std::printf("painted %lld\n", agoraNs());
                std::fflush(stdout);
                if (janela && m_olho)
                    m_olho->defineAlvo(*janela);
                vigiaPausas();
            });
        }
        return false;
    }

private:
    std::function<bool(QObject*)> m_alvo;
    OlhoX* m_olho;
    bool m_feito = false;
};

void memoriaAos5s(OlhoX& olho)
{
    QTimer::singleShot(5000, [&olho] {
        std::printf("shown %lld\n", olho.mostrado());
        std::printf("peak_kb %lld\n", picoKb());
        std::printf("stall_ms %lld\n", g_piorPausaMs);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace

#ifdef TROVO_SONDA_PLAYER
int main(int argc, char** argv)
{
    // From before anything starts.
    OlhoX olho;
    std::unique_ptr<PrimeiraPintura> sonda;
    return executaPlayer(argc, argv, [&sonda, &olho](EstadoPlayer& estado) {
        // The first screen's body painted once the screen is loaded (the start-up
        // backdrop and an empty window do not count).
        sonda = std::make_unique<PrimeiraPintura>([&estado](QObject* objeto) {
            return estado.objJanelaBase && objeto == estado.objJanelaBase->picCorpo && estado.modelo.objTelaAtual;
        }, &olho);
        memoriaAos5s(olho);
    });
}
#else
int main(int argc, char** argv)
{
    OlhoX olho;
    QApplication app(argc, argv);
    QWidget janela;
    janela.resize(800, 600);
    auto* rotulo = new QLabel(QStringLiteral("Lumitrovo"), &janela);
    rotulo->setGeometry(100, 100, 300, 40);
    PrimeiraPintura sonda([rotulo](QObject* objeto) { return objeto == rotulo; }, &olho);
    janela.show();
    memoriaAos5s(olho);
    return app.exec();
}
#endif
