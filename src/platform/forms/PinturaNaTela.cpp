#include "platform/forms/PinturaNaTela.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace forms {

void pintaNaTela(QWidget& janela)
{
    QWidget* topo = janela.window();
    if (!topo->isVisible())
        return;
    topo->repaint();
    // The backing store's flush queues its requests on Qt's connection; sent now, not when
    // the event loop next looks at the connection.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (xcb_connection_t* conexao = x11 ? x11->connection() : nullptr)
        xcb_flush(conexao);
}

} // namespace forms
