// The lines of a linked pair drawn between the centres of its items, as the return to a
// screen puts them back.
#include "ExerciciosFixture.h"

#include "model/Liga.h"
#include "platform/forms/Shapes.h"
#include "presentation/LinhasLiga.h"

#include <gtest/gtest.h>

namespace {

struct Linhas : ExerciciosJanela {
    LTliga1 item(uint8_t anterior, uint8_t primeiro)
    {
        LTliga1 l;
        l.liga_anterior = anterior;
        l.liga_primeiro = primeiro;
        l.cor_linha = 0x0000FF; // red in &HBBGGRR
        l.espessura_linha = 3;
        return l;
    }
    // A pair as the showing leaves it: both items placed, its lines loaded and styled.
    void par(int i, QRect a, QRect b)
    {
        janela->liga1.Load(i)->setGeometry(a);
        janela->liga2.Load(i)->setGeometry(b);
        forms::Line* linha = janela->Linha_liga.Load(i);
        linha->setBorderColor(Qt::red);
        linha->setBorderWidth(3);
        janela->Linha_anterior.Load(i);
    }
};

TEST(LinhasLiga, EachLineJoinsTheCentresOfItsItemsBehindThem)
{
    Linhas f;
    f.par(1, QRect(10, 20, 41, 30), QRect(300, 20, 40, 30));
    f.par(2, QRect(10, 120, 40, 30), QRect(300, 120, 40, 30));
    liga::linhasPar(*f.janela, f.item(0, 0), 1);
    const forms::Line& l1 = *f.janela->Linha_liga[1];
    EXPECT_EQ(QPoint(l1.x1(), l1.y1()), QPoint(31, 35)) << "Left + Width / 2, rounded";
    EXPECT_EQ(QPoint(l1.x2(), l1.y2()), QPoint(320, 35));
    EXPECT_FALSE(l1.isHidden());
    EXPECT_EQ(l1.borderWidth(), 3);
    EXPECT_EQ(l1.borderColor(), QColor(Qt::red));
    EXPECT_TRUE(f.janela->Linha_anterior[1]->isHidden()) << "the first pair has no chain line";

    // A chained item joins the previous partner too; the first-pair flag closes the chain.
    liga::linhasPar(*f.janela, f.item(1, 1), 2);
    const forms::Line& anterior = *f.janela->Linha_anterior[2];
    EXPECT_EQ(QPoint(anterior.x1(), anterior.y1()), QPoint(30, 135));
    EXPECT_EQ(QPoint(anterior.x2(), anterior.y2()), QPoint(320, 35));
    const forms::Line& fecho = *f.janela->Linha_anterior[0];
    EXPECT_EQ(QPoint(fecho.x1(), fecho.y1()), QPoint(320, 135));
    EXPECT_EQ(QPoint(fecho.x2(), fecho.y2()), QPoint(10 + 20, 20 + 15))
        << "the first item's corner with half the first partner's size";
    EXPECT_FALSE(fecho.isHidden());
    EXPECT_EQ(fecho.borderWidth(), 3);
}

} // namespace
