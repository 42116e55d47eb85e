#include "ChildProcess.h"

#include <QFile>
#include <QList>

#include <vector>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace db {

namespace {

constexpr int kExitFailed = 2;        // the work threw
constexpr int kExitOutOfMemory = 3;   // the work ran out of memory (std::bad_alloc)
// What a child that ran out of memory sends before it ends: with its exit code, it tells
// the memory limit apart from another program's exit code 3.
constexpr char kOutOfMemoryMark[] = "trovo:out-of-memory";
constexpr int kExitWriteFailed = 4;   // the result could not be sent
constexpr int kExitBadStart = 5;      // the program was not started by runInChild
// The child's end of the pipe: the first descriptor after the standard ones.
constexpr int kResultFd = 3;

qint64 nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The address space this process uses now: the child's limit is what it has at its start
// (its program and libraries) plus its allowance.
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

QString describeStatus(int status, const ChildLimits& limits, const QByteArray& result)
{
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        if (sig == SIGXCPU)
            return QStringLiteral("usou mais de %1 s do processador").arg(limits.seconds);
        return QStringLiteral("terminou com o sinal %1").arg(sig);
    }
    const int code = WEXITSTATUS(status);
    if (code == 127)
        return QStringLiteral("o seu programa não pôde ser executado");
    if (code == kExitOutOfMemory && result == QByteArray(kOutOfMemoryMark))
        return QStringLiteral("precisou de mais de %1 MB de memória").arg(limits.memoryBytes >> 20);
    return QStringLiteral("falhou (código de saída %1)").arg(code);
}

// Starts `program` with its words on a new process: the pipe's end `out` as kResultFd,
// /dev/null as its standard streams, nothing else of this process's open files, every
// signal at its default and none blocked. Gives 0 or the error.
int spawnChild(pid_t& pid, const QByteArray& program, std::vector<char*>& words, int out)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe first, in case its end is one of the standard descriptors (this process's
    // own were closed).
    posix_spawn_file_actions_adddup2(&actions, out, kResultFd);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The reader's complaints about damaged input are no messages for the user.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, kResultFd + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t all;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int error = posix_spawn(&pid, program.constData(), &actions, &attributes, words.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

} // namespace

ChildOutcome runInChild(const ChildLimits& limits, const QString& program, const QStringList& arguments,
                        qsizetype maxResultBytes)
{
    ChildOutcome outcome;
    QList<QByteArray> texts{QFile::encodeName(program), QByteArray::number(limits.memoryBytes),
                            QByteArray::number(limits.seconds)};
    for (const QString& argument : arguments)
        texts.push_back(QFile::encodeName(argument));
    std::vector<char*> words;
    for (QByteArray& text : texts)
        words.push_back(text.data());
    words.push_back(nullptr);

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        outcome.failure = QStringLiteral("não foi possível abrir um canal para o processo de leitura (erro do sistema %1)").arg(errno);
        return outcome;
    }
    if (fds[1] == kResultFd) {
        // Moved aside: a descriptor duplicated onto itself would stay closed at the exec.
        const int moved = ::fcntl(fds[1], F_DUPFD_CLOEXEC, kResultFd + 1);
        ::close(fds[1]);
        fds[1] = moved;
    }
    const qint64 deadline = nowMs() + qint64(limits.seconds) * 1000;
    pid_t pid = 0;
    const int error = fds[1] < 0 ? errno : spawnChild(pid, texts.first(), words, fds[1]);
    if (fds[1] >= 0)
        ::close(fds[1]);
    if (error != 0) {
        outcome.failure = QStringLiteral("o seu programa %1 não pôde ser iniciado (erro do sistema %2)").arg(program).arg(error);
        ::close(fds[0]);
        return outcome;
    }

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
        outcome.failure = timedOut ? QStringLiteral("não terminou em %1 s").arg(limits.seconds)
                                   : QStringLiteral("respondeu mais de %1 bytes").arg(maxResultBytes);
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
    outcome.failure = describeStatus(status, limits, outcome.result);
    outcome.result.clear();
    return outcome;
}

namespace {

int runWork(int argc, char** argv, const std::function<QByteArray(const QStringList& arguments)>& work)
{
    bool memoryOk = false;
    bool secondsOk = false;
    const quint64 memory = argc > 2 ? QByteArray(argv[1]).toULongLong(&memoryOk) : 0;
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt(&secondsOk) : 0;
    if (!memoryOk || !secondsOk || seconds <= 0)
        return kExitBadStart;
    const quint64 memoryLimit = addressSpaceInUse() + memory;
    const rlimit addressSpace{memoryLimit, memoryLimit};
    setrlimit(RLIMIT_AS, &addressSpace);
    const rlimit cpu{static_cast<rlim_t>(seconds), static_cast<rlim_t>(seconds) + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    QStringList arguments;
    for (int i = 3; i < argc; ++i)
        arguments.push_back(QFile::decodeName(argv[i]));
    try {
        return writeAll(kResultFd, work(arguments)) ? 0 : kExitWriteFailed;
    } catch (const std::bad_alloc&) {
        // Nothing is allocated on the way out: the mark is a constant.
        const ssize_t sent = ::write(kResultFd, kOutOfMemoryMark, sizeof kOutOfMemoryMark - 1);
        (void)sent;
        return kExitOutOfMemory;
    } catch (...) {
        return kExitFailed;
    }
}

} // namespace

void childMain(int argc, char** argv, const std::function<QByteArray(const QStringList& arguments)>& work)
{
    _exit(runWork(argc, argv, work));
}

} // namespace db
