#pragma once
// Window services of the player: topmost windows, the window's Close switch, and the
// platform family.
#include <QtGlobal>
#include <cstdint>

class QWidget;

namespace sys {

// JanelaSempreVisivel with the platform's Boolean: only True (-1) makes the window stay
// above the others; any other value (1 included) takes that away. Place and size do not
// change, and a shown window stays shown. Topmost: 1 on success, 0 when there is no
// window; otherwise always 0.
int32_t JanelaSempreVisivel(QWidget* window, int16_t sempreVisivel);
// The same for C++ callers: true is the platform's True.
int32_t JanelaSempreVisivel(QWidget* window, bool sempreVisivel);

// HabilitaFechar: switches the window's Close button off (the window then ignores close
// requests from the window system, while the player can still close it) or back on.
// -1 when the widget is no window, 0 otherwise, also when the Close button already was in
// the asked state (nothing changes then).
int16_t HabilitaFechar(QWidget* window, bool habilita);

// PlataformaWindows: the platform family the player behaves as: 2, the NT family.
int32_t PlataformaWindows();
// SistemaWin9x: True only on the Windows 95/98/Me family, so always False here.
bool SistemaWin9x();

} // namespace sys
