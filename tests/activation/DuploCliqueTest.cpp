// Which double clicks on pictures open the picture at its natural size.
#include "activation/DuploClique.h"
#include "model/Imagens.h"
#include "model/Modelo.h"
#include "model/TiposObjeto.h"

#include <gtest/gtest.h>

namespace {

// One row: programa, registra and avancar are copied into the picture, amplia is the expected
// answer, and nome only labels a failure.
struct Caso {
    const char* nome;
    QString programa;
    int16_t registra;
    int16_t avancar;
    bool amplia;
};

// Works for both picture types because they share these member names; each call allocates its own
// programa and funcao, so no two pictures share state.
template <class T>
std::shared_ptr<T> imagem(const Caso& caso)
{
    auto d = std::make_shared<T>();
    d->programa = std::make_shared<ObjPrograma>();
    d->programa->arquivo = caso.programa;
    d->funcao = std::make_shared<FuncaoObj>();
    d->funcao->registra = caso.registra;
    d->funcao->avancar = caso.avancar;
    return d;
}

} // namespace

TEST(DuploClique, APictureThatActsThroughItsClickIsNotEnlarged)
{
    // Each row changes one field of the plain picture, so a failure points to one condition. The
    // limits are tight: "a.x" still enlarges but "a.ex" does not, and registra blocks at 1 but not
    // at -1.
    const Caso casos[] = {
        {"plain picture", "", 0, 0, true},
        {"program of 3 characters", "a.x", 0, 0, true},
        {"program of 4 characters", "a.ex", 0, 0, false},
        {"recorded click", "", 1, 0, false},
        {"no record", "", -1, 0, true},
        {"function code", "", 0, 301, false},
        {"advance", "", 0, -1, false},
        {"advance 100", "", 0, 100, false},
    };
    for (const Caso& caso : casos) {
        // A new model per row keeps the added picture at index 1 in both collections.
        EstadoModelo modelo;
        criaModelo(modelo, TamanhoDisplay{});
        modelo.atual.colImagens->AddObj(imagem<LTimagem>(caso));
        modelo.atual.colImagensEfeitos->AddObj(imagem<LTimagem_efeito>(caso));
        EXPECT_EQ(imagemAmpliada(modelo, TipoObj::imagem, 1), caso.amplia ? "imagem" : "") << caso.nome;
        EXPECT_EQ(imagemAmpliada(modelo, TipoObj::imagem_efeito, 1), caso.amplia ? "imagem_efeito" : "") << caso.nome;
    }
}

TEST(DuploClique, OtherKindsAndMissingPicturesEnlargeNothing)
{
    EstadoModelo modelo;
    criaModelo(modelo, TamanhoDisplay{});
    // This picture would enlarge at index 1, so the empty answers below come only from the index
    // or the kind.
    modelo.atual.colImagens->AddObj(imagem<LTimagem>({"plain", "", 0, 0, true}));
    EXPECT_EQ(imagemAmpliada(modelo, TipoObj::imagem, 2), "");
    EXPECT_EQ(imagemAmpliada(modelo, TipoObj::imagem, 0), "");
    EXPECT_EQ(imagemAmpliada(modelo, TipoObj::imagem_efeito, 1), "");
    EXPECT_EQ(imagemAmpliada(modelo, TipoObj::rotulo, 1), "");
}
