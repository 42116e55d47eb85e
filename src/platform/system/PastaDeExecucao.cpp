/*
 * Fills in XDG_RUNTIME_DIR when the environment lacks it, exporting a per-user folder only after
 * checking what stands at its path.
 */
#include "platform/system/PastaDeExecucao.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

QString pastaDeExecucaoPropria(const QString& temporaria)
{
    const uid_t usuario = ::geteuid();
    const passwd* conta = ::getpwuid(usuario);
    // A user id without an account entry gives its number, as in "runtime-1000".
    const QString nome = conta && conta->pw_name ? QString::fromLocal8Bit(conta->pw_name) : QString::number(usuario);
    const QString pasta = QDir(temporaria).filePath(QStringLiteral("runtime-") + nome);
    const QByteArray caminho = QFile::encodeName(pasta);
    (void)::mkdir(caminho.constData(), 0700);
    // mkdir fails when the folder already exists, so its result is ignored and lstat, which does
    // not follow links, decides.
    struct stat s {};
    // Another user's folder or a link there would hand this user's sockets to someone else.
    if (::lstat(caminho.constData(), &s) != 0 || !S_ISDIR(s.st_mode) || s.st_uid != usuario || (s.st_mode & 0777) != 0700)
        return {};
    return pasta;
}

void preparaPastaDeExecucao()
{
    // A variable set to an empty text also counts as set.
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    const QString pasta = pastaDeExecucaoPropria(QDir::tempPath());
    if (!pasta.isEmpty())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(pasta));
}
