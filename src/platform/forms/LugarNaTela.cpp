#include "platform/forms/LugarNaTela.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace forms {

void centraNaTela(QWidget& janela)
{
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        QRect lugar(QPoint(0, 0), janela.frameGeometry().size());
        lugar.moveCenter(tela->availableGeometry().center());
        janela.move(lugar.topLeft());
    }
}

void tamanhoNaTela(QWidget& janela, QSize tamanho)
{
    // Room for the window's frame and title bar, which are not known before it shows.
    const QSize moldura(16, 48);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        tamanho = tamanho.boundedTo(tela->availableGeometry().size() - moldura);
    janela.resize(tamanho);
}

} // namespace forms
