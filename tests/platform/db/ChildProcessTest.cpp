// Work done in a confined child process: its result comes back; a child that crashes,
// loops, eats memory or answers too much is stopped and reported.
#include "platform/db/ChildProcess.h"

#include <QElapsedTimer>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

namespace {

db::ChildLimits limits(int seconds = 20)
{
    db::ChildLimits l;
    l.memoryBytes = quint64(64) << 20;
    l.seconds = seconds;
    return l;
}

TEST(ChildProcess, TheResultComesBack)
{
    const QByteArray big(300000, 'x');   // more than a pipe holds at once
    const auto outcome = db::runInChild(limits(), [&] { return QByteArray("result:") + big; });
    EXPECT_TRUE(outcome.finished) << outcome.failure.toStdString();
    EXPECT_EQ(outcome.result, QByteArray("result:") + big);
}

// Under AddressSanitizer the sanitizer catches the crash and the failed allocation
// itself and ends the child with exit code 1.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kCrashSays = "exit code 1";
constexpr const char* kMemorySays = "exit code 1";
#else
constexpr const char* kCrashSays = "signal 11";
constexpr const char* kMemorySays = "memory";
#endif

TEST(ChildProcess, AChildThatFailsIsReported)
{
    const struct {
        const char* name;
        std::function<QByteArray()> work;
        const char* says;
    } cases[] = {
        {"crash", [] { std::raise(SIGSEGV); return QByteArray(); }, kCrashSays},
        {"throws", []() -> QByteArray { throw std::runtime_error("no"); }, "exit code 2"},
        {"eats memory",
         [] {
             std::vector<std::vector<char>> hoard;
             for (;;)
                 hoard.emplace_back(std::size_t(16) << 20, 'x');
             return QByteArray();
         },
         kMemorySays},
    };
    for (const auto& c : cases) {
        const auto outcome = db::runInChild(limits(), c.work);
        EXPECT_FALSE(outcome.finished) << c.name;
        EXPECT_TRUE(outcome.result.isEmpty()) << c.name;
        EXPECT_TRUE(outcome.failure.contains(QLatin1String(c.says))) << c.name << ": " << outcome.failure.toStdString();
    }
}

TEST(ChildProcess, AChildThatLoopsIsStoppedAtTheTimeLimit)
{
    QElapsedTimer timer;
    timer.start();
    const auto outcome = db::runInChild(limits(1), [] {
        std::atomic<unsigned> spins{0};
        for (;;)
            spins.fetch_add(1, std::memory_order_relaxed);
        return QByteArray();
    });
    EXPECT_FALSE(outcome.finished);
    EXPECT_TRUE(outcome.failure.contains(QLatin1String("1 s"))) << outcome.failure.toStdString();
    EXPECT_LT(timer.elapsed(), 15000);
}

TEST(ChildProcess, ATooLongAnswerIsRefused)
{
    const auto outcome = db::runInChild(limits(), [] { return QByteArray(5000, 'x'); }, 4096);
    EXPECT_FALSE(outcome.finished);
    EXPECT_TRUE(outcome.failure.contains(QLatin1String("more than 4096 bytes"))) << outcome.failure.toStdString();
}

} // namespace
