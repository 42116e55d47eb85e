#pragma once
// What a program that runs the player headless sets before its application exists: the
// offscreen platform (unless another is chosen), Qt WebEngine without a GPU (and without
// its sandbox as root), and the browser engine's and the film pipeline's process-wide
// limits, read at their start.
#include "platform/controls/NavegadorWeb.h"
#include "platform/media/MotorFilme.h"

#include <cstdlib>
#include <unistd.h>

inline void preparaAmbienteOffscreen()
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (geteuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    // Qt WebEngine under the offscreen platform: no GPU. Its pages are drawn by software
    // into their window's picture as the player's web library sets it, here as in the player.
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    controls::preparaMotorWeb();
    media::preparaFontesDeFilme();
}
