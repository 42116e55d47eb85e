// What keeping a value beside each of many objects costs the heap: the values lie in the
// table's own few blocks, not in a block each, since a screen keeps a Tag, a load number and
// a mouse watch beside every control it loads; and a control array keeps its elements the
// same way.
#include "platform/forms/ControlArray.h"
#include "platform/forms/TabelaAoLado.h"
#include "platform/forms/Tag.h"

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <algorithm>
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

// A control array's factory whose elements are made, named and guarded without counting:
// what an element costs the heap by itself, which the array's own keeping is told apart from.
// (The guard's shared count lives as long as the element.)
template <class T>
typename forms::ControlArray<T>::Factory feitoSemContar(const QString& nome)
{
    return [nome](typename forms::ControlArray<T>::Parent* pai) {
        const bool contando = tContando;
        tContando = false;
        auto* elemento = new T(pai);
        elemento->setObjectName(nome);
        const QPointer<T> guarda(elemento);
        tContando = contando;
        return elemento;
    };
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

// A control array keeps the elements it loads in a few blocks of its own: what loading a
// thousand elements asks of the heap, beyond the elements themselves (made by the factory,
// named and guarded there, uncounted), stays under a tenth of a block an element. Each
// element's entry in a tree took a block of its own.
TEST(BlocosAoLado, AControlArrayKeepsAThousandElementsInAFewBlocksOfItsOwn)
{
    constexpr int kElementos = 1000;
    const QString kNome = QStringLiteral("elemento");
    QObject pai;
    forms::ControlArray<QObject> matriz(kNome, &pai, feitoSemContar<QObject>(kNome));
    ASSERT_NE(matriz[0], nullptr);   // the template, made before counting
    const long blocos = blocosDe([&] {
        for (int i = 1; i <= kElementos; ++i)
            matriz.Load(i);
    });
    EXPECT_LT(blocos, kElementos / 10);
    EXPECT_EQ(matriz.Count(), kElementos + 1);
    EXPECT_EQ(matriz[kElementos / 2]->objectName(), kNome);

    // Unloaded and loaded again, in and out of order, the elements are found by their indices.
    for (int i = 1; i <= kElementos; i += 2)
        matriz.Unload(i);
    EXPECT_FALSE(matriz.IsLoaded(1));
    EXPECT_TRUE(matriz.IsLoaded(2));
    matriz.Load(kElementos + 7);
    matriz.Load(3);
    EXPECT_TRUE(matriz.IsLoaded(3));
    EXPECT_FALSE(matriz.IsLoaded(5));
    EXPECT_EQ(matriz.Count(), kElementos / 2 + 3);
    EXPECT_EQ(matriz.UBound(), kElementos + 7);
    const std::vector<int> indices = matriz.loadedIndices();
    EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end()));
}

// A control array's widgets loaded from a template cost few heap blocks beyond the widgets
// themselves: a palette that is only their parent's is not copied into one of their own
// (they follow their parent's colours, as the template does), nor is a setting left as it is
// written again (a widget's extra data, a block a control); a template given colours of its
// own still passes them on.
TEST(BlocosAoLado, WidgetsLoadedFromATemplateTakeFewBlocksAndFollowTheirParentsColours)
{
    constexpr int kElementos = 200;
    const QString kNome = QStringLiteral("caixa");
    QWidget pai;
    forms::ControlArray<QWidget> matriz(kNome, &pai, feitoSemContar<QWidget>(kNome));
    ASSERT_NE(matriz[0], nullptr);
    matriz.Load(1);   // the array's first load reads what a fresh element holds
    const long blocos = blocosDe([&] {
        for (int i = 2; i <= kElementos; ++i)
            matriz.Load(i);
    });
    EXPECT_LT(blocos, kElementos / 2);

    // The parent's colours change: the template and its elements show them alike.
    QPalette amarelo = pai.palette();
    amarelo.setColor(QPalette::Window, Qt::yellow);
    pai.setPalette(amarelo);
    EXPECT_EQ(matriz[0]->palette().color(QPalette::Window), QColor(Qt::yellow));
    EXPECT_EQ(matriz[kElementos]->palette().color(QPalette::Window), QColor(Qt::yellow));

    // A template with colours of its own gives them to the elements loaded after.
    QPalette azul = matriz[0]->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    matriz[0]->setPalette(azul);
    QWidget* novo = matriz.Load(kElementos + 1);
    EXPECT_EQ(novo->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(novo->palette().color(QPalette::Window), QColor(Qt::yellow));
}
