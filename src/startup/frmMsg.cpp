/*
 * Builds a fixed-size black box centred on the primary screen, with one line of text that blinks
 * while the event loop runs. The constructor lays out the panel and label and creates the running
 * timer. Each tick reads the current colour back from the label's palette and swaps it, so the
 * palette itself holds the blink state.
 */
#include "startup/frmMsg.h"

#include "platform/forms/VbTimer.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>

namespace {

void fundoPreto(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::black);
    w->setPalette(p);
    // A child widget does not fill its own background by default; without this the black palette
    // entry would not show.
    w->setAutoFillBackground(true);
}

} // namespace

frmMsg::frmMsg(const vb::Twips& twips, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
{
    const QSize tamanho(twips.toPixels(3915), twips.toPixels(1110));
    setFixedSize(tamanho);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), tamanho);
        r.moveCenter(tela->geometry().center());
        move(r.topLeft());
    }

    Picture1 = new QWidget(this);
    Picture1->setGeometry(0, 0, tamanho.width(), tamanho.height());
    fundoPreto(Picture1);

    lbMsg = new QLabel(QStringLiteral("Atualizando nota..."), Picture1);
    lbMsg->setGeometry(twips.toPixels(345, 315, 3225, 390));
    QFont fonte(QStringLiteral("MS Sans Serif"), 12);
    fonte.setBold(true);
    lbMsg->setFont(fonte);
    lbMsg->setAlignment(Qt::AlignCenter);
    fundoPreto(lbMsg);
    pintaTexto(QColor(255, 0, 0));

    Timer1 = new forms::VbTimer(true, 300, this);
    QObject::connect(Timer1, &forms::VbTimer::tick, this, [this] { Timer1_Timer(); });
}

QColor frmMsg::corTexto() const
{
    return lbMsg->palette().color(QPalette::WindowText);
}

void frmMsg::Timer1_Timer()
{
    // The text starts red, so the first tick paints it white and the second red again.
    pintaTexto(corTexto() == QColor(255, 255, 255) ? QColor(255, 0, 0) : QColor(255, 255, 255));
}

void frmMsg::pintaTexto(const QColor& cor)
{
    QPalette p = lbMsg->palette();
    p.setColor(QPalette::WindowText, cor);
    lbMsg->setPalette(p);
}
