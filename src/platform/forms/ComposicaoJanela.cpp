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

// Watches the whole application: which of its windows had the keyboard, in order, and its
// windows closing. When a window that had the keyboard (or a modal window, whatever had the
// keyboard when it opened) closes, the last window before it that had the keyboard and is
// still shown takes it back once the close has run its course (the dialog's own loop has
// returned, and a dialog opened right after it has had its turn). Drop-down and context
// menus never count: a dialog chosen from one goes back to the window under the menu, as
// does a window opened by a key, a click or a timer.
class FocoAoFecharJanelas : public QObject {
public:
    explicit FocoAoFecharJanelas(QApplication& app) : QObject(&app)
    {
        app.installEventFilter(this);
        connect(&app, &QGuiApplication::focusWindowChanged, this, &FocoAoFecharJanelas::anota);
        anota(QGuiApplication::focusWindow());
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Hide || evento->spontaneous() || !objeto->isWidgetType())
            return false;
        QWidget* janela = static_cast<QWidget*>(objeto);
        if (!janela->isWindow() || ehMenu(janela->windowType()))
            return false;
        if (!janela->isModal() && !m_ordem.contains(janela))
            return false;
        QPointer<FocoAoFecharJanelas> eu = this;
        QTimer::singleShot(0, this, [eu] {
            if (eu)
                eu->devolve();
        });
        return false;
    }

private:
    static bool ehMenu(Qt::WindowType tipo) { return tipo == Qt::Popup || tipo == Qt::ToolTip; }

    // The window that now has the keyboard goes to the end of the order.
    void anota(QWindow* nativa)
    {
        if (!nativa || ehMenu(nativa->type()))
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() == nativa) {
                m_ordem.removeAll(w);
                m_ordem.append(w);
                return;
            }
        }
    }

    // The last window in the order that is still shown, unless a modal window blocks it:
    // then the modal window, which may never have had the keyboard (a message box opened
    // over it at once).
    void devolve()
    {
        m_ordem.removeIf([](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
        QWidget* alvo = m_ordem.isEmpty() ? nullptr : m_ordem.last().data();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && (!alvo || (alvo != modal && !modal->isAncestorOf(alvo))))
            alvo = modal;
        if (alvo)
            retomaFoco(*alvo);
    }

    QList<QPointer<QWidget>> m_ordem;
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
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || app->property(kDialogosVigiados).toBool())
        return;
    app->setProperty(kDialogosVigiados, true);
    new FocoAoFecharJanelas(*app);
}

} // namespace forms
