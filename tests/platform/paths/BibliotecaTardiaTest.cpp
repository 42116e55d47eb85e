// Libraries opened at their first use: found as the loader finds them, opened once, and a
// missing library or function reported once without failing the caller.
#include "platform/paths/BibliotecaTardia.h"
#include "support/EnvGuard.h"
#include "support/MensagensGravadas.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Resolvedor = paths::BibliotecaTardia::Resolvedor;

// A table of function pointers for abre() to fill, null until resolved. The first has the C
// library's own signature; the second stands for a function that no library offers.
struct FuncoesC {
    size_t (*strlen)(const char*) = nullptr;
    void (*inexistente)() = nullptr;
};

} // namespace

TEST(BibliotecaTardia, AMissingLibraryIsNotFoundAndIsSaidOnce)
{
    MensagensGravadas<QtWarningMsg> avisos;
    paths::BibliotecaTardia b(QStringLiteral("Teste"), QStringLiteral("trovo-que-nao-existe"), 7);
    // The file name is built from the short name and the version: "lib", the name, ".so." and 7.
    EXPECT_EQ(b.soname(), "libtrovo-que-nao-existe.so.7");
    EXPECT_FALSE(b.encontrada());
    int chamadas = 0;
    const auto resolve = [&chamadas](Resolvedor&) { ++chamadas; };
    EXPECT_FALSE(b.abre(resolve));
    // The second call must give the same failure without a second warning, and the resolver must
    // not run in either, since there is no library to look in.
    EXPECT_FALSE(b.abre(resolve));
    EXPECT_EQ(chamadas, 0);
    EXPECT_TRUE(b.erro().startsWith("libtrovo-que-nao-existe.so.7 cannot be opened")) << b.erro().toStdString();
    ASSERT_EQ(avisos.linhas.size(), 1) << avisos.linhas.join('\n').toStdString();
    EXPECT_TRUE(avisos.linhas[0].startsWith("Teste: libtrovo-que-nao-existe.so.7 cannot be opened"));
}

TEST(BibliotecaTardia, AFileThatIsNoLibraryIsFoundButCannotBeOpened)
{
    // What encontrada() finds by its path is not necessarily loadable: the failure is at abre().
    QTemporaryDir pasta;
    const QString falsa = pasta.filePath(QStringLiteral("libtrovofalsa.so.1"));
    QFile f(falsa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not an ELF file");
    f.close();

    {
        // Scoped to this block, so the search path is restored before the second half, which names
        // the file by its full path instead.
        EnvGuard caminho("LD_LIBRARY_PATH", QFile::encodeName(pasta.path()));
        paths::BibliotecaTardia pelaPasta(QStringLiteral("Teste"), QStringLiteral("trovofalsa"), 1);
        EXPECT_TRUE(pelaPasta.encontrada());
    }
    MensagensGravadas<QtWarningMsg> avisos;
    paths::BibliotecaTardia b(QStringLiteral("Teste"), falsa, 1);
    EXPECT_TRUE(b.encontrada());
    EXPECT_FALSE(b.abre([](Resolvedor&) {}));
    EXPECT_TRUE(b.erro().contains("cannot be opened")) << b.erro().toStdString();
    EXPECT_EQ(avisos.linhas.size(), 1);
}

TEST(BibliotecaTardia, ALibraryLackingAFunctionIsRefusedAndNamesIt)
{
    // The C library is found through the loader's cache.
    paths::BibliotecaTardia c(QStringLiteral("Teste"), QStringLiteral("c"), 6);
    EXPECT_TRUE(c.encontrada());
    MensagensGravadas<QtWarningMsg> avisos;
    FuncoesC t;
    // One missing function fails the whole opening, even though strlen was found. A caller must
    // therefore go by the returned value, not by whether a single pointer is set.
    EXPECT_FALSE(c.abre([&t](Resolvedor& r) {
        r.resolve(t.strlen, "strlen");
        r.resolve(t.inexistente, "trovo_funcao_que_nao_existe");
    }));
    EXPECT_EQ(c.erro(), "libc.so.6 lacks trovo_funcao_que_nao_existe");
    ASSERT_EQ(avisos.linhas.size(), 1);
    EXPECT_EQ(avisos.linhas[0], "Teste: libc.so.6 lacks trovo_funcao_que_nao_existe");
}

TEST(BibliotecaTardia, ThreadsOpeningTogetherResolveOnceAndGetWorkingFunctions)
{
    paths::BibliotecaTardia c(QStringLiteral("Teste"), QStringLiteral("c"), 6);
    FuncoesC t;
    std::atomic<int> resolucoes{0};
    std::atomic<int> abertas{0};
    std::vector<std::thread> fios;
    // The eight threads share one library object and one table. The table's pointers are not
    // atomic, so abre() itself must make the filled table visible to each thread before returning
    // true.
    for (int i = 0; i < 8; ++i)
        fios.emplace_back([&] {
            // The resolver runs in just one thread; the other seven must still get true, and only
            // once the table is filled. Calling strlen proves the pointer is usable, not merely
            // non-null.
            const bool ok = c.abre([&](Resolvedor& r) {
                ++resolucoes;
                r.resolve(t.strlen, "strlen");
            });
            // Every caller that was told true sees the table filled.
            if (ok && t.strlen && t.strlen("trovo") == 5)
                ++abertas;
        });
    // The threads refer to this function's locals, so they must all end before the counts are read
    // and the locals go away.
    for (std::thread& f : fios)
        f.join();
    EXPECT_EQ(resolucoes, 1);
    EXPECT_EQ(abertas, 8);
    EXPECT_TRUE(c.erro().isEmpty());
}
