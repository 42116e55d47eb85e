// The answers of the demo's exercise screen saved when a link leaves it and put back when
// Origem returns to it, a wrong piece in the gap that took it.
#include "DemoNavegacao.h"

#include "exercises/Arrasto.h"
#include "model/Giras.h"
#include "model/ExeTela.h"
#include "model/TiposObjeto.h"
#include "navigation/Navegacao.h"
#include "navigation/RespostasDoLink.h"
#include "platform/db/Database.h"
#include "window/controle.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The demo shown up to its exercise screen.
struct NaTelaExercicios : Demo {
    NaTelaExercicios() { avancaAte("exercicios"); }
};

// The learner turns the first letter to B and types "Terra" in the blank.
void respondeLetraEPalavra(controle& j, EstadoModelo& m)
{
    j.teste[1]->setCaption("B");
    m.atual.colTestes->Item(1)->escolhida = true;
    j.preenchimento[1]->setText("Terra");
}

} // namespace

TEST(RespostasSalvas, ALinkAwayAndOrigemBackPutTheExerciseAnswersBack)
{
    NaTelaExercicios d;
    ASSERT_EQ(d.tela(), "exercicios");
    controle& j = d.janela();
    EstadoModelo& m = d.p.modelo;

    // The learner's answers: a letter, a typed word, one piece placed, a picture chosen.
    respondeLetraEPalavra(j, m);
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
    // The chosen picture shows again: the same averaging of the file's pixels, to a level
    // of rounding.
    const QImage vista = j.gira[1]->picture().convertToFormat(QImage::Format_ARGB32);
    const QImage certa = flor.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(vista.size(), certa.size()) << "the chosen picture shows again";
    int maiorDiferenca = 0;
    for (int y = 0; y < vista.height(); ++y)
        for (int x = 0; x < vista.width(); ++x) {
            const QRgb a = vista.pixel(x, y), b = certa.pixel(x, y);
            for (const int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b), qAlpha(a) - qAlpha(b)})
                maiorDiferenca = std::max(maiorDiferenca, std::abs(d));
        }
    EXPECT_LE(maiorDiferenca, 3) << "the chosen picture shows again";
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

// A screen a link left unchecked, shown afresh by the sequence rather than by a return that
// puts its answers back, and answered again: when a road records, the register takes the
// held answers of what he did not answer again, and keeps his later answer of what he did,
// once, in both modes.
TEST(RespostasSalvas, AnAnswerGivenAgainAfterALinkIsNotReplacedByTheHeldOne)
{
    for (const bool exame : {false, true}) {
        SCOPED_TRACE(exame ? "exam style" : "individual");
        Demo d([exame](const QString& pasta) {
            auto bd = db::Database::open(QDir(pasta).filePath(QStringLiteral("trovo.mdb")), db::OpenMode::ReadWrite);
            bd->execute(QStringLiteral("update descricao set grava_teste_detalhe = ?, teste_vest = ?"),
                        {vb::Value::byte(1), vb::Value::byte(exame ? 1 : 0)});
        });
        d.avancaAte("exercicios");
        ASSERT_EQ(d.tela(), "exercicios");
        controle& j = d.janela();
        EstadoModelo& m = d.p.modelo;
        respondeLetraEPalavra(j, m);

        LinkTela(*d.p.nav, j, "formas");
        ASSERT_EQ(d.tela(), "formas");
        EXPECT_FALSE(d.p.navegacao.salvas.respostasAoFechar.empty()) << "the letter and the blank are held";
        const auto registro = [&]() -> ColExeObjetos& {
            return *m.colExeTela->Item(m.colExeTela->LocalizaTela(QStringLiteral("exercicios")))->ColExeObjetos;
        };
        const auto registros = [&](uint8_t tipo) {
            std::vector<ExeObjeto> r;
            for (int32_t i = 1; i <= registro().Count(); ++i)
                if (registro().Item(i)->tipoobj == tipo && registro().Item(i)->indice == 1)
                    r.push_back(*registro().Item(i));
            return r;
        };
        for (const ExeObjeto& o : registros(TipoObj::preenchimento))
            EXPECT_EQ(o.feito, 0) << "nothing answered in the register before a road records";

        // Chosen in the screen list, which leaves the chain for the sequence.
        m.nPilhaLinks = 0;
        m.vetPilhaLinks.assign(1, QString());
        m.nModoNavegacao = 1;
        carregaPosicao(*d.p.nav, m.nTelaAtual);
        ASSERT_EQ(d.tela(), "exercicios");
        d.janela().preenchimento[1]->setText("Marte");
        d.p.nav->servicos.registraRespostasAoFechar(d.janela());

        EXPECT_TRUE(tomaRespostasDoLink(*d.p.nav));
        const std::vector<ExeObjeto> lacuna = registros(TipoObj::preenchimento);
        ASSERT_EQ(lacuna.size(), 1u);
        EXPECT_EQ(lacuna[0].textopreenchido, "Marte");
        const std::vector<ExeObjeto> letra = registros(TipoObj::teste);
        ASSERT_EQ(letra.size(), 1u) << "the letter chosen before the link";
        EXPECT_EQ(letra[0].resposta, "B");
        EXPECT_EQ(letra[0].feito, 1);
        EXPECT_FALSE(tomaRespostasDoLink(*d.p.nav)) << "taken once";
    }
}

// The lesson's end asks which screen still has exercises open (in exam style): the answers
// held for a screen a link left unchecked are taken first, so the screen is as open as he
// left it.
TEST(RespostasSalvas, TheEndsQuestionOfOpenScreensTakesTheHeldAnswersFirst)
{
    Demo d([](const QString& pasta) {
        auto bd = db::Database::open(QDir(pasta).filePath(QStringLiteral("trovo.mdb")), db::OpenMode::ReadWrite);
        bd->execute(QStringLiteral("update descricao set grava_teste_detalhe = ?, teste_vest = ?"),
                    {vb::Value::byte(1), vb::Value::byte(1)});
    });
    d.avancaAte("exercicios");
    ASSERT_EQ(d.tela(), "exercicios");
    EstadoModelo& m = d.p.modelo;
    respondeLetraEPalavra(d.janela(), m);
    LinkTela(*d.p.nav, d.janela(), "formas");
    ASSERT_EQ(d.tela(), "formas");
    ASSERT_FALSE(d.p.navegacao.salvas.respostasAoFechar.empty());

    d.p.codigos->servicos.primeiraTelaPendente();
    EXPECT_TRUE(d.p.navegacao.salvas.respostasAoFechar.empty());
    const ColExeObjetos& registro =
        *m.colExeTela->Item(m.colExeTela->LocalizaTela(QStringLiteral("exercicios")))->ColExeObjetos;
    const int32_t lacuna = registro.localiza(TipoObj::preenchimento, 1, 0);
    ASSERT_GT(lacuna, 0);
    EXPECT_EQ(registro.Item(lacuna)->feito, 1);
    EXPECT_EQ(registro.Item(lacuna)->textopreenchido, "Terra");
}
