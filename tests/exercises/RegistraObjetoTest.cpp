// Clicks on display objects that are answers: right, wrong and waiver objects, their
// counts, records, frames and messages, and the charge for right answers left unclicked.
#include "EscolhaFixture.h"

#include "exercises/RegistraObjeto.h"
#include "model/Animacoes.h"
#include "model/Imagens.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Tag.h"

#include <gtest/gtest.h>

namespace {

// These tests place display objects that count as answers, play clicks on them and check what each
// click leaves behind. objeto() appends a descriptor to the screen's collection and loads a
// control under the same index, and clica() hands that index to avaliaFuncaoRegistraObj. The
// result is read from the counters in modelo, the rows of registrados(), the noted messages and
// the loaded frames. The value in registra drives each case: 2 is a right object, 1 a wrong one, 3
// the waiver and 0 one that is not evaluated. Objects must be added before they are clicked,
// because the total of right ones grows in objeto().
struct Respostas : Escolha {
    // A picture (kind 1) or a picture with effects (kind 2) whose click is evaluated.
    void objeto(uint8_t tipo, int16_t registra, int16_t avancar = 0, const QString& mensagem = QString())
    {
        // Generic so that one body serves both kinds: their Campos share these four fields and
        // both control arrays hold FxImage.
        const auto adiciona = [&](auto& col, auto& controles, int esquerda, int topo) {
            typename std::remove_reference_t<decltype(*col)>::Campos c;
            c.nIndice = col->Count() + 1;
            c.registra = registra;
            c.avancar = avancar;
            c.mensagem_avalia = mensagem;
            col->AddNew(c);
            controls::FxImage* f = controles.Load(c.nIndice);
            // Steps of 20 for a width of 15 keep neighbours apart, so a frame can match only one
            // picture: the first with effects starts at x 220, the second at 240.
            f->setGeometry(esquerda + 20 * c.nIndice, topo, 15, 12);
            f->setCursor(Qt::PointingHandCursor);
        };
        if (tipo == TipoObj::imagem)
            adiciona(modelo.atual.colImagens, janela->imagem, 0, 30);
        else
            adiciona(modelo.atual.colImagensEfeitos, janela->imagem_efeito, 200, 60);
        // Only right objects enter the total. With two of them it is 2, and the end message is
        // expected at the second one's click.
        if (registra == 2)
            ++modelo.nTotalRegistra;
    }
    void clica(uint8_t tipo, int32_t n) { avaliaFuncaoRegistraObj(ex, *janela, tipo, n, tipo != TipoObj::imagem); }
    QStringList mensagens() const { return feitos.filter("msg "); }
    // One index is loaded before any frame exists, so it is taken off; the first frame is
    // casca[1].
    int cascas() const { return int(janela->casca.loadedIndices().size()) - 1; }
};

const QString kBem = "msg Lumitrovo - Apresentação|Muito Bem !";
const QString kPense = "msg Lumitrovo - Apresentação|Pense a Respeito...";

TEST(RegistraObjeto, AWrongObjectCountsAndRecordsItsFirstClickOnly)
{
    Respostas r;
    r.objeto(TipoObj::imagem, 1);
    r.clica(TipoObj::imagem, 1);
    r.clica(TipoObj::imagem, 1);
    EXPECT_EQ(r.modelo.nErrosTela, 1);
    // The row begins with kind, index and verdict: picture 1, wrong. The second click adds no row,
    // although clicadas goes on to 2.
    EXPECT_EQ(r.registrados(), QStringList({"1 1 0 0 0"}));
    EXPECT_EQ(r.mensagens(), QStringList({kPense, kPense}));
    EXPECT_EQ(r.modelo.atual.colImagens->Item(1)->clicadas, 2);
    EXPECT_EQ(r.cascas(), 0);
}

TEST(RegistraObjeto, ARightObjectIsCountedRecordedAndFramedOnceAndTheLastEndsTheScreen)
{
    Respostas r;
    r.tela().mensagem_fim_exercicios = "Fim!";
    r.objeto(TipoObj::imagem_efeito, 2);
    r.objeto(TipoObj::imagem_efeito, 2);
    // Shown beforehand, so that finding it hidden later proves that the click hid it.
    r.janela->Shape1->show();
    r.clica(TipoObj::imagem_efeito, 1);
    r.clica(TipoObj::imagem_efeito, 1);
    EXPECT_EQ(r.modelo.nRegistrados, 1);
    EXPECT_EQ(r.registrados(), QStringList({"2 1 1 0 0"}));
    EXPECT_EQ(r.mensagens(), QStringList({kBem, kBem}));
    ASSERT_EQ(r.cascas(), 1);
    forms::Shape* casca = r.janela->casca[1];
    EXPECT_EQ(casca->geometry(), r.janela->imagem_efeito[1]->geometry());
    EXPECT_EQ(forms::tag(casca), "casca");
    EXPECT_EQ(casca->borderWidth(), 3);
    // isVisibleTo asks about the frame relative to the body, so the answer holds even if the
    // window itself is not on screen.
    EXPECT_TRUE(casca->isVisibleTo(r.janela->picCorpo));
    EXPECT_FALSE(r.janela->Shape1->isVisibleTo(r.janela->picCorpo));
    EXPECT_EQ(r.janela->imagem_efeito[1]->cursor().shape(), Qt::ArrowCursor) << "its own pointer reset";

    r.feitos.clear();
    r.clica(TipoObj::imagem_efeito, 2);
    EXPECT_EQ(r.mensagens(), QStringList({"msg Lumitrovo - Apresentação|Fim!", kBem}))
        << "the end message first, then the praise";
    EXPECT_EQ(r.cascas(), 2);
    r.clica(TipoObj::imagem_efeito, 2);
    EXPECT_EQ(r.mensagens().count("msg Lumitrovo - Apresentação|Fim!"), 1);
}

TEST(RegistraObjeto, MessagesFollowTheObjectAndTheProject)
{
    Respostas r;
    r.objeto(TipoObj::imagem, 2, 5);                 // moves on: no message
    r.objeto(TipoObj::imagem, 1, 0, "<i>Olhe</i>");  // its own message, as plain text
    r.objeto(TipoObj::imagem, 0, 0, "Só olhe");      // not evaluated
    r.objeto(TipoObj::imagem, 0);                    // nothing at all
    for (int i = 1; i <= 4; ++i)
        r.clica(TipoObj::imagem, i);
    EXPECT_EQ(r.mensagens(), QStringList({"msg Lumitrovo - Apresentação|<i>Olhe</i>",
                                          "msg Lumitrovo - Apresentação|Só olhe"}));
    EXPECT_EQ(r.modelo.nRegistrados, 1);
    EXPECT_EQ(r.cascas(), 1) << "counted and framed though it moves on";
    EXPECT_EQ(r.modelo.atual.colImagens->Item(3)->clicadas, 0);
    EXPECT_EQ(r.janela->imagem[2]->cursor().shape(), Qt::PointingHandCursor) << "a plain picture keeps its pointer";

    // Hiding the evaluation silences the praise only: the right object is still counted and
    // recorded, and the unevaluated one still says its own text.
    Respostas oculta;
    oculta.modelo.objProjetoAtual->oculta_avaliacao = 1;
    oculta.objeto(TipoObj::imagem, 2);
    oculta.objeto(TipoObj::imagem, 0, 0, "Só olhe");
    oculta.clica(TipoObj::imagem, 1);
    oculta.clica(TipoObj::imagem, 2);
    EXPECT_EQ(oculta.mensagens(), QStringList({"msg Lumitrovo - Apresentação|Só olhe"}));
    EXPECT_EQ(oculta.modelo.nRegistrados, 1);
    EXPECT_EQ(oculta.registrados(), QStringList({"1 1 1 0 0"}));
}

TEST(RegistraObjeto, AWaiverStopsTheCountingButNotThePraise)
{
    Respostas r;
    // The waiver comes first because the clicks follow the order of adding; the right and wrong
    // objects after it still speak, but leave no count, row or frame.
    r.objeto(TipoObj::imagem, 3);
    r.objeto(TipoObj::imagem, 2);
    r.objeto(TipoObj::imagem, 1);
    r.objeto(TipoObj::imagem, 4);
    for (int i = 1; i <= 4; ++i)
        r.clica(TipoObj::imagem, i);
    EXPECT_EQ(r.modelo.lDispensaAvaliacao, 1);
    EXPECT_EQ(r.mensagens(), QStringList({kBem, kPense}));
    EXPECT_EQ(r.modelo.nRegistrados, 0);
    EXPECT_EQ(r.modelo.nErrosTela, 0);
    EXPECT_EQ(r.cascas(), 0);
    EXPECT_TRUE(r.registrados().isEmpty());
}

TEST(RegistraObjeto, AClickWhileAnswersAreNotCountedIsNeverCountedLater)
{
    Respostas r;
    r.objeto(TipoObj::imagem, 2);
    r.lContaErros = false;
    // This click uses up the object's first click while counting is off, so the next one, with
    // counting on again, finds it already clicked.
    r.clica(TipoObj::imagem, 1);
    r.lContaErros = true;
    r.clica(TipoObj::imagem, 1);
    EXPECT_EQ(r.modelo.nRegistrados, 0);
    EXPECT_EQ(r.mensagens(), QStringList({kBem, kBem}));
    r.clica(TipoObj::imagem, 7); // no such object
    EXPECT_EQ(r.mensagens().size(), 2);
}

TEST(RegistraObjeto, UnclickedRightObjectsAreChargedAtEveryCall)
{
    Respostas r;
    r.objeto(TipoObj::imagem, 2);
    r.objeto(TipoObj::imagem, 2);
    r.objeto(TipoObj::imagem_efeito, 2);
    r.objeto(TipoObj::imagem_efeito, 1);
    ColAnimas::Campos a;
    a.nIndice = 1;
    r.modelo.atual.colAnimas->AddNew(a);
    // An animation keeps its evaluation in funcao, so registra is set on the stored item and not
    // through Campos.
    r.modelo.atual.colAnimas->Item(1)->funcao->registra = 2;
    r.clica(TipoObj::imagem, 2);
    r.feitos.clear();
    atribuiErro(r.ex);
    // Charged are the animation, picture 1 and effects picture 1. Picture 2 was clicked and
    // effects picture 2 is a wrong object, so neither adds an error.
    EXPECT_EQ(r.modelo.nErrosTela, 3);
    EXPECT_EQ(r.registrados(), QStringList({"1 2 1 0 0", "14 1 0 0 0", "1 1 0 0 0", "2 1 0 0 0"}));
    atribuiErro(r.ex);
    // Charging leaves no mark on the objects, so a second call adds the same three again: 3 + 3 =
    // 6.
    EXPECT_EQ(r.modelo.nErrosTela, 6);
}

} // namespace
