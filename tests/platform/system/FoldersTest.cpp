/*
 * Checks the text helpers that finish or cut a path, then the functions that derive the program's
 * folders from environment variables. BarraFinal changes its argument in place, while CortaNulo
 * returns its result. The folder tests set a variable through an EnvGuard in an inner scope and
 * ask for the folder while that guard lives, so the order of guard and call matters. Each expected
 * folder ends in a separator, which lets a file name be appended directly.
 */
#include "platform/system/ConfigFolder.h"
#include "platform/system/Folders.h"
#include "support/EnvGuard.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sys;


TEST(Folders, BarraFinal)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"/opt/trovo", "/opt/trovo/"},
        {"/opt/trovo   ", "/opt/trovo/"},
        {"/opt/trovo/  ", "/opt/trovo/  "},   // already ends in the separator: unchanged
        {"C:\\TROVO\\", "C:\\TROVO\\"},
        {"", "/"},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.in);
        BarraFinal(text);
        EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(Folders, CortaNulo)
{
    EXPECT_EQ(CortaNulo("abc"), "abc");
    // The zero is joined in as a QChar because a C string literal converted to QString would
    // already end there, leaving nothing to cut.
    EXPECT_EQ(CortaNulo(QString("ab") + QChar(0) + "cd"), "ab");
    EXPECT_EQ(CortaNulo(QString(QChar(0)) + "cd"), "");
}

TEST(Folders, ConfigFolderFollowsXdgConfigHome)
{
    {
        EnvGuard env("XDG_CONFIG_HOME", "/tmp/cfg-test/");
        EXPECT_EQ(configFolder(), "/tmp/cfg-test/lumitrovo/");
        EXPECT_EQ(PastaWindows(), "/tmp/cfg-test/lumitrovo/");
    }
    // An empty or relative value counts as no value: a relative one would make the folder depend
    // on the current directory.
    for (const QByteArray& unusable : {QByteArray(""), QByteArray("relative/dir")}) {
        EnvGuard env("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(configFolder(), QDir::homePath() + "/.config/lumitrovo/") << unusable.constData();
    }
}

TEST(Folders, DataAndCacheFoldersFollowTheirXdgVariables)
{
    struct Case {
        const char* variable;
        QString (*folder)();
        const char* fallback;
    };
    for (const Case& c : {Case{"XDG_DATA_HOME", &dataFolder, "/.local/share/lumitrovo/"},
                          Case{"XDG_CACHE_HOME", &cacheFolder, "/.cache/lumitrovo/"}}) {
        {
            // No final slash here, unlike the configuration test's value; the separator before
            // lumitrovo has to be added.
            EnvGuard env(c.variable, "/tmp/xdg-test");
            EXPECT_EQ(c.folder(), "/tmp/xdg-test/lumitrovo/") << c.variable;
        }
        for (const QByteArray& unusable : {QByteArray(""), QByteArray("relative/dir")}) {
            EnvGuard env(c.variable, unusable);
            EXPECT_EQ(c.folder(), QDir::homePath() + QLatin1String(c.fallback)) << c.variable;
        }
    }
}

TEST(Folders, TemporaryFolderEndsInSeparator)
{
    QTemporaryDir tmp;
    EnvGuard env("TMPDIR", tmp.path().toUtf8());
    EXPECT_EQ(PastaTemporaria().toStdString(), (tmp.path() + "/").toStdString());
}
