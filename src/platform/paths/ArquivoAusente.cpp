#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/FalhasDaAula.h"

#include <QFileInfo>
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
const QString kAnimacaoParada = QStringLiteral("Animação da aula mostrada parada no seu primeiro quadro");

// The files named in the run (and the lines of faults that name no file of their own).
struct Ditos {
    QMutex trava;
    QSet<QString> chaves;
};

Ditos& ditos()
{
    static Ditos d;
    return d;
}

// Says `linha`, of the kind `tipo`, unless what it is about (`chave`) was said before in the
// run; within the bound of the files of a kind named on one screen (one named beyond it is
// counted, and can be named on another screen).
bool dizUmaVez(const QString& tipo, const QString& chave, const QString& linha)
{
    Ditos& d = ditos();
    QMutexLocker guarda(&d.trava);
    if (d.chaves.contains(chave)) {
        vb::arquivoDaAulaJaDito();
        return false;
    }
    if (!vb::avisaArquivoDaAula(tipo, linha))
        return false;
    d.chaves.insert(chave);
    return true;
}

// One file, one line in the run, whatever reader met it and in whatever words (the
// background and a picture box of the screen naming the same broken file): a file is known by
// its full name.
bool dizDoArquivo(const QString& tipo, const QString& arquivo, const QString& linha)
{
    return dizUmaVez(tipo, QFileInfo(arquivo).absoluteFilePath(), linha);
}

} // namespace

QString linhaArquivoAusente(TipoArquivo tipo, const QString& arquivo)
{
    return QStringLiteral("%1: %2").arg(ausente(tipo), showHiddenCharacters(arquivo));
}

bool avisaArquivoAusente(TipoArquivo tipo, const QString& arquivo)
{
    return !arquivo.trimmed().isEmpty() && dizDoArquivo(ausente(tipo), arquivo, linhaArquivoAusente(tipo, arquivo));
}

QString linhaTextoRecusado(const QString& arquivo, const QString& motivo)
{
    return QStringLiteral("%1: %2 (%3)").arg(kTextoRecusado, showHiddenCharacters(arquivo), motivo);
}

bool avisaTextoRecusado(const QString& arquivo, const QString& motivo)
{
    return !arquivo.trimmed().isEmpty() && !motivo.isEmpty() &&
           dizDoArquivo(kTextoRecusado, arquivo, linhaTextoRecusado(arquivo, motivo));
}

QString linhaFiguraRecusada(const QString& arquivo, const QString& motivo)
{
    return QStringLiteral("%1: %2 (%3)").arg(kFiguraRecusada, showHiddenCharacters(arquivo), motivo);
}

bool avisaFiguraRecusada(const QString& arquivo, const QString& motivo)
{
    return !arquivo.trimmed().isEmpty() && !motivo.isEmpty() &&
           dizDoArquivo(kFiguraRecusada, arquivo, linhaFiguraRecusada(arquivo, motivo));
}

bool avisaAnimacaoParada(const QString& arquivo, const QString& motivo)
{
    return !arquivo.trimmed().isEmpty() && !motivo.isEmpty()
        && dizDoArquivo(kAnimacaoParada, arquivo,
                        QStringLiteral("%1: %2 (%3)").arg(kAnimacaoParada, showHiddenCharacters(arquivo), motivo));
}

bool avisaFiguraDoTextoRecusada(const QString& nome, int numero, const QString& motivo)
{
    return !nome.trimmed().isEmpty() && !motivo.isEmpty()
        && dizUmaVez(kFiguraRecusada, QStringLiteral("%1#%2").arg(QFileInfo(nome).absoluteFilePath()).arg(numero),
                     linhaFiguraRecusada(nome, motivo));
}

bool avisaFiguraComDefeito(const QString& arquivo)
{
    const QString tipo = QStringLiteral("Figura da aula com defeito");
    return !arquivo.trimmed().isEmpty()
        && dizDoArquivo(tipo, arquivo, QStringLiteral("%1: %2 (o arquivo está cortado ou danificado; pode aparecer só em parte)")
                               .arg(tipo, showHiddenCharacters(arquivo)));
}

QString linhaMidiaRecusada(TipoArquivo tipo, const QString& motivo)
{
    return QStringLiteral("%1: %2").arg(midiaRecusada(tipo), motivo);
}

bool avisaMidiaRecusada(TipoArquivo tipo, const QString& motivo)
{
    return !motivo.isEmpty() && dizUmaVez(midiaRecusada(tipo), linhaMidiaRecusada(tipo, motivo), linhaMidiaRecusada(tipo, motivo));
}

void esqueceArquivosDitos()
{
    Ditos& d = ditos();
    QMutexLocker guarda(&d.trava);
    d.chaves.clear();
}

} // namespace paths
