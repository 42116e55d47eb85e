#pragma once
// Work that may run away (a reader of outside files that can loop, exhaust memory or
// crash on damaged input) done in a process of its own, under a limit of memory and of
// time. The process is a program of ours started afresh (spawned and executed, never a
// copy of this process made by fork alone: a copy of a process that runs threads holds
// every lock that one of them held at the fork, the heap's, SQLite's, Qt's, and may wait
// for it for ever). Its main is childMain(); its result comes back as bytes through a pipe.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {

struct ChildLimits {
    quint64 memoryBytes = 0;   // address space the child may add to what it has at its start
    int seconds = 0;           // wall-clock time (and processor time) the child may use
};

struct ChildOutcome {
    bool finished = false;     // the work ended normally and its whole result came back
    QByteArray result;
    QString failure;           // why not, in words for a message
};

// Runs `program` (whose main is childMain()) with `arguments` and gives its result. A child
// that cannot be started, throws, ends by a signal, overruns the limits or sends more than
// `maxResultBytes` is stopped and reported as a failure; this call never waits longer than
// the time limit. The child has none of this process's open files but the pipe, and its
// standard input and output and its error output are /dev/null.
ChildOutcome runInChild(const ChildLimits& limits, const QString& program, const QStringList& arguments,
                        qsizetype maxResultBytes = 64 * 1024 * 1024);

// The main of a program that runInChild() starts: sets the limits it was given, does
// `work` with the arguments runInChild() was given, sends the result and ends the process
// with its status, without the exit handlers (the libraries' teardown, a sanitizer's leak
// report): nothing of the child's is left to them once its result is sent.
[[noreturn]] void childMain(int argc, char** argv,
                            const std::function<QByteArray(const QStringList& arguments)>& work);

} // namespace db
