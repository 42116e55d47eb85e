#include "platform/paths/SafeWrite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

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

// Runs the probe: a write of `bytes` bytes to `target` under a file-size limit. Its console
// (standard error) goes to `console` when given.
QString probe(const QString& target, qint64 bytes, qint64 limit, const char* mode, QString* console = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(SAFEWRITE_PROBE),
            {target, QString::number(bytes), QString::number(limit), QString::fromLatin1(mode)});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("probe did not run");
    if (console)
        *console = QString::fromLocal8Bit(p.readAllStandardError());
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

        QString console;
        const QString outcome = probe(target, c.bytes, c.limit, c.mode, &console);
        SCOPED_TRACE(std::string(c.mode) + " limit " + std::to_string(c.limit));
        EXPECT_EQ(outcome, QLatin1String(c.outcome));
        // A whole write that fails says on the console which file and why, in the system's words.
        if (std::strcmp(c.mode, "whole") == 0 && outcome == QLatin1String("failed")) {
            EXPECT_TRUE(console.contains(QStringLiteral("Arquivo não gravado: ") + target)) << console.toStdString();
            EXPECT_TRUE(console.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << console.toStdString();
        }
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
    EXPECT_TRUE(error.contains(QStringLiteral("link simbólico"))) << error.toStdString();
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

// What a path is, told apart enough to see a node replaced: its kind, a device's number,
// a link's target, a file's content.
QString kindOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link to ") + QFileInfo(path).symLinkTarget();
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(st.st_mode))
        return QStringLiteral("device %1:%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev));
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    return QStringLiteral("file ") + QString::fromUtf8(contentOf(path));
}

// Every entry below `folder`, with its kind.
QStringList everythingIn(const QString& folder)
{
    QStringList all;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        all << QDir(folder).relativeFilePath(path) + QStringLiteral(": ") + kindOf(path);
    }
    all.sort();
    return all;
}

// A folder the user chose ("escolhida") holding what is no regular file of it: a pipe, a
// device node (made here, never one of the machine's), a link to that node, a folder, links
// to a file outside the chosen folder; beside it that outside file. Each target with the
// link rule it is written under; every one is refused.
struct Refused {
    const char* name;
    QString target;
    paths::Links links;
};

std::vector<Refused> refusedTargets(const QTemporaryDir& dir)
{
    const QString chosen = dir.filePath(QStringLiteral("escolhida"));
    EXPECT_TRUE(QDir().mkpath(chosen + QStringLiteral("/pasta.bmp")));
    EXPECT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("fora"))));
    put(dir.filePath(QStringLiteral("fora/bashrc")), "echo ola\n");
    const auto in = [&](const char* name) { return chosen + QLatin1Char('/') + QLatin1String(name); };
    EXPECT_EQ(::mkfifo(QFile::encodeName(in("fila.bmp")).constData(), 0600), 0);
    EXPECT_TRUE(QFile::link(dir.filePath(QStringLiteral("fora/bashrc")), in("fora.bmp")));
    std::vector<Refused> cases = {
        {"a pipe", in("fila.bmp"), paths::Links::Follow},
        {"a folder", in("pasta.bmp"), paths::Links::Follow},
        {"a link out of the chosen folder", in("fora.bmp"), paths::Links::WithinFolder},
        {"a link not followed", in("fora.bmp"), paths::Links::Refuse},
        {"a missing folder", in("falta/a.bmp"), paths::Links::Follow},
    };
    // A device node needs the right to make one (root).
    if (::mknod(QFile::encodeName(in("disp.bmp")).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        EXPECT_TRUE(QFile::link(in("disp.bmp"), in("atalho.bmp")));
        cases.push_back({"a device node", in("disp.bmp"), paths::Links::Follow});
        cases.push_back({"a link to a device node", in("atalho.bmp"), paths::Links::Follow});
        cases.push_back({"a link to a device node, in the folder", in("atalho.bmp"), paths::Links::WithinFolder});
    } else {
        std::printf("No device node could be made (%s): its cases are left out\n", std::strerror(errno));
    }
    return cases;
}

// What is not a regular file, or lies in a folder that takes no file, is never opened, and
// nothing is made beside it.
TEST(SafeWrite, ANamedWriterRefusesWhatIsNoRegularFile)
{
    QTemporaryDir dir;
    const std::vector<Refused> cases = refusedTargets(dir);
    const QStringList before = everythingIn(dir.path());
    for (const Refused& c : cases) {
        paths::SafeNamedFile named(c.target, c.links);
        EXPECT_FALSE(named.open()) << c.name;
        EXPECT_FALSE(named.errorString().isEmpty()) << c.name;
        EXPECT_TRUE(named.temporaryName().isEmpty()) << c.name;
        EXPECT_FALSE(named.commit()) << c.name;
        EXPECT_EQ(everythingIn(dir.path()), before) << c.name;
    }
}

// The whole-file write refuses the same: no pipe, device or folder is replaced, no link
// leads it out of the chosen folder, nothing is left beside, and the failure says why.
TEST(SafeWrite, AWholeWriteRefusesWhatIsNoRegularFile)
{
    QTemporaryDir dir;
    const std::vector<Refused> cases = refusedTargets(dir);
    const QStringList before = everythingIn(dir.path());
    for (const Refused& c : cases) {
        QString error;
        EXPECT_FALSE(paths::writeFileWhole(c.target, "BM novo", c.links, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_EQ(everythingIn(dir.path()), before) << c.name;
    }
}

// Within the chosen folder a link is followed: the file it leads to is replaced, and the
// link stays.
TEST(SafeWrite, ALinkWithinTheChosenFolderIsWrittenThrough)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("escolhida/fotos"))));
    const QString file = dir.filePath(QStringLiteral("escolhida/fotos/fundo.bmp"));
    put(file, "antigo");
    const QString link = dir.filePath(QStringLiteral("escolhida/fundo.bmp"));
    ASSERT_TRUE(QFile::link(file, link));
    QString error;
    ASSERT_TRUE(paths::writeFileWhole(link, "novo", paths::Links::WithinFolder, &error)) << error.toStdString();
    EXPECT_EQ(contentOf(file), "novo");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

} // namespace
