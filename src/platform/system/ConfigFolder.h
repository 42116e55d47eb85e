#pragma once
// The player's configuration folder: its own settings file lives there, and it stands for
// the "Windows folder" of the original platform (where trovoprg.ini is kept).
#include <QString>

namespace sys {

// $XDG_CONFIG_HOME/lumitrovo/, or ~/.config/lumitrovo/ when XDG_CONFIG_HOME is unset or
// empty (or not absolute, as the XDG rules ask). Always ends in "/"; the folder is not
// created here.
QString configFolder();

} // namespace sys
