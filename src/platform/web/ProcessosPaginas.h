#pragma once
// The processes of the engine's pages, as the system shows them under /proc.
#include <QList>
#include <QtGlobal>

namespace controls::web {

// The memory the process `pid` holds of its own, in bytes: its resident memory but for
// mapped files (anonymous and shared memory). -1 when it cannot be read (the process has
// gone).
qint64 memoriaPropria(qint64 pid);

// Whether `pid` is a process this player started, as the engine's page processes are (forked
// by the engine's own starter process), so that no other process that took a number of one
// gone is ever ended.
bool processoDoPlayer(qint64 pid);

// Every process in which the engine runs a lesson's script: not only each page's own, but
// those of its shared workers, service workers and frames from other sites, which the
// engine runs in processes of their own. They are the page processes the engine's starter
// made for this player.
QList<qint64> processosDePaginas();

} // namespace controls::web
