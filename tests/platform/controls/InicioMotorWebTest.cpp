// The engine's start behind the screen: a box shown before the engine has started keeps its
// place and opens its page once the engine runs; an engine that lacks what it needs is never
// started, and the box says why.
#include "platform/controls/MotorWeb.h"
#include "platform/controls/NavegadorWeb.h"
#include "support/EnvGuard.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

void grava(const QString& caminho, const QByteArray& titulo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<!doctype html><html><head><meta charset=\"utf-8\"><title>" + titulo + "</title></head><body><p>"
            + titulo + "</p></body></html>");
}

// A lesson's two pages and its shown window.
struct Licao {
    QTemporaryDir pasta;
    QWidget janela;
    Licao()
    {
        grava(pasta.filePath("a.html"), "A");
        grava(pasta.filePath("b.html"), "B");
        janela.resize(400, 300);
        janela.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&janela));
    }
    std::unique_ptr<controls::NavegadorWeb> caixa()
    {
        auto nav = std::make_unique<controls::NavegadorWeb>(&janela);
        nav->setGeometry(10, 10, 300, 200);
        nav->setArquivoPermitido([caminho = pasta.path()](const QString& c) { return c.startsWith(caminho + '/'); });
        nav->show();
        return nav;
    }
    bool mostra(const controls::NavegadorWeb& nav, const QString& titulo) const
    {
        return QTest::qWaitFor([&] { return nav.LocationName() == titulo; }, 60000);
    }
};

} // namespace

// A box shown before the engine has started keeps its place: its screen's entry loads
// nothing of the engine. Once the window has been painted the engine starts and the box
// opens its address.
TEST(InicioMotorWeb, ABoxShownBeforeTheEngineStartedOpensItsPageOnceTheWindowHasBeenPainted)
{
    if (controls::bibliotecaWeb().isEmpty())
        GTEST_SKIP() << "the browser's library is not here (built without Qt WebEngine)";
    if (controls::motorWebIniciado())
        GTEST_SKIP() << "an earlier test of this process started the engine (ctest runs each test alone)";
    Licao licao;
    std::unique_ptr<controls::NavegadorWeb> nav = licao.caixa();
    nav->Navigate(licao.pasta.filePath("a.html"));
    EXPECT_FALSE(controls::motorWebIniciado()) << "the box's entry started the engine";
    EXPECT_EQ(nav->pagina(), nullptr);
    EXPECT_TRUE(nav->aviso().isEmpty());
    // A second address given meanwhile is the one opened.
    nav->Navigate(licao.pasta.filePath("b.html"));
    ASSERT_TRUE(licao.mostra(*nav, "B")) << nav->LocationName().toStdString();
    EXPECT_TRUE(controls::motorWebIniciado());
    EXPECT_FALSE(nav->CanGoBack());
}

// Without its resources the engine ends the whole process as it starts: it is not started
// then, the process goes on, and a box says why in its place.
TEST(InicioMotorWeb, WithoutTheEnginesResourcesTheEngineIsNotStartedAndABoxSaysWhy)
{
    if (controls::bibliotecaWeb().isEmpty())
        GTEST_SKIP() << "the browser's library is not here (built without Qt WebEngine)";
    if (controls::motorWebCarregado() || controls::motorWebIniciado() || !controls::motivoMotorWebParado().isEmpty())
        GTEST_SKIP() << "an earlier test of this process tried the engine (ctest runs each test alone)";
    QTemporaryDir vazia;
    EnvGuard recursos("QTWEBENGINE_RESOURCES_PATH", vazia.path().toUtf8());
    Licao licao;
    std::unique_ptr<controls::NavegadorWeb> nav = licao.caixa();
    nav->Navigate(licao.pasta.filePath("a.html"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nav->aviso().isEmpty(); }, 30000));
    EXPECT_TRUE(nav->aviso().contains(QString::fromUtf8("faltam os recursos do navegador"))) << nav->aviso().toStdString();
    EXPECT_FALSE(controls::motorWebIniciado());
    EXPECT_FALSE(controls::motorWebCarregado());
    EXPECT_EQ(nav->pagina(), nullptr);
}
