// Kind codes from kind names, the kind words of the controls, and the removal of the
// current object from a screen's object list.
#include "model/ListaObjetos.h"
#include "model/TiposObjeto.h"

#include <gtest/gtest.h>

// Names are matched exactly, with no trimming and no change of case, and a name without a code
// gives 0 instead of an error. The flag decides the result for iebrowser: 29 when true, 0 when
// false.
TEST(TipoObjDoNome, CodesOfTheKindNames)
{
    struct Caso {
        const char* nome;
        bool lExisteIE;
        int codigo;
    } casos[] = {
        {"rotulo", true, 3},
        {"Rotulo", true, 0},         // letter case counts
        {" rotulo", true, 0},        // the loader trims, the function does not
        {"rotulo ", false, 0},
        {"imagem", false, 1},
        {"imagem_efeito", false, 2},
        {"filme_wmp", false, 31},
        {"anigif", false, 19},
        {"arrastar_n", false, 23},
        {"teste_vest", false, 28},
        {"iebrowser", true, 29},
        {"iebrowser", false, 0},     // no web browser installed
        {"soltar", true, 0},         // payload-only kinds have no code of their own
        {"soltar_imagem", true, 0},
        {"liga2", true, 0},
        {"soltar_n", true, 0},
        {"", true, 0},
        {"desconhecido", true, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TipoObjDoNome(QString::fromUtf8(c.nome), c.lExisteIE), c.codigo) << c.nome;
}

TEST(TipoObjDoNome, EveryNamedKindIsAControlTagWord)
{
    // Clearing a screen unloads the controls whose Tag is a kind word: every kind that the
    // object list can name must be among them.
    const QStringList nomes = {"rotulo", "imagem", "imagem_efeito", "texto", "preenchimento",
                               "linha", "retangulo", "filme", "filme_tela", "filme_wmp",
                               "mensagem", "iebrowser", "anigif", "gira", "gira_efeito",
                               "arrastar", "teste", "arrastar_imagem", "animacao", "liga1",
                               "dissertativa", "busca", "flash", "arrastar_n", "teste_vest"};
    for (const QString& nome : nomes) {
        // The flag is true because iebrowser would give 0 without a browser and fail this check.
        EXPECT_NE(TipoObjDoNome(nome, true), 0) << qPrintable(nome);
        EXPECT_TRUE(tagsObjetos().contains(nome)) << qPrintable(nome);
    }
    // The two ends fix the order of the word list as well as its content.
    EXPECT_EQ(tagsObjetos().first(), "imagem");
    EXPECT_EQ(tagsObjetos().last(), "filme_wmp");
}

// A kind that gets code 0 is still added and keeps its other values: without a browser the first
// entry has tipoobj 0 but exercicio 1, and it still takes up position 1.
TEST(ColPosicaoObj, AddComputesTheKindCode)
{
    ColPosicaoObj col;
    const auto browser = col.Add(QStringLiteral("iebrowser"), 1, 1, 1, false);
    const auto rotulo = col.Add(QStringLiteral("rotulo"), 2, 2, 0, false);
    EXPECT_EQ(browser->tipoobj, 0);
    EXPECT_EQ(browser->exercicio, 1);
    EXPECT_EQ(rotulo->tipoobj, TipoObj::rotulo);
    EXPECT_EQ(col.Item(2), rotulo);
}

namespace {
// The fields that a removal can change, with the kind. The defaulted comparison lets whole lists
// be checked in one step.
struct Entrada {
    QString tipo;
    int indice;
    int posicao;
    bool operator==(const Entrada&) const = default;
};

// Index and position are taken as given, so a test can also build lists whose numbers repeat.
ColPosicaoObj lista(const std::vector<Entrada>& entradas)
{
    ColPosicaoObj col;
    for (const Entrada& e : entradas)
        col.Add(e.tipo, static_cast<int16_t>(e.indice), static_cast<int16_t>(e.posicao), 0, true);
    return col;
}

// Reads the entries in list order, which shows a stored posicao that no longer agrees with the
// entry's real place.
std::vector<Entrada> conteudo(const ColPosicaoObj& col)
{
    std::vector<Entrada> r;
    for (const auto& e : col)
        r.push_back({e->tipoobjStr, e->indice, e->posicao});
    return r;
}
} // namespace

// Two numbers are closed up after the removal: the index of later entries of the same kind, and
// the position of all later entries. Without the first picture, the second goes from index 2,
// position 3 to index 1, position 2, while the second label keeps index 2 and only moves from
// position 4 to 3.
TEST(ColPosicaoObj, RemoveAtual)
{
    const std::vector<Entrada> quatro = {
        {"imagem", 1, 1}, {"rotulo", 1, 2}, {"imagem", 2, 3}, {"rotulo", 2, 4}};
    struct Caso {
        const char* descricao;
        QString tipo;
        int indice;
        std::vector<Entrada> esperado;
    } casos[] = {
        {"first picture: the later picture moves up in its kind and in the list",
         "imagem", 1, {{"rotulo", 1, 1}, {"imagem", 1, 2}, {"rotulo", 2, 3}}},
        {"last entry: nothing else changes", "rotulo", 2,
         {{"imagem", 1, 1}, {"rotulo", 1, 2}, {"imagem", 2, 3}}},
        {"no match", "imagem", 3, quatro},
        {"kind compared exactly", "Imagem", 1, quatro},
    };
    for (const Caso& c : casos) {
        // A new list for each case, since removeAtual changes the one it is called on.
        ColPosicaoObj col = lista(quatro);
        col.removeAtual(c.tipo, static_cast<int16_t>(c.indice));
        EXPECT_EQ(conteudo(col), c.esperado) << c.descricao;
    }
}

// Two entries share index 1 and only the one in front goes. The other counts as a later entry of
// the kind and is lowered like the rest, from 1 to 0, and the last from 2 to 1.
TEST(ColPosicaoObj, RemoveAtualTakesOnlyTheFirstMatch)
{
    ColPosicaoObj col = lista({{"texto", 1, 1}, {"texto", 1, 2}, {"texto", 2, 3}});
    col.removeAtual(QStringLiteral("texto"), 1);
    EXPECT_EQ(conteudo(col), (std::vector<Entrada>{{"texto", 0, 1}, {"texto", 1, 2}}));
}

// Unlike removeAtual, Remove leaves the gap open: the third picture still has index 3 and position
// 3 although it is now second in the list.
TEST(ColPosicaoObj, RemoveRenumbersNothing)
{
    ColPosicaoObj col = lista({{"imagem", 1, 1}, {"imagem", 2, 2}, {"imagem", 3, 3}});
    col.Remove(2);
    EXPECT_EQ(conteudo(col), (std::vector<Entrada>{{"imagem", 1, 1}, {"imagem", 3, 3}}));
}
