#include "platform/paths/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Runs the probe: a write of `bytes` bytes to `target` under a file-size limit.
QString probe(const QString& target, qint64 bytes, qint64 limit, const char* mode)
{
    QProcess p;
    p.start(QStringLiteral(SAFEWRITE_PROBE),
            {target, QString::number(bytes), QString::number(limit), QString::fromLatin1(mode)});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("probe did not run");
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

TEST(SafeWrite, FailedWriteKeepsTheOldFileByteForByte)
{
    struct Case {
        const char* mode;
        qint64 bytes;
        qint64 limit;
        const char* outcome;
    };
    // The old file is 5000 bytes; the limit lets a new file hold only part of the new bytes.
    const Case cases[] = {
        {"whole", 100000, 8192, "failed"},
        {"parts", 100000, 8192, "failed"},
        {"whole", 100000, 1 << 20, "ok"},
        {"parts", 100000, 1 << 20, "ok"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString target = dir.filePath(QStringLiteral("notas.ini"));
        QByteArray old;
        for (int i = 0; i < 500; ++i)
            old += QByteArray::number(1000000000 + i);
        put(target, old);

        const QString outcome = probe(target, c.bytes, c.limit, c.mode);
        SCOPED_TRACE(std::string(c.mode) + " limit " + std::to_string(c.limit));
        EXPECT_EQ(outcome, QLatin1String(c.outcome));
        const QByteArray now = contentOf(target);
        if (outcome == QLatin1String("ok"))
            EXPECT_EQ(now, QByteArray(c.bytes, 'n'));
        else
            EXPECT_EQ(now, old);
        // No temporary file is left beside the target.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("notas.ini")});
    }
}

TEST(SafeWrite, WritesNewFilesAndReplacesOldOnes)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(paths::writeFileWhole(target, "primeiro"));
    EXPECT_EQ(contentOf(target), "primeiro");
    ASSERT_TRUE(paths::writeFileWhole(target, "segundo"));
    EXPECT_EQ(contentOf(target), "segundo");
}

TEST(SafeWrite, MissingFolderIsReportedAndNothingIsMade)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(paths::writeFileWhole(dir.filePath(QStringLiteral("falta/a.txt")), "x", paths::Links::Follow, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("falta"))));
}

TEST(SafeWrite, RefusedLinkLeavesItsTargetUntouched)
{
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("bashrc"));
    put(victim, "echo ola\n");
    const QString link = dir.filePath(QStringLiteral("nota.dat"));
    ASSERT_TRUE(QFile::link(victim, link));

    QString error;
    EXPECT_FALSE(paths::writeFileWhole(link, "rm -rf ~\n", paths::Links::Refuse, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("symbolic link"))) << error.toStdString();
    EXPECT_EQ(contentOf(victim), "echo ola\n");
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    // A link the user made to his own file is written through when links are followed.
    EXPECT_TRUE(paths::writeFileWhole(link, "echo novo\n", paths::Links::Follow));
    EXPECT_EQ(contentOf(victim), "echo novo\n");
}

// A writer that makes its file by name (a print job) writes the temporary file beside the
// target; the target changes only with the commit, and keeps its permissions. A followed
// link has the file it names replaced and stays a link.
TEST(SafeWrite, ANamedWriterReplacesTheTargetOnlyWhenCommitted)
{
    for (const bool commit : {true, false}) {
        for (const bool link : {false, true}) {
            SCOPED_TRACE(std::string(commit ? "committed" : "dropped") + (link ? ", through a link" : ""));
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("relatorio.pdf"));
            put(file, "antigo");
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
            const QString target = link ? dir.filePath(QStringLiteral("atalho.pdf")) : file;
            if (link) {
                ASSERT_TRUE(QFile::link(file, target));
            }
            const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
            {
                paths::SafeNamedFile named(target);
                ASSERT_TRUE(named.open()) << named.errorString().toStdString();
                ASSERT_NE(named.temporaryName(), file);
                EXPECT_EQ(QFileInfo(named.temporaryName()).absolutePath(), QFileInfo(file).absolutePath());
                put(named.temporaryName(), "novo");
                EXPECT_EQ(contentOf(file), "antigo");
                if (commit) {
                    EXPECT_TRUE(named.commit()) << named.errorString().toStdString();
                }
            }
            EXPECT_EQ(contentOf(file), commit ? "novo" : "antigo");
            EXPECT_EQ(QFile::permissions(file) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
            EXPECT_EQ(QFileInfo(target).isSymLink(), link);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), before);
        }
    }
}

// What is not a regular file, or lies in a folder that takes no file, is never opened, and
// nothing is made beside it.
TEST(SafeWrite, ANamedWriterRefusesWhatIsNoRegularFile)
{
    QTemporaryDir dir;
    const QString toDevice = dir.filePath(QStringLiteral("cheio.pdf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), toDevice));
    const QString folder = dir.filePath(QStringLiteral("pasta.pdf"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString victim = dir.filePath(QStringLiteral("bashrc"));
    put(victim, "echo ola\n");
    const QString toVictim = dir.filePath(QStringLiteral("nota.pdf"));
    ASSERT_TRUE(QFile::link(victim, toVictim));
    const struct {
        const char* name;
        QString target;
        paths::Links links;
    } cases[] = {
        {"a link to a device", toDevice, paths::Links::Follow},
        {"a folder", folder, paths::Links::Follow},
        {"a refused link", toVictim, paths::Links::Refuse},
        {"a missing folder", dir.filePath(QStringLiteral("falta/a.pdf")), paths::Links::Follow},
    };
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const auto& c : cases) {
        paths::SafeNamedFile named(c.target, c.links);
        EXPECT_FALSE(named.open()) << c.name;
        EXPECT_FALSE(named.errorString().isEmpty()) << c.name;
        EXPECT_TRUE(named.temporaryName().isEmpty()) << c.name;
        EXPECT_FALSE(named.commit()) << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), before)
            << c.name;
        EXPECT_TRUE(QDir(folder).isEmpty()) << c.name;
    }
    EXPECT_EQ(contentOf(victim), "echo ola\n");
}

} // namespace
