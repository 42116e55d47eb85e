#include "platform/system/ArquivoPdf.h"

#include <QFile>

namespace sys {

bool pdfCompleto(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 tamanho = f.size();
    if (tamanho <= 0)
        return false;
    // The marker ends the file, followed at most by a line end and some blanks.
    constexpr qint64 kFim = 64;
    if (!f.seek(std::max<qint64>(0, tamanho - kFim)))
        return false;
    return f.read(kFim).trimmed().endsWith("%%EOF");
}

} // namespace sys
