#pragma once
// The backdrop: an empty black window without border or title bar that covers the whole
// screen and stays out of the taskbar, shown from the end of the start-up until the first
// screen of the lesson is up, so that the user sees neither the desktop nor the
// presentation window being built.
#include <QWidget>

struct EstadoInicio;

class frmFundo : public QWidget {
public:
    explicit frmFundo(QWidget* parent = nullptr);

protected:
    QPaintEngine* paintEngine() const override;
};

// Shows the backdrop over the whole screen (modeless), sets lFundoVisivel and lets the
// pending window messages be processed once.
void mostraFundo(EstadoInicio& estado);

// Closes the backdrop when it is shown: clears lFundoVisivel and unloads the window.
// True when it was shown. Called by whoever first must not be hidden behind it.
bool fechaFundo(EstadoInicio& estado);
