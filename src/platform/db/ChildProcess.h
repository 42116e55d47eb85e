#pragma once
// Work that may run away (a reader of outside files that can loop, exhaust memory or
// crash on damaged input) done in a child process of its own, under a limit of memory
// and of time. The child is a copy of this process made by fork: the work must only use
// what it creates itself (no thread, connection or lock of the parent), and its result
// comes back as bytes through a pipe.
#include <QByteArray>
#include <QString>
#include <functional>

namespace db {

struct ChildLimits {
    quint64 memoryBytes = 0;   // address space the child may add to what the parent has
    int seconds = 0;           // wall-clock time (and processor time) the child may use
};

struct ChildOutcome {
    bool finished = false;     // the work ended normally and its whole result came back
    QByteArray result;
    QString failure;           // why not, in words for a message
};

// Runs `work` in a child process and gives its result. A child that throws, ends by a
// signal, overruns the limits or sends more than `maxResultBytes` is stopped and
// reported as a failure; this call never waits longer than the time limit.
ChildOutcome runInChild(const ChildLimits& limits, const std::function<QByteArray()>& work,
                        qsizetype maxResultBytes = 64 * 1024 * 1024);

} // namespace db
