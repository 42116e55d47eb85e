#include "FileLock.h"

#include "DbError.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace db {

std::unique_ptr<FileLock> FileLock::acquire(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Close-on-exec: a program the player starts must not inherit the lock and keep it
    // after the player has ended.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            raise(ErrFileNotFound, path);
        if (errno == EACCES || errno == EPERM)
            raise(ErrCannotOpenFile, path);
        raise(ErrDiskOrNetwork);
    }
    // flock locks belong to the open file: a second open of the same file, here or in
    // another process, is refused as well.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int failure = errno;
        ::close(fd);
        if (failure == EWOULDBLOCK)
            raise(ErrDatabaseInUse);
        raise(ErrDiskOrNetwork);
    }
    return std::unique_ptr<FileLock>(new FileLock(fd));
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);   // closing the last descriptor releases the lock
}

} // namespace db
