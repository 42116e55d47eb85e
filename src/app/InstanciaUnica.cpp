#include "app/InstanciaUnica.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of this user's own (not a link to one) that nobody else may write to.
bool pastaPrivada(const QString& pasta)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(pasta).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Creates the folder, when it is missing, with mode 0700 (its parents as the user's
// defaults give them). True when it then is a private folder.
bool preparaPasta(const QString& pasta)
{
    QDir().mkpath(QFileInfo(pasta).absolutePath());
    if (::mkdir(QFile::encodeName(pasta).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return pastaPrivada(pasta);
}

} // namespace

QString InstanciaUnica::pastaTravas()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && pastaPrivada(runtime))
        return QDir::cleanPath(runtime);
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return QDir::cleanPath(cache + QStringLiteral("/lumitrovo"));
}

QString InstanciaUnica::arquivoTrava(const QString& pasta)
{
    const QFileInfo info(pasta);
    const QString canonico = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QByteArray chave = QCryptographicHash::hash(canonico.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(pastaTravas()).filePath(QStringLiteral("trovoview-%1.lock").arg(QString::fromLatin1(chave)));
}

InstanciaUnica::Tentativa InstanciaUnica::adquire(const QString& pasta)
{
    Tentativa tentativa;
    tentativa.pastaTravas = pastaTravas();
    if (!preparaPasta(tentativa.pastaTravas))
        return tentativa;
    std::unique_ptr<InstanciaUnica> instancia(new InstanciaUnica(arquivoTrava(pasta)));
    // A lock never goes stale by age: a presentation runs for hours. Only a lock whose
    // process is gone counts as abandoned.
    instancia->m_trava.setStaleLockTime(0);
    if (instancia->m_trava.tryLock(0)) {
        tentativa.estado = Estado::Tomada;
        tentativa.instancia = std::move(instancia);
    } else if (instancia->m_trava.error() == QLockFile::LockFailedError) {
        tentativa.estado = Estado::OutroPlayer;
    }
    return tentativa;
}
