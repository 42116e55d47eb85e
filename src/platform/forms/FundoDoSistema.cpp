/*
 * Hands a window's background to the X server by setting its black pixel on the native window, and
 * returns false without an X11 connection.
 */
#include "platform/forms/FundoDoSistema.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace forms {

bool fundoPretoPeloSistema(QWidget& janela)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* conexao = x11 ? x11->connection() : nullptr;
    if (!conexao)
        return false;
    const xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(conexao)).data;
    if (!tela)
        return false;
    janela.setAttribute(Qt::WA_PaintOnScreen);
    // The native window made now, with the server's black as its background.
    const uint32_t preto = tela->black_pixel;
    // winId() creates the native window if needed. No reply is checked, so true means only that
    // the request was issued.
    xcb_change_window_attributes(conexao, static_cast<xcb_window_t>(janela.winId()), XCB_CW_BACK_PIXEL, &preto);
    return true;
}

} // namespace forms
