#include "platform/system/Process.h"
#include "platform/system/Vulkan.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace sys {

namespace {

// Runs in the child between fork and exec: only system calls here.
void closeInheritedDescriptorsOnExec()
{
#ifdef CLOSE_RANGE_CLOEXEC
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
    struct rlimit limit {};
    int top = 1024;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        top = limit.rlim_cur < 65536 ? static_cast<int>(limit.rlim_cur) : 65536;
    for (int fd = 3; fd < top; ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

void prepare(QProcess& process, const Command& command)
{
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    if (!command.workingDirectory.isEmpty())
        process.setWorkingDirectory(command.workingDirectory);
    process.setProcessEnvironment(ambienteDosProgramas());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setChildProcessModifier(closeInheritedDescriptorsOnExec);
}

// Lets a running program go on by itself: its process object is deleted when it ends.
// It has no parent, so the player's exit does not end the program either: the object of a
// program still running then is left to the end of the process on purpose.
void release(QProcess* process)
{
    if (process->state() == QProcess::NotRunning) {
        delete process;
        return;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_ignore_object(process);   // not a leak: see above
#endif
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

} // namespace

std::optional<QStringList> splitWords(const QString& text)
{
    QStringList words;
    QString word;
    bool inWord = false;   // a word has begun (quotes alone make an empty word)
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype close = text.indexOf(QLatin1Char('\''), i + 1);
            if (close < 0)
                return std::nullopt;
            word += text.mid(i + 1, close - i - 1);
            inWord = true;
            i = close;
        } else if (c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            for (; j < n && text[j] != QLatin1Char('"'); ++j) {
                if (text[j] == QLatin1Char('\\') && j + 1 < n) {
                    const QChar next = text[j + 1];
                    if (next == QLatin1Char('\n')) {
                        ++j;
                        continue;
                    }
                    if (next == QLatin1Char('$') || next == QLatin1Char('`') || next == QLatin1Char('"')
                        || next == QLatin1Char('\\')) {
                        word += next;
                        ++j;
                        continue;
                    }
                }
                word += text[j];
            }
            if (j >= n)
                return std::nullopt;
            inWord = true;
            i = j;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < n) {
                ++i;
                if (text[i] == QLatin1Char('\n'))
                    continue;
                word += text[i];
            } else {
                word += c;   // a final backslash stays as typed
            }
            inWord = true;
        } else if (isBlank(c)) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

std::optional<Command> makeCommand(const QString& program, const QString& parameters)
{
    const auto words = splitWords(parameters);
    if (!words)
        return std::nullopt;
    return Command{program, *words, {}};
}

bool ExecutaEspera(const Command& command, int32_t limiteMs, bool esperaOcioso, bool oculta)
{
    (void)esperaOcioso;
    (void)oculta;
    const QDeadlineTimer deadline = limiteMs > 0 ? QDeadlineTimer(limiteMs)
                                                 : QDeadlineTimer(QDeadlineTimer::Forever);
    auto* process = new QProcess;
    prepare(*process, command);
    process->start();
    bool ended = false;
    if (process->waitForStarted(static_cast<int>(deadline.remainingTime())))
        ended = process->waitForFinished(static_cast<int>(deadline.remainingTime()));
    release(process);
    return ended;
}

bool startProgram(const Command& command)
{
    // Started as our own child rather than detached, so that the descriptor rule above
    // applies to it too.
    auto* process = new QProcess;
    prepare(*process, command);
    process->start();
    const bool started = process->waitForStarted(-1);
    release(process);
    return started;
}

} // namespace sys
