#include "app/PastasNota.h"

#include <QDir>
#include <QFileInfo>

bool CriaPastasNota(const QString& pasta, const paths::PathMapper& mapa)
{
    const QString nome = pasta.trimmed();
    if (nome.isEmpty() || paths::PathMapper::isRemote(nome) || !paths::PathMapper::isAbsolute(nome))
        return false;
    const QString local = mapa.toLocal(nome);
    if (!QFileInfo(local).isDir())
        QDir().mkpath(local);
    return QFileInfo(local).isDir();
}
