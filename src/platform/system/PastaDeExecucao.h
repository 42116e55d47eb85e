#pragma once
// The folder of the user's running programs' sockets and locks (XDG_RUNTIME_DIR), which a
// desktop session gives and a start as root from a console or a launcher does not: Qt then
// makes one in the temporary folder and says so in English on the console.
#include <QString>

// The user's own folder "runtime-<user>" inside `temporaria`, made if missing: a folder
// (not a link) of this user only (mode 0700), or empty when what stands there is not one.
QString pastaDeExecucaoPropria(const QString& temporaria);

// When the environment names no such folder, names the one above in the system's temporary
// folder. It changes the environment: called while the process has one thread only.
void preparaPastaDeExecucao();
