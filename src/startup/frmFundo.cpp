#include "startup/frmFundo.h"

#include "startup/estadoInicio.h"
#include "platform/forms/FundoDoSistema.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

frmFundo::frmFundo(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        setGeometry(tela->geometry());
    // Where the window system can keep the window black by itself, Qt does not paint it.
    forms::fundoPretoPeloSistema(*this);
}

QPaintEngine* frmFundo::paintEngine() const
{
    // Painted by the window system (see above): no engine, and no warning asking for one.
    return testAttribute(Qt::WA_PaintOnScreen) ? nullptr : QWidget::paintEngine();
}

void mostraFundo(EstadoInicio& estado)
{
    estado.lFundoVisivel = true;
    estado.fundo = std::make_unique<frmFundo>();
    estado.fundo->showFullScreen();
    QApplication::processEvents();
}

bool fechaFundo(EstadoInicio& estado)
{
    if (!estado.lFundoVisivel)
        return false;
    estado.lFundoVisivel = false;
    // Callers close it from inside the handling of a window event that may reach the
    // backdrop too: it is hidden now and destroyed once that event is over.
    if (frmFundo* fundo = estado.fundo.release()) {
        fundo->hide();
        fundo->deleteLater();
    }
    return true;
}
