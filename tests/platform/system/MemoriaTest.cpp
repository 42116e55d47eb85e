// Freed heap pages given back to the system: many small blocks freed below one still in
// use stay in the process's resident memory until they are given back.
#include "platform/system/Memoria.h"
#include "support/Medida.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

TEST(Memoria, FreedHeapPagesGoBackToTheSystem)
{
    PULA_SEM_HEAP_DO_GLIBC();
    constexpr int kBlocos = 64 * 1024;   // 64 MB in blocks of 1 KB
    std::vector<char*> blocos;
    blocos.reserve(kBlocos);
    for (int i = 0; i < kBlocos; ++i) {
        auto* bloco = static_cast<char*>(std::malloc(1024));
        ASSERT_NE(bloco, nullptr);
        std::memset(bloco, i & 0xFF, 1024);
        blocos.push_back(bloco);
    }
    // A block above them stays in use, so freeing them does not shrink the heap by itself.
    auto* topo = static_cast<char*>(std::malloc(1024));
    std::memset(topo, 1, 1024);
    for (char* bloco : blocos)
        std::free(bloco);
    const qint64 antes = campoStatusKb("RssAnon:");
    devolveMemoriaLivre();
    const qint64 depois = campoStatusKb("RssAnon:");
    EXPECT_GT(antes - depois, 32 * 1024) << antes << " KB before, " << depois << " KB after";
    std::free(topo);
}
