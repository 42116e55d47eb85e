#pragma once
// Where no session bus is named (DBUS_SESSION_BUS_ADDRESS unset) on X11, the bus library
// launches one the first time the process connects to it (Qt's accessibility bridge does,
// at the first window shown): it forks the player and runs dbus-launch. The fork leaves
// every page of the player copy-on-write while the start goes on, and each first write to
// one of them then faults: about 20 ms of the GUI thread on the build machine. Where no
// dbus-launch can be found, that launch can only fail.
#include <QProcessEnvironment>
#include <QString>

// When the bus library would launch a session bus (no address named, an X display named)
// and no dbus-launch can be found where it looks (`lancadorSistema`, then the PATH), names
// an address that the bus library refuses at once, without forking. Called at the
// program's start, before any thread. True when the address was named.
bool dispensaLancamentoBarramento(const QString& lancadorSistema = QStringLiteral("/usr/bin/dbus-launch"));

// Takes that address out of `ambiente` again: a program a lesson starts looks for its own bus.
void retiraBarramentoDispensado(QProcessEnvironment& ambiente);
