// Work of the start done on a thread of its own while the GUI thread makes the window: the
// font configuration and the session bus connection.
#include "platform/system/TarefaAoLado.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QString>

#include <atomic>
#include <future>
#include <gtest/gtest.h>

TEST(TarefaAoLado, TheTaskRunsBesideTheCallerAndIsOverWhenItsOwnerGoes)
{
    std::promise<void> liberada;
    std::shared_future<void> liberacao = liberada.get_future().share();
    std::thread::id fio;
    std::atomic<bool> terminada{false};
    {
        TarefaAoLado tarefa([&] {
            fio = std::this_thread::get_id();
            // Held until the caller has gone on: the caller does not wait for the task.
            liberacao.wait();
            terminada = true;
        });
        liberada.set_value();
    }
    EXPECT_TRUE(terminada);
    EXPECT_NE(fio, std::this_thread::get_id());
}

TEST(TarefaAoLado, WorkBesideThatTouchesQtFirstLeavesTheStartingThreadQtsMainThread)
{
    // The program's side work touches Qt first and is still running when its main thread
    // makes the application: without the claim, Qt takes the side thread as its main
    // thread, warns "QApplication was not created in the main() thread." and the window's
    // thread then never gets its input. Run several times: the claim must hold each time.
    for (int vez = 0; vez < 5; ++vez) {
        QProcess programa;
        programa.start(QStringLiteral(CORRIDA_THREAD_PRINCIPAL), {});
        ASSERT_TRUE(programa.waitForFinished(30000));
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programa.exitCode(), 0) << programa.readAllStandardError().toStdString();
    }
}

TEST(TarefaAoLado, AProcessWithQtsGuiFindsFontconfigsInitialisation)
{
    // This test links Qt's GUI library, which brings fontconfig, as the player does.
    EXPECT_TRUE(leConfiguracaoFontesSePresente());
}

TEST(TarefaAoLado, OnlyPlatformsWhoseAccessibilityUsesTheSessionBusHaveItOpenedBeside)
{
    const struct {
        const char* plataforma;
        bool usa;
    } casos[] = {{"xcb", true},        {"wayland", true},  {"wayland-egl", true}, {"offscreen", false},
                 {"minimal", false},   {"eglfs", false},   {"vnc", false},        {"", false}};
    for (const auto& caso : casos)
        EXPECT_EQ(plataformaUsaBarramentoSessao(QString::fromLatin1(caso.plataforma)), caso.usa) << caso.plataforma;
}

TEST(TarefaAoLado, TheOffscreenPlatformOpensNoBusConnection)
{
    // The suite's application runs on the offscreen platform, which has no accessibility
    // bridge: nothing is connected (nor a bus launched) on its behalf.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_FALSE(abreBarramentoSessaoSeUsado());
}

TEST(TarefaAoLado, TheImageReadersLoadedBesideReadThePictureFormatsALessonUses)
{
    // Loaded from a thread of its own, as the start does: the plugins' formats are then
    // there for the GUI thread too.
    QList<QByteArray> formatos;
    {
        TarefaAoLado tarefa([&] { formatos = carregaLeitoresImagem(); });
    }
    for (const char* formato : {"png", "jpg", "gif", "bmp"})
        EXPECT_TRUE(formatos.contains(formato)) << formato;
    EXPECT_EQ(formatos, QImageReader::supportedImageFormats());
}
