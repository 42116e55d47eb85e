#include "SafeWrite.h"

#include "PathMapper.h"

#include <QDebug>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace paths {

namespace {

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Why a write or flush of `file` failed: the system's own reason (errno, cleared before the
// call) where there is one, since Qt reports some failures, a file-size limit among them,
// only as an unknown error.
QString writeError(const QFile& file)
{
    return errno != 0 ? systemError() : file.errorString();
}

// Where a write of `target` lands: the target itself, or the file its links lead to. ""
// with `error` set when the target is refused: a link not followed, a link that leaves its
// folder where it may not, or anything but a regular file.
QString placeOf(const QString& target, Links links, QString& error)
{
    const QString absolute = QFileInfo(target).absoluteFilePath();
    QString place = absolute;
    for (int step = 0; QFileInfo(place).isSymLink(); ++step) {
        if (links == Links::Refuse || step == 40) {
            error = QStringLiteral("%1 é um link simbólico").arg(target);
            return QString();
        }
        place = QFileInfo(place).symLinkTarget();
    }
    if (place != absolute && links == Links::WithinFolder && !liesIn(place, QFileInfo(absolute).absolutePath())) {
        error = QStringLiteral("%1 é um link simbólico para %2, fora da sua pasta").arg(target, place);
        return QString();
    }
    struct stat st {};
    if (::stat(QFile::encodeName(place).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = QStringLiteral("%1 não é um arquivo comum").arg(target);
        return QString();
    }
    return place;
}

} // namespace

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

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
    ignoreFileSizeSignal();
    QString refusal;
    m_final = placeOf(m_target, m_links, refusal);
    if (m_final.isEmpty())
        return fail(refusal);
    // A new file of its own (never one that is there already, nor a link), with the
    // permissions a new file gets, or the ones of the file it replaces.
    for (int attempt = 0; attempt < 100 && m_temporary.isEmpty(); ++attempt) {
        const QString name = QStringLiteral("%1.%2").arg(m_final).arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                      QLatin1Char('0'));
        m_file.setFileName(name);
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            m_temporary = name;
        else if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return fail(m_file.errorString());
    }
    if (m_temporary.isEmpty())
        return fail(QStringLiteral("no temporary file could be made beside %1").arg(m_target));
    struct stat st {};
    if (::stat(QFile::encodeName(m_final).constData(), &st) == 0)
        ::fchmod(m_file.handle(), st.st_mode & 07777);
    return true;
}

bool SafeNamedFile::commit()
{
    if (m_temporary.isEmpty() || !m_file.isOpen())
        return fail(QStringLiteral("%1 is not open for writing").arg(m_target));
    // Some file systems report a full disk only when the data is synced.
    errno = 0;
    if (!m_file.flush() || ::fsync(m_file.handle()) != 0)
        return fail(writeError(m_file));
    m_file.close();
    // The target may have changed while the file was written.
    QString refusal;
    const QString place = placeOf(m_target, m_links, refusal);
    if (place.isEmpty())
        return fail(refusal);
    if (place != m_final)
        return fail(QStringLiteral("%1 changed while it was written").arg(m_target));
    if (::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_final).constData()) != 0)
        return fail(systemError());
    m_temporary.clear();
    return true;
}

QString SafeNamedFile::whyCutShort()
{
    if (m_temporary.isEmpty() || !m_file.isOpen())
        return QStringLiteral("%1 is not open for writing").arg(m_target);
    static const char block[4096] = {};
    errno = 0;
    if (::lseek(m_file.handle(), 0, SEEK_END) < 0 || ::write(m_file.handle(), block, sizeof block) < 0
        || ::fsync(m_file.handle()) != 0)
        return systemError();
    return QStringLiteral("the writer stopped before the end of the file");
}

void SafeNamedFile::cancel()
{
    if (m_file.isOpen())
        m_file.close();
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
    m_temporary.clear();
}

SafeFile::SafeFile(const QString& target, Links links) : m_named(target, links) {}

bool SafeFile::fail(const QString& message)
{
    m_failed = true;
    if (m_error.isEmpty())
        m_error = message;
    m_named.cancel();
    return false;
}

bool SafeFile::open()
{
    if (!m_named.open())
        return fail(m_named.errorString());
    return true;
}

bool SafeFile::write(const char* data, qint64 length)
{
    QFile& file = m_named.file();
    if (m_failed || !file.isOpen())
        return fail(QStringLiteral("%1 is not open for writing").arg(m_named.target()));
    errno = 0;
    if (file.write(data, length) != length || file.error() != QFileDevice::NoError)
        return fail(writeError(file));
    return true;
}

bool SafeFile::commit()
{
    if (m_failed)
        return fail(QStringLiteral("%1 is not open for writing").arg(m_named.target()));
    if (!m_named.commit())
        return fail(m_named.errorString());
    return true;
}

void SafeFile::cancel()
{
    m_named.cancel();
    m_failed = true;
}

bool writeFileWhole(const QString& target, const QByteArray& bytes, Links links, QString* error)
{
    SafeFile file(target, links);
    const bool ok = file.open() && file.write(bytes) && file.commit();
    if (!ok) {
        // The console keeps why (a full disk, a refused target), whatever the caller says.
        qWarning().noquote() << QStringLiteral("Arquivo não gravado: %1: %2").arg(showHiddenCharacters(target), file.errorString());
        if (error)
            *error = file.errorString();
    }
    return ok;
}

} // namespace paths
