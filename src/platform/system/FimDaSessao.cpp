#include "platform/system/FimDaSessao.h"
#include "platform/system/LinhasDeBibliotecas.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const int kSinais[] = {SIGTERM, SIGHUP};

// The write end of the live watcher's pipe, and its exit work; read by the signal handler
// and the exit handler, which can reach nothing else.
volatile std::sig_atomic_t g_escrita = -1;
std::function<void()>* g_aoSair = nullptr;

// The X server's connection was lost: Qt and Xlib then end the process with status 1 (the
// player did not end by the learner's will, and a session's script should know it), each
// saying so in English first. Their lines are taken; the player says it in Portuguese once
// the lesson has been recorded.
volatile std::sig_atomic_t g_telaPerdida = 0;
QtMessageHandler g_mensagensAntes = nullptr;

void aoSairDoProcesso();

// The display lost: the exit work runs at once, while the program is whole (at the exit the
// fonts and other parts of Qt are gone already), and the process ends as the player's own
// end does, without the libraries' teardown, which has nothing left to give back to a
// display that is gone.
[[noreturn]] void terminaSemTela()
{
    g_telaPerdida = 1;
    aoSairDoProcesso();
    std::fflush(nullptr);
    _exit(1);
}

void mensagemDoQt(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (texto.startsWith(QLatin1String("The X11 connection broke")))
        terminaSemTela();
    // A library's English line about a lesson's file or the sound is for the developer only.
    if (tipo != QtFatalMsg && linhaDeBiblioteca(contexto, texto) && !lcBibliotecas().isDebugEnabled())
        return;
    if (g_mensagensAntes)
        g_mensagensAntes(tipo, contexto, texto);
}

// Xlib's own answer prints "XIO: fatal IO error" and ends the process: the same end, silent.
int conexaoXPerdida(Display*)
{
    terminaSemTela();
}

// Only what a signal handler may do: one byte down the pipe, errno kept.
void avisaSinal(int)
{
    const int erro = errno;
    const int fd = g_escrita;
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t escrito = ::write(fd, &byte, 1);
    }
    errno = erro;
}

void aoSairDoProcesso()
{
    // Taken first: work that itself ends the process does not come back here.
    std::function<void()>* aoSair = g_aoSair;
    g_aoSair = nullptr;
    if (aoSair && *aoSair)
        (*aoSair)();
    if (g_telaPerdida) {
        g_telaPerdida = 0;
        std::fputs(aoSair ? "A ligação com a tela se perdeu (o servidor gráfico terminou); a lição aberta foi gravada.\n"
                          : "A ligação com a tela se perdeu (o servidor gráfico terminou).\n",
                   stderr);
        std::fflush(stderr);
    }
}

void defineAcao(int sinal, void (*acao)(int))
{
    struct sigaction a {};
    a.sa_handler = acao;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    sigaction(sinal, &a, nullptr);
}

} // namespace

FimDaSessao::FimDaSessao(std::function<void()> aoSinal) : m_aoSinal(std::move(aoSinal))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_cano) != 0)
        return;
    m_aviso = std::make_unique<QSocketNotifier>(m_cano[1], QSocketNotifier::Read);
    connect(m_aviso.get(), &QSocketNotifier::activated, this, &FimDaSessao::sinalChegou);
    g_escrita = m_cano[0];
    for (const int sinal : kSinais)
        defineAcao(sinal, avisaSinal);
    g_mensagensAntes = qInstallMessageHandler(mensagemDoQt);
    calaAlsa();
    // The exit with the display lost is said even before a lesson is open.
    static const bool dizTelaPerdida = std::atexit(aoSairDoProcesso) == 0;
    (void)dizTelaPerdida;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        XSetIOErrorHandler(conexaoXPerdida);
}

void FimDaSessao::vigiaSaida(std::function<void()> aoSair)
{
    static std::function<void()> trabalhoAoSair;
    trabalhoAoSair = std::move(aoSair);
    if (std::atexit(aoSairDoProcesso) == 0)
        g_aoSair = &trabalhoAoSair;
}

FimDaSessao::~FimDaSessao()
{
    g_aoSair = nullptr;
    qInstallMessageHandler(g_mensagensAntes);
    for (const int sinal : kSinais)
        defineAcao(sinal, SIG_DFL);
    g_escrita = -1;
    m_aviso.reset();
    for (int& fd : m_cano)
        if (fd >= 0)
            ::close(fd);
}

void FimDaSessao::sinalChegou()
{
    char bytes[16];
    while (::read(m_cano[1], bytes, sizeof bytes) > 0) {
    }
    if (m_atendido)
        return;
    m_atendido = true;
    if (m_aoSinal)
        m_aoSinal();
}
