#include "startup/componentes.h"

#include "support/EnvGuard.h"
#include "support/TestFiles.h"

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
