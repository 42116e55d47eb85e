#include "support/ErrorNumber.h"
#include "platform/db/DbError.h"
#include "platform/db/FileLock.h"
#include "support/CanoVigiado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A file system that grants an exclusive lock only on a file open for writing, as NFS
// does (flock there is a byte-range lock): on the player's read-only descriptor it says
// EBADF; a shared lock it grants.
int exclusiveNeedsWriting(int fd, int operation)
{
    if (operation & LOCK_EX) {
        errno = EBADF;
        return -1;
    }
    return ::flock(fd, operation);
}

// A file system without any lock service.
int noLocks(int, int)
{
    errno = ENOLCK;
    return -1;
}

class FileLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("trovo.mdb"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteúdo");
    }

    // What another opener of the file gets when it asks for `operation` without waiting:
    // 0, or the errno of the refusal.
    int otherOpener(int operation) const
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        const int result = ::flock(fd, operation | LOCK_NB) == 0 ? 0 : errno;
        ::close(fd);
        return result;
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(FileLockTest, WhereAnExclusiveLockNeedsAWritableFileASharedOneIsHeld)
{
    {
        auto lock = db::FileLock::acquire(path, exclusiveNeedsWriting);
        EXPECT_TRUE(lock->isShared());
        // A real shared lock: others may share it, none may hold the file exclusively.
        EXPECT_EQ(otherOpener(LOCK_EX), EWOULDBLOCK);
        EXPECT_EQ(otherOpener(LOCK_SH), 0);
    }
    EXPECT_EQ(otherOpener(LOCK_EX), 0);   // let go with the object

    auto exclusive = db::FileLock::acquire(path);
    EXPECT_FALSE(exclusive->isShared());
    EXPECT_EQ(otherOpener(LOCK_SH), EWOULDBLOCK);
}

TEST_F(FileLockTest, RefusalsThatAreNotAboutWritingStillStopTheOpen)
{
    EXPECT_EQ(errorNumber([&] { db::FileLock::acquire(path, noLocks); }), db::ErrDiskOrNetwork);
    // The fallback does not take a file that another opener holds exclusively.
    auto held = db::FileLock::acquire(path);
    EXPECT_EQ(errorNumber([&] { db::FileLock::acquire(path, exclusiveNeedsWriting); }), db::ErrDatabaseInUse);
    EXPECT_EQ(errorNumber([&] { db::FileLock::acquire(path); }), db::ErrDatabaseInUse);
}

} // namespace

// A project whose name leads to a pipe (or a link to one) or a folder is refused at once,
// as no database file: nothing waits for a writer.
TEST_F(FileLockTest, APipeOrAFolderNamedAsTheProjectIsRefusedWithoutWaiting)
{
    CanoVigiado cano(dir.filePath(QStringLiteral("cano.mdb")));
    ASSERT_TRUE(cano.feito());
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("cano.mdb")), dir.filePath(QStringLiteral("elo.mdb"))));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta.mdb")));
    for (const char* nome : {"cano.mdb", "elo.mdb", "pasta.mdb"}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(errorNumber([&] { db::FileLock::acquire(dir.filePath(QString::fromLatin1(nome))); }),
                  db::ErrUnrecognizedFormat);
    }
    EXPECT_EQ(errorNumber([&] { db::FileLock::acquire(dir.filePath(QStringLiteral("nada.mdb"))); }), db::ErrFileNotFound);
    cano.release();
    EXPECT_FALSE(cano.blocked());
}
