#pragma once
// An exclusive advisory lock on a file, held while the object lives. Every opener that
// asks for the lock, in this process or another, is refused while it is held.
#include <QString>
#include <memory>

namespace db {

class FileLock {
public:
    // The call that locks an open file, with flock's arguments and result (errno set on
    // failure); tests put a file system's refusals in its place.
    using LockCall = int (*)(int fd, int operation);

    // Opens the file for reading and locks it. Raises 3024 when the file is missing, 3051
    // when it cannot be read, and 3356 (its description says the file is "opened
    // exclusively") when another opener holds the lock. Where the file system grants an
    // exclusive lock only on a file open for writing (NFS, where flock becomes a
    // byte-range lock), the lock taken is a shared one: it still keeps out every opener
    // that can lock exclusively, and the player starts.
    static std::unique_ptr<FileLock> acquire(const QString& path, LockCall lockCall = nullptr);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The open file, positioned nowhere in particular: read it with pread.
    int descriptor() const { return m_fd; }
    // True when only a shared lock could be taken (see acquire).
    bool isShared() const { return m_shared; }

private:
    FileLock(int fd, bool shared) : m_fd(fd), m_shared(shared) {}
    int m_fd = -1;
    bool m_shared = false;
};

} // namespace db
