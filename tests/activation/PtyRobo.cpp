/*
 * Opens raw pseudo-terminals in place of serial ports and turns what the robot interface writes to
 * them into an ordered text record. The bench gives the slave paths to the port object, and its
 * clock, pause and event functions to the interface. A pause drains both masters before it is
 * noted, so bytes and pauses stand in the order they happened.
 */
#include "PtyRobo.h"

#include <QDir>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

Pty::Pty()
{
    termios t{};
    // Raw mode keeps the terminal layer from echoing, translating or holding bytes until a line
    // end, so a single byte passes unchanged and at once.
    cfmakeraw(&t);
    char nome[256] = {};
    if (::openpty(&master, &slave, nome, &t, nullptr) != 0)
        throw std::runtime_error("openpty");
    caminho = QString::fromLocal8Bit(nome);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
}

Pty::~Pty()
{
    ::close(master);
    ::close(slave);
}

QByteArray Pty::le(int primeiroMs)
{
    QByteArray tudo;
    int espera = primeiroMs;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, espera) <= 0 || !(p.revents & POLLIN))
            break;
        char buf[256];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0)
            break;
        tudo.append(buf, static_cast<int>(n));
        // Once bytes have come, the wait drops to 20 ms: the read ends at the first gap of that
        // length, however long primeiroMs was.
        espera = 20;
    }
    return tudo;
}

void Pty::escreve(const QByteArray& bytes)
{
    if (::write(master, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size())
        throw std::runtime_error("write to pty");
}

QString hex(const QByteArray& b)
{
    return QString::fromLatin1(b.toHex(' ')).toUpper();
}

BancadaRobo::BancadaRobo(ServicosRobo servicos, OpcoesRobo opcoes)
    : porta([this](int n) {
          if (n == 1)
              return pty1.caminho;
          if (n == 2)
              return pty2.caminho;
          return n == 9 ? QStringLiteral("/dev/nenhuma-porta-serial") : QString();
      }),
      mapa(QDir::currentPath())
{
    criaModelo(modelo, TamanhoDisplay{});
    RelogioRobo r;
    r.agora = [this] {
        ++leiturasRelogio;
        // Time moves only when it is read, so a loop that polls for a deadline reaches it without
        // real waiting: ten looks make 1000 ms at the default step.
        relogio += passoRelogio;
        return relogio;
    };
    r.pausa = [this](int ms) {
        // The bytes written before the pause are on the line when it starts.
        coleta(300);
        linha << QStringLiteral("p%1").arg(ms);
    };
    r.processaEventos = [this] {
        if (aoProcessarEventos)
            aoProcessarEventos();
    };
    robo = std::make_unique<InterfaceRobo>(porta, estado, modelo, tabelas, mapa, r, std::move(servicos), opcoes);
}

void BancadaRobo::coleta(int primeiroMs)
{
    // Only the port in use can have bytes on their way: look at both, waiting on neither
    // when neither is open.
    const QByteArray a = pty1.le(porta.portNumber() == 1 ? primeiroMs : 0);
    if (!a.isEmpty())
        linha << "1:" + hex(a);
    const QByteArray b = pty2.le(porta.portNumber() == 2 ? primeiroMs : 0);
    if (!b.isEmpty())
        linha << "2:" + hex(b);
}

QStringList BancadaRobo::fim()
{
    coleta(50);
    QStringList r = linha;
    linha.clear();
    return r;
}
