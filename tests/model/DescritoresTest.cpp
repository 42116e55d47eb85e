// Building descriptors through AddNew: helpers owned by each descriptor versus objects
// shared with the loader, conversions that fail without adding anything, and the
// containers created when first read.
#include "model/Animacoes.h"
#include "model/Filmes.h"
#include "model/Imagens.h"
#include "model/Rotulos.h"
#include "model/TextosMensagensFormas.h"

#include "NumeroDoErro.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Valid values for every conversion, with each passed object set, so that a test can spoil one
// field and know that any failure comes from it.
ColRotulos::Campos camposRotulo()
{
    ColRotulos::Campos c;
    c.nIndice = 1;
    c.rotulo = QStringLiteral("Olá");
    c.fAtiva = std::make_shared<ObjAtiva>();
    c.objRot = std::make_shared<ObjRotuloMovel>();
    c.efeitoFx = std::make_shared<PropriedadesFx>();
    c.objClCmd = std::make_shared<RoboSensor>();
    c.espessura_fonte3d = vb::Value(int16_t(2));
    return c;
}

} // namespace

TEST(AddNew, OwnedHelpersAreFreshPerItemPassedObjectsAreShared)
{
    ColRotulos col;
    // The same fields are added twice on purpose: a helper taken from them or reused between calls
    // would appear as the same pointer in both labels.
    const ColRotulos::Campos c = camposRotulo();
    col.AddNew(c);
    col.AddNew(c);
    const auto a = col.Item(1);
    const auto b = col.Item(2);

    // Made by AddNew: one of each per label.
    EXPECT_NE(a->posicao, b->posicao);
    EXPECT_NE(a->programa, b->programa);
    EXPECT_NE(a->funcao, b->funcao);
    EXPECT_NE(a->enunciado, b->enunciado);
    EXPECT_NE(a->link, b->link);
    EXPECT_NE(a->ativa, b->ativa);
    // Both labels got index 1 from the fields. Writing 7 through the first must leave the second
    // at 1, which shows separate objects and not just different handles.
    a->posicao->indice = 7;
    EXPECT_EQ(b->posicao->indice, 1);

    // Passed in: the very objects of the caller.
    EXPECT_EQ(a->fX, c.efeitoFx);
    EXPECT_EQ(b->fX, c.efeitoFx);
    EXPECT_EQ(a->funcaoativa, c.fAtiva);
    EXPECT_EQ(a->rotulo_movel_obj, c.objRot);
    // This member is a wrapper that makes its object on first read, so get() is compared with the
    // passed pointer to show that the given one was kept and no new one made.
    EXPECT_EQ(a->robosensor_obj.get(), c.objClCmd);
    // The change is made through the caller's pointer after both adds, and is still seen through
    // the second label.
    c.fAtiva->telaativa = QStringLiteral("T2");
    EXPECT_EQ(b->funcaoativa->telaativa, "T2");
}

TEST(AddNew, HelpersMadeByAddNewExistEvenWithoutPassedObjects)
{
    ColImagensEfeitos efeitos;
    // With default fields every passed pointer is null. The helpers AddNew makes must exist all
    // the same, while the passed ones stay null instead of being filled in.
    efeitos.AddNew(ColImagensEfeitos::Campos{});
    const auto e = efeitos.Item(1);
    ASSERT_TRUE(e->imagem && e->posicao && e->programa && e->funcao && e->enunciado && e->link);
    EXPECT_FALSE(e->fX);
    EXPECT_FALSE(e->funcaoativa);
    EXPECT_FALSE(e->rotulo_movel_obj);
    EXPECT_FALSE(e->jogomemoria_obj);

    ColMensagens mensagens;
    mensagens.AddNew(ColMensagens::Campos{});
    ASSERT_TRUE(mensagens.Item(1)->imagem);
    EXPECT_TRUE(mensagens.Item(1)->imagem->arquivo.isEmpty());
}

TEST(AddNew, FilmesWmpStoresTheGivenHelpersByReference)
{
    ColFilmesWmp col;
    LT_filme_wmp valores;
    valores.posicao = std::make_shared<PosicaoObj>();
    valores.funcao = std::make_shared<FuncaoObj>();
    // Unlike the AddNew calls above, Add takes a whole descriptor and returns the stored item,
    // whose helpers are the caller's own objects.
    const auto f = col.Add(valores);
    EXPECT_EQ(col.Item(1), f);
    EXPECT_EQ(f->posicao, valores.posicao);
    EXPECT_EQ(f->funcao, valores.funcao);
}

TEST(AddNew, FailingVariantConversionAddsNothing)
{
    struct Caso {
        const char* descricao;
        vb::Value valor;
        int erro;
    } casos[] = {
        {"number", vb::Value(int32_t(12)), 0},
        {"numeric text", vb::Value(QStringLiteral(" 7 ")), 0},
        {"text", vb::Value(QStringLiteral("abc")), vb::ErrTypeMismatch},
        {"Null", vb::Value::null(), 94},
        {"too large", vb::Value(int32_t(40000)), vb::ErrOverflow},
    };
    // An expected number of 0 means that the call succeeds, so the count must then be 1; after a
    // failure it must be 0.
    for (const Caso& c : casos) {
        ColRotulos rotulos;
        ColRotulos::Campos r = camposRotulo();
        r.espessura_fonte3d = c.valor;
        EXPECT_EQ(numeroDoErro([&] { rotulos.AddNew(r); }), c.erro) << c.descricao;
        EXPECT_EQ(rotulos.Count(), c.erro == 0 ? 1 : 0) << c.descricao;

        ColImagensEfeitos efeitos;
        ColImagensEfeitos::Campos e;
        // The first value always converts, so a failure comes from the second one and must still
        // leave no half-built item behind.
        e.transparente_x = vb::Value(int32_t(12));
        e.transparente_y = c.valor;
        // 40000 is above 32767, the largest 16-bit value, so it overflows the label's thickness,
        // yet it fits this field. The overflow case is therefore expected to succeed here and to
        // add its item.
        EXPECT_EQ(numeroDoErro([&] { efeitos.AddNew(e); }), c.erro == vb::ErrOverflow ? 0 : c.erro)
            << c.descricao;
        EXPECT_EQ(efeitos.Count(), c.erro == 0 || c.erro == vb::ErrOverflow ? 1 : 0) << c.descricao;
    }
    ColImagensEfeitos efeitos;
    ColImagensEfeitos::Campos e;
    e.transparente_x = vb::Value(QStringLiteral("12"));
    e.transparente_y = vb::Value(6.5);
    efeitos.AddNew(e);
    EXPECT_EQ(efeitos.Item(1)->transparente_x, 12);
    EXPECT_EQ(efeitos.Item(1)->transparente_y, 6); // half to even
}

TEST(AddNew, AnimationTakesOverTheFrameList)
{
    ColAnimas col;
    ColAnimas::Campos c;
    c.nIndice = 1;
    c.objFig = std::make_shared<FigurasAnim>();
    c.objFig->Add(1, QStringLiteral("a.bmp"), nullptr);
    // A second reference, kept because AddNew empties the pointer in the fields it is given;
    // without it there would be nothing left to compare the stored list with.
    const auto frames = c.objFig;

    col.AddNew(c);

    EXPECT_FALSE(c.objFig);
    EXPECT_EQ(col.Item(1)->FigurasAnim.get(), frames);

    // A failing AddNew leaves the caller's list where it was.
    c.objFig = std::make_shared<FigurasAnim>();
    // 40000 does not fit the index. The list must be taken over only once the conversions have
    // succeeded, or the caller would lose it to an item that was never added.
    c.nIndice = 40000;
    EXPECT_EQ(numeroDoErro([&] { col.AddNew(c); }), vb::ErrOverflow);
    EXPECT_TRUE(c.objFig);
    EXPECT_EQ(col.Count(), 1);
}

TEST(ContainersCreatedOnRead, SameEmptyObjectOnEveryRead)
{
    ColRotulos rotulos;
    rotulos.AddNew(ColRotulos::Campos{});
    const auto rotulo = rotulos.Item(1);
    // This has to come before any read through the member, since the next line's arrow creates the
    // object and the answer would change.
    EXPECT_FALSE(rotulo->robosensor_obj.temObjeto());
    EXPECT_EQ(rotulo->robosensor_obj->Count(), 0);
    EXPECT_EQ(rotulo->robosensor_obj.get(), rotulo->robosensor_obj.get());

    ColAnimas animas;
    ColAnimas::Campos c;
    animas.AddNew(c);
    const auto a = animas.Item(1);
    EXPECT_EQ(a->FigurasAnim->Count(), 0);
    EXPECT_EQ(a->Caminhamento->Count(), 0);
    EXPECT_EQ(a->RoboSeqAni->Count(), 0);
    // Keeps the containers made by the reads above, so the checks after the Add can tell whether a
    // later read or a write replaced any of them. The point added through the descriptor is also
    // read back through the kept pointer.
    const std::shared_ptr<FigurasAnim> figuras = a->FigurasAnim;
    const std::shared_ptr<Caminhamento> caminho = a->Caminhamento;
    const std::shared_ptr<RoboSeqAni> seq = a->RoboSeqAni;
    a->Caminhamento->Add(1, 100, 200);
    EXPECT_EQ(a->FigurasAnim.get(), figuras);
    EXPECT_EQ(a->Caminhamento.get(), caminho);
    EXPECT_EQ(a->RoboSeqAni.get(), seq);
    EXPECT_EQ(caminho->Item(1)->X, 100);

    // A copy of the descriptor shares the containers already made.
    const LTanimacao copia = *a;
    EXPECT_EQ(copia.Caminhamento.get(), caminho);
}
