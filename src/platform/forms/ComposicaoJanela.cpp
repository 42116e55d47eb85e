#include "platform/forms/ComposicaoJanela.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace forms {

namespace {

// A child Qt draws through OpenGL, composed into its window. Named, not linked: the
// web engine is loaded only with the lessons that use it.
bool desenhaComOpenGL(const QObject& filho)
{
    return filho.inherits("QWebEngineView") || filho.inherits("QQuickWidget") || filho.inherits("QOpenGLWidget");
}

// QWidget's own destroy() and create() remake a window's native window and choose its
// painting anew from the children it has then; they are protected.
struct RefazJanela : QWidget {
    using QWidget::create;
    using QWidget::destroy;
};

constexpr char kVigiado[] = "_trovo_composicao_vigiada";

// Gives the focus back to a remade window once it is on the screen: the window system
// gives it only to a window that is shown.
class AtivaAoExpor : public QObject {
public:
    explicit AtivaAoExpor(QWidget& janela) : QObject(&janela), m_janela(janela)
    {
        janela.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Expose && m_janela.windowHandle() == objeto
            && m_janela.windowHandle()->isExposed()) {
            objeto->removeEventFilter(this);
            m_janela.activateWindow();
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_janela;
};

} // namespace

bool compoeComOpenGL(const QWidget& janela)
{
    const QWindow* w = janela.windowHandle();
    return w && w->surfaceType() != QSurface::RasterSurface;
}

void voltaAoRaster(QWidget& janela)
{
    if (!janela.isWindow() || !compoeComOpenGL(janela))
        return;
    bool restam = false;
    const QPointer<QWidget> alvo(&janela);
    for (QWidget* filho : janela.findChildren<QWidget*>()) {
        if (filho->window() != &janela || !desenhaComOpenGL(*filho))
            continue;
        restam = true;
        if (filho->property(kVigiado).toBool())
            continue;
        filho->setProperty(kVigiado, true);
        // Asked again once the child is gone (and whatever it was deleted with).
        QObject::connect(filho, &QObject::destroyed, &janela, [alvo] {
            QTimer::singleShot(0, alvo, [alvo] {
                if (alvo)
                    voltaAoRaster(*alvo);
            });
        });
    }
    if (restam)
        return;

    const bool visivel = janela.isVisible();
    const bool ativa = janela.isActiveWindow();
    const Qt::WindowStates estado = janela.windowState();
    (janela.*(&RefazJanela::destroy))(true, true);
    (janela.*(&RefazJanela::create))(0, true, true);
    if (visivel) {
        janela.setWindowState(estado);
        if (ativa)
            new AtivaAoExpor(janela);
        janela.show();
    }
}

} // namespace forms
