#include "platform/forms/ComposicaoJanela.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace forms {

namespace {

constexpr char kVigiada[] = "_trovo_foco_ao_refazer";

// Gives the focus back to a remade window once it is on the screen: the window system
// gives it only to a window that is shown.
class AtivaAoExpor : public QObject {
public:
    AtivaAoExpor(QWidget& janela, QWindow& nativa) : QObject(&nativa), m_janela(janela)
    {
        nativa.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Expose && m_janela.windowHandle() == objeto
            && m_janela.windowHandle()->isExposed()) {
            objeto->removeEventFilter(this);
            // Only when no other window took the focus meanwhile.
            const QWindow* foco = QGuiApplication::focusWindow();
            if (!foco || foco == objeto)
                m_janela.activateWindow();
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_janela;
};

// Watches a top-level for a new native window.
class FocoAoRefazer : public QObject {
public:
    explicit FocoAoRefazer(QWidget& janela) : QObject(&janela), m_janela(janela) { janela.installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == &m_janela && evento->type() == QEvent::WinIdChange && m_janela.windowHandle()
            && m_janela.internalWinId() != 0) {
            const QWindow* foco = QGuiApplication::focusWindow();
            if (!foco || foco == m_janela.windowHandle())
                new AtivaAoExpor(m_janela, *m_janela.windowHandle());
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

void mantemFocoAoRefazer(QWidget& janela)
{
    if (janela.property(kVigiada).toBool())
        return;
    janela.setProperty(kVigiada, true);
    new FocoAoRefazer(janela);
}

} // namespace forms
