#pragma once
// A launcher that shows a program as starting (a busy pointer, a task bar entry) names that
// start in the variable DESKTOP_STARTUP_ID; the program's first window ends it. Qt's X11
// plugin takes the variable out of the environment while the application is made, which
// the player does with threads already running beside it that read the environment (a
// change moves what they read). The start takes it out itself first, while its thread is
// the process's only one, and hands it to the plugin once the application exists.
#include <QByteArray>

// The start's name and the variable taken out of the environment ("" when it was not set).
// Called before any thread is started.
QByteArray retiraAvisoDeInicio();

// Hands `aviso` to Qt's X11 plugin, which ends the launcher's start with the first window as
// it would have with the variable. Nothing when `aviso` is empty or the platform is another.
// Needs the application made; true when the plugin took it.
bool devolveAvisoDeInicio(const QByteArray& aviso);
