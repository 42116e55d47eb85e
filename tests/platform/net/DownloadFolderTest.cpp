/*
 * Exercises net::DownloadFolder on real folders under temporary bases. create() takes a root path,
 * makes missing parents and returns an owning pointer, or null with a reason. The folder lives as
 * long as that pointer, so scope decides whether a run counts as going on or ended.
 */
#include "platform/net/DownloadFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The assertion returns from this helper only, so a caller carries on after a failed open.
void put(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

TEST(DownloadFolder, EachRunGetsAPrivateFolderThatGoesAwayWithIt)
{
    QTemporaryDir base;
    QString path;
    {
        // Neither "cache" nor "lumitrovo" exists yet, so create() has to make both levels.
        const auto folder = net::DownloadFolder::create(base.filePath("cache/lumitrovo"));
        ASSERT_TRUE(folder);
        path = folder->path();
        EXPECT_TRUE(path.startsWith(base.filePath("cache/lumitrovo/")));
        EXPECT_TRUE(path.endsWith('/'));
        const QFileInfo info(path);
        EXPECT_TRUE(info.isDir());
        EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
                                        QFileDevice::ExeGroup | QFileDevice::ExeOther),
                  QFileDevice::Permissions());
        put(path + "I____Img1_casa.jpg");
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(DownloadFolder, LeftOversOfEndedRunsAreRemovedAndRunningOnesKept)
{
    QTemporaryDir base;
    const QString root = base.filePath("lumitrovo");
    // Held until the test ends, so this run still counts as going on when the second create()
    // looks through the root.
    const auto running = net::DownloadFolder::create(root);
    ASSERT_TRUE(running);
    put(running->path() + "emuso.jpg");
    // A run that crashed: its folder and lock file are there, nobody holds the lock.
    ASSERT_TRUE(QDir().mkpath(root + "/baixados-velho1"));
    put(root + "/baixados-velho1/.em-uso");
    put(root + "/baixados-velho1/antigo.jpg");
    // Not a run's folder.
    ASSERT_TRUE(QDir().mkpath(root + "/outra"));
    // A link among them is never followed.
    QTemporaryDir elsewhere;
    put(elsewhere.filePath("guardado.txt"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), root + "/baixados-ligado"));

    const auto next = net::DownloadFolder::create(root);
    ASSERT_TRUE(next);
    EXPECT_NE(next->path(), running->path());
    EXPECT_FALSE(QFileInfo::exists(root + "/baixados-velho1"));
    EXPECT_TRUE(QFileInfo::exists(running->path() + "emuso.jpg"));
    EXPECT_TRUE(QFileInfo(root + "/outra").isDir());
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath("guardado.txt")));
}

TEST(DownloadFolder, ABaseThatCannotBeMadeIsReported)
{
    QTemporaryDir base;
    // A plain file stands where a parent folder is needed, so making the path fails whatever the
    // user's permissions.
    put(base.filePath("arquivo"));
    QString why;
    EXPECT_EQ(net::DownloadFolder::create(base.filePath("arquivo/lumitrovo"), &why), nullptr);
    EXPECT_FALSE(why.isEmpty());
}

} // namespace
