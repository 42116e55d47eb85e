#include "VbTimer.h"

#include "platform/vb/VbError.h"

#include <QTimerEvent>

namespace forms {

VbTimer::VbTimer(QObject* parent) : VbTimer(true, 0, parent) {}

VbTimer::VbTimer(bool enabled, int interval, QObject* parent) : QObject(parent)
{
    m_enabled = enabled;
    setInterval(interval);
}

void VbTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    update();
}

void VbTimer::setInterval(int milliseconds)
{
    if (milliseconds < 0 || milliseconds > kMaximoIntervalo)
        vb::raise(380);
    m_interval = milliseconds;
    update();
}

void VbTimer::copiaDoModelo(const QObject& modelo)
{
    // In the order the properties are declared, as the meta-object walk writes them.
    const auto& m = static_cast<const VbTimer&>(modelo);
    if (m.enabled() != enabled())
        setEnabled(m.enabled());
    if (m.interval() != interval())
        setInterval(m.interval());
}

// Stops the ticks or (re)starts the count from now.
void VbTimer::update()
{
    if (!m_enabled || m_interval == 0)
        m_timer.stop();
    else
        m_timer.start(m_interval, Qt::PreciseTimer, this);
}

void VbTimer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timer.timerId())
        emit tick();
    else
        QObject::timerEvent(event);
}

} // namespace forms
