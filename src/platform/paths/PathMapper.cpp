#include "PathMapper.h"

#include <algorithm>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <sys/stat.h>
#include <unicode/uchar.h>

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

bool climbs(const QString& name)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    return name.split(separators).contains(QStringLiteral(".."));
}

// Where a path really lies: symbolic links followed. The parts of a path that do not exist
// yet are joined to the real place of its nearest existing folder. "" for a dangling link.
QString realPlace(const QString& path)
{
    QString existing = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    QStringList missing;
    while (true) {
        const QFileInfo info(existing);
        if (info.exists()) {
            QString real = info.canonicalFilePath();
            for (auto part = missing.crbegin(); !real.isEmpty() && part != missing.crend(); ++part)
                real = join(real, *part);
            return real;
        }
        if (info.isSymLink() || existing == QLatin1String("/"))
            return QString();
        missing << info.fileName();
        existing = parentOf(existing);
    }
}

} // namespace

PathMapper::PathMapper(const QString& playerFolder) : m_playerFolder(absoluteFolder(playerFolder)) {}

void PathMapper::setDrive(QChar letter, const QString& folder) { m_drives.insert(letter.toUpper(), absoluteFolder(folder)); }

QString PathMapper::driveFolder(QChar letter) const { return m_drives.value(letter.toUpper(), QStringLiteral("/")); }

QList<QChar> PathMapper::mappedDrives() const
{
    QList<QChar> letters = m_drives.keys();
    std::sort(letters.begin(), letters.end());
    return letters;
}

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
    const bool outside = name.isEmpty() || isAbsolute(name) || climbs(name);
    const QString local = outside ? QString() : toLocal(name);
    if (outside || !liesInPlayerFolder(local)) {
        qWarning().noquote() << refusal << name << "does not lie in the player's folder" << m_playerFolder;
        return std::nullopt;
    }
    return local;
}

std::optional<QString> PathMapper::mediaInPlayerFolder(const QString& name) const
{
    const QString local = name.isEmpty() || isRemote(name) ? QString() : toLocal(name);
    if (local.isEmpty() || !liesInPlayerFolder(local)) {
        qWarning().noquote() << "Not shown: its name" << name << "does not lie in the player's folder"
                             << m_playerFolder;
        return std::nullopt;
    }
    return local;
}

bool PathMapper::liesInPlayerFolder(const QString& localPath) const { return liesIn(localPath, m_playerFolder); }

void PathMapper::setDownloadFolder(const QString& folder) { m_downloads = absoluteFolder(folder); }

bool PathMapper::liesInLessonOrDownloads(const QString& localPath) const
{
    return liesInPlayerFolder(localPath) || (!m_downloads.isEmpty() && liesIn(localPath, m_downloads));
}

QString PathMapper::mediaFile(const QString& name) const { return mediaFile(name, m_playerFolder); }

QString PathMapper::mediaFile(const QString& name, const QString& relativeBase) const
{
    if (isRemote(name))
        return name;
    // A name that shows as nothing, as only blanks, or as other than what it holds names
    // no file a teacher could see in the lesson's folder: refused, and said so with its
    // hidden characters written out.
    if (holdsHiddenCharacters(name) || !partOfDotsAndBlanks(name).isEmpty()) {
        qWarning().noquote() << QStringLiteral("Arquivo da aula não usado: o nome \u201C%1\u201D tem caracteres que "
                                               "não se veem ou só brancos")
                                    .arg(showHiddenCharacters(name));
        return QString();
    }
    if (!climbs(name)) {
        const QString local = toLocal(name, relativeBase);
        if (liesInLessonOrDownloads(local))
            return local;
        for (const QString& drive : m_drives) {
            if (liesIn(local, drive))
                return local;
        }
    }
    qWarning().noquote() << QStringLiteral("Arquivo da aula não usado: %1 fica fora da pasta da lição (%2) e das "
                                           "unidades mapeadas")
                                .arg(showHiddenCharacters(name), m_playerFolder);
    return QString();
}

void PathMapper::setGradesRoot(const QString& folder) { m_gradesRoot = absoluteFolder(folder); }

std::optional<QString> PathMapper::gradesPath(const QString& name, QString* refusal) const
{
    const auto refuse = [&](const QString& why) -> std::optional<QString> {
        if (refusal)
            *refusal = why;
        qWarning().noquote() << QStringLiteral("Caminho de notas \u201C%1\u201D recusado: %2").arg(showHiddenCharacters(name), why);
        return std::nullopt;
    };
    if (m_gradesRoot.isEmpty())
        return refuse(QStringLiteral("nenhuma pasta de notas foi definida"));
    if (holdsHiddenCharacters(name))
        return refuse(QStringLiteral("tem caracteres que não se veem ou que quebram a linha: %1").arg(showHiddenCharacters(name)));
    if (isRemote(name))
        return refuse(QStringLiteral("um nome remoto não é uma pasta deste computador"));
    if (climbs(name))
        return refuse(QStringLiteral("\u201C..\u201D sai da pasta de notas %1").arg(m_gradesRoot));

    QString rest = name;
    QString base = m_gradesRoot;
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    if (colon == 1 && name.at(0).isLetter()) {
        base = join(m_gradesRoot, name.at(0).toUpper());
        rest = name.mid(2);
    } else if (colon >= 0) {
        return refuse(QStringLiteral("não é um nome de pasta"));
    } else if (name.startsWith(QLatin1Char('/'))) {
        const QString clean = QDir::cleanPath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
        if (clean != m_gradesRoot && !clean.startsWith(join(m_gradesRoot, QString())))
            return refuse(QStringLiteral("fica fora da pasta de notas %1").arg(m_gradesRoot));
        rest = clean.mid(m_gradesRoot.size());
    }
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    if (const QString part = partOfDotsAndBlanks(rest); !part.isEmpty())
        return refuse(QStringLiteral("\u201C%1\u201D é um nome só de pontos e brancos").arg(part));
    const QString local = rest.isEmpty() ? base : toLocal(rest, base);

    // No component below the root may be a link: it could lead anywhere.
    for (QString at = local; at.size() > m_gradesRoot.size(); at = parentOf(at)) {
        if (QFileInfo(at).isSymLink())
            return refuse(QStringLiteral("%1 é um link simbólico").arg(at));
    }
    if (!liesIn(local, m_gradesRoot))
        return refuse(QStringLiteral("fica fora da pasta de notas %1").arg(m_gradesRoot));
    return local;
}

std::optional<QString> PathMapper::gradesFolder(const QString& folder, QString* refusal) const
{
    if (!m_chosenGrades.isEmpty() && folder == m_chosenGrades)
        return toLocal(folder, QDir::currentPath());
    return gradesPath(folder, refusal);
}

std::optional<QString> PathMapper::gradesFile(const QString& folder, const QString& file, QString* refusal) const
{
    if (m_chosenGrades.isEmpty() || folder != m_chosenGrades)
        return gradesPath(folder + file, refusal);
    if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) || climbs(file)) {
        if (refusal)
            *refusal = QStringLiteral("não é um nome simples de arquivo");
        qWarning().noquote() << QStringLiteral("Arquivo de notas \u201C%1\u201D recusado: não é um nome simples de arquivo")
                                    .arg(showHiddenCharacters(file));
        return std::nullopt;
    }
    return fileInFolder(toLocal(folder, QDir::currentPath()), file);
}

bool PathMapper::makeGradesFolder(const QString& name, QString* refusal) const
{
    const std::optional<QString> folder = gradesFolder(name, refusal);
    if (!folder)
        return false;
    // The root holds the user's grades: only he may read them.
    if (!m_gradesRoot.isEmpty())
        makePrivatePath(m_gradesRoot);
    return makePrivatePath(*folder);
}

bool makePrivatePath(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    for (QString at = absolute; !QFileInfo(at).isDir();) {
        missing.prepend(at);
        const QString up = QFileInfo(at).absolutePath();
        if (up == at)
            break;
        at = up;
    }
    for (const QString& folder : missing) {
        if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(absolute).isDir();
}

bool liesIn(const QString& path, const QString& folder)
{
    const QString place = realPlace(path);
    const QString inside = realPlace(folder);
    if (place.isEmpty() || inside.isEmpty())
        return false;
    return place == inside || place.startsWith(join(inside, QString()));
}

std::optional<QString> fileInFolder(const QString& folder, const QString& name)
{
    const QString path = join(folder, sanitizeFileName(name));
    if (QFileInfo(path).isSymLink()) {
        qWarning().noquote() << QStringLiteral("Arquivo não gravado: %1 é um link simbólico").arg(path);
        return std::nullopt;
    }
    return path;
}

std::optional<QString> PathMapper::programInPlayerFolder(const QString& name) const
{
    return insidePlayerFolder(name, "Program not started: its name");
}

std::optional<QString> PathMapper::fileInPlayerFolder(const QString& name) const
{
    return insidePlayerFolder(name, "File not opened: its name");
}

namespace {

// A Braille pattern's dots are the bits of its place in its block: the first has none.
bool isBrailleBlank(char32_t c)
{
    return u_getIntPropertyValue(UChar32(c), UCHAR_BLOCK) == UBLOCK_BRAILLE_PATTERNS && (c & 0xFF) == 0;
}

// A character that shows as a blank or as nothing: a space of any script, or a hidden one.
bool isBlank(char32_t c)
{
    return QChar::category(c) == QChar::Separator_Space || isHiddenCharacter(c);
}

} // namespace

bool isHiddenCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:      // C0, DEL, C1
    case QChar::Other_Format:       // the text-direction marks, zero widths, joiners, tags
    case QChar::Other_Surrogate:    // half of a pair, alone
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    // Characters that show as nothing though they are no format character: Unicode's
    // default-ignorable code points (the variation selectors, the combining grapheme joiner,
    // the Hangul fillers, the Khmer inherent vowels, the Mongolian variation selectors, ...),
    // and the Braille pattern of no dots, a blank that is no space.
    return u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || isBrailleBlank(c);
}

namespace {

bool isMark(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

// A combining mark shows only on a character before it: at the start of a name or of one
// of its parts, after a blank or after a hidden character it stands alone.
bool startsAPart(char32_t c)
{
    return c == '/' || c == '\\' || c == ':' || c == '.' || QChar::category(c) == QChar::Separator_Space;
}

// Calls `each(position, length, code point, hidden)` for each character of `name` (a pair
// of surrogates is one character).
template <class F>
void eachCharacter(const QString& name, F each)
{
    bool alone = true;   // the next mark would have no character to sit on
    for (qsizetype i = 0; i < name.size();) {
        const QChar c = name.at(i);
        qsizetype length = 1;
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, name.at(i + 1));
            length = 2;
        }
        const bool hidden = isHiddenCharacter(code) || (isMark(code) && alone);
        each(i, length, code, hidden);
        alone = hidden || (!isMark(code) && startsAPart(code));
        i += length;
    }
}

} // namespace

bool holdsHiddenCharacters(const QString& name)
{
    bool found = false;
    eachCharacter(name, [&](qsizetype, qsizetype, char32_t, bool hidden) { found = found || hidden; });
    return found;
}

QString showHiddenCharacters(const QString& name)
{
    QString shown;
    eachCharacter(name, [&](qsizetype at, qsizetype length, char32_t code, bool hidden) {
        // A blank other than the plain space shows as one: written out too, so that a name
        // of ideographic or no-break spaces does not read as blank.
        if (hidden || (code > 0x7F && QChar::category(code) == QChar::Separator_Space))
            shown += QStringLiteral("<U+%1>").arg(QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')));
        else
            shown += name.mid(at, length);
    });
    return shown;
}

bool onlyDotsAndBlanks(const QString& name)
{
    bool only = !name.isEmpty();
    eachCharacter(name, [&](qsizetype, qsizetype, char32_t code, bool) { only = only && (code == '.' || isBlank(code)); });
    return only;
}

QString partOfDotsAndBlanks(const QString& path)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    const QStringList parts = path.split(separators, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // "." on the way to a name (".\NOTAS") is the folder before it, ".." the folder above
        // (which leaves where it stands: refused as such).
        if (onlyDotsAndBlanks(parts[i]) && parts[i] != QLatin1String("..")
            && !(parts[i] == QLatin1String(".") && i + 1 < parts.size()))
            return parts[i];
    }
    return QString();
}

QString sanitizeFileName(const QString& name)
{
    QString plain;
    plain.reserve(name.size());
    eachCharacter(name, [&](qsizetype at, qsizetype length, char32_t code, bool hidden) {
        const bool separator = code == '/' || code == '\\' || code == ':';
        if (hidden || separator)
            plain.append(QLatin1Char('_'));
        else
            plain.append(name.mid(at, length));
    });
    if (plain.isEmpty() || onlyDotsAndBlanks(plain))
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
