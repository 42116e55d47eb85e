#pragma once
// Every file the player writes goes through here: the bytes go to a new temporary file
// beside the target, which replaces the target only when every byte reached the disk. A
// write, flush or sync that fails (a full disk, a size limit) removes the temporary file,
// so the previous copy of the target stays as it was, byte for byte, and the failure is
// reported.
//
// Only a regular file is ever replaced: a target that is a folder, a device, a pipe or a
// socket, or a link that leads to one, is refused before anything is made, and so is a
// link the caller does not follow (see Links).
//
// Past a file-size limit (ulimit -f) the system would end the process with a signal at
// the first write too many; the first safe write sets that signal aside for the whole
// process, so that the write fails and is reported like any other.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace paths {

// Whether a target that is a symbolic link may be written through (the file it leads to is
// then replaced, and the link stays).
enum class Links {
    Follow,
    // Followed only to a file in the target's own folder or below it: a file saved into a
    // folder the user chose stays in that folder.
    WithinFolder,
    // Never: a file whose name comes from a lesson could otherwise lead to any file of
    // the user.
    Refuse,
};

// The signal of a file-size limit is ignored from here on, for the whole process (a
// write beyond the limit fails with EFBIG instead). Safe to call any number of times.
void ignoreFileSizeSignal();

// A file that another writer makes by its name (a print job writing a PDF): it writes into
// temporaryName(), a new empty file beside the target, and commit() syncs that file and
// renames it into the target's place. Until the commit the target stays as it was; a
// cancel, a failed commit or the object's end without a commit removes the temporary file.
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
    // The writer has closed the file: syncs it and puts it in the target's place (checked
    // again first: it must still be what open() found).
    bool commit();
    void cancel();
    // Why the other writer left the temporary file short: that writer keeps its write errors
    // to itself, so one more write to the file asks the disk (a full disk, a size limit).
    QString whyCutShort();

    QString errorString() const { return m_error; }
    const QString& target() const { return m_target; }
    // The temporary file, open for writing from open() until the commit or the cancel.
    QFile& file() { return m_file; }

private:
    bool fail(const QString& message);

    QString m_target;
    QString m_final; // the target, or the file a followed link leads to
    QString m_temporary;
    QFile m_file;
    Links m_links;
    QString m_error;
};

// A file written in parts (a download) that is kept only when it was written whole.
class SafeFile {
public:
    explicit SafeFile(const QString& target, Links links = Links::Follow);
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Starts the temporary file. False (see errorString) when the target is refused or the
    // folder cannot take the file.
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

    SafeNamedFile m_named;
    bool m_failed = false;
    QString m_error;
};

// Writes `bytes` as the whole new content of `target`; true only when it was all written.
// On failure the old content stays and `error` (when given) says why.
bool writeFileWhole(const QString& target, const QByteArray& bytes, Links links = Links::Follow,
                    QString* error = nullptr);

} // namespace paths
