#include "platform/system/ArquivoPdf.h"

#include "platform/paths/SafeRead.h"
#include "platform/paths/SafeWrite.h"

#include <QFile>
#include <QPrinter>

namespace sys {

bool pdfCompleto(const QString& arquivo)
{
    QFile f(arquivo);
    if (!paths::openForReading(f))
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

bool imprimePdf(QPrinter& impressora, const QString& arquivo, const std::function<bool(QPrinter&)>& imprime)
{
    paths::SafeNamedFile saida(arquivo);
    if (!saida.open()) {
        qWarning("PDF %s not printed: %s", qPrintable(arquivo), qPrintable(saida.errorString()));
        return false;
    }
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(saida.temporaryName());
    const bool desenhado = imprime(impressora);
    const bool completo = desenhado && pdfCompleto(saida.temporaryName());
    // The printer keeps the name the user chose, not the temporary one.
    impressora.setOutputFileName(arquivo);
    if (!completo) {
        // A drawing that failed before any page says nothing of the disk; a file cut short does.
        qWarning("PDF %s not printed: %s", qPrintable(arquivo),
                 qPrintable(desenhado ? saida.whyCutShort()
                                      : QStringLiteral("the pages could not be drawn")));
        return false;
    }
    if (!saida.commit()) {
        qWarning("PDF %s not printed: %s", qPrintable(arquivo), qPrintable(saida.errorString()));
        return false;
    }
    return true;
}

} // namespace sys
