#include "ChildProcess.h"

#include <QList>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace db {

namespace {

constexpr int kExitFailed = 2;        // the work threw
constexpr int kExitOutOfMemory = 3;   // the work ran out of memory (std::bad_alloc)
constexpr int kExitWriteFailed = 4;   // the result could not be sent

qint64 nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The address space this process uses now: the child inherits it, so its limit is this
// plus its allowance.
quint64 addressSpaceInUse()
{
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[64] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0)
        return 0;
    return QByteArray(text, static_cast<qsizetype>(got)).split(' ').value(0).toULongLong() *
           static_cast<quint64>(sysconf(_SC_PAGESIZE));
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

// In the child: set the limits, keep the child quiet, do the work, send the result and
// end without running anything of the parent's (no exit handlers, no buffers flushed).
[[noreturn]] void runChild(int out, quint64 memoryLimit, int seconds, const std::function<QByteArray()>& work)
{
    const rlimit memory{memoryLimit, memoryLimit};
    setrlimit(RLIMIT_AS, &memory);
    const rlimit cpu{static_cast<rlim_t>(seconds), static_cast<rlim_t>(seconds) + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    // The reader's complaints about damaged input are no messages for the user.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    int status = 0;
    try {
        status = writeAll(out, work()) ? 0 : kExitWriteFailed;
    } catch (const std::bad_alloc&) {
        status = kExitOutOfMemory;
    } catch (...) {
        status = kExitFailed;
    }
    _exit(status);
}

QString describeStatus(int status, const ChildLimits& limits)
{
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        if (sig == SIGXCPU)
            return QStringLiteral("it used more than %1 s of processor time").arg(limits.seconds);
        return QStringLiteral("it ended with signal %1 (%2)").arg(sig).arg(QString::fromLocal8Bit(strsignal(sig)));
    }
    const int code = WEXITSTATUS(status);
    if (code == kExitOutOfMemory)
        return QStringLiteral("it needed more than %1 MB of memory").arg(limits.memoryBytes >> 20);
    return QStringLiteral("it failed (exit code %1)").arg(code);
}

} // namespace

ChildOutcome runInChild(const ChildLimits& limits, const std::function<QByteArray()>& work, qsizetype maxResultBytes)
{
    ChildOutcome outcome;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        outcome.failure = QStringLiteral("no pipe to a child process: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return outcome;
    }
    const quint64 memoryLimit = addressSpaceInUse() + limits.memoryBytes;
    const qint64 deadline = nowMs() + qint64(limits.seconds) * 1000;
    const pid_t pid = ::fork();
    if (pid < 0) {
        outcome.failure = QStringLiteral("no child process: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        ::close(fds[0]);
        ::close(fds[1]);
        return outcome;
    }
    if (pid == 0) {
        ::close(fds[0]);
        runChild(fds[1], memoryLimit, limits.seconds, work);
    }
    ::close(fds[1]);

    bool timedOut = false;
    bool tooLong = false;
    char buffer[65536];
    for (;;) {
        const qint64 left = deadline - nowMs();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;   // the deadline is checked above
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;   // the child closed its end: it has ended or is ending
        outcome.result.append(buffer, n);
        if (outcome.result.size() > maxResultBytes) {
            tooLong = true;
            break;
        }
    }
    ::close(fds[0]);

    // Its end of the pipe closes when it ends; it has until the deadline to be gone.
    int status = 0;
    pid_t reaped = 0;
    while (!timedOut && !tooLong) {
        reaped = ::waitpid(pid, &status, WNOHANG);
        if (reaped != 0 && !(reaped < 0 && errno == EINTR))
            break;
        if (nowMs() >= deadline) {
            timedOut = true;
            break;
        }
        ::usleep(1000);
    }
    if (timedOut || tooLong) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        outcome.result.clear();
        outcome.failure = timedOut ? QStringLiteral("it did not finish within %1 s").arg(limits.seconds)
                                   : QStringLiteral("it answered more than %1 bytes").arg(maxResultBytes);
        return outcome;
    }
    if (reaped < 0) {
        // Someone else reaped the child (a handler of the parent's): the result alone
        // tells whether it finished.
        outcome.finished = true;
        return outcome;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        outcome.finished = true;
        return outcome;
    }
    outcome.result.clear();
    outcome.failure = describeStatus(status, limits);
    return outcome;
}

} // namespace db
