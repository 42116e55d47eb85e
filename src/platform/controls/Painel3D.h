#pragma once
// The 3-D panel: a raised box with a centred caption in a bold font, on which the choice
// tests show their letter and the text drag-and-drop shows its pieces and gaps. DragMode
// tells how a drag starts on it: 1 (automatic) as soon as the mouse button goes down,
// 0 (manual) only when the program begins it. The panel only reports its mouse
// events; what a drag does belongs to the window.
#include "platform/forms/EventosProtegidos.h"
#include "platform/forms/Clique.h"

#include <QLabel>

namespace controls {

class Painel3D : public forms::EventosProtegidos<QLabel> {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int DragMode READ dragMode WRITE setDragMode)

public:
    explicit Painel3D(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    int dragMode() const { return m_dragMode; }
    void setDragMode(int modo) { m_dragMode = modo; }

signals:
    void clicked();
    // The mouse button went down on the panel (where a drag in automatic mode starts).
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_dragMode = 1;
    forms::Clique m_clique;
};

} // namespace controls
