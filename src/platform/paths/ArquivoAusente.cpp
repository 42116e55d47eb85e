#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/PathMapper.h"

#include <QDebug>
#include <QMutex>
#include <QSet>

namespace paths {

QString linhaArquivoAusente(TipoArquivo tipo, const QString& arquivo)
{
    QString oque;
    switch (tipo) {
    case TipoArquivo::Figura:
        oque = QStringLiteral("Figura da aula não encontrada");
        break;
    case TipoArquivo::Filme:
        oque = QStringLiteral("Filme da aula não encontrado");
        break;
    case TipoArquivo::Midi:
        oque = QStringLiteral("Música MIDI da aula não encontrada");
        break;
    }
    return QStringLiteral("%1: %2").arg(oque, showHiddenCharacters(arquivo));
}

bool avisaArquivoAusente(TipoArquivo tipo, const QString& arquivo)
{
    if (arquivo.trimmed().isEmpty())
        return false;
    static QMutex trava;
    static QSet<QString> ditos;
    const QString linha = linhaArquivoAusente(tipo, arquivo);
    {
        QMutexLocker guarda(&trava);
        if (ditos.contains(linha))
            return false;
        ditos.insert(linha);
    }
    qWarning().noquote() << linha;
    return true;
}

} // namespace paths
