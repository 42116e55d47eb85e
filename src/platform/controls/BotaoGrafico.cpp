/*
 * Paints a push button whose style draws only the frame, with the scaled picture and the caption
 * drawn over it by hand. A picture arrives directly, from a file or from a batch: esperaFigura
 * marks the wait, pedidoDe describes the read and tomaEsperada accepts the result. All these ways
 * end in setPicture, which repaints.
 */
#include "platform/controls/BotaoGrafico.h"
#include "platform/paths/SafeRead.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace controls {

BotaoGrafico::BotaoGrafico(QWidget* parent) : EventosProtegidos(parent) {}

void BotaoGrafico::setPicture(const QImage& picture)
{
    m_esperada.clear();
    m_picture = picture;
    update();
}

bool BotaoGrafico::loadPicture(const QString& file)
{
    const QImage picture = paths::readImage(file);
    if (picture.isNull())
        return false;
    setPicture(picture);
    return true;
}

CacheFiguras::Pedido BotaoGrafico::pedidoDe(const QString& file) const
{
    return CacheFiguras::Pedido{file, size(), Encaixe::Proporcional};
}

bool BotaoGrafico::tomaEsperada(const QString& file, const FiguraDecodificada& decodificada)
{
    if (m_esperada != file)
        return false;
    // Cleared before the null check, so a failed read ends the wait too.
    m_esperada.clear();
    if (decodificada.figura.isNull())
        return false;
    setPicture(decodificada.figura);
    return true;
}

void BotaoGrafico::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QFontMetrics metrics(font());
    const int alturaTexto = text().isEmpty() ? 0 : metrics.height() + 2;
    const QRect area = rect().adjusted(4, 4, -4, -4 - alturaTexto);
    if (!m_picture.isNull() && area.width() > 0 && area.height() > 0) {
        // A picture of 200 x 100 in an area of 92 x 60 becomes 92 x 46; a smaller one is enlarged.
        const QSize tamanho = m_picture.size().scaled(area.size(), Qt::KeepAspectRatio);
        // The centre of an even width is rounded down, hence the 1 added: 92 wide from 4 gives 49
        // - 46 + 1 = 4.
        const QRect alvo(area.center().x() - tamanho.width() / 2 + 1, area.center().y() - tamanho.height() / 2 + 1,
                         tamanho.width(), tamanho.height());
        // A picture made smaller is filtered, not sampled: a photo stays a photo.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, tamanho.width() < m_picture.width());
        painter.drawImage(alvo, m_picture);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect().adjusted(2, 2, -2, -4), Qt::AlignHCenter | Qt::AlignBottom, text());
}

} // namespace controls
