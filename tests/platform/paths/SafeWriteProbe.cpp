// Writes a file through the safe-write helper under a file-size limit, the way a full disk
// refuses bytes: usage  safewrite_probe <target> <bytes> <limit> whole|parts
// Prints "ok" or "failed" and exits 0; exits 2 on a wrong call.
#include "platform/paths/SafeWrite.h"

#include <QByteArray>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const QString target = QString::fromLocal8Bit(argv[1]);
    const qint64 bytes = std::atoll(argv[2]);
    const rlim_t limit = static_cast<rlim_t>(std::atoll(argv[3]));
    // The limit as `ulimit -f` sets it, the signal of a write beyond left as it is: the
    // safe write must turn it into a failed write.
    const rlimit fsize{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &fsize) != 0)
        return 2;

    const QByteArray content(bytes, 'n');
    bool ok = false;
    if (std::strcmp(argv[4], "whole") == 0) {
        ok = paths::writeFileWhole(target, content);
    } else {
        paths::SafeFile file(target);
        ok = file.open();
        for (qint64 at = 0; ok && at < bytes; at += 1000)
            ok = file.write(content.constData() + at, std::min<qint64>(1000, bytes - at));
        ok = ok && file.commit();
    }
    std::puts(ok ? "ok" : "failed");
    return 0;
}
