// Freed heap pages given back to the system: many small blocks freed below one still in
// use stay in the process's resident memory until they are given back.
#include "platform/fios/FioTrabalho.h"
#include "platform/system/Memoria.h"
#include "support/Medida.h"
#include "support/ThreadsFeitos.h"

#include <QCoreApplication>
#include <QProcess>
#include <QImage>
#include <QSignalSpy>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// 64 MB of small blocks freed below one still in use, so that freeing them does not shrink
// the heap by itself; the block above them, to be freed by the caller.
char* liberaAbaixoDeUmEmUso()
{
    constexpr int kBlocos = 64 * 1024;   // 64 MB in blocks of 1 KB
    std::vector<char*> blocos;
    blocos.reserve(kBlocos);
    for (int i = 0; i < kBlocos; ++i) {
        auto* bloco = static_cast<char*>(std::malloc(1024));
        if (!bloco)
            return nullptr;
        std::memset(bloco, i & 0xFF, 1024);
        blocos.push_back(bloco);
    }
    auto* topo = static_cast<char*>(std::malloc(1024));
    std::memset(topo, 1, 1024);
    for (char* bloco : blocos)
        std::free(bloco);
    return topo;
}

} // namespace

TEST(Memoria, FreedHeapPagesGoBackToTheSystem)
{
    PULA_SEM_HEAP_DO_GLIBC();
    char* topo = liberaAbaixoDeUmEmUso();
    ASSERT_NE(topo, nullptr);
    const qint64 antes = campoStatusKb("RssAnon:");
    devolveMemoriaLivre();
    const qint64 depois = campoStatusKb("RssAnon:");
    EXPECT_GT(antes - depois, 32 * 1024) << antes << " KB before, " << depois << " KB after";
    std::free(topo);
}

// After a screen change the pages go back on the player's worker, made at the start: the
// caller's thread makes no thread for them (making one waits for the dynamic loader's lock,
// which a film's thread holds for seconds while it loads its plug-ins).
TEST(Memoria, PagesGoBackLaterOnTheWorkerWithoutAThreadMadeByTheCaller)
{
    PULA_SEM_HEAP_DO_GLIBC();
    PULA_SEM_CONTAGEM_THREADS();
    fios::preparaFios();
    char* topo = liberaAbaixoDeUmEmUso();
    ASSERT_NE(topo, nullptr);
    const qint64 antes = campoStatusKb("RssAnon:");

    ThreadsFeitos threads;
    devolveMemoriaLivreDepois();
    auto* timer = QCoreApplication::instance()->findChild<QTimer*>(QStringLiteral("devolveMemoriaLivre"),
                                                                     Qt::FindDirectChildrenOnly);
    ASSERT_NE(timer, nullptr);
    QSignalSpy pediu(timer, &QTimer::timeout);
    ASSERT_TRUE(pediu.wait(10000));
    // Done once the worker has got through what it was handed before.
    fios::FioTrabalho::instancia().executa([] {}).wait();
    const qint64 depois = campoStatusKb("RssAnon:");
    EXPECT_EQ(threads.feitos(), 0);
    EXPECT_GT(antes - depois, 32 * 1024) << antes << " KB before, " << depois << " KB after";
    std::free(topo);
}

// Qt hands the parts of a large picture's smooth scaling to its global pool from the thread
// that asks: once the threads of the start are made, the window's thread makes none for it.
TEST(FioTrabalho, APicturesScalingOnTheCallersThreadMakesNoThreadThere)
{
    PULA_SEM_CONTAGEM_THREADS();
    fios::preparaFios();
    QImage grande(3000, 3000, QImage::Format_ARGB32_Premultiplied);
    grande.fill(Qt::darkGreen);
    ThreadsFeitos threads;
    for (int i = 0; i < 3; ++i) {
        const QImage menor = grande.scaled(1500 + i, 1500, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ASSERT_EQ(menor.pixelColor(700, 700), QColor(Qt::darkGreen));
    }
    EXPECT_EQ(threads.feitos(), 0);
}

// The worker's queued calls are delivered only while the application exists: a process that
// ends through its exit handlers after the application is gone (the player and the tests do)
// must not wait for a quit that is never delivered.
TEST(FioTrabalho, AProcessEndsAtOnceWhenItsApplicationWentBeforeTheWorker)
{
    QProcess programa;
    programa.start(QStringLiteral(FIM_COM_TRABALHO), {});
    ASSERT_TRUE(programa.waitForStarted(10000));
    const bool terminou = programa.waitForFinished(20000);
    if (!terminou)
        programa.kill();
    ASSERT_TRUE(terminou) << "the process was still waiting for its worker after 20 s";
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.exitCode(), 7);
}
