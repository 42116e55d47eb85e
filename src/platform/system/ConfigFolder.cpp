#include "platform/system/ConfigFolder.h"

#include <QDir>
#include <QtGlobal>

namespace sys {

QString configFolder()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    QString folder = QDir::cleanPath(base + QStringLiteral("/lumitrovo"));
    return folder + QLatin1Char('/');
}

} // namespace sys
