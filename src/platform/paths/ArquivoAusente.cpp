#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/FalhasDaAula.h"

#include <QMutex>
#include <QSet>

namespace paths {

namespace {

QString ausente(TipoArquivo tipo)
{
    switch (tipo) {
    case TipoArquivo::Figura:
        return QStringLiteral("Figura da aula não encontrada");
    case TipoArquivo::Filme:
        return QStringLiteral("Filme da aula não encontrado");
    case TipoArquivo::Midi:
        return QStringLiteral("Música MIDI da aula não encontrada");
    case TipoArquivo::Som:
        return QStringLiteral("Som da aula não encontrado");
    case TipoArquivo::Texto:
        break;
    }
    return QStringLiteral("Texto da aula não encontrado");
}

QString midiaRecusada(TipoArquivo tipo)
{
    switch (tipo) {
    case TipoArquivo::Filme:
        return QStringLiteral("Filme da aula não mostrado");
    case TipoArquivo::Midi:
        return QStringLiteral("Música MIDI da aula não tocada");
    default:
        return QStringLiteral("Som da aula não tocado");
    }
}

const QString kTextoRecusado = QStringLiteral("Texto da aula não mostrado");
const QString kFiguraRecusada = QStringLiteral("Figura da aula não mostrada");

// The lines said in the run.
struct Ditos {
    QMutex trava;
    QSet<QString> linhas;
};

Ditos& ditos()
{
    static Ditos d;
    return d;
}

// Says `linha`, of the kind `tipo`, unless it was written before in the run; within the
// bound of the files of a kind named on one screen (one named beyond it is counted, and
// can be named on another screen).
bool dizUmaVez(const QString& tipo, const QString& linha)
{
    Ditos& d = ditos();
    QMutexLocker guarda(&d.trava);
    if (d.linhas.contains(linha)) {
        vb::arquivoDaAulaJaDito();
        return false;
    }
    if (!vb::avisaArquivoDaAula(tipo, linha))
        return false;
    d.linhas.insert(linha);
    return true;
}

} // namespace

QString linhaArquivoAusente(TipoArquivo tipo, const QString& arquivo)
{
    return QStringLiteral("%1: %2").arg(ausente(tipo), showHiddenCharacters(arquivo));
}

bool avisaArquivoAusente(TipoArquivo tipo, const QString& arquivo)
{
    return !arquivo.trimmed().isEmpty() && dizUmaVez(ausente(tipo), linhaArquivoAusente(tipo, arquivo));
}

QString linhaTextoRecusado(const QString& arquivo, const QString& motivo)
{
    return QStringLiteral("%1: %2 (%3)").arg(kTextoRecusado, showHiddenCharacters(arquivo), motivo);
}

bool avisaTextoRecusado(const QString& arquivo, const QString& motivo)
{
    return !arquivo.trimmed().isEmpty() && !motivo.isEmpty() &&
           dizUmaVez(kTextoRecusado, linhaTextoRecusado(arquivo, motivo));
}

QString linhaFiguraRecusada(const QString& arquivo, const QString& motivo)
{
    return QStringLiteral("%1: %2 (%3)").arg(kFiguraRecusada, showHiddenCharacters(arquivo), motivo);
}

bool avisaFiguraRecusada(const QString& arquivo, const QString& motivo)
{
    return !arquivo.trimmed().isEmpty() && !motivo.isEmpty() &&
           dizUmaVez(kFiguraRecusada, linhaFiguraRecusada(arquivo, motivo));
}

bool avisaFiguraComDefeito(const QString& arquivo)
{
    const QString tipo = QStringLiteral("Figura da aula com defeito");
    return !arquivo.trimmed().isEmpty()
        && dizUmaVez(tipo, QStringLiteral("%1: %2 (o arquivo está cortado ou danificado; pode aparecer só em parte)")
                               .arg(tipo, showHiddenCharacters(arquivo)));
}

QString linhaMidiaRecusada(TipoArquivo tipo, const QString& motivo)
{
    return QStringLiteral("%1: %2").arg(midiaRecusada(tipo), motivo);
}

bool avisaMidiaRecusada(TipoArquivo tipo, const QString& motivo)
{
    return !motivo.isEmpty() && dizUmaVez(midiaRecusada(tipo), linhaMidiaRecusada(tipo, motivo));
}

void esqueceArquivosDitos()
{
    Ditos& d = ditos();
    QMutexLocker guarda(&d.trava);
    d.linhas.clear();
}

} // namespace paths
