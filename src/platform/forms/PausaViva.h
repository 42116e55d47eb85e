#pragma once
// A pause of the window's thread that leaves the windows alive. For the pause's length the
// event loop runs: the windows paint, the window system gets its answers and the media
// players go on. The player's own work stands still as a blocking pause would hold it: the
// user's input (keys, mouse buttons and moves, wheel, touch), a close asked by the window
// system and the ticks of the player's timers (VbTimer) that come meanwhile are held, and
// once the pause is over they are posted again in the order they came. So they are taken up
// after the work that paused has gone on and returned to the event loop, as they would have
// waited in the queue of a window whose thread slept: a key pressed during the pause before
// a film acts on the screen once it has been shown, never on one half shown. A key held so
// goes through the shortcuts and the menus' access keys when it is taken up, as a key that
// waited in the queue would. A modal window that opens during the pause (a message) gets its
// input as anywhere else.
//
// What is not input still arrives during the pause (a recognised voice command, a movie's
// command, a film's end, a finished transfer): work of that kind that would move, load or
// unload a screen asks first whether a pause runs, and waits for its end as a key does
// (aposPausa), since the work that paused holds the screen it is showing.
#include <functional>

class QObject;

namespace forms {

// Pauses `ms` milliseconds (nothing for 0 or less). Called on the GUI thread; a pause within
// a pause (a handler that ran during the first one) holds into the same queue, which the
// outermost one gives back.
void pausaViva(int ms);

// The lesson is closing (a close asked for, the session's end): the pauses that run end now
// and no later one waits until `retomaPausas`, so that the close waits for no show. A close
// asked for during a pause (Alt+F4, the close box) ends that pause at once by itself.
void encerraPausas();
// The close is done (its window is gone): pauses wait again.
void retomaPausas();

// Whether a pause runs on the GUI thread: work that runs now runs inside it, above the work
// that paused.
bool emPausa();

// Inside a pause: `trabalho` is queued with the held input, in the order things came, and
// runs once after the pause, on the event loop, unless `contexto` is gone by then; the answer
// is true. Outside a pause nothing is queued and the answer is false: the caller goes on.
bool aposPausa(QObject* contexto, std::function<void()> trabalho);

} // namespace forms
