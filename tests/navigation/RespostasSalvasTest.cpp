// The answers of the demo's exercise screen saved when a link leaves it and put back when
// Origem returns to it, a wrong piece in the gap that took it.
#include "DemoNavegacao.h"

#include "exercises/Arrasto.h"
#include "model/Giras.h"
#include "navigation/Navegacao.h"
#include "window/controle.h"

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <memory>

namespace {

// The demo shown up to its exercise screen.
struct NaTelaExercicios : Demo {
    NaTelaExercicios() { avancaAte("exercicios"); }
};

} // namespace

TEST(RespostasSalvas, ALinkAwayAndOrigemBackPutTheExerciseAnswersBack)
{
    NaTelaExercicios d;
    ASSERT_EQ(d.tela(), "exercicios");
    controle& j = d.janela();
    EstadoModelo& m = d.p.modelo;

    // The learner's answers: a letter, a typed word, one piece placed, a picture chosen.
    j.teste[1]->setCaption("B");
    m.atual.colTestes->Item(1)->escolhida = true;
    j.preenchimento[1]->setText("Terra");
    j.soltar[1]->setCaption(j.arrastar[1]->caption());
    j.arrastar[1]->setVisible(false);
    LTgira& gira = *m.atual.colGiras->Item(1);
    gira.clicadas = 2;
    gira.qual_escolhi = 2;
    gira.girada = true;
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
    // Chosen by the learner, so that leaving the screen or closing on it records them.
    EXPECT_TRUE(outra.girada);
    EXPECT_TRUE(m.atual.colTestes->Item(1)->escolhida);
    // A stretched picture is decoded at the size of its control.
    ASSERT_TRUE(j.gira[1]->stretch());
    QImageReader leitor(d.pasta.filePath("figuras/flor.png"));
    leitor.setScaledSize(j.gira[1]->size());
    const QImage flor = leitor.read();
    ASSERT_FALSE(flor.isNull());
    EXPECT_EQ(j.gira[1]->picture().convertToFormat(QImage::Format_ARGB32),
              flor.convertToFormat(QImage::Format_ARGB32))
        << "the chosen picture shows again";
    EXPECT_EQ(m.nErrosTela, 2);
    EXPECT_TRUE(s.origem.isEmpty()) << "the saved answers are used up";
    d.menusSequencia(true);
}

TEST(RespostasSalvas, AWrongPiecePastedIntoAGapComesBackThereStillPending)
{
    NaTelaExercicios d;
    ASSERT_EQ(d.tela(), "exercicios");
    controle& j = d.janela();
    EstadoModelo& m = d.p.modelo;
    ASSERT_GE(m.atual.colArrastar->Count(), 2);

    // The learner lets piece 1 go over gap 2, which takes wrong pieces and marks itself
    // pending; piece 2 stays where it was.
    m.atual.colSoltar->Item(2)->colar_errado = 1;
    const QString peca1 = j.arrastar[1]->caption();
    ASSERT_NE(peca1, m.atual.colSoltar->Item(2)->Texto);
    std::unique_ptr<QMimeData> dados(dadosArrasto(j, "arrastar", 1));
    QDragEnterEvent entra(QPoint(4, 4), Qt::MoveAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(j.soltar[2], &entra);
    QDropEvent cai(QPointF(4, 4), Qt::MoveAction, dados.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(j.soltar[2], &cai);
    ASSERT_EQ(j.soltar[2]->caption(), peca1);
    ASSERT_EQ(m.atual.colSoltar->Item(2)->pendente, 1);

    LinkTela(*d.p.nav, j, "formas");
    ASSERT_EQ(d.tela(), "formas");
    d.clica(j.mnuorigem);
    ASSERT_EQ(d.tela(), "exercicios");
    EXPECT_EQ(j.soltar[2]->caption(), peca1) << "in the gap it was pasted into";
    EXPECT_TRUE(j.soltar[1]->caption().isEmpty()) << "not as the right answer of its own gap";
    EXPECT_TRUE(j.arrastar[1]->isHidden());
    EXPECT_FALSE(j.arrastar[2]->isHidden());
    EXPECT_EQ(m.atual.colSoltar->Item(2)->pendente, 1);
    EXPECT_EQ(m.atual.colSoltar->Item(1)->pendente, 0);
}
