/*
 * Checks the dialog that gives the screen's animations one common step value: which keys its text
 * box lets through, how OK turns the text into a number, and that Cancel changes nothing.
 */
#include "activation/frmRoboPasso.h"

#include "model/Modelo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(frmRoboPassoTest, TheStepBoxTakesDigitsPointAndTabOnly)
{
    EstadoModelo modelo;
    criaModelo(modelo, TamanhoDisplay{});
    frmRoboPasso f(modelo);
    EXPECT_EQ(f.windowTitle(), QString("Alterar passo em robôs"));
    EXPECT_EQ(f.txPasso->text(), "100");
    EXPECT_TRUE(f.btnOk->isDefault());
    f.txPasso->clear();
    QTest::keyClicks(f.txPasso, "a7.b");
    EXPECT_EQ(f.txPasso->text(), "7.");
    QTest::keyClick(f.txPasso, Qt::Key_Backspace);
    EXPECT_EQ(f.txPasso->text(), "7.") << "Backspace is dropped as well";
    // The filter is asked directly by character code here: 9 is Tab and 8 is Backspace.
    EXPECT_TRUE(frmRoboPasso::teclaAceita(QChar(9)));
    EXPECT_FALSE(frmRoboPasso::teclaAceita(QChar(8)));
}

TEST(frmRoboPassoTest, OkSetsTheValueOfEveryAnimationOfTheScreenCancelLeavesThem)
{
    struct Caso {
        QString texto;
        int32_t passo;
    };
    // Empty text counts as 0. The pair 12.6 to 13 and 12.5 to 12 rules out both cutting off the
    // fraction and rounding every half up.
    for (const Caso& c : std::vector<Caso>{{"", 0}, {"12.6", 13}, {"12.5", 12}, {"7", 7}}) {
        EstadoModelo modelo;
        criaModelo(modelo, TamanhoDisplay{});
        for (int i = 0; i < 2; ++i) {
            ColAnimas::Campos campos;
            modelo.atual.colAnimas->AddNew(campos);
            // The starting value 55 matches none of the expected results, so an animation left
            // untouched by OK shows up. Item counts from 1, hence i + 1.
            modelo.atual.colAnimas->Item(i + 1)->robo_passo = 55;
        }
        frmRoboPasso cancela(modelo);
        cancela.txPasso->setText(c.texto);
        cancela.btnCancela->click();
        EXPECT_EQ(modelo.atual.colAnimas->Item(1)->robo_passo, 55);

        frmRoboPasso f(modelo);
        f.txPasso->setText(c.texto);
        f.btnOk->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(modelo.atual.colAnimas->Item(1)->robo_passo, c.passo) << c.texto.toStdString();
        EXPECT_EQ(modelo.atual.colAnimas->Item(2)->robo_passo, c.passo);
    }
}

} // namespace
