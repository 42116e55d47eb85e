#include "startup/componentes.h"

#include "platform/controls/FilmeFlash.h"

#include "support/EnvGuard.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>


TEST(Componentes, BrowserNeedsWebEngineAndItsHelperProgram)
{
    QTemporaryDir dir;
    const QString helper = dir.filePath("QtWebEngineProcess");
    ASSERT_TRUE(testfiles::write(helper, "#!/bin/sh\n"));
    EnvGuard sandbox("QTWEBENGINE_DISABLE_SANDBOX", "1");
    {
        EnvGuard env("QTWEBENGINEPROCESS_PATH", dir.filePath("missing").toUtf8());
        EXPECT_FALSE(VerificaExplorer());
    }
    {
        EnvGuard env("QTWEBENGINEPROCESS_PATH", helper.toUtf8());
        EXPECT_FALSE(VerificaExplorer());   // not executable
        QFile::setPermissions(helper, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(VerificaExplorer(), construidoComNavegador());
    }
    // This machine has Qt WebEngine installed: built with it, the browser is there.
    EXPECT_EQ(VerificaComponentes().lExisteIE, construidoComNavegador());
}

TEST(Componentes, AsRootTheBrowserNeedsItsSandboxSwitchedOff)
{
    if (::geteuid() != 0 || !construidoComNavegador())
        GTEST_SKIP() << "only as root in a build with Qt WebEngine";
    EnvGuard sandbox("QTWEBENGINE_DISABLE_SANDBOX", "0");
    EnvGuard flags("QTWEBENGINE_CHROMIUM_FLAGS", "");
    EXPECT_FALSE(VerificaExplorer());
    EnvGuard noSandbox("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    EXPECT_TRUE(VerificaExplorer());
}

TEST(Componentes, FlashMoviesPlayOnlyWithTheBrowserAndTheRuffleFiles)
{
    if (!construidoComNavegador())
        GTEST_SKIP() << "only in a build with Qt WebEngine";
    EnvGuard sandbox("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QTemporaryDir vazia;
    {
        // A Ruffle folder without ruffle.js is no Ruffle; the copy beside the program or in
        // the build tree is used instead, when there is one.
        EnvGuard ruffle("TROVO_RUFFLE", vazia.path().toUtf8());
        EXPECT_NE(controls::pastaRuffle(), QDir(vazia.path()).absolutePath());
    }
    QTemporaryDir pasta;
    ASSERT_TRUE(testfiles::write(pasta.filePath("ruffle.js"), "// Ruffle\n"));
    EnvGuard ruffle("TROVO_RUFFLE", pasta.path().toUtf8());
    EXPECT_EQ(controls::pastaRuffle(), QDir(pasta.path()).absolutePath());
    EXPECT_TRUE(VerificaFlash());
    EXPECT_TRUE(VerificaComponentes().lExisteFlash);
    // Without the browser's helper program no movie plays.
    EnvGuard helper("QTWEBENGINEPROCESS_PATH", vazia.filePath("missing").toUtf8());
    EXPECT_FALSE(VerificaFlash());
    EXPECT_FALSE(VerificaComponentes().lExisteFlash);
}
