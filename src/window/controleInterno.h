#pragma once
// What the presentation window's own sources share: the step that passes a failure over,
// the display's size and the small pictures kept with the window.
#include "platform/vb/VbError.h"

#include <QImage>
#include <QRect>
#include <QSize>

// Runs one step of a handler that must always finish: a failing step is passed over.
template <class F>
void pulaFalha(F&& passo)
{
    vb::resumeNext(std::forward<F>(passo), "presentation window");
}

// The primary display's geometry (800 x 600 where there is none) and its size.
QRect geometriaDisplay();
QSize tamanhoTela();

// The small pictures kept with the window: a framed landscape, or a crossed box.
QImage figuraModelo(bool ausente);
