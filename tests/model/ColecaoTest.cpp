// The keyed collection shared by every collection type: positions, keys, failures that
// leave the collection as it was, shared items, clearing and iteration.
#include "model/ListaObjetos.h"
#include "model/Robo.h"

#include <QStringList>
#include <functional>
#include "NumeroDoErro.h"

#include <gtest/gtest.h>

namespace {

// Collects the names in iteration order, so one comparison with a list shows both that no entry
// was lost or added and that the order held.
QStringList nomes(const ColPosicaoObj& col)
{
    QStringList r;
    for (const auto& e : col)
        r << e->tipoobjStr;
    return r;
}

// Entries at positions 1 to 3, where only the middle one has a key. The keyless neighbours let a
// test show that a lookup under an empty key does not reach them.
ColPosicaoObj tresEntradas()
{
    ColPosicaoObj col;
    col.Add(QStringLiteral("imagem"), 1, 1, 0, true);
    col.Add(QStringLiteral("rotulo"), 1, 2, 0, true, QStringLiteral("Chave"));
    col.Add(QStringLiteral("texto"), 1, 3, 0, true);
    return col;
}

} // namespace

TEST(Colecao, ItemByPositionKeyOrVariant)
{
    const ColPosicaoObj col = tresEntradas();
    EXPECT_EQ(col.Item(1)->tipoobjStr, "imagem");
    EXPECT_EQ(col.Item(3)->tipoobjStr, "texto");
    // Keys compare without regard to letter case.
    EXPECT_EQ(col.Item(QStringLiteral("chave"))->tipoobjStr, "rotulo");
    EXPECT_EQ(col.Item(vb::Value("CHAVE"))->tipoobjStr, "rotulo");
    // A numeric variant is taken as a position, whatever its numeric type, while a text variant is
    // taken as a key: 2.0 gives the second entry.
    EXPECT_EQ(col.Item(vb::Value(2.0))->tipoobjStr, "rotulo");
    EXPECT_EQ(col.Item(vb::Value(int16_t(3)))->tipoobjStr, "texto");
}

TEST(Colecao, BadPositionOrKeyFailsWithThePlatformNumbers)
{
    ColPosicaoObj col = tresEntradas();
    struct Caso {
        IndiceChave k;
        int erro;
    } casos[] = {
        {0, vb::ErrSubscript},
        {4, vb::ErrSubscript},
        {-1, vb::ErrSubscript},
        {QStringLiteral("nenhuma"), vb::ErrInvalidCall},
        {QString(), vb::ErrInvalidCall}, // items without a key are not found under ""
    };
    // Item and Remove must refuse the same values with the same number. 0 and 4 lie just outside
    // the valid positions 1 to 3, and the list is compared after each round because a Remove that
    // failed halfway would show there.
    for (const Caso& c : casos) {
        EXPECT_EQ(numeroDoErro([&] { col.Item(c.k); }), c.erro);
        EXPECT_EQ(numeroDoErro([&] { col.Remove(c.k); }), c.erro);
        EXPECT_EQ(nomes(col), QStringList({"imagem", "rotulo", "texto"}));
    }
    // Null is neither a position nor a key, so it fails with a number of its own.
    EXPECT_EQ(numeroDoErro([&] { col.Item(vb::Value::null()); }), 94);
}

TEST(Colecao, DuplicateKeyFailsAndAddsNothing)
{
    ColPosicaoObj col = tresEntradas();
    EXPECT_EQ(numeroDoErro([&] {
                  // The new key differs from the stored "Chave" only in letter case, which is
                  // enough to clash.
                  col.Add(QStringLiteral("linha"), 1, 4, 0, true, QStringLiteral("CHAVE"));
              }),
              vb::ErrDuplicateKey);
    EXPECT_EQ(col.Count(), 3);
    EXPECT_EQ(nomes(col), QStringList({"imagem", "rotulo", "texto"}));
    // An empty key is no key: any number of items go without one.
    col.Add(QStringLiteral("linha"), 1, 4, 0, true, QString());
    EXPECT_EQ(col.Count(), 4);
}

TEST(Colecao, RemovedItemStaysUsableForItsHolder)
{
    ColPosicaoObj col = tresEntradas();
    // Holds its own shared pointer, so the entry outlives its removal. The use count of 1 further
    // down proves that the collection kept no reference, neither in its order nor under its key.
    const auto tomado = col.Item(2);
    col.Remove(2);
    EXPECT_EQ(col.Count(), 2);
    EXPECT_EQ(tomado->tipoobjStr, "rotulo");
    EXPECT_EQ(tomado.use_count(), 1);
    // Its key is free again.
    col.Add(QStringLiteral("busca"), 1, 4, 0, true, QStringLiteral("chave"));
    EXPECT_EQ(col.Item(QStringLiteral("Chave"))->tipoobjStr, "busca");
}

TEST(Colecao, ClsEmptiesWithoutTouchingTheItems)
{
    ColPosicaoObj vazia;
    vazia.cls();
    EXPECT_EQ(vazia.Count(), 0);

    ColPosicaoObj col = tresEntradas();
    const auto ultimo = col.Item(3);
    col.cls();
    EXPECT_EQ(col.Count(), 0);
    EXPECT_EQ(col.begin(), col.end());
    EXPECT_EQ(ultimo->posicao, 3);
    EXPECT_EQ(ultimo->indice, 1);
}
