// A label's helpers made together: one block of the heap for all of them, each still an
// object of its own that lives while anything holds it, and the whole freed once nothing
// does (a block that held itself would never be freed).
#include "model/Rotulos.h"

#include <gtest/gtest.h>

namespace {

// Whether two pointers share one owner (one block of the heap).
template <typename A, typename B>
bool mesmoDono(const std::shared_ptr<A>& a, const std::shared_ptr<B>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

ColRotulos::Campos campos()
{
    ColRotulos::Campos c;
    c.nIndice = 1;
    c.nX = 150;
    c.link = QStringLiteral("T2");
    c.arquivo_prog = QStringLiteral("calc");
    c.mensagem_desativado = QStringLiteral("Ainda não");
    c.desativado = 1;
    return c;
}

} // namespace

TEST(UmBloco, ALabelsHelpersShareOneBlockAndAreFreedWithTheLabel)
{
    std::weak_ptr<PosicaoObj> posicao;
    std::weak_ptr<ObjLink> link;
    std::weak_ptr<PropriedadeAtiva> ativa;
    std::shared_ptr<ObjPrograma> programa;   // kept after the label is gone
    {
        ColRotulos col;
        col.AddNew(campos());
        const std::shared_ptr<LTrotulo> r = col.Item(1);
        EXPECT_TRUE(mesmoDono(r->posicao, r->link));
        EXPECT_TRUE(mesmoDono(r->posicao, r->programa));
        EXPECT_TRUE(mesmoDono(r->posicao, r->funcao));
        EXPECT_TRUE(mesmoDono(r->posicao, r->enunciado));
        EXPECT_TRUE(mesmoDono(r->posicao, r->ativa));
        EXPECT_FALSE(mesmoDono(r, r->posicao));
        // Each helper holds what AddNew was given.
        EXPECT_EQ(r->posicao->X, 150);
        EXPECT_EQ(r->link->link, "T2");
        EXPECT_EQ(r->programa->arquivo, "calc");
        EXPECT_EQ(r->ativa->mensagem_desativado, "Ainda não");
        EXPECT_EQ(r->ativa->desativado, 1);
        posicao = r->posicao;
        link = r->link;
        ativa = r->ativa;
        programa = r->programa;
        // A helper replaced is the label's new one; the block's others stay as they were.
        r->link = std::make_shared<ObjLink>();
        EXPECT_FALSE(link.expired());
    }
    // One helper still held keeps its own object whole.
    EXPECT_EQ(programa->arquivo, "calc");
    EXPECT_FALSE(posicao.expired());
    programa.reset();
    EXPECT_TRUE(posicao.expired());
    EXPECT_TRUE(link.expired());
    EXPECT_TRUE(ativa.expired());
}
