// Work done in a confined child process, a program started afresh: its result comes back;
// a child that crashes, loops, eats memory or answers too much is stopped and reported.
#include "platform/db/ChildProcess.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <condition_variable>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

db::ChildLimits limits(int seconds = 20)
{
    db::ChildLimits l;
    l.memoryBytes = quint64(64) << 20;
    l.seconds = seconds;
    return l;
}

db::ChildOutcome runProbe(const QStringList& arguments, int seconds = 20, qsizetype maxResultBytes = 64 << 20)
{
    return db::runInChild(limits(seconds), QStringLiteral(DB_CHILD_PROBE), arguments, maxResultBytes);
}

TEST(ChildProcess, TheResultComesBack)
{
    // More than a pipe holds at once.
    const auto outcome = runProbe({QStringLiteral("answer"), QStringLiteral("300000")});
    EXPECT_TRUE(outcome.finished) << outcome.failure.toStdString();
    EXPECT_EQ(outcome.result, QByteArray("result:") + QByteArray(300000, 'x'));
}

// Under AddressSanitizer the sanitizer catches the crash and the failed allocation
// itself and ends the child with exit code 1.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kCrashSays = "código de saída 1";
constexpr const char* kMemorySays = "código de saída 1";
#else
constexpr const char* kCrashSays = "sinal 11";
constexpr const char* kMemorySays = "mais de 64 MB de memória";
#endif

TEST(ChildProcess, AChildThatFailsIsReported)
{
    // A program that is not ours and ends with the code ours gives when out of memory.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString tres = pasta.filePath(QStringLiteral("tres"));
    {
        QFile script(tres);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 3\n");
    }
    QFile::setPermissions(tres, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const struct {
        QStringList arguments;
        QString program;
        const char* says;
    } cases[] = {
        {{QStringLiteral("crash")}, QStringLiteral(DB_CHILD_PROBE), kCrashSays},
        {{QStringLiteral("throws")}, QStringLiteral(DB_CHILD_PROBE), "código de saída 2"},
        {{QStringLiteral("eats")}, QStringLiteral(DB_CHILD_PROBE), kMemorySays},
        {{}, QStringLiteral("/nonexistent/trovoimport"), "não pôde ser iniciado (erro do sistema 2)"},
        {{}, tres, "falhou (código de saída 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString() + " of " + c.program.toStdString());
        const auto outcome = db::runInChild(limits(), c.program, c.arguments);
        EXPECT_FALSE(outcome.finished);
        EXPECT_TRUE(outcome.result.isEmpty());
        EXPECT_TRUE(outcome.failure.contains(QString::fromUtf8(c.says))) << outcome.failure.toStdString();
    }
}

TEST(ChildProcess, AChildThatLoopsIsStoppedAtTheTimeLimit)
{
    QElapsedTimer timer;
    timer.start();
    const auto outcome = runProbe({QStringLiteral("loops")}, 1);
    EXPECT_FALSE(outcome.finished);
    EXPECT_TRUE(outcome.failure.contains(QLatin1String("1 s"))) << outcome.failure.toStdString();
    EXPECT_LT(timer.elapsed(), 15000);
}

TEST(ChildProcess, ATooLongAnswerIsRefused)
{
    const auto outcome = runProbe({QStringLiteral("answer"), QStringLiteral("5000")}, 20, 4096);
    EXPECT_FALSE(outcome.finished);
    EXPECT_TRUE(outcome.failure.contains(QStringLiteral("mais de 4096 bytes"))) << outcome.failure.toStdString();
}

// A copy of this process made by fork alone would hold the locks its other threads held at
// the fork and could wait on them for ever: the child is its own program, with one thread,
// and none of this process's open files but its pipe, whatever this process runs and holds.
TEST(ChildProcess, TheChildIsAFreshProgramWithNothingOfTheParent)
{
    std::mutex held;
    std::condition_variable told;
    bool holding = false;
    bool done = false;
    std::thread holder([&] {
        std::unique_lock<std::mutex> lock(held);
        holding = true;
        told.notify_all();
        told.wait(lock, [&] { return done; });
    });
    {
        std::unique_lock<std::mutex> lock(held);
        told.wait(lock, [&] { return holding; });
    }
    QTemporaryDir folder;
    const int inherited = ::open(QFile::encodeName(folder.filePath(QStringLiteral("open"))).constData(),
                                 O_WRONLY | O_CREAT, 0600);   // no close-on-exec
    ASSERT_GE(inherited, 0);

    const auto outcome = runProbe({QStringLiteral("itself")});
    ::close(inherited);
    {
        std::lock_guard<std::mutex> lock(held);
        done = true;
    }
    told.notify_all();
    holder.join();

    ASSERT_TRUE(outcome.finished) << outcome.failure.toStdString();
    const QList<QByteArray> lines = outcome.result.split('\n');
    ASSERT_EQ(lines.size(), 3) << outcome.result.toStdString();
    EXPECT_EQ(QString::fromUtf8(lines[0]), QFileInfo(QStringLiteral(DB_CHILD_PROBE)).canonicalFilePath());
    EXPECT_EQ(lines[1], "1");
    EXPECT_EQ(lines[2], "0 1 2 3");
}

// A program copied without the Access reader beside it runs no reader from anywhere else
// (the folder it was built in): the import fails and says which program was missing.
TEST(ChildProcess, TheAccessReaderIsOnlyTheProgramBesideTheRunningOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString copy = folder.filePath(QStringLiteral("player"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DB_CHILD_PROBE), copy));
    // An Access file's first pages: enough for the reader to be started on it.
    const QString access = folder.filePath(QStringLiteral("licao.mdb"));
    {
        QFile f(access);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray pages(3 * 4096, '\0');
        pages.replace(4, 15, "Standard Jet DB");
        pages[0x14] = 1;
        f.write(pages);
    }
    const struct {
        const char* where;
        QString program;
        QString reader;
    } cases[] = {
        {"copied alone", copy, QFileInfo(copy).canonicalFilePath().section(QLatin1Char('/'), 0, -2) + QStringLiteral("/trovoimport")},
        {"built", QStringLiteral(DB_CHILD_PROBE),
         QFileInfo(QStringLiteral(DB_CHILD_PROBE)).canonicalFilePath().section(QLatin1Char('/'), 0, -2) + QStringLiteral("/trovoimport")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const auto outcome = db::runInChild(limits(), c.program, {QStringLiteral("importer"), access});
        ASSERT_TRUE(outcome.finished) << outcome.failure.toStdString();
        const QStringList lines = QString::fromUtf8(outcome.result).split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2) << outcome.result.toStdString();
        EXPECT_EQ(lines[0], c.reader);
        const bool besideIt = QFileInfo(c.reader).isExecutable();
        // Where the reader is, it runs and finds the file damaged; where it is not, nothing runs.
        EXPECT_EQ(lines[1].contains(QStringLiteral("não pôde ser iniciado")), !besideIt) << lines[1].toStdString();
    }
}

} // namespace
