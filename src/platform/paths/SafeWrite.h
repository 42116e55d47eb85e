#pragma once
// Every file the player writes goes through here: the bytes go to a temporary file beside
// the target, which replaces the target only when every byte reached the disk. A write,
// flush or sync that fails (a full disk, a size limit) cancels the temporary file, so the
// previous copy of the target stays as it was, byte for byte, and the failure is reported.
// (QSaveFile::commit alone reports success after a flush that failed, and then replaces
// the old file with a short or empty one.)
#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace paths {

// Whether a target that is a symbolic link may be written through. A file whose name comes
// from a lesson refuses links: a lesson could otherwise point one at any file of the user.
enum class Links { Follow, Refuse };

// A file written in parts (a download) that is kept only when it was written whole.
class SafeFile {
public:
    explicit SafeFile(const QString& target, Links links = Links::Follow);
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Starts the temporary file. False (see errorString) when the target is a refused link
    // or the folder cannot take the file.
    bool open();
    // False once any write has failed; later writes and commit then fail too.
    bool write(const char* data, qint64 length);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Flushes and syncs the temporary file and puts it in the target's place; on any
    // failure the temporary file is removed and the target is left untouched.
    bool commit();
    // Drops what was written; the target is left untouched.
    void cancel();

    QString errorString() const { return m_error; }

private:
    bool fail(const QString& message);

    QSaveFile m_file;
    Links m_links;
    bool m_failed = false;
    QString m_error;
};

// A file that another writer makes by its name (a print job writing a PDF): it writes into
// temporaryName(), a new empty file beside the target, and commit() syncs that file and
// renames it into the target's place, as SafeFile does. A target that is anything but a
// regular file (a device, a folder) is refused. Until the commit the target stays as it
// was; a cancel, a failed commit or the object's end without a commit removes the
// temporary file.
class SafeNamedFile {
public:
    explicit SafeNamedFile(const QString& target, Links links = Links::Follow);
    ~SafeNamedFile();
    SafeNamedFile(const SafeNamedFile&) = delete;
    SafeNamedFile& operator=(const SafeNamedFile&) = delete;

    // Makes the temporary file. False (see errorString) when the target is refused or its
    // folder cannot take a file.
    bool open();
    QString temporaryName() const { return m_temporary; }
    // The writer has closed the file: syncs it and puts it in the target's place.
    bool commit();
    void cancel();

    QString errorString() const { return m_error; }

private:
    bool fail(const QString& message);

    QString m_target;
    QString m_final; // the target, or the file a followed link names
    QString m_temporary;
    Links m_links;
    QString m_error;
};

// Writes `bytes` as the whole new content of `target`; true only when it was all written.
// On failure the old content stays and `error` (when given) says why.
bool writeFileWhole(const QString& target, const QByteArray& bytes, Links links = Links::Follow,
                    QString* error = nullptr);

} // namespace paths
