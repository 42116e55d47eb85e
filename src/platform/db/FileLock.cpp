#include "FileLock.h"
#include "platform/paths/SafeRead.h"

#include "DbError.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace db {

std::unique_ptr<FileLock> FileLock::acquire(const QString& path, LockCall lockCall)
{
    if (!lockCall)
        lockCall = ::flock;
    // Close-on-exec: a program the player starts must not inherit the lock and keep it
    // after the player has ended. Only a regular file is opened, without waiting on a pipe.
    const int fd = paths::openRegularFile(path);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            raise(ErrFileNotFound, path);
        if (errno == EACCES || errno == EPERM)
            raise(ErrCannotOpenFile, path);
        // A folder, a pipe or a device: no database file.
        if (errno == EINVAL)
            raise(ErrUnrecognizedFormat, path);
        raise(ErrDiskOrNetwork);
    }
    // flock locks belong to the open file: a second open of the same file, here or in
    // another process, is refused as well.
    bool shared = false;
    if (lockCall(fd, LOCK_EX | LOCK_NB) != 0) {
        int failure = errno;
        // EBADF: the file system wants a descriptor open for writing for an exclusive
        // lock (NFS). The player never writes its project, so it settles for a shared one.
        if (failure == EBADF) {
            shared = lockCall(fd, LOCK_SH | LOCK_NB) == 0;
            failure = errno;
        }
        if (!shared) {
            ::close(fd);
            if (failure == EWOULDBLOCK)
                raise(ErrDatabaseInUse);
            raise(ErrDiskOrNetwork);
        }
    }
    return std::unique_ptr<FileLock>(new FileLock(fd, shared));
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);   // closing the last descriptor releases the lock
}

} // namespace db
