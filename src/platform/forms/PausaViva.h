#pragma once
// A pause of the window's thread that leaves the windows alive. For the pause's length the
// event loop runs: the windows paint, the window system gets its answers and the media
// players go on. The player's own work stands still as a blocking pause would hold it: the
// user's input (keys, mouse buttons and moves, wheel, touch), a close asked by the window
// system and the ticks of the player's timers (VbTimer) that come meanwhile are held, and
// once the pause is over they are posted again in the order they came. So they are taken up
// after the work that paused has gone on and returned to the event loop, as they would have
// waited in the queue of a window whose thread slept: a key pressed during the pause before
// a film acts on the screen once it has been shown, never on one half shown. A modal window
// that opens during the pause (a message) gets its input as anywhere else.
namespace forms {

// Pauses `ms` milliseconds (nothing for 0 or less). Called on the GUI thread; a pause within
// a pause (a handler that ran during the first one) holds into the same queue, which the
// outermost one gives back.
void pausaViva(int ms);

} // namespace forms
