// The Tag kept beside each object, and the table that keeps such values.
#include "platform/forms/ControlArray.h"
#include "platform/forms/TabelaAoLado.h"
#include "platform/forms/Tag.h"
#include "platform/forms/VbTimer.h"

#include <QLabel>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <vector>

using namespace forms;

TEST(TabelaAoLado, AnEntryLivesAsLongAsItsObject)
{
    TabelaAoLado<int> tabela;
    auto objeto = std::make_unique<QObject>();
    const QObject* endereco = objeto.get();
    EXPECT_EQ(tabela.valor(endereco), nullptr);
    tabela.guarda(*objeto, 7);
    ASSERT_NE(tabela.valor(endereco), nullptr);
    EXPECT_EQ(*tabela.valor(endereco), 7);
    tabela.guarda(*objeto, 8);
    EXPECT_EQ(*tabela.valor(endereco), 8);
    objeto.reset();
    EXPECT_EQ(tabela.valor(endereco), nullptr) << "the value went with its object";

    // A later object at the same address does not find the value of the one before.
    alignas(QObject) unsigned char lugar[sizeof(QObject)];
    auto* primeiro = new (lugar) QObject;
    tabela.guarda(*primeiro, 1);
    primeiro->~QObject();
    auto* segundo = new (lugar) QObject;
    ASSERT_EQ(static_cast<void*>(primeiro), static_cast<void*>(segundo));
    EXPECT_EQ(tabela.valor(segundo), nullptr);
    tabela.guarda(*segundo, 2);
    EXPECT_EQ(*tabela.valor(segundo), 2);
    tabela.esquece(segundo);
    EXPECT_EQ(tabela.valor(segundo), nullptr);
    segundo->~QObject();
}

// Entries of objects destroyed without being taken out are dropped once the table has
// doubled; those of live objects stay.
TEST(TabelaAoLado, EntriesOfObjectsGoneAreDroppedWhenTheTableHasDoubled)
{
    TabelaAoLado<int> tabela;
    std::vector<std::unique_ptr<QObject>> vivos;
    for (int i = 0; i < 10; ++i) {
        vivos.push_back(std::make_unique<QObject>());
        tabela.guarda(*vivos.back(), i);
    }
    // Each in storage of its own that stays, so no later object takes its address.
    struct alignas(QObject) Lugar {
        unsigned char bytes[sizeof(QObject)];
    };
    constexpr size_t kIdos = 1100;
    std::vector<Lugar> lugares(kIdos);
    size_t maior = 0;
    for (Lugar& lugar : lugares) {
        auto* objeto = new (&lugar) QObject;
        tabela.guarda(*objeto, -1);
        objeto->~QObject();
        maior = std::max(maior, tabela.tamanho());
    }
    EXPECT_LE(maior, 1025u) << "the table never went past twice what it kept after its last clean-up";
    EXPECT_LT(tabela.tamanho(), kIdos);
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(tabela.valor(vivos[size_t(i)].get()), nullptr);
        EXPECT_EQ(*tabela.valor(vivos[size_t(i)].get()), i);
    }
}

// Every kind of object keeps its Tag for its life, beside it rather than as a property of
// its own, whatever happens to it meanwhile; copying one copies its Tag, an empty one too.
TEST(Tag, EveryKindOfObjectKeepsItsTagAndACopyTakesIt)
{
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<QObject>()> cria;
    } casos[] = {
        {"object", [] { return std::make_unique<QObject>(); }},
        {"widget", [] { return std::make_unique<QWidget>(); }},
        {"label", [] { return std::make_unique<QLabel>(); }},
        {"timer", [] { return std::make_unique<VbTimer>(); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto objeto = caso.cria();
        EXPECT_EQ(tag(objeto.get()), QString());
        setTag(objeto.get(), QStringLiteral("rotulo"));
        EXPECT_EQ(tag(objeto.get()), QStringLiteral("rotulo"));
        EXPECT_TRUE(objeto->dynamicPropertyNames().isEmpty());
        QObject pai;
        objeto->setParent(&pai);
        objeto->setObjectName(QStringLiteral("outro"));
        EXPECT_EQ(tag(objeto.get()), QStringLiteral("rotulo")) << "a new parent or name keeps it";
        objeto->setParent(nullptr);

        // Both copies, the basic one and the one through the meta-object.
        for (const bool basica : {true, false}) {
            const auto copia = caso.cria();
            setTag(copia.get(), QStringLiteral("antiga"));
            basica ? copyBasics(*objeto, *copia) : copyProperties(*objeto, *copia);
            EXPECT_EQ(tag(copia.get()), QStringLiteral("rotulo"));
            const auto semTag = caso.cria();
            basica ? copyBasics(*semTag, *copia) : copyProperties(*semTag, *copia);
            EXPECT_EQ(tag(copia.get()), QString()) << "a template without a Tag leaves the copy none";
        }
        setTag(nullptr, QStringLiteral("nada"));
        EXPECT_EQ(tag(nullptr), QString());
    }
}
