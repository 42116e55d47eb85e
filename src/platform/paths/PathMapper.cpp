#include "PathMapper.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace paths {

namespace {

QString absoluteFolder(const QString& folder)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(folder.isEmpty() ? QStringLiteral(".") : folder));
}

QString join(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString parentOf(const QString& folder)
{
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : folder.left(slash);
}

// Windows ignores blanks and dots at the end of a name.
QString withoutTrailingBlanksAndDots(const QString& name)
{
    qsizetype n = name.size();
    while (n > 0 && (name.at(n - 1) == QLatin1Char(' ') || name.at(n - 1) == QLatin1Char('.')))
        --n;
    return name.left(n);
}

// The entry of `folder` that `name` means, or "" when there is none.
QString findEntry(const QString& folder, const QString& name)
{
    if (QFileInfo(join(folder, name)).exists())
        return name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    const QString trimmed = withoutTrailingBlanksAndDots(name);
    if (!trimmed.isEmpty() && trimmed != name) {
        for (const QString& entry : entries) {
            if (entry.compare(trimmed, Qt::CaseInsensitive) == 0)
                return entry;
        }
    }
    return QString();
}

} // namespace

PathMapper::PathMapper(const QString& playerFolder) : m_playerFolder(absoluteFolder(playerFolder)) {}

void PathMapper::setDrive(QChar letter, const QString& folder) { m_drives.insert(letter.toUpper(), absoluteFolder(folder)); }

QString PathMapper::driveFolder(QChar letter) const { return m_drives.value(letter.toUpper(), QStringLiteral("/")); }

bool PathMapper::isRemote(const QString& name)
{
    return name.startsWith(QLatin1String("HTTP:"), Qt::CaseInsensitive)
        || name.startsWith(QLatin1String("FTP:"), Qt::CaseInsensitive);
}

bool PathMapper::isAbsolute(const QString& name)
{
    return name.contains(QLatin1Char(':')) || name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/'));
}

QString PathMapper::toLocal(const QString& name) const { return toLocal(name, m_playerFolder); }

QString PathMapper::toLocal(const QString& name, const QString& relativeBase) const
{
    if (isRemote(name))
        return name;
    QString rest = name;
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString folder;
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon == 1 && rest.at(0).isLetter()) {
        folder = driveFolder(rest.at(0));
        rest = rest.mid(2);
    } else if (colon >= 0) {
        folder = QStringLiteral("/");
        rest = rest.mid(colon + 1);
    } else if (rest.startsWith(QLatin1Char('/'))) {
        folder = QStringLiteral("/");
    } else {
        folder = absoluteFolder(relativeBase);
    }

    bool onDisk = QFileInfo(folder).isDir();
    const QStringList parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            folder = parentOf(folder);
            onDisk = QFileInfo(folder).isDir();
            continue;
        }
        QString entry;
        if (onDisk)
            entry = findEntry(folder, part);
        if (entry.isEmpty()) {
            onDisk = false;
            entry = part;
        }
        folder = join(folder, entry);
        onDisk = onDisk && QFileInfo(folder).isDir();
    }
    return folder;
}

std::optional<QString> PathMapper::insidePlayerFolder(const QString& name, const char* refusal) const
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    const bool outside = name.isEmpty() || isAbsolute(name)
        || name.split(separators).contains(QStringLiteral(".."));
    if (outside) {
        qWarning().noquote() << refusal << name << "does not lie in the player's folder" << m_playerFolder;
        return std::nullopt;
    }
    return toLocal(name);
}

std::optional<QString> PathMapper::programInPlayerFolder(const QString& name) const
{
    return insidePlayerFolder(name, "Program not started: its name");
}

std::optional<QString> PathMapper::fileInPlayerFolder(const QString& name) const
{
    return insidePlayerFolder(name, "File not opened: its name");
}

QString sanitizeFileName(const QString& name)
{
    QString plain;
    plain.reserve(name.size());
    for (const QChar c : name) {
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
        const bool separator = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':');
        plain.append(control || separator ? QLatin1Char('_') : c);
    }
    if (withoutTrailingBlanksAndDots(plain).isEmpty())
        return QStringLiteral("_");
    // Shorten a long name before its extension: file systems take 255 bytes.
    const qsizetype dot = plain.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 && plain.size() - dot <= 16 ? plain.mid(dot) : QString();
    QString stem = plain.left(plain.size() - extension.size());
    while ((stem + extension).toUtf8().size() > 255 && !stem.isEmpty())
        stem.chop(stem.size() >= 2 && stem.back().isLowSurrogate() ? 2 : 1);
    return stem + extension;
}

QString downloadPath(const QString& folder, const QString& name)
{
    return join(absoluteFolder(folder), sanitizeFileName(name));
}

} // namespace paths
