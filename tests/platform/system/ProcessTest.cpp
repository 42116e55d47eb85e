/*
 * Splits command lines into words and runs real shell scripts to check how programs are started,
 * waited for and given their surroundings. The scripts report through files in a temporary folder:
 * what they received, or that they ended. Where timing matters, a script is held until the test
 * creates a second file, so "still running" is a certainty and not a race. The waiting and the
 * non-waiting start are both checked for failed starts and for descriptors kept from the program.
 * The Vulkan test changes the process's own environment, so the order of its steps matters.
 */
#include "platform/system/Process.h"
#include "platform/system/Vulkan.h"
#include "support/TestFiles.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace sys;

namespace {

QString script(const QTemporaryDir& dir, const QString& name, const QByteArray& body)
{
    const QString path = dir.filePath(name);
    testfiles::writeScript(path, body);
    return path;
}

using testfiles::readText;

// Waits until the file holds some text.
bool waitForFile(const QString& path, int ms)
{
    // Polls every 20 ms for text, not for existence: the shell's redirection creates the file
    // empty before anything is written. The last read comes after the loop, so text that arrives
    // just as the time runs out still counts.
    QDeadlineTimer deadline(ms);
    while (readText(path).isEmpty() && !deadline.hasExpired())
        QThread::msleep(20);
    return !readText(path).isEmpty();
}

} // namespace

// An empty line gives an empty list, while an unclosed quote gives no value at all, so callers can
// tell "no arguments" from "badly written". Quotes join to the text around them (x'a b'y is the
// one word "xa by"), and an empty pair still makes a word.
TEST(SplitWords, SplitsAsAShellSplitsWords)
{
    struct Case { const char* in; QStringList out; };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"/q", {"/q"}},
        {"  a\tb \n c  ", {"a", "b", "c"}},
        {"'a b' \"c d\"", {"a b", "c d"}},
        {"x'a b'y", {"xa by"}},
        {"'' \"\"", {"", ""}},
        {"a\\ b", {"a b"}},
        {"\"a\\\"b\\\\c\\d\"", {"a\"b\\c\\d"}},   // inside "..." only \" and \\ escape here
        {"'a\\b'", {"a\\b"}},
        {"$HOME *.txt a;b|c", {"$HOME", "*.txt", "a;b|c"}},   // nothing expanded
        {"a\\\nb", {"ab"}},
        {"end\\", {"end\\"}},
    };
    for (const auto& c : cases) {
        const auto words = splitWords(QString::fromUtf8(c.in));
        ASSERT_TRUE(words.has_value()) << c.in;
        EXPECT_EQ(*words, c.out) << c.in;
    }
    // The last one reads "a\" once C++ has taken its own escapes: the backslash escapes the second
    // quote, so the opening one is never closed.
    for (const char* bad : {"'open", "a \"open", "\"a\\\""})
        EXPECT_FALSE(splitWords(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(ExecutaEspera, WaitsForTheEndAndPassesTheArguments)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("out.txt");
    // The delay comes before the writing, so a call that did not wait would find no file. printf
    // repeats its format for each argument, which puts a bar after every one and shows where they
    // were split; the first is the output path itself. The two spaces in "dois  espacos" survive
    // only if the quoted word is passed whole.
    const QString prog = script(dir, "grava.sh", "sleep 0.2\nprintf '%s|' \"$@\" > \"$1\"\nexit 3\n");
    const auto cmd = makeCommand(prog, "'" + out + "' \"dois  espacos\" tres");
    ASSERT_TRUE(cmd.has_value());
    EXPECT_TRUE(ExecutaEspera(*cmd, 0, false, false));   // a non-zero exit code still ended
    EXPECT_EQ(readText(out), out + "|dois  espacos|tres|");
}

TEST(ExecutaEspera, ProgramThatDoesNotStartFailsAtOnce)
{
    QTemporaryDir dir;
    const QString notExecutable = dir.filePath("plain.txt");
    ASSERT_TRUE(testfiles::write(notExecutable, "text"));
    // Two ways of not starting: no file there, and a file that exists but is not executable. With
    // the limit at 0 the wait has no end of its own, so a failed start must be noticed at once.
    for (const QString& program : {dir.filePath("missing.exe"), notExecutable}) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(ExecutaEspera(Command{program, {}, {}}, 0, false, false)) << program.toStdString();
        EXPECT_LT(timer.elapsed(), 30000);
    }
}

// A program that ends only once the test lets it: it waits for the file `go`, then
// writes "fim" into the file `done`.
QString gatedScript(const QTemporaryDir& dir)
{
    // The first argument is `done` and the second is `go`. Only the existence of `go` is tested,
    // so an empty file is enough to release the script.
    return script(dir, "lento.sh",
                  "while [ ! -e \"$2\" ]; do sleep 0.02; done\necho fim > \"$1\"\n");
}

TEST(ExecutaEspera, TimeLimitReturnsFalseAndLeavesTheProgramRunning)
{
    QTemporaryDir dir;
    const QString done = dir.filePath("done.txt");
    const QString go = dir.filePath("go");
    const QString prog = gatedScript(dir);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(ExecutaEspera(Command{prog, {done, go}, {}}, 150, false, false));
    // Slightly under the 150 ms limit, to allow for the coarseness of timers.
    EXPECT_GE(timer.elapsed(), 140);
    EXPECT_FALSE(QFile::exists(done));
    ASSERT_TRUE(testfiles::write(go, ""));
    EXPECT_TRUE(waitForFile(done, 30000));   // the program went on and finished
    // Within a limit long enough, the same program counts as ended.
    QFile::remove(done);
    // `go` is still there, so this run is not held. `done` was removed before it, so finding it
    // again proves that the second run wrote it.
    EXPECT_TRUE(ExecutaEspera(Command{prog, {done, go}, {}}, 60000, true, true));
    EXPECT_TRUE(QFile::exists(done));
}

TEST(StartProgram, StartsWithoutWaiting)
{
    QTemporaryDir dir;
    const QString done = dir.filePath("done.txt");
    const QString go = dir.filePath("go");
    const QString prog = gatedScript(dir);
    // The program cannot end before the test lets it: startProgram returns all the same.
    EXPECT_TRUE(startProgram(Command{prog, {done, go}, {}}));
    EXPECT_FALSE(QFile::exists(done));
    ASSERT_TRUE(testfiles::write(go, ""));
    EXPECT_TRUE(waitForFile(done, 30000));
    EXPECT_FALSE(startProgram(Command{dir.filePath("missing.exe"), {}, {}}));
}

TEST(Processes, PlayerDescriptorsDoNotReachTheProgram)
{
    QTemporaryDir dir;
    const QString held = dir.filePath("held.db");
    QFile(held).open(QIODevice::WriteOnly);
    // Without close-on-exec the descriptor would pass to a started program by default, so
    // "fechado" below can only come from the starting code closing it. Numbers 0 to 2 are the
    // standard streams, which a program has anyway, hence the check for 3 or more.
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);   // no close-on-exec
    ASSERT_GE(fd, 3);
    const QString prog = script(dir, "fds.sh",
        "if [ -e /proc/self/fd/$1 ]; then echo aberto > \"$2\"; else echo fechado > \"$2\"; fi\n");
    const QString waited = dir.filePath("waited.txt");
    const QString started = dir.filePath("started.txt");
    EXPECT_TRUE(ExecutaEspera(Command{prog, {QString::number(fd), waited}, {}}, 0, false, false));
    EXPECT_TRUE(startProgram(Command{prog, {QString::number(fd), started}, {}}));
    EXPECT_TRUE(waitForFile(started, 5000));
    EXPECT_EQ(readText(waited), "fechado");
    EXPECT_EQ(readText(started), "fechado");
    // fcntl fails with -1 on a closed descriptor: closing must happen on the program's side only.
    EXPECT_NE(::fcntl(fd, F_GETFD), -1);   // still open in the player
    ::close(fd);
}

TEST(Processes, AProgramRunsInTheWorkingFolderItIsGiven)
{
    QTemporaryDir dir;
    QTemporaryDir outra;
    const QString saida = dir.filePath("pasta.txt");
    // With sh -c, the first argument after the command text becomes $0, so the output path is read
    // from there.
    ASSERT_TRUE(ExecutaEspera(Command{"/bin/sh", {"-c", "pwd > \"$0\"", saida}, outra.path()}, 30000, false, false));
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The temporary folder may be reached through a link, and pwd may print the resolved path, so
    // the expected one is resolved too.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), QFileInfo(outra.path()).canonicalFilePath());
}

TEST(Processes, AProgramDoesNotInheritThePlayersOwnVulkanSettingButKeepsTheRest)
{
    QTemporaryDir dir;
    const QString saida = dir.filePath("ambiente.txt");
    // The form without a colon gives "nenhum" only when the variable is unset; one set but empty
    // would print nothing. This tells a variable removed for the program from one merely emptied.
    const Command mostra{"/bin/sh", {"-c", "printf '%s|%s' \"${VK_ICD_FILENAMES-nenhum}\" \"$TROVO_TESTE\" > \"$0\"", saida}, {}};
    qputenv("TROVO_TESTE", "herdado");
    // Both are cleared first, so that a driver list inherited from the environment of the test run
    // cannot change the first half.
    qunsetenv("VK_ICD_FILENAMES");
    qunsetenv("VK_DRIVER_FILES");
    // The player's own setting stays in the player and goes to no program.
    dispensaDriversVulkan();
    EXPECT_EQ(qgetenv("VK_ICD_FILENAMES"), "/dev/null");
    ASSERT_TRUE(ExecutaEspera(mostra, 30000, false, false));
    EXPECT_EQ(readText(saida), "nenhum|herdado");
    // A list of drivers chosen for the player is not the player's own setting: it stays,
    // for the programs too.
    qputenv("VK_ICD_FILENAMES", "/escolhido.json");
    dispensaDriversVulkan();
    EXPECT_EQ(qgetenv("VK_ICD_FILENAMES"), "/escolhido.json");
    ASSERT_TRUE(ExecutaEspera(mostra, 30000, false, false));
    EXPECT_EQ(readText(saida), "/escolhido.json|herdado");
}
