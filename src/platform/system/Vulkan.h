#pragma once
// The player draws nothing through Vulkan. GStreamer's device monitor, which Qt Multimedia
// starts with its first sound or film, asks every device provider it has for devices, the
// Vulkan one among them: that one loads every Vulkan driver installed (a software driver
// with its LLVM compiler among them) to list Vulkan screens nobody asked for. On the build
// machine that took about 50 MB of resident memory and a tenth of a second of the GUI
// thread just after the first screen, and delayed its opening sound.
#include <QProcessEnvironment>

// Tells the Vulkan loader of this process (and of the browser's helper processes) that no
// driver is installed, unless whoever started the player chose the drivers himself.
// Called before any library that could start Vulkan.
void dispensaDriversVulkan();

// The environment for the programs a lesson starts: the player's own, without the setting
// above (such a program may well draw through Vulkan) nor the session bus address the
// player named for itself (BarramentoSessao.h).
QProcessEnvironment ambienteDosProgramas();
