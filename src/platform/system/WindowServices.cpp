/*
 * Changes a window's behaviour through its Qt window flags, with an event filter added for the
 * Close switch. Switching Close off parents a guard object to the window, and that object's
 * presence is the record of the state: later calls look it up by name. Flag changes of both
 * services go through one helper, which keeps a shown window shown.
 */
#include "platform/system/WindowServices.h"

#include "platform/vb/Value.h"

#include <QCloseEvent>
#include <QObject>
#include <QWidget>

namespace sys {

namespace {

const char* const kCloseGuardName = "sysCloseGuard";

// Ignores the close requests that come from the window system (its Close button, a
// close key of the window manager); closing by the program still works.
class CloseGuard : public QObject {
public:
    CloseGuard(QObject* parent, Qt::WindowFlags flagsBefore)
        : QObject(parent), flagsBefore(flagsBefore)
    {
        setObjectName(QLatin1String(kCloseGuardName));
    }

    const Qt::WindowFlags flagsBefore;   // restored when the Close button comes back

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The program's own close() is not spontaneous and passes. Returning true keeps the event
        // from the window's own handler.
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

CloseGuard* findGuard(QWidget* window)
{
    return window->findChild<CloseGuard*>(QLatin1String(kCloseGuardName), Qt::FindDirectChildrenOnly);
}

// Changes the window's flags, showing the window again when the change hid it.
void changeFlags(QWidget* window, Qt::WindowFlags flags)
{
    if (window->windowFlags() == flags)
        return;
    // Read first, because setWindowFlags hides the window.
    const bool visible = window->isVisible();
    window->setWindowFlags(flags);
    if (visible)
        window->show();
}

} // namespace

int32_t JanelaSempreVisivel(QWidget* window, int16_t sempreVisivel)
{
    if (!window)
        return 0;
    const bool topmost = sempreVisivel == vb::vbTrue;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    changeFlags(window, flags);
    return topmost ? 1 : 0;
}

int32_t JanelaSempreVisivel(QWidget* window, bool sempreVisivel)
{
    // A bare true would convert to 1, which the other overload does not take as True.
    return JanelaSempreVisivel(window, vb::vbBool(sempreVisivel));
}

int16_t HabilitaFechar(QWidget* window, bool habilita)
{
    if (!window || !window->isWindow())
        return -1;
    CloseGuard* guard = findGuard(window);
    // The guard's presence means Close is off. A second switch-off stops here, so flags already
    // lacking the button are never saved as the ones to restore.
    if (habilita == (guard == nullptr))
        return 0;   // already in the asked state
    if (habilita) {
        const Qt::WindowFlags before = guard->flagsBefore;
        window->removeEventFilter(guard);
        delete guard;
        Qt::WindowFlags flags = window->windowFlags();
        // Just these two bits go back; a topmost change made meanwhile stays.
        flags.setFlag(Qt::CustomizeWindowHint, before.testFlag(Qt::CustomizeWindowHint));
        flags.setFlag(Qt::WindowCloseButtonHint, before.testFlag(Qt::WindowCloseButtonHint));
        changeFlags(window, flags);
    } else {
        Qt::WindowFlags flags = window->windowFlags();
        guard = new CloseGuard(window, flags);
        window->installEventFilter(guard);
        // Customizing drops Qt's default decorations, so the ones to keep are asked for by name.
        if (!flags.testFlag(Qt::CustomizeWindowHint))
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                     | Qt::WindowMinMaxButtonsHint;
        flags.setFlag(Qt::WindowCloseButtonHint, false);
        changeFlags(window, flags);
    }
    return 0;
}

int32_t PlataformaWindows()
{
    return 2;
}

bool SistemaWin9x()
{
    // 2 & 1 is 0, hence false.
    return (PlataformaWindows() & 1) != 0;
}

} // namespace sys
