// The collection of object functions: finding an owner's first function, the path held by
// reference, removal without renumbering.
#include "model/Funcoes.h"

#include "NumeroDoErro.h"

#include <gtest/gtest.h>

namespace {

// Functions of owners (kind code, index) in this order, numbered by their position.
ColFuncao funcoesDe(const std::vector<std::pair<uint8_t, int32_t>>& donos)
{
    ColFuncao col;
    for (const auto& [tipo, indice] : donos) {
        auto f = col.Add(tipo, indice, 1, std::make_shared<Caminhamento>(), 3, 1, 0, 1.0f, 0.05f, 0.0);
        f->indice_funcao = int16_t(col.Count());
    }
    return col;
}

} // namespace

TEST(ColFuncao, TheFirstFunctionOfAnOwnerIsFoundWhateverTheArgumentsType)
{
    const ColFuncao col = funcoesDe({{1, 4}, {3, 7}, {2, 1}, {14, 2}, {3, 7}});
    EXPECT_EQ(col.getPosiFuncao(int32_t(3), int32_t(7)), 2);
    EXPECT_EQ(col.getPosiFuncao(vb::Value::byte(3), int16_t(7)), 2);
    EXPECT_EQ(col.getPosiFuncao(3.0, int32_t(7)), 2);
    EXPECT_EQ(col.getPosiFuncao(int16_t(14), int32_t(2)), 4);
    // No such owner, a Null argument, an empty list.
    EXPECT_EQ(col.getPosiFuncao(int32_t(3), int32_t(8)), 0);
    EXPECT_EQ(col.getPosiFuncao(vb::Value::null(), int32_t(7)), 0);
    EXPECT_EQ(ColFuncao().getPosiFuncao(int32_t(3), int32_t(7)), 0);
}

TEST(ColFuncao, AddKeepsTheValuesAndThePathByReference)
{
    ColFuncao col;
    auto caminho = std::make_shared<Caminhamento>();
    caminho->Add(2, 100, 200);
    const auto f = col.Add(14, 3, 4, caminho, 2, 5, 1, 2.5f, 0.04f, -90.0, "F");
    EXPECT_EQ(col.Item("f"), f);
    EXPECT_EQ(f->ColCaminho, caminho);
    EXPECT_EQ(f->tipoobj, 14);
    EXPECT_EQ(f->indice, 3);
    EXPECT_EQ(f->funcao, 4);
    EXPECT_EQ(f->tipoobj_altera, 2);
    EXPECT_EQ(f->indice_altera, 5);
    EXPECT_EQ(f->parar, 1);
    EXPECT_FLOAT_EQ(f->duracao, 2.5f);
    EXPECT_FLOAT_EQ(f->temporefresh, 0.04f);
    EXPECT_DOUBLE_EQ(f->angulo, -90.0);
    // A key already held is refused and nothing is added.
    EXPECT_EQ(numeroDoErro([&] { col.Add(1, 1, 1, nullptr, 1, 1, 0, 0, 0, 0, "F"); }), 457);
    EXPECT_EQ(col.Count(), 1);
}

TEST(ColFuncao, RemoveMovesTheItemsUpWithoutRenumberingAndClsEmpties)
{
    ColFuncao col = funcoesDe({{1, 1}, {1, 2}, {1, 3}, {1, 4}});
    col.Remove(2);
    ASSERT_EQ(col.Count(), 3);
    EXPECT_EQ(col.Item(2)->indice_funcao, 3);
    EXPECT_EQ(col.Item(3)->indice_funcao, 4);
    EXPECT_EQ(numeroDoErro([&] { col.Remove(4); }), 9);
    col.cls();
    EXPECT_EQ(col.Count(), 0);
    EXPECT_EQ(col.getPosiFuncao(int32_t(1), int32_t(1)), 0);
    col.cls();
    EXPECT_EQ(col.Count(), 0);
}
