#pragma once
// The timer of the form runtime. It ticks every `interval` milliseconds while it is
// enabled; unlike QTimer, an interval of 0 means the timer never ticks, whatever its
// enabled state. A new timer is enabled with interval 0. Changing the interval of an
// enabled timer starts its count again; enabling a stopped timer starts the count;
// enabling one that already runs changes nothing.
#include "CopiaDoModelo.h"

#include <QObject>
#include <QBasicTimer>

namespace forms {

class VbTimer : public QObject, public CopiaDoModelo {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(int interval READ interval WRITE setInterval)
public:
    explicit VbTimer(QObject* parent = nullptr);
    VbTimer(bool enabled, int interval, QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    int interval() const { return m_interval; }
    // 0 to kMaximoIntervalo ms; any other value fails with 380 (invalid property value)
    // and the timer keeps its interval.
    void setInterval(int milliseconds);
    static constexpr int kMaximoIntervalo = 65535;

    // True while ticks are coming: enabled with an interval above 0.
    bool isRunning() const { return m_timer.isActive(); }

    // A control array's new element takes its template's settings, each where it differs.
    void copiaDoModelo(const QObject& modelo) override;

signals:
    // One tick.
    void tick();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void update();

    // A basic timer on this object rather than a QTimer of its own: one object less for
    // each of the many timers that screens load and unload.
    QBasicTimer m_timer;
    bool m_enabled = true;
    int m_interval = 0;
};

} // namespace forms
