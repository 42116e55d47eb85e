/*
 * Checks the message box from both ends: through exibeMensagem, with scripted dialogs giving the
 * answers, and by building frmMsgBox directly to inspect its looks and click on it. The style
 * comes from the msg_ properties of the project, while the answer and the pending sound travel
 * through the shared EstadoMensagem. An answer has to be queued before the box is shown, because
 * exibeMensagem comes back only once the box has closed. The last test also saves a picture of the
 * box under the build folder.
 */
#include "startup/frmMsgBox.h"
#include "startup/mensagem.h"

#include "platform/forms/Dialogs.h"
#include "platform/forms/MousePointer.h"
#include "platform/media/SoundService.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/Colors.h"
#include "platform/vb/VbError.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using forms::ModalForm;

namespace {

// Starts each test from the standard style in projeto. The context is tied to the other members,
// so a change a test makes to projeto or estado later is seen by the next box.
class MensagemTest : public ::testing::Test {
protected:
    MensagemTest() : mapa(dir.path()) { padraoMensagem(projeto); }

    void exibe(const QString& titulo, const vb::Value& mensagem, bool simnao)
    {
        exibeMensagem(contexto, titulo, mensagem, simnao);
    }

    // Answers the next box with a key.
    void tecla(Qt::Key key)
    {
        // The key is captured by value because the answer runs later, when the box opens and this
        // function has already returned.
        dialogs.answer([key](ModalForm& form) { QTest::keyClick(&form.dialog(), key); });
    }

    // Declared before mapa, whose initializer takes the path of this folder.
    QTemporaryDir dir;
    LTprojeto projeto;
    EstadoMensagem estado;
    forms::ScriptedDialogs dialogs;
    media::RecordingSoundService som;
    paths::PathMapper mapa;
    ContextoMensagem contexto{projeto, estado, dialogs, som, mapa};
};

// A project style with every msg_ property set.
void estiloDoProjeto(LTprojeto& p)
{
    // 0 makes the box use the properties below; with 1 it takes the standard look and the caller's
    // title.
    p.msg_padrao = 0;
    p.msg_frm_titulo = 1;
    p.msg_cor_fundo = 0x404000;            // &HBBGGRR: dark cyan
    p.msg_msg_cor = 0x00FFFF;              // yellow
    p.msg_msg_cor_fundo = 0x800000;        // navy
    p.msg_msg_fonte = "DejaVu Sans";
    p.msg_msg_tamanho = 12;
    p.msg_msg_negrito = 1;
    p.msg_msg_centralizado = 1;
    p.msg_btn_borda = 2;
    p.msg_btn_cor_externa = 0xFFFFFF;
    p.msg_btn_cor_interna = 0x0000C0;
    p.msg_btn_cor_letra = 0x008000;
    p.msg_btn_tamanho = 10;
}

} // namespace

TEST_F(MensagemTest, StandardStyleShowsTheCallersTitle)
{
    // Starts at a known value so that the check at the end can tell an untouched answer from a
    // written one.
    estado.nRespostaMsg = -1;
    dialogs.answer(0);
    exibe("Senha", "Senha incorreta", false);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Senha");
    EXPECT_EQ(dialogs.asked()[0].text, "Senha incorreta");
    EXPECT_EQ(dialogs.asked()[0].buttons, QStringList({"Ok"}));
    EXPECT_EQ(respostaMensagem(estado), -1);   // a box with one button leaves the answer
}

TEST_F(MensagemTest, ProjectStyleNeverShowsTheCallersTitle)
{
    estiloDoProjeto(projeto);
    dialogs.answer(0);
    exibe("Senha", "Texto", true);
    // With the flag at 1 the box shows the fixed title kTituloMensagem, and with 0 an empty one.
    // The caller's "Senha" appears in neither case.
    projeto.msg_frm_titulo = 0;
    dialogs.answer(1);
    exibe("Senha", "Texto", true);
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].title, kTituloMensagem);
    EXPECT_EQ(dialogs.asked()[0].buttons, QStringList({"Sim", "Não"}));
    EXPECT_EQ(dialogs.asked()[1].title, "");
}

TEST_F(MensagemTest, YesNoAnswersByButtonsAndKeys)
{
    // The answer is -1 for Sim and 0 for Não. In the yes/no cases, before holds the opposite of
    // after, so a box that wrote nothing would fail; in the OK cases both are equal, since one
    // button must leave the answer alone.
    struct Case { const char* name; std::function<void()> answer; bool simnao; int16_t before; int16_t after; };
    const Case cases[] = {
        {"Sim button", [&] { dialogs.answer(0); }, true, 0, -1},
        {"Não button", [&] { dialogs.answer(1); }, true, -1, 0},
        {"Enter in yes/no", [&] { tecla(Qt::Key_Return); }, true, 0, -1},
        {"keypad Enter", [&] { tecla(Qt::Key_Enter); }, true, 0, -1},
        {"Escape in yes/no answers Não", [&] { tecla(Qt::Key_Escape); }, true, -1, 0},
        {"Escape closes an OK box", [&] { tecla(Qt::Key_Escape); }, false, -1, -1},
        {"Enter closes an OK box", [&] { tecla(Qt::Key_Return); }, false, 0, 0},
    };
    for (const auto& c : cases) {
        estado.nRespostaMsg = c.before;
        // Only queues the answer; it takes effect inside the exibe call that follows.
        c.answer();
        exibe(kTituloMensagem, "Apagar o usuário?", c.simnao);   // fails when the box stays open
        EXPECT_EQ(respostaMensagem(estado), c.after) << c.name;
    }
    // Other keys do not close the box.
    dialogs.answer([](ModalForm& form) {
        QTest::keyClick(&form.dialog(), Qt::Key_A);
        EXPECT_TRUE(form.dialog().isVisible());
        // Closes the box by its first button, as the A key left it open and exibe would otherwise
        // not return.
        form.press(0);
    });
    exibe(kTituloMensagem, "x", false);
}

TEST_F(MensagemTest, ClickOnTheTextOverAButtonActsAsThatButton)
{
    struct Case { int target; bool simnao; int16_t after; bool closes; };
    // The third case aims at the place of the Não button in a box that has only Ok: the click must
    // neither close the box nor change the answer.
    const Case cases[] = {{0, true, -1, true}, {1, true, 0, true}, {1, false, 5, false}};
    for (const auto& c : cases) {
        // 5 is a value that neither button writes, so it shows whether the click was taken as an
        // answer.
        estado.nRespostaMsg = 5;
        // Built directly and shown with show(), which does not wait for an answer, so the test can
        // move the label and click on it.
        frmMsgBox box(contexto);
        box.prepara("t", "Uma mensagem bem comprida que ocupa toda a largura da caixa", c.simnao);
        box.show();
        // Let the text label reach down over the buttons, as a long text cut at them can.
        controls::FxLabel& texto = box.txMensagem();
        const QPoint origem = texto.pos();
        texto.setGeometry(QRect(origem, box.vs().size()));
        const QWidget& alvo = c.target == 0 ? static_cast<QWidget&>(box.btnOk()) : box.brnNao();
        // geometry() is in the parent's coordinates, while mouseClick wants a point inside the
        // label. Taking away the label's own position converts one into the other.
        QTest::mouseClick(&texto, Qt::LeftButton, {}, alvo.geometry().center() - origem);
        EXPECT_EQ(respostaMensagem(estado), c.after) << c.target << c.simnao;
        EXPECT_EQ(box.isVisible(), !c.closes) << c.target << c.simnao;
        // A click on the text away from the buttons does nothing.
        if (!c.closes) {
            QTest::mouseClick(&texto, Qt::LeftButton, {}, QPoint(2, 2));
            EXPECT_TRUE(box.isVisible());
        }
    }
}

TEST_F(MensagemTest, ProjectStyleLooksOfTheBox)
{
    estiloDoProjeto(projeto);
    frmMsgBox box(contexto);
    // The title given here is dropped in favour of the fixed one, because the project style is on.
    box.prepara("ignorado", "Parabéns!\nVocê acertou.", false);
    EXPECT_EQ(box.windowTitle(), kTituloMensagem);
    // Stored colours have blue in the high byte and red in the low one, so 0x800000 becomes blue
    // 0x80 here and 0x0000C0 becomes red 0xC0 on the button.
    EXPECT_EQ(box.txMensagem().backColor(), QColor(0, 0, 0x80));
    EXPECT_EQ(box.txMensagem().foreColor(), QColor(0xFF, 0xFF, 0));
    EXPECT_EQ(box.txMensagem().font().family(), "DejaVu Sans");
    EXPECT_DOUBLE_EQ(box.txMensagem().font().pointSizeF(), 12);
    EXPECT_TRUE(box.txMensagem().font().bold());
    EXPECT_EQ(box.txMensagem().alignment(), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_EQ(box.vs().cor, QColor(0, 0x40, 0x40));
    EXPECT_EQ(box.btnOk().borderWidth(), 2);
    EXPECT_EQ(box.btnOk().innerColor(), QColor(0xC0, 0, 0));
    EXPECT_EQ(box.btnOk().foreColor(), QColor(0, 0x80, 0));
    EXPECT_DOUBLE_EQ(box.btnOk().font().pointSizeF(), 10);
    EXPECT_EQ(box.btnOk().caption(), "Ok");
    EXPECT_TRUE(box.brnNao().isHidden());
    // Without a close button on the frame, the user leaves the box through its buttons or keys,
    // which keeps the answer defined.
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The window follows the layout, and the whole text fits above the buttons.
    const vb::Twips twips;
    // The layout is kept in twips and the window in pixels, so the sizes are converted before they
    // are compared.
    EXPECT_EQ(box.size(), QSize(twips.toPixels(box.layout().larguraInterna), twips.toPixels(box.layout().alturaInterna)));
    EXPECT_LE(box.txMensagem().geometry().bottom(), box.btnOk().geometry().top());
    // The label must be at least as high as its text needs when wrapped at the label's width.
    EXPECT_GE(box.txMensagem().height(), box.txMensagem().heightForTextWidth(box.txMensagem().width()));

    // Size 0 stands for 8 points; without a size for the buttons they keep theirs.
    projeto.msg_msg_tamanho = 0;
    projeto.msg_btn_tamanho = 0;
    // A new box is built so that it takes the changed sizes.
    frmMsgBox outro(contexto);
    outro.prepara("t", "x", false);
    EXPECT_DOUBLE_EQ(outro.txMensagem().font().pointSizeF(), 8);
    EXPECT_DOUBLE_EQ(outro.btnOk().font().pointSizeF(), 8.25);
}

TEST_F(MensagemTest, TransparentTextAndPicturesWhenTheBoxOpens)
{
    estiloDoProjeto(projeto);
    projeto.msg_msg_transparente = 1;
    QImage figura(4, 4, QImage::Format_RGB32);
    // One colour all over, so the pixel checks below do not depend on how the picture is placed or
    // scaled.
    figura.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(figura.save(dir.filePath("FUNDO.BMP")));
    projeto.msg_frm_imagem = "fundo.bmp";         // letter case resolved in the player's folder
    projeto.msg_btn_imagem = "nao_existe.bmp";    // cannot be read: left out
    frmMsgBox box(contexto);
    box.prepara("t", "x", true);
    // prepara leaves the label opaque even though the property is set; transparency arrives when
    // the window is shown.
    EXPECT_FALSE(box.txMensagem().isTransparent());
    box.show();
    EXPECT_TRUE(box.txMensagem().isTransparent());
    EXPECT_EQ(box.vs().imagem.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_TRUE(box.btnOk().picture().isNull());
    EXPECT_TRUE(box.brnNao().picture().isNull());
    // The rendered corner has the picture's colour, so the picture is really painted and not just
    // stored.
    EXPECT_EQ(box.grab().toImage().pixel(0, 0), qRgb(1, 2, 3));
}

TEST_F(MensagemTest, SoundGoesByTheEndOfItsName)
{
    for (const char* nome : {"a.mp3", "b.Mp3", "c.MID", "d.wav", "e.snd"})
        ASSERT_TRUE(testfiles::write(dir.filePath(nome), "x"));
    using media::SoundKind;
    struct Case { const char* som; SoundKind kind; };
    // The ending decides in any letter case: mp3 and mid have kinds of their own, and the others
    // tried here, wav and an ending like snd, go as Wave.
    const Case cases[] = {{"a.mp3", SoundKind::Mp3}, {"b.Mp3", SoundKind::Mp3}, {"c.MID", SoundKind::Midi},
                          {"d.wav", SoundKind::Wave}, {"e.snd", SoundKind::Wave}};
    for (const auto& c : cases) {
        estado.somMsg = dir.filePath(c.som);
        // Set to something other than the default, so that the check below proves the box changed
        // it.
        forms::setMousePointer(forms::MousePointer::Hourglass);
        dialogs.answer(0);
        exibe(kTituloMensagem, "x", false);
        ASSERT_FALSE(som.played().empty());
        EXPECT_EQ(som.played().back(), (media::RecordingSoundService::Played{dir.filePath(c.som), c.kind})) << c.som;
        // The name is used up by the box that plays it, which is why the next box stays silent.
        EXPECT_EQ(estado.somMsg, "");
        EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);   // the pointer ends at the default
    }
    // Only the first opening plays it.
    const size_t tocados = som.played().size();
    dialogs.answer(0);
    exibe(kTituloMensagem, "x", false);
    EXPECT_EQ(som.played().size(), tocados);
}

TEST_F(MensagemTest, MissingSoundIsSkippedAndTheBoxStillOpens)
{
    // A path to a file that was not written. The name is still cleared, so a later box does not
    // try it again.
    estado.somMsg = dir.filePath("nao_existe.wav");
    dialogs.answer(0);
    exibe(kTituloMensagem, "Mensagem", false);
    EXPECT_TRUE(som.played().empty());
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(estado.somMsg, "");
}

TEST_F(MensagemTest, NullMessageFailsBeforeTheBoxShows)
{
    // The Null fails while it is turned into text, with error number 94. No box has been asked by
    // then, so the answer queued afterwards goes to the second call.
    try {
        exibe(kTituloMensagem, vb::Value::null(), false);
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number, 94);
    }
    EXPECT_TRUE(dialogs.asked().empty());
    dialogs.answer(0);
    exibe(kTituloMensagem, vb::Value(int32_t(42)), false);   // a number shows as its text
    EXPECT_EQ(dialogs.asked().back().text, "42");
}

TEST(PadraoMensagem, WritesTheStandardStyle)
{
    LTprojeto p;
    // Values unlike the standard ones, so that what is overwritten can be told from what is left
    // alone.
    p.msg_padrao = 0;
    p.msg_btn_cor_letra = 123;
    p.msg_btn_tamanho = 14;
    p.msg_frm_imagem = "x.bmp";
    p.msg_msg_negrito = 1;
    padraoMensagem(p);
    EXPECT_EQ(p.msg_padrao, 1);
    EXPECT_EQ(p.msg_frm_titulo, 1);
    EXPECT_EQ(p.msg_frm_imagem, "");
    EXPECT_EQ(p.msg_frm_borda, 0);
    EXPECT_EQ(p.msg_cor_fundo, vb::vbButtonFace);
    EXPECT_EQ(p.msg_msg_cor, 0);
    EXPECT_EQ(p.msg_msg_cor_fundo, vb::vbButtonFace);
    EXPECT_EQ(p.msg_msg_fonte, "MS Sans Serif");
    EXPECT_EQ(p.msg_msg_tamanho, 8);
    EXPECT_EQ(p.msg_msg_negrito, 0);
    EXPECT_EQ(p.msg_msg_italico, 0);
    EXPECT_EQ(p.msg_msg_centralizado, 0);
    EXPECT_EQ(p.msg_msg_transparente, 0);
    EXPECT_EQ(p.msg_btn_imagem, "");
    EXPECT_EQ(p.msg_btn_borda, 1);
    EXPECT_EQ(p.msg_btn_cor_externa, 0xFFFFFF);
    EXPECT_EQ(p.msg_btn_cor_interna, 0x808080);
    EXPECT_EQ(p.msg_btn_cor_letra, 123);   // no standard value: left as it was
    EXPECT_EQ(p.msg_btn_tamanho, 14);
}

TEST_F(MensagemTest, ScreenshotOfTheProjectStyledBox)
{
    estiloDoProjeto(projeto);
    frmMsgBox box(contexto);
    box.prepara("", "Existem alternativas incorretas.\nRefaça os exercícios antes de avançar para a próxima tela.", true);
    box.show();
    const QImage shot = box.grab().toImage();
    const QString folder = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
    // mkpath also succeeds when the folder is already there, so the test can run again.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/msgbox_projeto.png";
    ASSERT_TRUE(shot.save(file));
    // Reading the file back proves that it was written whole. The sizes agree when one window unit
    // is one pixel of the picture.
    EXPECT_EQ(QImage(file).size(), box.size());
    // Background, text background and the buttons' outer ring as the style says.
    EXPECT_EQ(shot.pixel(1, 1), qRgb(0, 0x40, 0x40));
    const QRect texto = box.txMensagem().geometry();
    EXPECT_EQ(shot.pixel(texto.left() + 1, texto.top() + 1), qRgb(0, 0, 0x80));
    const QRect ok = box.btnOk().geometry();
    EXPECT_EQ(shot.pixel(ok.left(), ok.center().y()), qRgb(0xFF, 0xFF, 0xFF));
    // The border is 2 pixels wide, so the ring covers offsets 0 and 1 from the left edge and
    // offset 2 is the first pixel of the inner colour.
    EXPECT_EQ(shot.pixel(ok.left() + 2, ok.center().y()), qRgb(0xC0, 0, 0));
}
