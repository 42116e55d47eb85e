#include "SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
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

SafeNamedFile::SafeNamedFile(const QString& target, Links links) : m_target(target), m_links(links) {}

SafeNamedFile::~SafeNamedFile() { cancel(); }

bool SafeNamedFile::fail(const QString& message)
{
    if (m_error.isEmpty())
        m_error = message;
    cancel();
    return false;
}

bool SafeNamedFile::open()
{
    m_final = QFileInfo(m_target).absoluteFilePath();
    // A followed link is replaced by the file it names, through any links in between.
    for (int step = 0; QFileInfo(m_final).isSymLink(); ++step) {
        if (m_links == Links::Refuse || step == 40)
            return fail(QStringLiteral("%1 is a symbolic link").arg(m_target));
        m_final = QFileInfo(m_final).symLinkTarget();
    }
    const QFileInfo existing(m_final);
    if (existing.exists() && !existing.isFile())
        return fail(QStringLiteral("%1 is not a regular file").arg(m_target));
    // A new file of its own (never one that is there already), with the permissions a new
    // file gets, or the ones of the file it replaces.
    for (int attempt = 0; attempt < 100 && m_temporary.isEmpty(); ++attempt) {
        const QString name = QStringLiteral("%1.%2").arg(m_final).arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                      QLatin1Char('0'));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            m_temporary = name;
        else if (!QFileInfo::exists(name))
            return fail(file.errorString());
    }
    if (m_temporary.isEmpty())
        return fail(QStringLiteral("no temporary file could be made beside %1").arg(m_target));
    if (existing.exists())
        QFile::setPermissions(m_temporary, existing.permissions());
    return true;
}

bool SafeNamedFile::commit()
{
    if (m_temporary.isEmpty())
        return fail(QStringLiteral("%1 is not open for writing").arg(m_target));
    QFile file(m_temporary);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // Some file systems report a full disk only when the data is synced.
    if (::fsync(file.handle()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    file.close();
    if (m_links == Links::Refuse && QFileInfo(m_target).isSymLink())
        return fail(QStringLiteral("%1 is a symbolic link").arg(m_target));
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_final).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    m_temporary.clear();
    return true;
}

void SafeNamedFile::cancel()
{
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
    m_temporary.clear();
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
