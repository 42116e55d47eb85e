#include "DownloadFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace net {

namespace {

constexpr const char* kPrefix = "baixados-";
constexpr const char* kLockName = ".em-uso";

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Takes the lock of a run's folder without waiting; -1 when another run holds it or the
// lock file cannot be opened (a link is never followed).
int takeLock(const QString& folder, bool create)
{
    const QByteArray name = QFile::encodeName(folder + QString::fromLatin1(kLockName));
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes the folders of runs that ended without removing theirs. A folder whose lock file
// is missing (a run stopped between making its folder and locking it is not told apart
// from one that lost it) counts as left behind only when no run holds it.
void removeLeftOvers(const QString& base)
{
    const QStringList pattern{QString::fromLatin1(kPrefix) + QLatin1Char('*')};
    const QFileInfoList entries =
        QDir(base).entryInfoList(pattern, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString folder = entry.absoluteFilePath() + QLatin1Char('/');
        const int fd = takeLock(folder, false);
        if (fd < 0 && QFileInfo::exists(folder + QString::fromLatin1(kLockName)))
            continue;   // a running player holds it
        QDir(folder).removeRecursively();
        if (fd >= 0)
            ::close(fd);
    }
}

} // namespace

std::unique_ptr<DownloadFolder> DownloadFolder::create(const QString& base, QString* error)
{
    const auto failed = [error](const QString& why) -> std::unique_ptr<DownloadFolder> {
        if (error)
            *error = why;
        return nullptr;
    };
    const QString root = QDir::cleanPath(base);
    if (!QDir().mkpath(root))
        return failed(QStringLiteral("cannot make the folder %1").arg(root));
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    removeLeftOvers(root);

    // mkdtemp makes a new folder of a unique name, readable by the user alone.
    QByteArray pattern = QFile::encodeName(root + QLatin1Char('/') + QString::fromLatin1(kPrefix) + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        return failed(QStringLiteral("cannot make a download folder in %1: %2").arg(root, systemError()));
    const QString folder = QFile::decodeName(pattern) + QLatin1Char('/');
    const int fd = takeLock(folder, true);
    if (fd < 0) {
        const QString why = systemError();
        QDir(folder).removeRecursively();
        return failed(QStringLiteral("cannot lock the download folder %1: %2").arg(folder, why));
    }
    return std::unique_ptr<DownloadFolder>(new DownloadFolder(folder, fd));
}

DownloadFolder::~DownloadFolder()
{
    QDir(m_path).removeRecursively();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

} // namespace net
