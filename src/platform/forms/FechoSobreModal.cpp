/*
 * Catches close requests made while a modal box is open, through two filters on the application.
 * The Qt event filter sees closes and Alt+F4 that reach the box itself; the native one, installed
 * only with an X11 connection, sees close messages for the windows behind it. Both ask
 * m_haQueFechar first and then go through pedeFecho, which calls m_fecha later from the event
 * loop.
 */
#include "platform/forms/FechoSobreModal.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace forms {

namespace {

uint32_t atomo(xcb_connection_t* conexao, const char* nome)
{
    // The 1 asks only for an existing atom. The result is 0 if no client has created it or the
    // request fails, and nativeEventFilter then does nothing.
    const xcb_intern_atom_cookie_t pedido = xcb_intern_atom(conexao, 1, static_cast<uint16_t>(std::strlen(nome)), nome);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> resposta(
        xcb_intern_atom_reply(conexao, pedido, nullptr), &std::free);
    return resposta ? resposta->atom : 0;
}

bool temFechoProprio(const QWidget& janela)
{
    // Without CustomizeWindowHint the box counts as having the default close box; with it, only an
    // explicit WindowCloseButtonHint counts.
    const Qt::WindowFlags f = janela.windowFlags();
    return !(f & Qt::CustomizeWindowHint) || (f & Qt::WindowCloseButtonHint);
}

// The open modal box that `alvo` belongs to; null when it belongs to none.
QDialog* caixaModal(QObject* alvo)
{
    // An application filter also sees events of objects that are not widgets; the cast below
    // depends on this test.
    if (!alvo || !alvo->isWidgetType())
        return nullptr;
    auto* caixa = qobject_cast<QDialog*>(static_cast<QWidget*>(alvo)->window());
    return caixa && caixa->isVisible() && caixa->isModal() ? caixa : nullptr;
}

} // namespace

FechoSobreModal::FechoSobreModal(std::function<bool()> haQueFechar, std::function<void()> fecha)
    : m_haQueFechar(std::move(haQueFechar)), m_fecha(std::move(fecha))
{
    qApp->installEventFilter(this);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* conexao = x11 ? x11->connection() : nullptr) {
        m_protocolos = atomo(conexao, "WM_PROTOCOLS");
        m_apagar = atomo(conexao, "WM_DELETE_WINDOW");
        qApp->installNativeEventFilter(this);
    }
}

FechoSobreModal::~FechoSobreModal()
{
    if (qApp) {
        qApp->removeNativeEventFilter(this);
        qApp->removeEventFilter(this);
    }
}

QDialog* FechoSobreModal::caixaSemFecho(QObject* alvo)
{
    QDialog* caixa = caixaModal(alvo);
    return caixa && !temFechoProprio(*caixa) ? caixa : nullptr;
}

QDialog* FechoSobreModal::caixaDoAltF4(QObject* alvo)
{
    QDialog* caixa = caixaModal(alvo);
    return caixa && (!temFechoProprio(*caixa) || caixa->property(kAltF4FechaLicao).toBool()) ? caixa : nullptr;
}

void FechoSobreModal::pedeFecho()
{
    // Answered from the event loop: the close may put away the box whose event is on hand.
    QTimer::singleShot(0, this, [this] {
        if (m_fecha)
            m_fecha();
    });
}

bool FechoSobreModal::eventFilter(QObject* watched, QEvent* e)
{
    // Only closes from the window system are spontaneous, so the program's own close() on the box
    // passes through.
    const bool fecho = e->type() == QEvent::Close && e->spontaneous();
    const bool altF4 = e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4
        && static_cast<QKeyEvent*>(e)->modifiers() == Qt::AltModifier;
    // m_haQueFechar is asked last, so it runs only for a matching event and not for each event of
    // the application.
    if ((!fecho && !altF4) || !(fecho ? caixaSemFecho(watched) : caixaDoAltF4(watched)) || !m_haQueFechar
        || !m_haQueFechar())
        return false;
    // A child of the box also resolves to it, but a close counts only when sent to the box itself.
    if (fecho && watched != static_cast<QWidget*>(watched)->window())
        return false;
    e->ignore();
    pedeFecho();
    return true;
}

bool FechoSobreModal::nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*)
{
    if (tipo != "xcb_generic_event_t" || !m_apagar)
        return false;
    const auto* evento = static_cast<const xcb_generic_event_t*>(mensagem);
    // The mask drops the top bit, which marks events sent by another client: 161 becomes 33, a
    // client message.
    if ((evento->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* cliente = static_cast<const xcb_client_message_event_t*>(mensagem);
    if (cliente->type != m_protocolos || cliente->format != 32 || cliente->data.data32[0] != m_apagar)
        return false;
    // Only the close of a window that a modal box blocks: Qt answers every other itself.
    QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || !m_haQueFechar || !m_haQueFechar())
        return false;
    // handle() is tested first because winId() would create a native window where there is none.
    for (QWindow* janela : QGuiApplication::topLevelWindows())
        if (janela->handle() && janela->winId() == cliente->window && janela != modal && !modal->isAncestorOf(janela)) {
            pedeFecho();
            break;
        }
    // The message goes on to Qt even when a close was queued.
    return false;
}

} // namespace forms
