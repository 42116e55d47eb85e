// The loader of plain pictures: the sound and program names, taken once in the player's
// folder when they are relative and left as they are when they are full names or short.
#include "CargaFixture.h"
#include "loading/carregaImagens.h"
#include "model/Imagens.h"
#include "model/TiposObjeto.h"

#include <gtest/gtest.h>

namespace {

TEST(CarregaImagens, SoundAndProgramNamesAreTakenInThePlayersFolderOnce)
{
    struct Caso {
        const char* nome;
        const char* guardado;  // the name in objsom and objprograma
        bool naPasta;          // expected in the player's folder, else unchanged
    };
    const Caso casos[] = {
        {"relative", "midia\\aviso.wav", true},
        {"drive letter", "D:\\midia\\aviso.wav", false},
        {"web address", "HTTP://servidor/aviso.wav", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        CargaFixture t;
        t.linha("imagens", 1, {{"som", 1}, {"programa", 1}});
        t.payload("objsom", TipoObj::imagem, 1, {{"arquivo", k.guardado}});
        t.payload("objprograma", TipoObj::imagem, 1, {{"arquivo", k.guardado}, {"exportar", 0}});
        t.abre();
        ASSERT_EQ(t.carrega(CarregaImagens), 0);
        ASSERT_EQ(t.atual().colImagens->Count(), 1);
        const auto imagem = t.atual().colImagens->Item(1);
        const QString esperado = k.naPasta ? t.naPasta("midia/aviso.wav") : QString(k.guardado);
        EXPECT_EQ(imagem->som.toStdString(), esperado.toStdString());
        EXPECT_EQ(imagem->programa->arquivo.toStdString(), esperado.toStdString());
    }
}

TEST(CarregaImagens, AProgramNameOfThreeCharactersStaysAsItIs)
{
    CargaFixture t;
    t.linha("imagens", 1, {{"programa", 1}});
    t.payload("objprograma", TipoObj::imagem, 1, {{"arquivo", "a.x"}, {"exportar", 0}});
    t.abre();
    ASSERT_EQ(t.carrega(CarregaImagens), 0);
    ASSERT_EQ(t.atual().colImagens->Count(), 1);
    EXPECT_EQ(t.atual().colImagens->Item(1)->programa->arquivo, "a.x");
}

} // namespace
