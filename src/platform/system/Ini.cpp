#include "platform/system/Ini.h"
#include "platform/paths/SafeRead.h"

#include "platform/paths/SafeWrite.h"
#include "platform/system/Folders.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

namespace sys {

namespace {

struct IniText {
    QStringList lines;          // without their line endings
    QString lineEnding = QStringLiteral("\n");
    bool cp1252 = false;        // read in code page 1252: written back in it
};

bool loadIni(const QString& path, IniText& text)
{
    QFile file(path);
    if (!paths::openForReading(file))
        return false;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString content = utf8.decode(bytes);
    if (utf8.hasError()) {
        // Not UTF-8: a file written on Windows, in its code page.
        content = vb::decodeCp1252(bytes);
        text.cp1252 = true;
    }
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    if (content.contains(QStringLiteral("\r\n")))
        text.lineEnding = QStringLiteral("\r\n");
    text.lines = content.split(QLatin1Char('\n'));
    for (QString& line : text.lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (!text.lines.isEmpty() && text.lines.last().isEmpty())
        text.lines.removeLast();   // the final line ending
    return true;
}

// The section name of a "[name]" line, or a null string for any other line.
QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    const QString name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return name.isNull() ? QStringLiteral("") : name;
}

bool keyLine(const QString& line, QString& key, QString& value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && value.back() == q)
            value = value.mid(1, value.size() - 2);
    }
    return true;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first line of the section's header, or -1.
qsizetype findSection(const QStringList& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i]);
        if (!name.isNull() && sameName(name, section))
            return i;
    }
    return -1;
}

// One past the last line that belongs to the section whose header is at `header`.
qsizetype sectionEnd(const QStringList& lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.size() && sectionName(lines[i]).isNull())
        ++i;
    return i;
}

bool breaksLine(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

} // namespace

QString readProfileString(const QString& iniPath, const QString& section, const QString& key,
                          int maxLength)
{
    IniText text;
    if (!loadIni(iniPath, text))
        return QString();
    const qsizetype header = findSection(text.lines, section.trimmed());
    if (header < 0)
        return QString();
    const qsizetype end = sectionEnd(text.lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        QString k, v;
        if (keyLine(text.lines[i], k, v) && sameName(k, key.trimmed()))
            return v.left(maxLength);
    }
    return QString();
}

bool writeProfileString(const QString& iniPath, const QString& section, const QString& key,
                        const QString& value)
{
    const QString sec = section.trimmed();
    const QString k = key.trimmed();
    if (sec.isEmpty() || k.isEmpty() || breaksLine(sec) || breaksLine(k) || breaksLine(value)
        || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('['))
        || sec.contains(QLatin1Char(']')))
        return false;

    IniText text;
    if (QFileInfo::exists(iniPath) && !loadIni(iniPath, text))
        return false;

    const QString newLine = k + QLatin1Char('=') + value;
    const qsizetype header = findSection(text.lines, sec);
    if (header < 0) {
        text.lines << QLatin1Char('[') + sec + QLatin1Char(']') << newLine;
    } else {
        const qsizetype end = sectionEnd(text.lines, header);
        qsizetype found = -1;
        for (qsizetype i = header + 1; i < end && found < 0; ++i) {
            QString lk, lv;
            if (keyLine(text.lines[i], lk, lv) && sameName(lk, k))
                found = i;
        }
        if (found >= 0) {
            text.lines[found] = newLine;
        } else {
            qsizetype insertAt = end;   // after the section's last non-blank line
            while (insertAt > header + 1 && text.lines[insertAt - 1].trimmed().isEmpty())
                --insertAt;
            text.lines.insert(insertAt, newLine);
        }
    }

    if (!QDir().mkpath(QFileInfo(iniPath).absolutePath()))
        return false;
    QString content = text.lines.join(text.lineEnding);
    content += text.lineEnding;
    // A file in code page 1252 stays in it, so that its other values keep their bytes;
    // only a value that has no bytes in that code page turns the file into UTF-8, which
    // loses nothing of it either.
    QByteArray bytes;
    if (!text.cp1252 || !vb::encodeCp1252(content, bytes))
        bytes = content.toUtf8();
    // Written whole or not at all: a full disk keeps the old file.
    return paths::writeFileWhole(iniPath, bytes);
}

QString LeIni(const QString& iniPath, const QString& section, const QString& key)
{
    const QString value = readProfileString(iniPath, section, key, 254);
    if (value.isEmpty())
        return QString();
    return vb::RTrim(CortaNulo(value));
}

} // namespace sys
