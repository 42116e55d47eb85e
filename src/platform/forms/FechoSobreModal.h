#pragma once
// A close asked while a modal box waits for an answer. Qt drops the window manager's close
// of a window that a modal box blocks (the close box of the window behind the box), and a
// box that offers no close box of its own has no meaning for a close asked of it (Alt+F4,
// the window manager's close): while `haQueFechar` says there is something they stand for,
// both are taken from Qt and `fecha` is called from the event loop (the box is left for it
// to put away). A box marked with `kAltF4FechaLicao` takes the keys Alt+F4 the same way
// although it has a close box: the keys reach the player only where no window manager takes
// them, and there they would otherwise do nothing.
#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <functional>

class QDialog;

namespace forms {

// The name of the box property (true) that makes the keys Alt+F4 on it close what it stands over.
inline constexpr char kAltF4FechaLicao[] = "altF4FechaLicao";

class FechoSobreModal : public QObject, public QAbstractNativeEventFilter {
public:
    FechoSobreModal(std::function<bool()> haQueFechar, std::function<void()> fecha);
    ~FechoSobreModal() override;

    bool eventFilter(QObject* watched, QEvent* e) override;
    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr* resultado) override;

    FechoSobreModal(const FechoSobreModal&) = delete;
    FechoSobreModal& operator=(const FechoSobreModal&) = delete;

private:
    // The open modal box that a close asked of `alvo` stands for, when it has no close box
    // of its own; null otherwise.
    static QDialog* caixaSemFecho(QObject* alvo);
    // The open modal box of `alvo` that takes the keys Alt+F4 as a close; null otherwise.
    static QDialog* caixaDoAltF4(QObject* alvo);
    void pedeFecho();

    std::function<bool()> m_haQueFechar;
    std::function<void()> m_fecha;
    uint32_t m_protocolos = 0;
    uint32_t m_apagar = 0;
};

} // namespace forms
