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
    case TipoArquivo::Som:
        oque = QStringLiteral("Som da aula não encontrado");
        break;
    case TipoArquivo::Texto:
        oque = QStringLiteral("Texto da aula não encontrado");
        break;
    }
    return QStringLiteral("%1: %2").arg(oque, showHiddenCharacters(arquivo));
}

namespace {

// Writes `linha` on the console unless it was written before in the run.
bool dizUmaVez(const QString& linha)
{
    static QMutex trava;
    static QSet<QString> ditos;
    {
        QMutexLocker guarda(&trava);
        if (ditos.contains(linha))
            return false;
        ditos.insert(linha);
    }
    qWarning().noquote() << linha;
    return true;
}

} // namespace

bool avisaArquivoAusente(TipoArquivo tipo, const QString& arquivo)
{
    return !arquivo.trimmed().isEmpty() && dizUmaVez(linhaArquivoAusente(tipo, arquivo));
}

QString linhaTextoRecusado(const QString& arquivo, const QString& motivo)
{
    return QStringLiteral("Texto da aula não mostrado: %1 (%2)").arg(showHiddenCharacters(arquivo), motivo);
}

bool avisaTextoRecusado(const QString& arquivo, const QString& motivo)
{
    return !arquivo.trimmed().isEmpty() && !motivo.isEmpty() && dizUmaVez(linhaTextoRecusado(arquivo, motivo));
}

QString linhaFiguraRecusada(const QString& arquivo, const QString& motivo)
{
    return QStringLiteral("Figura da aula não mostrada: %1 (%2)").arg(showHiddenCharacters(arquivo), motivo);
}

bool avisaFiguraRecusada(const QString& arquivo, const QString& motivo)
{
    return !arquivo.trimmed().isEmpty() && !motivo.isEmpty() && dizUmaVez(linhaFiguraRecusada(arquivo, motivo));
}

QString linhaMidiaRecusada(TipoArquivo tipo, const QString& motivo)
{
    switch (tipo) {
    case TipoArquivo::Filme:
        return QStringLiteral("Filme da aula não mostrado: %1").arg(motivo);
    case TipoArquivo::Midi:
        return QStringLiteral("Música MIDI da aula não tocada: %1").arg(motivo);
    default:
        return QStringLiteral("Som da aula não tocado: %1").arg(motivo);
    }
}

bool avisaMidiaRecusada(TipoArquivo tipo, const QString& motivo)
{
    return !motivo.isEmpty() && dizUmaVez(linhaMidiaRecusada(tipo, motivo));
}

} // namespace paths
