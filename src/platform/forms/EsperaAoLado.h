#pragma once
// A long wait (a transfer over the network) done on the player's worker (platform/fios) while
// the GUI thread
// waits for it in a local event loop: the windows keep painting, their timers keep running
// and the window system gets its answers, under the busy pointer. User input (keys, mouse,
// wheel, touch) is dropped meanwhile, as it would have found a blocked window: nothing typed
// or clicked during the wait acts afterwards.
#include <functional>

namespace forms {

// Runs `tarefa` on the worker and returns once it has ended. `tarefa` must touch no widget and no
// object of the GUI thread. Called on the GUI thread.
void esperaAoLado(const std::function<void()>& tarefa);

} // namespace forms
