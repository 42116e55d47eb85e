/*
 * Both folder getters finish their path through BarraFinal, so a caller can append a file name
 * directly.
 */
#include "platform/system/Folders.h"

#include "platform/system/ConfigFolder.h"
#include "platform/vb/Conversions.h"

#include <QDir>

namespace sys {

void BarraFinal(QString& text)
{
    const QString trimmed = vb::RTrim(text);
    if (trimmed.endsWith(QLatin1Char('/')) || trimmed.endsWith(QLatin1Char('\\')))
        return;
    // "/tmp  " becomes "/tmp/"; an empty text becomes "/".
    text = trimmed + QLatin1Char('/');
}

QString CortaNulo(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString PastaWindows()
{
    QString folder = configFolder();
    BarraFinal(folder);
    return folder;
}

QString PastaTemporaria()
{
    QString folder = QDir::tempPath();
    // Tested before BarraFinal, which would turn an empty text into the root folder.
    if (folder.isEmpty())
        return QString();
    BarraFinal(folder);
    return folder;
}

} // namespace sys
