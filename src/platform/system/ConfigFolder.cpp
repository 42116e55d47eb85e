#include "platform/system/ConfigFolder.h"

#include <QDir>
#include <QtGlobal>

namespace sys {

namespace {

// The player's folder under an XDG base folder: the variable's value when it is an
// absolute path, else the default below the home folder.
QString xdgFolder(const char* variable, const char* fallback)
{
    QString base = qEnvironmentVariable(variable);
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback);
    QString folder = QDir::cleanPath(base + QStringLiteral("/lumitrovo"));
    return folder + QLatin1Char('/');
}

} // namespace

QString configFolder() { return xdgFolder("XDG_CONFIG_HOME", ".config"); }

QString dataFolder() { return xdgFolder("XDG_DATA_HOME", ".local/share"); }

QString cacheFolder() { return xdgFolder("XDG_CACHE_HOME", ".cache"); }

} // namespace sys
