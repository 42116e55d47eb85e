#pragma once
// The ends the player is not asked about: SIGTERM and SIGHUP (the desktop session's end, the
// machine switched off, a terminal closed) and the process's exit while a lesson is open
// (Qt's window-system plugin ends the process when its connection to the X server is lost).
#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

// While it lives, SIGTERM and SIGHUP call `aoSinal` on the GUI thread, from its event loop
// (once: a signal that comes while the first is being answered changes nothing), and, once
// `vigiaSaida` has been called, an exit of the process calls `aoSair` before the exit goes
// on. Only one lives at a time; its end gives both signals back their default action. The
// X server's connection lost ends the process with status 1 as Qt would, `aoSair` run at once
// while the program is whole, the English lines of Qt and Xlib replaced by one in Portuguese,
// written once `aoSair` has recorded. The libraries' English lines about a lesson's files and
// the sound are hidden while it lives (see LinhasDeBibliotecas.h).
class FimDaSessao : public QObject {
public:
    explicit FimDaSessao(std::function<void()> aoSinal);
    ~FimDaSessao() override;

    // From now on an exit of the process calls `aoSair` first. The process's exit work runs
    // in the reverse order it was registered in: called once the libraries that `aoSair`
    // needs have started (the encryption library registers its own cleanup at its start),
    // `aoSair` runs while they still work.
    void vigiaSaida(std::function<void()> aoSair);

    FimDaSessao(const FimDaSessao&) = delete;
    FimDaSessao& operator=(const FimDaSessao&) = delete;

private:
    void sinalChegou();

    std::function<void()> m_aoSinal;
    bool m_atendido = false;
    int m_cano[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_aviso;
};
