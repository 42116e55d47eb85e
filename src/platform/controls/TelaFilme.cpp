/*
 * Shows a film's current picture in a widget and turns mouse events into the signals of the form
 * runtime. The engine is made on the first call to motor(), and from then on each frame it
 * announces asks for a repaint, which draws the engine's current image. Painting and the frame
 * arithmetic work without an engine too, with background and border alone and the default rate.
 */
#include "TelaFilme.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace controls {

namespace {
constexpr double kQuadrosPadrao = 25.0;
}

int botaoVb(Qt::MouseButton botao)
{
    switch (botao) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// The factory is asked only when the engine is first needed, so another set after that has no
// effect.
TelaFilme::TelaFilme(QWidget* parent) : EventosProtegidos(parent), m_fabrica(media::novoMotorFilmeQt)
{
    // Qt does not clear the widget before painting, so paintEvent has to cover all of it, as its
    // first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TelaFilme::~TelaFilme() = default;

media::MotorFilme& TelaFilme::motor()
{
    if (!m_motor) {
        m_motor = m_fabrica(nomeMotor.isEmpty() ? objectName() : nomeMotor);
        connect(m_motor.get(), &media::MotorFilme::quadro, this, qOverload<>(&QWidget::update));
        // Comes after m_motor is set, so a control that calls motor() from here gets this engine
        // and does not make a second.
        motorCriado(*m_motor);
    }
    return *m_motor;
}

double TelaFilme::quadrosPorSegundo() const
{
    const double fps = m_motor ? m_motor->quadrosPorSegundo() : 0.0;
    // Also keeps the divisor in msDe above zero.
    return fps > 0.0 ? fps : kQuadrosPadrao;
}

int32_t TelaFilme::quadroDe(int64_t ms) const
{
    // Rounds to the nearest frame: at 25 a second, 1020 ms is 25.5 and gives 26.
    return static_cast<int32_t>(std::llround(static_cast<double>(ms) * quadrosPorSegundo() / 1000.0));
}

int64_t TelaFilme::msDe(int64_t quadro) const
{
    return std::llround(static_cast<double>(quadro) * 1000.0 / quadrosPorSegundo());
}

void TelaFilme::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_corFundo);
    const int b = m_larguraBorda;
    // A border that takes up the whole widget leaves an invalid area, and no picture is drawn.
    // Otherwise the picture is stretched to fill the area, whatever its proportions.
    const QRect area = rect().adjusted(b, b, -b, -b);
    const QImage figura = m_motor ? m_motor->imagem() : QImage();
    if (!figura.isNull() && area.isValid())
        p.drawImage(area, figura);
    if (b > 0) {
        QPen caneta(m_corBorda, b);
        caneta.setJoinStyle(Qt::MiterJoin);
        p.setPen(caneta);
        p.setBrush(Qt::NoBrush);
        // The pen is centred on its path, so the path lies half a border inside: with a width of 4
        // it runs at 2 and covers 0 to 4.
        p.drawRect(QRectF(rect()).adjusted(b / 2.0, b / 2.0, -b / 2.0, -b / 2.0));
        if (m_borda3D) {
            p.setPen(QPen(QColor(255, 255, 255, 160), 1));
            p.drawLine(0, 0, width() - 1, 0);
            p.drawLine(0, 0, 0, height() - 1);
        }
    }
}

void TelaFilme::mousePressEvent(QMouseEvent* e)
{
    m_clique.pressiona(*e);
    emit MouseDown(botaoVb(e->button()));
}

void TelaFilme::mouseReleaseEvent(QMouseEvent* e)
{
    emit MouseUp(botaoVb(e->button()));
    // MouseUp goes out before Click.
    if (m_clique.solta(*e, rect()))
        emit Click();
}

void TelaFilme::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt sends this event in place of the second press, so the press is noted here too; MouseDown
    // is not emitted for it.
    m_clique.pressiona(*e);
    emit DblClick();
}

void TelaFilme::mouseMoveEvent(QMouseEvent*)
{
    emit MouseMove();
}

} // namespace controls
