#include "startup/componentes.h"

#include "platform/controls/FilmeFlash.h"
#include "platform/controls/MotorWeb.h"
#include "platform/controls/NavegadorWeb.h"

#include "support/EnvGuard.h"
#include "support/MensagensGravadas.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <string>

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
    // This machine has Qt WebEngine installed: with the browser's library built, the browser
    // is there.
    EXPECT_EQ(VerificaComponentes().lExisteIE, construidoComNavegador());
}

// Without its resources the engine ends the whole process as it starts: the check looks for
// them where the engine does, and a lesson then plays without the engine, its boxes and movies
// saying why they cannot show.
TEST(Componentes, TheBrowserNeedsTheEnginesResources)
{
    if (!construidoComNavegador())
        GTEST_SKIP() << "only with the browser's library there";
    EnvGuard sandbox("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QTemporaryDir vazia;
    QTemporaryDir completa;
    ASSERT_TRUE(testfiles::write(completa.filePath("qtwebengine_resources.pak"), "pak"));
    QTemporaryDir comPasta;
    ASSERT_TRUE(QDir(comPasta.path()).mkdir("qtwebengine_resources.pak"));
    struct Caso {
        const char* nome;
        QString pasta;
        bool navegador;
    };
    const Caso casos[] = {
        {"empty folder", vazia.path(), false},
        {"missing folder", vazia.filePath("nada"), false},
        {"a folder in place of the file", comPasta.path(), false},
        {"the resources there", completa.path(), true},
    };
    QTemporaryDir ruffle;
    ASSERT_TRUE(testfiles::write(ruffle.filePath("ruffle.js"), "// Ruffle\n"));
    EnvGuard ruffleAqui("TROVO_RUFFLE", ruffle.path().toUtf8());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EnvGuard recursos("QTWEBENGINE_RESOURCES_PATH", c.pasta.toUtf8());
        EXPECT_EQ(VerificaExplorer(), c.navegador);
        // The boxes are shown all the same, each saying why its page cannot show.
        EXPECT_TRUE(VerificaComponentes().lExisteIE);
        EXPECT_EQ(VerificaFlash(), c.navegador);
        const QString motivo = controls::motivoMotorWebIndisponivel();
        EXPECT_EQ(motivo.contains(QString::fromUtf8("faltam os recursos do navegador")), !c.navegador)
            << motivo.toStdString();
        // A movie that cannot play says why in its place.
        controls::FilmeFlash flash(nullptr, c.navegador);
        flash.setMovie(ruffle.filePath("ruffle.js"));
        EXPECT_EQ(flash.aviso().contains(motivo) && !motivo.isEmpty(), !c.navegador) << flash.aviso().toStdString();
    }
}

TEST(Componentes, WithoutTheBrowsersLibraryThereIsNoBrowserAndMoviesShowTheirPlaceholder)
{
    EnvGuard sandbox("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QTemporaryDir pasta;
    ASSERT_TRUE(testfiles::write(pasta.filePath("ruffle/ruffle.js"), "// Ruffle\n"));
    EnvGuard ruffle("TROVO_RUFFLE", pasta.filePath("ruffle").toUtf8());
    const QString filme = pasta.filePath("filme.swf");
    ASSERT_TRUE(testfiles::write(filme, "FWS"));
    {
        // Not there: the start-up's checks say so, without loading anything.
        EnvGuard biblioteca("TROVO_BIBLIOTECA_WEB", pasta.filePath("libtrovoweb.so").toUtf8());
        EXPECT_TRUE(controls::bibliotecaWeb().isEmpty());
        EXPECT_FALSE(construidoComNavegador());
        EXPECT_FALSE(VerificaExplorer());
        EXPECT_FALSE(VerificaFlash());
        const Componentes c = VerificaComponentes();
        EXPECT_FALSE(c.lExisteIE);
        EXPECT_FALSE(c.lExisteFlash);
    }
    // There but no library: found at start, it fails when the first page loads it. A box
    // says why in its place and a movie shows its placeholder, as in a player without the
    // browser.
    const QString falsa = pasta.filePath("lib/libtrovoweb.so");
    ASSERT_TRUE(testfiles::write(falsa, "not a library"));
    EnvGuard biblioteca("TROVO_BIBLIOTECA_WEB", falsa.toUtf8());
    EXPECT_EQ(controls::bibliotecaWeb(), falsa);
    EXPECT_TRUE(construidoComNavegador());
    controls::NavegadorWeb caixa;
    caixa.Navigate(QStringLiteral("https://example.org/"));
    EXPECT_EQ(caixa.pagina(), nullptr);
    EXPECT_EQ(caixa.LocationURL(), QString());
    EXPECT_FALSE(caixa.CanGoBack());
    EXPECT_TRUE(caixa.aviso().contains(QString::fromUtf8("não pode ser mostrada"))) << caixa.aviso().toStdString();
    controls::FilmeFlash flash(nullptr, true);
    flash.setMovie(filme);
    // The movie's page is made once the event loop turns; the library fails to load then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return flash.estado() == controls::FilmeFlash::Estado::EspacoReservado; }, 5000));
    EXPECT_EQ(flash.pagina(), nullptr);
    EXPECT_EQ(flash.superficie(), nullptr);
    EXPECT_TRUE(flash.aviso().contains(QString::fromUtf8("não pode ser mostrado"))) << flash.aviso().toStdString();
}

TEST(Componentes, AsRootTheBrowserNeedsItsSandboxSwitchedOff)
{
    if (::geteuid() != 0 || !construidoComNavegador())
        GTEST_SKIP() << "only as root, with the browser's library there";
    EnvGuard sandbox("QTWEBENGINE_DISABLE_SANDBOX", "0");
    EnvGuard flags("QTWEBENGINE_CHROMIUM_FLAGS", "");
    EXPECT_FALSE(VerificaExplorer());
    EnvGuard noSandbox("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    EXPECT_TRUE(VerificaExplorer());
}

TEST(Componentes, FlashMoviesPlayOnlyWithTheBrowserAndTheRuffleFiles)
{
    if (!construidoComNavegador())
        GTEST_SKIP() << "only with the browser's library there";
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

// A machine where movies cannot play says why on the console, in Portuguese.
TEST(Componentes, WhyMoviesCannotPlayIsSaidInPortuguese)
{
    EnvGuard sandbox("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QTemporaryDir pasta;
    ASSERT_TRUE(testfiles::write(pasta.filePath("ruffle/ruffle.js"), "// Ruffle\n"));
    EnvGuard ruffle("TROVO_RUFFLE", pasta.filePath("ruffle").toUtf8());
    const QString naoHa = pasta.filePath("nada");
    const struct {
        const char* caso;
        QByteArray biblioteca; // TROVO_BIBLIOTECA_WEB; the one built when empty
        QByteArray ajudante;   // QTWEBENGINEPROCESS_PATH; Qt's own when empty
        const char* motivo;
    } casos[] = {
        {"no library", naoHa.toUtf8() + "/libtrovoweb.so", "", "a biblioteca do navegador (libtrovoweb.so) não está presente"},
        {"no helper program", "", naoHa.toUtf8() + "/QtWebEngineProcess", "o navegador não pode funcionar aqui"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.biblioteca.isEmpty() && !construidoComNavegador())
            continue;
        std::optional<EnvGuard> biblioteca;
        if (!c.biblioteca.isEmpty())
            biblioteca.emplace("TROVO_BIBLIOTECA_WEB", c.biblioteca);
        EnvGuard ajudante("QTWEBENGINEPROCESS_PATH", c.ajudante);
        const MensagensGravadas<QtWarningMsg> avisos;
        EXPECT_FALSE(VerificaFlash());
        EXPECT_EQ(avisos.linhas.join(QLatin1Char('\n')).toStdString(),
                  std::string("Os filmes Flash da aula mostram um aviso no seu lugar: ") + c.motivo);
    }
}
