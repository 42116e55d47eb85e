// The answers of the demo's exercise screen saved when a link leaves it and put back when
// Origem returns to it.
#include "DemoNavegacao.h"

#include "model/Giras.h"
#include "navigation/Navegacao.h"
#include "window/controle.h"

#include <QImage>

TEST(RespostasSalvas, ALinkAwayAndOrigemBackPutTheExerciseAnswersBack)
{
    Demo d;
    controle& j = d.janela();
    EstadoModelo& m = d.p.modelo;
    d.avancaAte("exercicios");
    ASSERT_EQ(d.tela(), "exercicios");

    // The learner's answers: a letter, a typed word, one piece placed, a picture chosen.
    j.teste[1]->setCaption("B");
    j.preenchimento[1]->setText("Terra");
    j.soltar[1]->setCaption(j.arrastar[1]->caption());
    j.arrastar[1]->setVisible(false);
    LTgira& gira = *m.atual.colGiras->Item(1);
    gira.clicadas = 2;
    gira.qual_escolhi = 2;
    m.nErrosTela = 2;

    LinkTela(*d.p.nav, j, "formas");
    ASSERT_EQ(d.tela(), "formas");
    const RespostasSalvas& s = d.p.navegacao.salvas;
    EXPECT_EQ(s.origem, "exercicios");
    EXPECT_EQ(s.vetSalvoArrastar, (std::vector<int16_t>{0, 0, 1})) << "placed 0, still shown 1";
    EXPECT_EQ(s.vetSalvoTestes, (std::vector<QString>{"", "B"}));

    d.clica(j.mnuorigem);
    ASSERT_EQ(d.tela(), "exercicios");
    EXPECT_EQ(j.teste[1]->caption(), "B");
    EXPECT_EQ(j.alternativa[1]->toPlainText(), "Brasília") << "the letter's alternative text";
    EXPECT_EQ(j.preenchimento[1]->text(), "Terra");
    EXPECT_EQ(j.soltar[1]->caption(), j.arrastar[1]->caption());
    EXPECT_TRUE(j.arrastar[1]->isHidden());
    EXPECT_FALSE(j.arrastar[2]->isHidden());
    EXPECT_TRUE(j.soltar[2]->caption().isEmpty());
    LTgira& outra = *m.atual.colGiras->Item(1);
    EXPECT_EQ(outra.clicadas, 2);
    EXPECT_EQ(outra.qual_escolhi, 2);
    const QImage flor(d.pasta.filePath("figuras/flor.png"));
    ASSERT_FALSE(flor.isNull());
    EXPECT_EQ(j.gira[1]->picture().convertToFormat(QImage::Format_ARGB32),
              flor.convertToFormat(QImage::Format_ARGB32))
        << "the chosen picture shows again";
    EXPECT_EQ(m.nErrosTela, 2);
    EXPECT_TRUE(s.origem.isEmpty()) << "the saved answers are used up";
    d.menusSequencia(true);
}
