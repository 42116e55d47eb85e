#include "app/PastasNota.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

bool CriaPastasNota(const QString& pasta, const paths::PathMapper& mapa)
{
    const QString nome = pasta.trimmed();
    if (nome.isEmpty() || paths::PathMapper::isRemote(nome) || !paths::PathMapper::isAbsolute(nome))
        return false;
    return mapa.makeGradesFolder(nome);
}

std::optional<QString> PastaNotasSemGravacao(const QString& pasta, const paths::PathMapper& mapa,
                                             const QString& arquivoProgresso)
{
    QString alvo;
    if (!arquivoProgresso.isEmpty()) {
        alvo = QFileInfo(arquivoProgresso).absolutePath();
    } else {
        const QString nome = pasta.trimmed();
        if (nome.isEmpty() || paths::PathMapper::isRemote(nome))
            return std::nullopt;
        const auto folder = mapa.gradesFolder(nome);
        if (!folder)
            return std::nullopt;
        alvo = QFileInfo(*folder).absoluteFilePath();
    }
    alvo = QDir::cleanPath(alvo);
    QString existente = alvo;
    while (!QFileInfo::exists(existente)) {
        const QString acima = QFileInfo(existente).absolutePath();
        if (acima == existente)
            return alvo;
        existente = acima;
    }
    // Something else than a folder where the folder or one above it goes: nothing is made.
    if (!QFileInfo(existente).isDir())
        return alvo;
    // Written to, not judged by its permission bits: a read-only disc or mount, or an access
    // list, refuses what the bits allow.
    QTemporaryFile prova(existente + QStringLiteral("/.lumitrovo-XXXXXX"));
    if (!prova.open())
        return alvo;
    if (!arquivoProgresso.isEmpty() && QFileInfo::exists(arquivoProgresso) && !QFileInfo(arquivoProgresso).isWritable())
        return alvo;
    return std::nullopt;
}
