#pragma once
// The player's configuration folder: its own settings file lives there, and it stands for
// the "Windows folder" of the original platform (where trovoprg.ini is kept).
#include <QString>

namespace sys {

// $XDG_CONFIG_HOME/lumitrovo/, or ~/.config/lumitrovo/ when XDG_CONFIG_HOME is unset or
// empty (or not absolute, as the XDG rules ask). Always ends in "/"; the folder is not
// created here.
QString configFolder();

// $XDG_DATA_HOME/lumitrovo/ (else ~/.local/share/lumitrovo/): the player's own data, the
// grades root below it. Ends in "/"; not created here.
QString dataFolder();

// $XDG_CACHE_HOME/lumitrovo/ (else ~/.cache/lumitrovo/): the downloads of each run below
// it. Ends in "/"; not created here.
QString cacheFolder();

} // namespace sys
