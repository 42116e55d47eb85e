#include "platform/forms/ComposicaoJanela.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace forms {

namespace {

constexpr char kVigiada[] = "_trovo_foco_ao_refazer";
constexpr char kDialogosVigiados[] = "_trovo_foco_ao_fechar_dialogos";
constexpr char kTinhaFoco[] = "_trovo_tinha_foco_ao_bloquear";

// Whether the window may take the focus: no other shown window of the application has it
// (the window system gives it to none when the window that had it goes away: without a
// window manager it falls to the root window, where no key reaches the player), and no
// modal window other than itself blocks it.
bool focoLivrePara(const QWidget& janela)
{
    if (!janela.windowHandle())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != &janela)
        return false;
    const QWindow* foco = QGuiApplication::focusWindow();
    return !foco || foco == janela.windowHandle() || !foco->isVisible();
}

// Gives the focus back to the window once it is on the screen: the window system gives it
// only to a window that is shown.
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
            if (focoLivrePara(m_janela))
                m_janela.activateWindow();
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_janela;
};

// The one road by which a window of the player takes the keyboard back: now when it is on
// the screen, else as soon as it is; only while the focus is free for it.
void retomaFoco(QWidget& janela)
{
    QWindow* nativa = janela.windowHandle();
    if (!nativa || !focoLivrePara(janela))
        return;
    if (nativa->isExposed())
        janela.activateWindow();
    else
        new AtivaAoExpor(janela, *nativa);
}

// Watches a top-level for a new native window.
class FocoAoRefazer : public QObject {
public:
    explicit FocoAoRefazer(QWidget& janela) : QObject(&janela), m_janela(janela) { janela.installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == &m_janela && evento->type() == QEvent::WinIdChange && m_janela.windowHandle()
            && m_janela.internalWinId() != 0)
            retomaFoco(m_janela);
        return false;
    }

private:
    QWidget& m_janela;
};

// Watches the whole application for modal windows closing. The window that had the focus
// when a modal window blocked it (the one the dialog was opened from) takes it back once
// the dialog has closed and the close has run its course (the dialog's own loop has
// returned, and a dialog opened right after it has had its turn).
class FocoAoFecharDialogos : public QObject {
public:
    explicit FocoAoFecharDialogos(QCoreApplication& app) : QObject(&app) { app.installEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if ((tipo != QEvent::WindowBlocked && tipo != QEvent::WindowUnblocked) || !objeto->isWidgetType()
            || !static_cast<QWidget*>(objeto)->isWindow())
            return false;
        QWidget* janela = static_cast<QWidget*>(objeto);
        if (tipo == QEvent::WindowBlocked) {
            const QWindow* foco = QGuiApplication::focusWindow();
            janela->setProperty(kTinhaFoco, foco && foco == janela->windowHandle());
        } else if (janela->property(kTinhaFoco).toBool()) {
            janela->setProperty(kTinhaFoco, false);
            QPointer<QWidget> alvo = janela;
            QTimer::singleShot(0, this, [alvo] {
                if (alvo && alvo->isVisible())
                    retomaFoco(*alvo);
            });
        }
        return false;
    }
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

void devolveFocoAoFecharDialogos()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->property(kDialogosVigiados).toBool())
        return;
    app->setProperty(kDialogosVigiados, true);
    new FocoAoFecharDialogos(*app);
}

} // namespace forms
