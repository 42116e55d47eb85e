#pragma once
// The private folder of one run of the player for its downloads of remote media. A lesson
// may name a download folder, but downloads never go where a lesson says: a lesson could
// otherwise plant files anywhere the user may write (a start-up entry, a shell's profile).
//
// The folder is made below a base folder the player owns (the cache folder), readable by
// the user alone (0700), with a unique name; the run holds a lock on it for its lifetime.
// Folders that earlier runs left behind (a crash, a power cut) are removed when the next
// run makes its own; a folder another running player holds is left alone. The folder and
// its content are removed when the run ends.
#include <QString>

#include <memory>

namespace net {

class DownloadFolder {
public:
    // Makes the folder of this run below `base` (created when missing). nullptr, with the
    // reason in `error` when given, when it cannot be made.
    static std::unique_ptr<DownloadFolder> create(const QString& base, QString* error = nullptr);
    ~DownloadFolder();
    DownloadFolder(const DownloadFolder&) = delete;
    DownloadFolder& operator=(const DownloadFolder&) = delete;

    // The folder, ending in "/".
    const QString& path() const { return m_path; }

private:
    DownloadFolder(QString path, int lockFd) : m_path(std::move(path)), m_lockFd(lockFd) {}

    QString m_path;
    int m_lockFd = -1;
};

} // namespace net
