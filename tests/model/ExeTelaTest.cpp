// The exercise register's records and collections: appending without keys, linear search
// by screen code, removal without renumbering, and the answer list created on first read.
#include "model/ExeTela.h"
#include "model/Modelo.h"

#include "NumeroDoErro.h"

#include <gtest/gtest.h>

namespace {

// Fields other than these three keep their constructor values. Without indiceObj the item number
// stays 0, enough for the tests that only count or move records. The record belongs to no
// collection until AddObj gets it.
std::shared_ptr<ExeObjeto> registro(uint8_t tipoobj, int32_t indice, int32_t indiceObj = 0)
{
    auto obj = std::make_shared<ExeObjeto>();
    obj->tipoobj = tipoobj;
    obj->indice = indice;
    obj->indice_obj = indiceObj;
    return obj;
}

std::shared_ptr<ExeTela> entrada(const QString& codigo)
{
    auto tela = std::make_shared<ExeTela>();
    tela->codigo = codigo;
    return tela;
}

} // namespace

TEST(ExeTela, ANewRecordAndANewEntryHoldNothing)
{
    const ExeObjeto obj;
    EXPECT_EQ(obj.tipoobj, 0);
    EXPECT_EQ(obj.peso, 0.0f);
    EXPECT_EQ(obj.certoerrado, 0.0f);
    EXPECT_EQ(obj.feito, 0);
    EXPECT_TRUE(obj.resposta.isEmpty());
    EXPECT_TRUE(obj.textotx.isEmpty());

    const ExeTela tela;
    EXPECT_EQ(tela.entrou_link, 0);
    EXPECT_EQ(tela.n_link, 0);
    EXPECT_FALSE(tela.temRespostas());
}

// The first get() yields the shared pointer, creating the list on the first read, and the second
// get() its raw address. temRespostas asks for records rather than for a list: it stays false
// after the two reads and turns true once one record is in.
TEST(ExeTela, ReadingTheAnswerListTwiceGivesTheSameEmptyList)
{
    ExeTela tela;
    ColExeObjetos* primeira = tela.ColExeObjetos.get().get();
    ColExeObjetos* segunda = tela.ColExeObjetos.get().get();
    EXPECT_EQ(primeira, segunda);
    EXPECT_EQ(primeira->Count(), 0);
    EXPECT_FALSE(tela.temRespostas());
    tela.ColExeObjetos->AddObj(registro(7, 1));
    EXPECT_TRUE(tela.temRespostas());
}

TEST(ExeTela, ClsEmptiesTheListAndDoesNothingOnAnEmptyOne)
{
    ColExeObjetos objetos;
    objetos.cls();
    EXPECT_EQ(objetos.Count(), 0);
    for (int i = 1; i <= 3; ++i)
        objetos.AddObj(registro(7, i));
    objetos.cls();
    EXPECT_EQ(objetos.Count(), 0);
}

// A record's position and its indice part company after a removal. Taking out item 2 of 3 puts the
// third record at position 2, still with indice 3, so indice can't serve as a position afterwards.
// Position 3 then no longer exists and removing it raises the subscript error.
TEST(ExeTela, RemoveMovesTheLaterItemsUpAndChangesNoField)
{
    ColExeObjetos objetos;
    objetos.AddObj(registro(7, 1));
    objetos.AddObj(registro(7, 2));
    objetos.AddObj(registro(7, 3));
    const auto terceiro = objetos.Item(3);

    objetos.Remove(2);
    ASSERT_EQ(objetos.Count(), 2);
    EXPECT_EQ(objetos.Item(2), terceiro);
    EXPECT_EQ(terceiro->indice, 3);
    EXPECT_EQ(objetos.Item(1)->indice, 1);
    EXPECT_EQ(numeroDoErro([&] { objetos.Remove(3); }), vb::ErrSubscript);
}

// Positions count from 1, so 0 is free to mean not found. Case and trailing spaces both matter:
// "T01" skips "t01" and gives 2, never the twin at 3, while "T02" does not match the stored "T02
// ".
TEST(ExeTela, LocalizaTelaMatchesTheCodeExactlyAndFindsTheFirstOfTwins)
{
    ColExeTela telas;
    telas.AddObj(entrada("t01"));
    telas.AddObj(entrada("T01"));
    telas.AddObj(entrada("T01"));
    telas.AddObj(entrada("T02 "));
    struct Caso {
        const char* codigo;
        int32_t posicao;
    };
    for (const Caso& c : {Caso{"T01", 2}, Caso{"t01", 1}, Caso{"T02", 0}, Caso{"T02 ", 4}, Caso{"", 0}}) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(telas.LocalizaTela(c.codigo), c.posicao);
    }
}

// All three numbers must agree. Records 2 and 3 are equal, so the search gives 2; the last record
// shares index 5 and item 1 with the first and is told apart by its kind alone. Changing just the
// kind to 8 or the index to 6 gives 0.
TEST(ExeTela, AnAnswerIsFoundByKindIndexAndItem)
{
    ColExeObjetos objetos;
    objetos.AddObj(registro(23, 5, 1));
    objetos.AddObj(registro(23, 5, 2));
    objetos.AddObj(registro(23, 5, 2));
    objetos.AddObj(registro(7, 5, 1));
    EXPECT_EQ(objetos.localiza(23, 5, 2), 2);
    EXPECT_EQ(objetos.localiza(7, 5, 1), 4);
    EXPECT_EQ(objetos.localiza(8, 5, 1), 0);
    EXPECT_EQ(objetos.localiza(23, 6, 1), 0);
}

TEST(ExeTela, AddCopiesTheFieldsButNotTheAlternativeAndRefusesATakenKey)
{
    ColExeObjetos objetos;
    ExeObjeto campos;
    campos.tipoobj = 20;
    campos.indice = 2;
    campos.textotx = "{\\rtf1 x}";
    campos.ntextotx = 9;
    campos.alternativa_selecionada = 3;
    const auto obj = objetos.Add(campos, "k");
    EXPECT_EQ(obj->tipoobj, 20);
    EXPECT_EQ(obj->textotx, QByteArray("{\\rtf1 x}"));
    EXPECT_EQ(obj->ntextotx, 9);
    // The chosen alternative starts at 0 in the new record although campos carries 3; a caller
    // that needs it must set it on the record Add returns.
    EXPECT_EQ(obj->alternativa_selecionada, 0);
    EXPECT_EQ(objetos.Item("k"), obj);
    // Keys are compared without regard to case, so "K" collides with "k". The count of 2 below is
    // the first record plus the one added without a key, which shows that the refused call left
    // nothing behind.
    EXPECT_EQ(numeroDoErro([&] { objetos.Add(campos, "K"); }), vb::ErrDuplicateKey);
    objetos.Add(campos);
    EXPECT_EQ(objetos.Count(), 2);
}

TEST(ExeTela, TheModelCreatesAnEmptyRegisterAndReleasesIt)
{
    EstadoModelo m;
    criaModelo(m, TamanhoDisplay{1024 * 15.0, 768 * 15.0, 15.0, 15.0});
    ASSERT_TRUE(m.colExeTela);
    EXPECT_EQ(m.colExeTela->Count(), 0);
    // Creating the model makes the register but no current entry, so this pointer has to be tested
    // before use.
    EXPECT_FALSE(m.objExeTelaAtual);
    liberaModelo(m);
    EXPECT_FALSE(m.colExeTela);
}
