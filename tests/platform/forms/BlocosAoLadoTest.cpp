// What keeping a value beside each of many objects costs the heap: the values lie in the
// table's own few blocks, not in a block each, since a screen keeps a Tag, a load number and
// a mouse watch beside every control it loads.
#include "platform/forms/TabelaAoLado.h"
#include "platform/forms/Tag.h"

#include <QObject>
#include <QPointer>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <vector>

namespace {
// The blocks asked of the heap through operator new while counting is on (this thread only).
thread_local bool tContando = false;
std::atomic<long> gBlocos{0};
} // namespace

// Every operator new of this test program comes here; it counts only while a test asks.
void* operator new(std::size_t tamanho)
{
    if (tContando)
        ++gBlocos;
    if (void* p = std::malloc(tamanho ? tamanho : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The heap blocks `passo` asks for.
long blocosDe(const std::function<void()>& passo)
{
    gBlocos = 0;
    tContando = true;
    passo();
    tContando = false;
    return gBlocos;
}

} // namespace

TEST(BlocosAoLado, ValuesBesideAThousandObjectsTakeAFewBlocksOfTheTable)
{
    constexpr int kObjetos = 1000;
    // Each object already guarded, as a control array guards the controls it loads.
    std::vector<std::unique_ptr<QObject>> objetos;
    std::vector<QPointer<QObject>> guardas;
    for (int i = 0; i < kObjetos; ++i) {
        objetos.push_back(std::make_unique<QObject>());
        guardas.emplace_back(objetos.back().get());
    }
    forms::TabelaAoLado<qint64> numeros;
    const QString kTag = QStringLiteral("rotulo");
    const struct {
        const char* onde;
        std::function<void(QObject&, int)> guarda;
    } casos[] = {
        {"a table of numbers", [&numeros](QObject& o, int i) { numeros.guarda(o, i); }},
        {"the Tags", [&kTag](QObject& o, int) { forms::setTag(&o, kTag); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.onde);
        const long blocos = blocosDe([&] {
            for (int i = 0; i < kObjetos; ++i)
                c.guarda(*objetos[size_t(i)], i);
        });
        EXPECT_LT(blocos, kObjetos / 10);
    }
    EXPECT_EQ(*numeros.valor(objetos[500].get()), 500);
    EXPECT_EQ(forms::tag(objetos[500].get()), kTag);
}
