// A window's menu bar on a real X display (Xvfb): the player's menus stay in its
// full-screen window, and making the bar does not look for a desktop's global menu (a
// connection to the session bus, which cost the start some ten milliseconds).
#include "support/ExigeX11.h"
#include "support/TesteFilho.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

// Whether a thread of this process carries `nome`.
bool temFio(const QByteArray& nome)
{
    const QDir fios(QStringLiteral("/proc/self/task"));
    for (const QString& fio : fios.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(fios.filePath(fio + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == nome)
            return true;
    }
    return false;
}

} // namespace

// Run by the test below in a process of its own, where nothing asked the session bus yet.
TEST(BarraMenus, Filho)
{
    if (!qEnvironmentVariableIsSet("TROVO_TESTE_BARRA"))
        GTEST_SKIP() << "run by AWindowsMenuBarStaysInItWithoutAskingTheSessionBusForAGlobalMenu";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_FALSE(temFio("QDBusConnection"));
    QMainWindow janela;
    QMenuBar* barra = janela.menuBar();
    barra->addMenu(QStringLiteral("&Projeto"));
    // (Showing a window may open the bus for other reasons, such as accessibility.)
    EXPECT_FALSE(temFio("QDBusConnection"));
    janela.show();
    EXPECT_FALSE(barra->isNativeMenuBar());
    EXPECT_TRUE(barra->isVisible());
}

TEST(BarraMenus, AWindowsMenuBarStaysInItWithoutAskingTheSessionBusForAGlobalMenu)
{
    EXIGE(naTelaX11(), kForaDaTelaX11);
    const TesteFilho filho = executaTesteFilho(QStringLiteral("BarraMenus.Filho"),
                                               {{QStringLiteral("TROVO_TESTE_BARRA"), QStringLiteral("1")},
                                                {QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName()}});
    EXPECT_TRUE(filho.passou()) << filho.saida.toStdString();
}
