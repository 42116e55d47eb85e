#include "app/PastasNota.h"

bool CriaPastasNota(const QString& pasta, const paths::PathMapper& mapa)
{
    const QString nome = pasta.trimmed();
    if (nome.isEmpty() || paths::PathMapper::isRemote(nome) || !paths::PathMapper::isAbsolute(nome))
        return false;
    return mapa.makeGradesFolder(nome);
}
