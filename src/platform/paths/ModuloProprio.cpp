/*
 * Picks the first existing file among a few places, then loads a library and looks up one function
 * in it. An empty result of localizaModulo can go straight to abreModulo, which reports it as not
 * found.
 */
#include "platform/paths/ModuloProprio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace paths {

namespace {

bool existe(const QString& arquivo)
{
    return !arquivo.isEmpty() && QFileInfo(arquivo).isFile();
}

} // namespace

QString localizaModulo(const QString& arquivo, const char* variavel, const QString& construida)
{
    // Set but empty counts as set: the answer is then "", with no fallback.
    if (qEnvironmentVariableIsSet(variavel)) {
        const QString escolhida = qEnvironmentVariable(variavel);
        return existe(escolhida) ? QFileInfo(escolhida).absoluteFilePath() : QString();
    }
    QStringList candidatas;
    // applicationDirPath() needs the application object; before it exists only `construida` is
    // tried.
    if (QCoreApplication::instance())
        candidatas << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/") + arquivo);
    candidatas << construida;
    for (const QString& candidata : candidatas)
        if (existe(candidata))
            return QFileInfo(candidata).absoluteFilePath();
    return QString();
}

QFunctionPointer abreModulo(const QString& caminho, const char* funcao, QString* erro)
{
    QString motivo;
    QFunctionPointer f = nullptr;
    if (!existe(caminho)) {
        motivo = QStringLiteral("%1 was not found").arg(caminho.isEmpty() ? QStringLiteral("the library") : caminho);
    } else {
        // QLibrary's destructor does not unload, so `f` stays valid after this local object is
        // gone.
        QLibrary biblioteca(caminho);
        if (!biblioteca.load())
            motivo = biblioteca.errorString();
        else if (!(f = biblioteca.resolve(funcao)))
            motivo = QStringLiteral("%1 lacks %2").arg(caminho, QString::fromLatin1(funcao));
    }
    // Written on success too, as an empty string, which clears an older reason.
    if (erro)
        *erro = motivo;
    return f;
}

} // namespace paths
