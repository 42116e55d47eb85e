#include "SafeWrite.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace paths {

SafeFile::SafeFile(const QString& target, Links links) : m_file(target), m_links(links) {}

bool SafeFile::fail(const QString& message)
{
    m_failed = true;
    if (m_error.isEmpty())
        m_error = message;
    if (m_file.isOpen())
        m_file.cancelWriting();
    return false;
}

bool SafeFile::open()
{
    // QSaveFile writes through a link to the file it names; a refused link is never opened.
    if (m_links == Links::Refuse && QFileInfo(m_file.fileName()).isSymLink())
        return fail(QStringLiteral("%1 is a symbolic link").arg(m_file.fileName()));
    if (!m_file.open(QIODevice::WriteOnly))
        return fail(m_file.errorString());
    return true;
}

bool SafeFile::write(const char* data, qint64 length)
{
    if (m_failed || !m_file.isOpen())
        return fail(QStringLiteral("%1 is not open for writing").arg(m_file.fileName()));
    if (m_file.write(data, length) != length || m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    return true;
}

bool SafeFile::commit()
{
    if (m_failed || !m_file.isOpen())
        return fail(QStringLiteral("%1 is not open for writing").arg(m_file.fileName()));
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    // Some file systems report a full disk only when the data is synced.
    if (::fsync(m_file.handle()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (m_links == Links::Refuse && QFileInfo(m_file.fileName()).isSymLink())
        return fail(QStringLiteral("%1 is a symbolic link").arg(m_file.fileName()));
    if (!m_file.commit()) {
        m_failed = true;
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

void SafeFile::cancel()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
    m_failed = true;
}

bool writeFileWhole(const QString& target, const QByteArray& bytes, Links links, QString* error)
{
    SafeFile file(target, links);
    const bool ok = file.open() && file.write(bytes) && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

} // namespace paths
