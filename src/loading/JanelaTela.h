#pragma once
// What screen loading and the screen clearing ask of the presentation window of a level.
// The window implements it; the loading code never sees the window's own type, so it
// reaches the window's timers, menus, shapes and object controls only through here.
#include <QString>
#include <functional>
#include <vector>

// One object control loaded on the window at run time: the kind word in its Tag and the
// way to unload it.
struct ControleCarregado {
    QString Tag;
    std::function<void()> Unload;
};

class JanelaTela {
public:
    virtual ~JanelaTela() = default;

    // The vote timer TimerVoto stopped (Enabled False) and its Tag set to "1".
    virtual void desligaTimerVoto() = 0;
    // The Tag of the popup menu menuObjetos set to the empty text.
    virtual void limpaMenuObjetos() = 0;
    // Stops the screen's and the objects' sounds: ParaMp3, ParaTego, ParaTegoObj and
    // ParaMp3Obj, in this order.
    virtual void ParaSons() = 0;
    // Element i of the animation timers timerAnima and timerMove disabled, then unloaded
    // with the frame strip of the animation.
    virtual void descarregaAnimacao(int i) = 0;
    // Element i of the sensor timers TimerSensor unloaded where it is loaded: only a label
    // with a sensor interval has one.
    virtual void descarregaSensor(int i) = 0;
    // Frees the rendered animation background.
    virtual void FechaHandle() = 0;
    // Hides the moving label and forgets its picture.
    virtual void escondeRotulo() = 0;
    // Hides the selection frame Shape1, the vote frame ShapeVotos and the linking line
    // being drawn, Linha_liga(0).
    virtual void escondeMolduras() = 0;
    // The films of the screen fall silent: the position slider hidden, each film on the
    // screen halted and closed, each media-player film stopped.
    virtual void fechaFilmes() {}
    // The window's object controls loaded at run time, in the window's order of controls.
    virtual std::vector<ControleCarregado> controlesCarregados() = 0;
    // Runs `descarrega`, which unloads many of the window's controls, and has the window
    // repaint once, whole, afterwards: each control hidden alone adds its place to the
    // region to repaint, in a time that grows with the places added before it (a screen of
    // 1,000 labels made a region of 1,000 rectangles, a tenth of the next screen's time).
    virtual void descarregaDeUmaVez(const std::function<void()>& descarrega) { descarrega(); }
    // The vote state of the window back to none: lConfirmouVoto False, nVotoSel 0,
    // TimerVoto with Interval 0 and Tag "0"; and lSomFundo, lGeraFundo and lAnimaCaminho
    // False.
    virtual void zeraEstadoTela() = 0;

    // Loads element n of the movement timers of the object functions (timerMoveObj),
    // disabled and without an interval; an element already loaded is kept as it is.
    virtual void carregaTimerMoveObj(int n) = 0;
    // Stops every loaded movement timer of the object functions (they stay loaded).
    virtual void paraTimersMoveObj() = 0;

    // A child screen's window: loads it and hides its menus mnunota, mnuvoltar,
    // mnuavançar and mnulista.
    virtual void carregaJanelaFilha() = 0;
    // Unloads the window (a child screen's window when its screen is cleared).
    virtual void Unload() = 0;
};
