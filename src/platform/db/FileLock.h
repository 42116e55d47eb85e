#pragma once
// An exclusive advisory lock on a file, held while the object lives. Every opener that
// asks for the lock, in this process or another, is refused while it is held.
#include <QString>
#include <memory>

namespace db {

class FileLock {
public:
    // Opens the file for reading and locks it. Raises 3024 when the file is missing, 3051
    // when it cannot be read, and 3356 (its description says the file is "opened
    // exclusively") when another opener holds the lock.
    static std::unique_ptr<FileLock> acquire(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The open file, positioned nowhere in particular: read it with pread.
    int descriptor() const { return m_fd; }

private:
    explicit FileLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

} // namespace db
