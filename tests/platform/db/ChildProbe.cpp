// A child program for the tests of runInChild(): its first argument says what it does.
//   answer N    answers "result:" and N times "x"
//   crash       ends by SIGSEGV
//   throws      throws
//   eats        takes memory until none is left
//   loops       spins for ever
//   itself      answers its own program file, its number of threads and its open descriptors
//   importer F  answers the Access reader's program and what importing the file F gives
#include "platform/db/ChildProcess.h"
#include "platform/db/Database.h"
#include "platform/db/JetImport.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <dirent.h>
#include <csignal>
#include <stdexcept>
#include <vector>

int main(int argc, char** argv)
{
    db::childMain(argc, argv, [](const QStringList& arguments) -> QByteArray {
        const QString what = arguments.value(0);
        if (what == QLatin1String("answer"))
            return QByteArray("result:") + QByteArray(arguments.value(1).toInt(), 'x');
        if (what == QLatin1String("crash"))
            std::raise(SIGSEGV);
        if (what == QLatin1String("eats")) {
            std::vector<std::vector<char>> hoard;
            for (;;)
                hoard.emplace_back(std::size_t(16) << 20, 'x');
        }
        if (what == QLatin1String("loops")) {
            std::atomic<unsigned> spins{0};
            for (;;)
                spins.fetch_add(1, std::memory_order_relaxed);
        }
        if (what == QLatin1String("itself")) {
            const QStringList threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            QStringList descriptors;
            DIR* listing = opendir("/proc/self/fd");
            while (const dirent* entry = listing ? readdir(listing) : nullptr)
                // The listing's own descriptor is open while it is read.
                if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != dirfd(listing))
                    descriptors.push_back(QString::fromLatin1(entry->d_name));
            if (listing)
                closedir(listing);
            std::sort(descriptors.begin(), descriptors.end(),
                      [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
            return (QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath() + QLatin1Char('\n') +
                    QString::number(threads.size()) + QLatin1Char('\n') + descriptors.join(QLatin1Char(' ')))
                .toUtf8();
        }
        if (what == QLatin1String("importer")) {
            QString answer = db::importProgram() + QLatin1Char('\n');
            try {
                db::importAccessFile(arguments.value(1));
                answer += QStringLiteral("imported");
            } catch (const vb::VbError& e) {
                answer += e.description;
            }
            return answer.toUtf8();
        }
        throw std::runtime_error("no");
    });
}
