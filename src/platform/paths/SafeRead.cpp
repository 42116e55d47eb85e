#include "platform/paths/SafeRead.h"

#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paths {

namespace {

bool refuse(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

int openRegularFile(const QString& name, QString* error)
{
    if (name.isEmpty()) {
        errno = ENOENT;
        refuse(error, QStringLiteral("No file name"));
        return -1;
    }
    // Without waiting: a pipe would otherwise hold the open until someone writes to it.
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int failure = errno;
        refuse(error, QString::fromLocal8Bit(std::strerror(failure)));
        errno = failure;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        refuse(error, QStringLiteral("%1 is not a regular file").arg(name));
        errno = EINVAL;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int failure = errno;
        ::close(fd);
        refuse(error, QString::fromLocal8Bit(std::strerror(failure)));
        errno = failure;
        return -1;
    }
    return fd;
}

bool openForReading(QFile& file, QString* error)
{
    if (file.isOpen())
        file.close();
    const int fd = openRegularFile(file.fileName(), error);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(error, file.errorString());
    }
    return true;
}

void readFrom(QImageReader& reader, QFile& file, const QString& name, const QByteArray& format)
{
    reader.setDevice(&file);
    if (!format.isEmpty()) {
        reader.setFormat(format);
        return;
    }
    if (!reader.canRead()) {
        reader.setDevice(&file);
        reader.setFormat(QFileInfo(name).suffix().toLower().toLatin1());
    }
}

bool readableFile(const QString& name)
{
    QFile file(name);
    return openForReading(file);
}

QImage readImage(const QString& name, const char* format, QString* error)
{
    QFile file(name);
    if (!openForReading(file, error))
        return QImage();
    QImageReader reader;
    readFrom(reader, file, name, format ? QByteArray(format) : QByteArray());
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image;
}

} // namespace paths
