// The drawing window with its palette and colour bar, the save-as-picture window and the
// picture stamp window, driven through their controls.
#include "drawing/frmDesenho.h"
#include "drawing/frmGetArq.h"
#include "drawing/frmImgDesenha.h"
#include "editor/Amostra.h"
#include "editor/frmCorGer.h"
#include "support/CanoVigiado.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/LayoutJanela.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace desenho;

namespace {

// The player's services for the drawing windows, with a folder tree rooted in a temporary
// folder and the messages recorded.
struct Servicos {
    // Declared first, so it is destroyed last: the windows and services that work on the folder
    // are gone before it removes itself with its files.
    QTemporaryDir pasta;
    forms::ScriptedDialogs dialogs;
    // Built from dialogs, so it has to stay declared after it; members are initialised in the
    // order of declaration.
    editor::ServicosCor cores{dialogs};
    QStringList mensagens;
    QStringList perguntas;
    // What every question gets as its answer. It starts as "no", so a test that expects an
    // overwrite has to set it to true first.
    bool resposta = false;
    QStringList baixados;
    // The local path baixaFigura hands back, whatever address is asked for. Left empty, it stands
    // for a site that did not give the file.
    QString arquivoBaixado;
    // Its callbacks capture this and its pointers lead to the members above, so a Servicos must
    // stay where it was built: the callbacks of a copy would still record into the first one.
    ServicosDesenho s;

    // With comPasta false the list of units is empty, which leaves the folder tree without a root
    // and so without a selected folder.
    explicit Servicos(bool comPasta = true)
    {
        s.dialogs = &dialogs;
        s.cores = &cores;
        s.mensagem = [this](const QString& t) { mensagens << t; };
        s.pergunta = [this](const QString& t) {
            perguntas << t;
            return resposta;
        };
        // comPasta is captured by value because the callback runs long after the constructor's
        // parameter is gone.
        s.unidades = [this, comPasta] {
            return comPasta ? std::vector<Unidade>{{pasta.path(), QStringLiteral("Pasta"), FiguraPasta::Fixo}}
                            : std::vector<Unidade>{};
        };
        s.tamanhoTela = [] { return QSize(400, 300); };
        s.baixaFigura = [this](const QString& e) {
            baixados << e;
            return arquivoBaixado;
        };
    }
};

// A picture of one colour. Tests give each picture a size of its own, such as 30 x 20 or 7 x 9,
// and recognise it later by that size.
QImage cheia(QSize tamanho, QColor cor)
{
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(cor);
    return img;
}

// A mouse move over the widget with those buttons held, as the window system sends it.
void move(QWidget* w, QPoint p, Qt::MouseButtons botoes)
{
    // A move changes no button, so the event's own button is NoButton and the held ones go in
    // botoes. sendEvent delivers before it returns, so the caller can check the result on its next
    // line.
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, botoes, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Hovers to the start, presses, moves one pixel diagonally, then to the midpoint and the end, and
// releases there. The tools take the first move with the button held as the start, so the gesture
// begins one pixel past de: from (20, 30) to (120, 90) the moves with the button are (21, 31),
// (70, 60) and (120, 90).
void arrasta(QWidget* w, QPoint de, QPoint para)
{
    move(w, de, Qt::NoButton);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, de);
    move(w, de + QPoint(1, 1), Qt::LeftButton);
    move(w, (de + para) / 2, Qt::LeftButton);
    move(w, para, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, para);
}

// An open drawing window over a 400 x 300 picture of a plain colour that no test draws with, so a
// touched pixel can be told from an untouched one. The services come before the window because it
// is built from them and must not outlive them.
struct JanelaAberta {
    Servicos sv;
    frmDesenho janela{sv.s};
    JanelaAberta()
    {
        // The window is a member here and not made with new, so closing it must not delete it.
        janela.setAttribute(Qt::WA_DeleteOnClose, false);
        janela.desenhaTela(cheia(QSize(400, 300), QColor(200, 220, 240)), QRect(0, 0, 400, 300));
        janela.abre();
    }
    // Triggers the palette's action as a click would. When the action opens a modal window, its
    // answer must have been queued with dialogs.answer beforehand, since the window runs inside
    // this call; the outcome can be checked as soon as it returns.
    void botao(const char* chave) { janela.paleta->botao(QString::fromLatin1(chave))->trigger(); }
};

} // namespace

// The name is trimmed at both ends, ".bmp" is added unless it already ends so in any letter case,
// and the folder's slash is not doubled. So "foto.Bmp" stays as typed, "foto.jpg" becomes
// "foto.jpg.bmp", and "  a b  " keeps its inner space.
TEST(frmGetArq, PathOfTheNameInTheFolder)
{
    const struct {
        const char* pasta;
        const char* nome;
        const char* caminho;
    } casos[] = {
        {"/tmp/Temp", "FUNDO", "/tmp/Temp/FUNDO.bmp"},
        {"/tmp/Temp", "foto.Bmp", "/tmp/Temp/foto.Bmp"},
        {"/tmp/Temp", "foto.jpg", "/tmp/Temp/foto.jpg.bmp"},
        {"/", "X", "/X.bmp"},
        {"/tmp/Temp/", "  a b  ", "/tmp/Temp/a b.bmp"},
        {"/tmp/Temp", "   ", "/tmp/Temp/.bmp"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(caminhoBmp(QString::fromUtf8(c.pasta), QString::fromUtf8(c.nome)), QString::fromUtf8(c.caminho))
            << c.nome;
}

// The checks run in order: an empty name, a name with a slash or backslash, then an existing file.
// A refusal leaves the window open and sArquivoEscolhido empty, which is how the caller tells that
// nothing was chosen.
TEST(frmGetArq, OkChecksTheNameAndFolderAndAsksBeforeOverwriting)
{
    Servicos sv;
    frmGetArq w(sv.s);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Salvar fundo");
    QTest::keyClicks(w.txArq, "abcdefghijklmnop");
    EXPECT_EQ(w.txArq->text(), "abcdefghijkl"); // at most 12 characters

    const struct {
        const char* nome;
        const char* mensagem;
    } recusados[] = {
        {"", "Informe o nome do arquivo a ser gerado."},
        {"../fora", "O nome do arquivo não pode conter pastas: escolha a pasta na árvore."},
        {"a\\b", "O nome do arquivo não pode conter pastas: escolha a pasta na árvore."},
    };
    // The messages are cleared for each case, so the comparison also proves that one refusal gives
    // exactly one message.
    for (const auto& r : recusados) {
        sv.mensagens.clear();
        w.txArq->setText(QString::fromUtf8(r.nome));
        QTest::mouseClick(w.btnOk, Qt::LeftButton);
        EXPECT_EQ(sv.mensagens, QStringList{QString::fromUtf8(r.mensagem)}) << r.nome;
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.sArquivoEscolhido.isEmpty());
    }

    // An existing file: "no" keeps the window open, "yes" chooses it.
    const QString existente = sv.pasta.filePath("fundo.bmp");
    // The temporary QFile closes at the end of the statement and leaves an empty file behind. That
    // is enough, because the question depends on the file existing, not on its content.
    QFile(existente).open(QIODevice::WriteOnly);
    // Typed without its extension, the name still meets the existing file, because the question is
    // asked about the finished path, fundo.bmp.
    w.txArq->setText("fundo");
    QTest::mouseClick(w.btnOk, Qt::LeftButton);
    EXPECT_EQ(sv.perguntas, QStringList{"Arquivo já existe. Sobregrava ?"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.sArquivoEscolhido.isEmpty());
    sv.resposta = true;
    QTest::mouseClick(w.btnOk, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.sArquivoEscolhido, existente);
}

TEST(frmGetArq, NoFolderSelectedAndCancelGiveNoPath)
{
    // Without units no folder can be selected. The name typed below is valid, so the check that
    // answers is the one for the folder.
    Servicos semPasta(false);
    frmGetArq w(semPasta.s);
    w.show();
    w.txArq->setText("x");
    QTest::mouseClick(w.btnOk, Qt::LeftButton);
    EXPECT_EQ(semPasta.mensagens, QStringList{"Selecione uma pasta destino"});
    EXPECT_TRUE(w.isVisible());

    Servicos sv;
    // The callback runs when escolhe opens its window. The cast is to a reference, so a window of
    // another type throws std::bad_cast instead of passing unnoticed. A valid name is typed before
    // the cancel to show that it is thrown away.
    sv.dialogs.answer([](forms::ModalForm& f) {
        auto& j = dynamic_cast<frmGetArq&>(f);
        j.txArq->setText("nome");
        QTest::mouseClick(j.btnCancela, Qt::LeftButton);
    });
    EXPECT_EQ(frmGetArq::escolhe(sv.s, nullptr), QString());
}

// Follows one drawing from the palette button through colour, drag and file window to the bitmap
// on disk, then checks that a cancelled save adds nothing.
TEST(frmDesenho, ARectangleDrawnWithTheMouseAndSavedWithGravaIsABitmapOfTheCanvas)
{
    JanelaAberta j;
    ASSERT_TRUE(j.janela.paleta && j.janela.paleta->isVisible());
    // The colour bar is hidden while the pointer is chosen and appears with the first drawing
    // tool.
    EXPECT_FALSE(j.janela.picCor->isVisible());
    j.botao("Quadrado");
    EXPECT_TRUE(j.janela.picCor->isVisible());
    EXPECT_EQ(j.janela.ferramentas.nFerramenta, Quadrado);
    QTest::mouseClick(j.janela.Toolcor[12], Qt::LeftButton); // "Vermelho1"
    EXPECT_EQ(j.janela.ferramentas.nCorAtual, QColor(255, 0, 0));
    arrasta(j.janela.picCorpo, QPoint(20, 30), QPoint(120, 90));
    // The gesture starts at the first move with the button held.
    const QImage& canvas = j.janela.ferramentas.canvas();
    // The frame is one pixel wide and leaves out the end point, so it covers x from 21 to 119 and
    // y from 31 to 89. Hence (119, 60) lies on its right side, (20, 30) just outside its corner
    // and (70, 60) in the hollow middle.
    EXPECT_EQ(canvas.pixel(21, 31), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(20, 30), qRgb(200, 220, 240));
    EXPECT_EQ(canvas.pixel(119, 60), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(70, 60), qRgb(200, 220, 240));

    const QString caminho = j.sv.pasta.filePath("desenho.bmp");
    j.sv.dialogs.answer([](forms::ModalForm& f) {
        auto& w = dynamic_cast<frmGetArq&>(f);
        w.txArq->setText("desenho");
        QTest::mouseClick(w.btnOk, Qt::LeftButton);
    });
    j.botao("Grava");
    // Saving is a single action and not a lasting tool: the rectangle tool is dropped, and both
    // the tool state and the checked button go back to the pointer.
    EXPECT_EQ(j.janela.ferramentas.nFerramenta, Aponta);
    EXPECT_TRUE(j.janela.paleta->botao("Aponta")->isChecked());
    EXPECT_FALSE(j.janela.paleta->botao("Grava")->isChecked());
    QImageReader leitor(caminho);
    EXPECT_EQ(leitor.format(), "bmp");
    const QImage lida = leitor.read();
    EXPECT_EQ(lida.size(), QSize(400, 300));
    EXPECT_EQ(lida.pixel(21, 31), qRgb(255, 0, 0));

    // A cancelled file window writes nothing.
    j.sv.dialogs.answer([](forms::ModalForm& f) { dynamic_cast<frmGetArq&>(f).press(0); });
    j.botao("Grava");
    // The one file is that of the first save, so the cancelled one left neither a second bitmap
    // nor a temporary file.
    EXPECT_EQ(QDir(j.sv.pasta.path()).entryList(QDir::Files), QStringList{"desenho.bmp"});
}

// Covers the Esc label as well, which shows with the zoom tool and goes when the pencil is chosen.
// The key is sent to picCorpo, the widget that also takes the mouse gestures.
TEST(frmDesenho, EscReturnsToThePointerWithThePaletteAndTheBarGone)
{
    JanelaAberta j;
    j.botao("Zoom");
    EXPECT_TRUE(j.janela.lbEsc->isVisible());
    j.botao("Lapis");
    EXPECT_FALSE(j.janela.lbEsc->isVisible());
    QTest::keyClick(j.janela.picCorpo, Qt::Key_Escape);
    EXPECT_EQ(j.janela.ferramentas.nFerramenta, Aponta);
    EXPECT_FALSE(j.janela.picCor->isVisible());
    EXPECT_TRUE(j.janela.paleta->isVisible());
    EXPECT_TRUE(j.janela.paleta->botao("Aponta")->isChecked());
    // The two animation buttons choose no tool.
    j.botao("Elipse");
    // Elipse is chosen first so that there is a tool other than the pointer to lose.
    j.botao("ExecAnima");
    EXPECT_EQ(j.janela.ferramentas.nFerramenta, Elipse);
}

TEST(frmDesenho, ColourBarOtherColoursWidthButtons)
{
    JanelaAberta j;
    j.botao("Lapis");
    // "Outras cores..." cancelled: nothing changes.
    j.sv.dialogs.answer([](forms::ModalForm& f) { f.press(0); });
    QTest::mouseClick(j.janela.btnCores, Qt::LeftButton);
    EXPECT_EQ(j.janela.ferramentas.nCorAtual, QColor(Qt::black));
    EXPECT_FALSE(j.janela.picCorPerson->isVisible());
    // A colour from the palette of the colour window: the custom swatch shows it, the
    // standard buttons are released.
    j.sv.dialogs.answer([](forms::ModalForm& f) {
        auto& d = dynamic_cast<editor::frmCorGer&>(f);
        QTest::mouseClick(d.picCor[5], Qt::LeftButton);
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(j.janela.btnCores, Qt::LeftButton);
    // The test does not fix which colour the swatch holds, just that it is no longer the starting
    // black.
    const QColor escolhida = j.janela.ferramentas.nCorAtual;
    EXPECT_NE(escolhida, QColor(Qt::black));
    EXPECT_TRUE(j.janela.picCorPerson->isVisible());
    // The chosen colour is not one of the standard buttons, so none of them may go on looking
    // selected.
    for (QToolButton* b : j.janela.Toolcor)
        EXPECT_FALSE(b->isChecked());
    // A standard colour afterwards hides the custom swatch.
    QTest::mouseClick(j.janela.Toolcor[9], Qt::LeftButton);
    EXPECT_EQ(j.janela.ferramentas.nCorAtual, QColor(0, 0, 255));
    EXPECT_FALSE(j.janela.picCorPerson->isVisible());
    // The width sample follows the width.
    QTest::mouseClick(j.janela.btnIncLin, Qt::LeftButton);
    // The width starts at 1, so two clicks make it 3, and the sample is then 3 pixels high.
    QTest::mouseClick(j.janela.btnIncLin, Qt::LeftButton);
    EXPECT_EQ(j.janela.ferramentas.nLarguraLinha, 3);
    EXPECT_EQ(j.janela.LargLin->height(), 3);
}

// A 400 x 300 view is laid out first in a window too small for it, where both scroll bars are
// needed, then in one with room to spare, where it is centred.
TEST(frmDesenho, LayoutOfTheViewFollowsTheWindowAndScrollBarsMoveIt)
{
    JanelaAberta j;
    // Puts the window in its normal state, so that the sizes set below are the ones the layout
    // works with.
    j.janela.showNormal();
    j.janela.setWindowState(Qt::WindowNoState);
    j.janela.resize(300, 250);
    // Called directly, so the layout is worked out for the new size without waiting for the window
    // system.
    j.janela.PosicionaTelaDesenho();
    EXPECT_TRUE(j.janela.barH->isVisible());
    EXPECT_TRUE(j.janela.barV->isVisible());
    j.janela.barH->setValue(100);
    // At 100 the right edge of the picture meets the end of the bar, so x goes negative: with a
    // bar 283 pixels wide it would be 283 - 400 = -117.
    EXPECT_EQ(j.janela.picCorpo->x() + 400, j.janela.barH->width());
    j.janela.resize(600, 500);
    j.janela.PosicionaTelaDesenho();
    EXPECT_FALSE(j.janela.barH->isVisible());
    // (600 - 400) / 2 = 100 across and (500 - 300) / 2 = 100 down. The colour bar is hidden with
    // the pointer and takes no height from the centring.
    EXPECT_EQ(j.janela.picCorpo->pos(), QPoint(100, 100));
}

// nSelFigura carries the outcome back to the drawing window: -1 after OK, which selects the stamp,
// and 0 when the window is left without a choice, which returns to the pointer.
TEST(frmImgDesenha, AFilePickedAndOkMakeItTheStamp)
{
    JanelaAberta j;
    cheia(QSize(30, 20), Qt::green).save(j.sv.pasta.filePath("verde.png"));
    j.sv.dialogs.answer([](forms::ModalForm& f) {
        auto& w = dynamic_cast<frmImgDesenha&>(f);
        EXPECT_EQ(w.windowTitle(), "Inserir figura");
        EXPECT_EQ(w.padrao(), "*.bmp;*.gif;*.tiff;*.pcx;*.jpg;*.wmf");
        // The starting patterns do not include PNG files, so the list would stay empty without
        // this option.
        QTest::mouseClick(w.Option4, Qt::LeftButton);
        ASSERT_EQ(w.File1->count(), 1);
        w.File1_Click(w.File1->item(0)->text());
        EXPECT_FALSE(w.preview().isNull());
        QTest::mouseClick(w.Panel3d1, Qt::LeftButton);
    });
    j.botao("Imagem");
    EXPECT_EQ(j.janela.nSelFigura, -1);
    EXPECT_EQ(j.janela.ferramentas.nFerramenta, Carimbo);
    EXPECT_EQ(j.janela.ferramentas.figura().size(), QSize(30, 20));
    EXPECT_FALSE(j.janela.paleta->isVisible());
    // Esc shows the palette again.
    QTest::keyClick(j.janela.picCorpo, Qt::Key_Escape);
    EXPECT_TRUE(j.janela.paleta->isVisible());
}

TEST(frmImgDesenha, APastedPictureReachesTheStamp)
{
    JanelaAberta j;
    QApplication::clipboard()->setImage(cheia(QSize(7, 9), Qt::magenta));
    j.sv.dialogs.answer([](forms::ModalForm& f) {
        auto& w = dynamic_cast<frmImgDesenha&>(f);
        QTest::mouseClick(w.command3, Qt::LeftButton);
        EXPECT_TRUE(w.lFiguraColada);
        // What press(0) does depends on the window: here it accepts the picture, while in the save
        // and colour windows of the other tests it cancels.
        w.press(0);
    });
    j.botao("Imagem");
    EXPECT_EQ(j.janela.ferramentas.nFerramenta, Carimbo);
    EXPECT_EQ(j.janela.ferramentas.figura().size(), QSize(7, 9));
}

TEST(frmImgDesenha, ClosingWithoutOkReturnsToThePointer)
{
    JanelaAberta j;
    // Closes the dialog itself, as its title bar would, without going through one of the window's
    // buttons.
    j.sv.dialogs.answer([](forms::ModalForm& f) { f.dialog().close(); });
    j.botao("Imagem");
    EXPECT_EQ(j.janela.nSelFigura, 0);
    EXPECT_EQ(j.janela.ferramentas.nFerramenta, Aponta);
    EXPECT_TRUE(j.janela.paleta->isVisible());
}

TEST(frmImgDesenha, TypedNamesAddressesAndTheirFailures)
{
    JanelaAberta j;
    // Built directly on the drawing window and shown without the "Imagem" button, so it is not
    // modal and needs no queued answer; the test keeps control between the steps.
    frmImgDesenha w(j.janela);
    w.show();
    EXPECT_EQ(j.janela.nSelFigura, 0);
    // A picture format no reader here decodes.
    const QString pcx = j.sv.pasta.filePath("a.pcx");
    {
        QFile f(pcx);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("\x0A\x05\x01\x08", 4) + QByteArray(124, '\0'));
    }
    w.label1->setText(pcx);
    QTest::keyClick(w.label1, Qt::Key_Return);
    // Two messages in this order: the refusal with the path on its second line, then the WMF hint.
    // The typed name stays in the box for correction and no picture counts as chosen.
    EXPECT_EQ(j.sv.mensagens, (QStringList{kMsgFormatoFigura + QLatin1Char('\n') + pcx, kMsgTalvezWmf}));
    EXPECT_EQ(w.label1->text(), pcx);
    EXPECT_TRUE(w.sArquivoFigura.isEmpty());
    // A missing file: no message.
    j.sv.mensagens.clear();
    w.label1->setText(j.sv.pasta.filePath("nada.bmp"));
    QTest::keyClick(w.label1, Qt::Key_Return);
    EXPECT_TRUE(j.sv.mensagens.isEmpty());
    // An address without "/" does nothing; one the site does not give clears the box.
    w.label1->setText("HTTP:nada");
    QTest::keyClick(w.label1, Qt::Key_Return);
    // baixados records each request before it is answered, so an empty list proves that the site
    // was not asked at all.
    EXPECT_TRUE(j.sv.baixados.isEmpty());
    w.label1->setText("http://site/foto.png");
    QTest::keyClick(w.label1, Qt::Key_Return);
    EXPECT_EQ(j.sv.baixados, QStringList{"http://site/foto.png"});
    // arquivoBaixado is still empty at this point, which the window takes as a failed download.
    EXPECT_EQ(j.sv.mensagens, QStringList{kMsgNaoEncontradoSite});
    EXPECT_TRUE(w.label1->text().isEmpty());
    // A downloaded picture is loaded from its local copy.
    j.sv.arquivoBaixado = j.sv.pasta.filePath("baixada.png");
    cheia(QSize(5, 5), Qt::red).save(j.sv.arquivoBaixado);
    w.label1->setText("ftp://site/baixada.png");
    QTest::keyClick(w.label1, Qt::Key_Return);
    // The file kept is the local copy and not the typed address.
    EXPECT_EQ(w.sArquivoFigura, j.sv.arquivoBaixado);
    EXPECT_EQ(w.preview().size(), QSize(5, 5));
    // OK refuses a name box of more than 100 characters; 100 pass.
    j.sv.mensagens.clear();
    w.label1->setText(QString(101, QLatin1Char('a')));
    QTest::mouseClick(w.Panel3d1, Qt::LeftButton);
    EXPECT_EQ(j.sv.mensagens, QStringList{kMsgPath100});
    EXPECT_EQ(j.janela.nSelFigura, 0);
    w.label1->setText(QString(100, QLatin1Char('a')));
    QTest::mouseClick(w.Panel3d1, Qt::LeftButton);
    EXPECT_EQ(j.janela.nSelFigura, -1);
    // The stamp is the 5 x 5 picture loaded last. The hundred letters name no file and were not
    // confirmed with Enter, so OK checks their length but does not read them as a picture.
    EXPECT_EQ(j.janela.ferramentas.figura().size(), QSize(5, 5));
}

// A file no reader here decodes is refused with the system's message and the file's name on
// a line of its own, wherever the name came from: clicked in the list, typed with Enter (then
// the hint about WMF follows), or an address whose downloaded copy is the file.
TEST(frmImgDesenha, AFileOfAFormatNoReaderDecodesIsRefusedNamingIt)
{
    JanelaAberta j;
    const QDir pasta(j.sv.pasta.path());
    const QString pcx = pasta.filePath("desenho.pcx");
    {
        QFile f(pcx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x0A\x05\x01\x08", 4) + QByteArray(124, '\0'));
    }
    // The download hands back the same file as the other two ways, so all three must name the same
    // path in their refusal.
    j.sv.arquivoBaixado = pcx;
    // Written out in full instead of taken from kMsgFormatoFigura, so the test holds the wording
    // itself and a change to the constant shows up here.
    const QString recusa = QString::fromUtf8(
        "Formato de imagem não suportado ! Tente selecionar esta imagem no objeto imagem (sem efeitos).\n") + pcx;
    const struct {
        const char* como;
        // A std::function, so that a lambda capturing pcx and those capturing nothing fit in one
        // table.
        std::function<void(frmImgDesenha&)> escolhe;
        QStringList mensagens;
    } casos[] = {
        {"clicked in the list", [](frmImgDesenha& w) { w.File1_Click("desenho.pcx"); }, {recusa}},
        {"typed with Enter",
         [&](frmImgDesenha& w) {
             w.label1->setText(pcx);
             QTest::keyClick(w.label1, Qt::Key_Return);
         },
         {recusa, kMsgTalvezWmf}},
        {"downloaded from an address",
         [](frmImgDesenha& w) {
             w.label1->setText("http://site/desenho.pcx");
             QTest::keyClick(w.label1, Qt::Key_Return);
         },
         {recusa}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        // A new window for each case, so that no preview or name from the case before can affect
        // the result.
        frmImgDesenha w(j.janela);
        // The list hands over a bare file name, which needs this folder to become a full path.
        w.mostraPasta(pasta.path());
        w.Option4->click(); // "*.*"
        w.show();
        // Cleared after the window is built and shown, so what is compared comes from the choice
        // alone.
        j.sv.mensagens.clear();
        c.escolhe(w);
        EXPECT_EQ(j.sv.mensagens, c.mensagens);
        EXPECT_TRUE(w.preview().isNull());
    }
}

// A picture whose small file declares a huge size, clicked in the list, is refused at once
// in Portuguese, naming the file and its size, before its pixels are decoded; so is a JPEG
// whose file is far too short for the size its header declares, while a large honest JPEG
// is previewed from its decoder's smaller picture.
TEST(frmImgDesenha, APictureWhoseHeaderDeclaresAHugeSizeIsRefusedOrPreviewedAtOnce)
{
    JanelaAberta j;
    const QDir pasta(j.sv.pasta.path());
    const struct {
        const char* nome;
        QByteArray dados;
        const char* recusa; // empty: previewed
    } casos[] = {
        {"umacor.png", geradorfiguras::pngDeUmaCor(30000, 30000, false),
         " é grande demais: tem 30000 × 30000 pontos, mais do que uma figura pode ter."},
        {"mente.jpg", geradorfiguras::jpegQueDiz(32146, 1949),
         " está incompleta: o arquivo não tem os 32146 × 1949 pontos que declara."},
        {"cinza.jpg", geradorfiguras::jpegDeUmaCor(6000, 4000), ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile f(pasta.filePath(QString::fromLatin1(c.nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(c.dados), c.dados.size());
        // Flushes the data to disk before the window opens the same file by name.
        f.close();
        frmImgDesenha w(j.janela);
        w.mostraPasta(pasta.path());
        j.sv.mensagens.clear();
        // Created right before the click, so that writing the file and building the window do not
        // fall within its span.
        const Medida medida;
        w.File1_Click(QString::fromLatin1(c.nome));
        // Loose enough for a machine that runs the whole suite at once: decoding at the
        // declared size takes many seconds, and the memory bound catches it first.
        EXPECT_LT(medida.cpuMs(), 4000);
        // At 4 bytes a point, 30000 x 30000 would take 3.6 GB and 32146 x 1949 about 250 million
        // bytes. Both exceed the bound, so staying under it shows that neither was decoded at its
        // declared size.
        EXPECT_LT(medida.picoMb(), 200);
        const bool lida = *c.recusa == '\0';
        // The preview is empty exactly for the refused cases; a previewed picture must also come
        // without a message.
        EXPECT_EQ(w.preview().isNull(), !lida);
        if (lida)
            EXPECT_TRUE(j.sv.mensagens.isEmpty());
        else
            EXPECT_EQ(j.sv.mensagens, QStringList{pasta.filePath(QString::fromLatin1(c.nome)).prepend(QStringLiteral("A figura "))
                                                  + QString::fromUtf8(c.recusa)});
    }
}

// A pipe or a link to one, clicked in the list or typed with Enter, is refused at once with
// a message, and the window goes on: nothing waits for a writer.
TEST(frmImgDesenha, APipeOrALinkToOneIsRefusedWithoutWaiting)
{
    JanelaAberta j;
    const QDir pasta(j.sv.pasta.path());
    CanoVigiado cano(pasta.filePath("cano.bmp"));
    ASSERT_TRUE(cano.feito());
    // The link ends in .jpg and leads to a pipe named .bmp, so the refusal cannot depend on one
    // extension or on the name being the pipe's own.
    ASSERT_TRUE(QFile::link(pasta.filePath("cano.bmp"), pasta.filePath("elo.jpg")));
    cheia(QSize(4, 3), Qt::blue).save(pasta.filePath("boa.bmp"));
    frmImgDesenha w(j.janela);
    w.show();
    w.Option4->click(); // "*.*"
    for (const char* nome : {"cano.bmp", "elo.jpg"}) {
        // The message is built from the name that was chosen, so for the link it must give the
        // link's path and not that of the pipe behind it.
        SCOPED_TRACE(nome);
        // Said in Portuguese, naming the file.
        const QStringList recusa{pasta.filePath(QString::fromLatin1(nome))
                                 + QString::fromUtf8(" não é um arquivo comum: é um canal de comunicação (FIFO).")};
        // The good picture first, so that a refusal is seen to clear it.
        w.File1_Click("boa.bmp");
        // Makes sure there is a preview to lose; otherwise the empty one checked after the refusal
        // would prove nothing.
        ASSERT_EQ(w.preview().size(), QSize(4, 3));
        j.sv.mensagens.clear();
        // The list may or may not show a name that is no regular file. If it does, the test clicks
        // the row; if not, it calls the handler with the name, so the refusal is checked either
        // way.
        const auto listados = w.File1->findItems(QString::fromLatin1(nome), Qt::MatchExactly);
        if (!listados.isEmpty()) {
            QTest::mouseClick(w.File1->viewport(), Qt::LeftButton, Qt::NoModifier,
                              w.File1->visualItemRect(listados.first()).center());
        } else {
            w.File1_Click(QString::fromLatin1(nome));
        }
        EXPECT_EQ(j.sv.mensagens, recusa);
        EXPECT_TRUE(w.preview().isNull());
        EXPECT_TRUE(w.label1->text().isEmpty());
        // Typed with Enter.
        w.File1_Click("boa.bmp");
        j.sv.mensagens.clear();
        w.label1->setText(pasta.filePath(QString::fromLatin1(nome)));
        QTest::keyClick(w.label1, Qt::Key_Return);
        EXPECT_EQ(j.sv.mensagens, recusa);
        EXPECT_TRUE(w.preview().isNull());
    }
    // The last picture read stays the one chosen.
    EXPECT_EQ(w.sArquivoFigura, pasta.filePath("boa.bmp"));
    cano.release();
    EXPECT_FALSE(cano.blocked());
}

TEST(frmImgDesenha, TransferCopyHelpAndBlink)
{
    JanelaAberta j;
    frmImgDesenha w(j.janela);
    // An empty file will do: the transfer is refused for its format, and the test never loads it
    // as a picture.
    QFile(j.sv.pasta.filePath("x.ico")).open(QIODevice::WriteOnly);
    w.defineP("*.*");
    ASSERT_EQ(w.File1->count(), 1);
    // Selects the row without the click that would try to load the file, which keeps the count of
    // messages at one for each of the three actions below.
    w.File1->setCurrentRow(0);
    QTest::mouseClick(w.btotrans, Qt::LeftButton);
    QTest::mouseClick(w.copia, Qt::LeftButton);
    w.mnuinstrucoes_Click();
    // An assertion and not an expectation, because the lines below index the list.
    ASSERT_EQ(j.sv.mensagens.size(), 3);
    EXPECT_EQ(j.sv.mensagens[0], kMsgFormatoTransferir);
    EXPECT_EQ(j.sv.mensagens[1], kMsgSelecioneCopiar);
    EXPECT_TRUE(j.sv.mensagens[2].endsWith("ao tamanho original da imagem. "));
    EXPECT_TRUE(j.sv.mensagens[2].contains("(cuidado !).  O botão"));
    EXPECT_EQ(w.Timer1->interval(), 1000);
    const QString antes = w.lbMensagem->styleSheet();
    // Called directly to avoid waiting out the interval of one second. The style alternates
    // between two values, so the second call must restore the first.
    w.Timer1_Timer();
    EXPECT_NE(w.lbMensagem->styleSheet(), antes);
    w.Timer1_Timer();
    EXPECT_EQ(w.lbMensagem->styleSheet(), antes);
}

TEST(frmDesenho, ImprimeShowsTheDrawingInThePreviewWithThePaletteHiddenMeanwhile)
{
    JanelaAberta j;
    QImage impressa;
    // Starts as true, the value the test rejects, so that it also fails if the print service is
    // never called.
    bool paletaDuranteImpressao = true;
    // Replaced on the window that is already open, so the print action has to look the service up
    // when it runs. The palette's state is noted inside the call because it is visible again once
    // printing returns.
    j.janela.servicos().imprime = [&](const QImage& figura) {
        impressa = figura;
        paletaDuranteImpressao = j.janela.paleta->isVisible();
    };
    j.botao("Lapis");
    j.botao("Imprime");
    EXPECT_EQ(impressa, j.janela.ferramentas.canvas());
    EXPECT_FALSE(paletaDuranteImpressao);
    EXPECT_TRUE(j.janela.paleta->isVisible());
    EXPECT_EQ(j.janela.ferramentas.nFerramenta, Aponta);
    EXPECT_TRUE(j.janela.paleta->botao("Aponta")->isChecked());
}

TEST(frmDesenho, ThePaletteCannotBeClosedByItselfAndSairClosesBoth)
{
    Servicos sv;
    // Made with new and left to delete itself on closing, unlike the window in JanelaAberta. The
    // QPointers turn null when their objects are destroyed, which is what the end of the test
    // waits for.
    QPointer<frmDesenho> janela = new frmDesenho(sv.s);
    janela->desenhaTela(cheia(QSize(400, 300), Qt::white), QRect(0, 0, 400, 300));
    janela->abre();
    QPointer<frmPrimitivas> paleta = janela->paleta.data();
    // close returns false when the window ignores its close event.
    EXPECT_FALSE(paleta->close());
    EXPECT_TRUE(paleta->isVisible());
    paleta->botao("Sair")->trigger();
    // Deletion on close is deferred to the event loop, so the loop has to run before both pointers
    // turn null; 5 seconds is the limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return janela.isNull() && paleta.isNull(); }, 5000));
}

TEST(frmDesenho, AnActivationWithTheZoomToolStartsItsOutlineAfresh)
{
    JanelaAberta j;
    j.botao("Zoom");
    move(j.janela.picCorpo, QPoint(10, 10), Qt::NoButton);
    // The hover has left lDesenhando false, so finding it true at the end can be put down to the
    // activation.
    ASSERT_FALSE(j.janela.ferramentas.lDesenhando);
    QWidget outra;
    outra.show();
    outra.activateWindow();
    // The window system grants activation some time after it is asked for. Without this wait the
    // drawing window might never lose it, and its return would not count as an activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    j.janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j.janela));
    EXPECT_TRUE(j.janela.ferramentas.lDesenhando);
    // The view equals the canvas again, so no trace of the earlier outline is left to be drawn
    // over.
    EXPECT_EQ(j.janela.ferramentas.vista(), j.janela.ferramentas.canvas());
}

TEST(frmImgDesenha, TheFolderTreeListsTheClickedFolderAndACollapsedSelectedOne)
{
    JanelaAberta j;
    QDir(j.sv.pasta.path()).mkdir("sub");
    cheia(QSize(2, 2), Qt::red).save(j.sv.pasta.filePath("sub/dentro.bmp"));
    cheia(QSize(2, 2), Qt::red).save(j.sv.pasta.filePath("FORA.JPG"));
    // Built after the files are written, so that the first listing already finds them.
    frmImgDesenha w(j.janela);
    w.show();
    QTreeWidget* arvore = w.arvore->trPasta;
    QTreeWidgetItem* raiz = arvore->currentItem();
    ASSERT_TRUE(raiz);
    EXPECT_EQ(w.pastaArquivos(), j.sv.pasta.path());
    // The sub-folder is not counted: the list holds files, and folders belong to the tree.
    ASSERT_EQ(w.File1->count(), 1);
    EXPECT_EQ(w.File1->item(0)->text(), "FORA.JPG"); // the patterns ignore the letter case
    // A click on the folder lists its sub-folders and points the list at it.
    QTest::mouseClick(arvore->viewport(), Qt::LeftButton, Qt::NoModifier, arvore->visualItemRect(raiz).center());
    ASSERT_EQ(raiz->childCount(), 1);
    // An item inside a collapsed folder has no rectangle on the screen, so the root must be open
    // before the click on sub can be aimed.
    arvore->expandItem(raiz);
    QTreeWidgetItem* sub = raiz->child(0);
    QTest::mouseClick(arvore->viewport(), Qt::LeftButton, Qt::NoModifier, arvore->visualItemRect(sub).center());
    ASSERT_EQ(w.File1->count(), 1);
    EXPECT_EQ(w.File1->item(0)->text(), "dentro.bmp");
    // Collapsing the selected folder lists it again.
    arvore->setCurrentItem(raiz);
    // The root was made current just before, because collapsing lists the folder again when it is
    // the selected one. The list was showing sub until then.
    arvore->collapseItem(raiz);
    EXPECT_EQ(w.pastaArquivos(), j.sv.pasta.path());
    EXPECT_EQ(w.File1->item(0)->text(), "FORA.JPG");
}

TEST(frmDesenho, AfterACopyThePaletteShowsThePointerPressed)
{
    JanelaAberta j;
    j.botao("Recorta");
    ASSERT_TRUE(j.janela.paleta->botao("Recorta")->isChecked());
    // A square closed near its first corner, moved, and copied by the next click.
    for (const QPoint p : {QPoint(10, 10), QPoint(60, 10), QPoint(60, 60), QPoint(10, 60), QPoint(12, 12)})
        QTest::mouseClick(j.janela.picCorpo, Qt::LeftButton, Qt::NoModifier, p);
    // The fifth click, at (12, 12), is 2 pixels from the first corner (10, 10) in both directions.
    // That is within the closing distance, so it closes the polygon instead of adding a vertex.
    ASSERT_TRUE(j.janela.ferramentas.lAreaFechada);
    move(j.janela.picCorpo, QPoint(150, 100), Qt::NoButton);
    QTest::mouseClick(j.janela.picCorpo, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    EXPECT_EQ(j.janela.ferramentas.nFerramenta, Aponta);
    EXPECT_TRUE(j.janela.paleta->botao("Aponta")->isChecked());
    EXPECT_FALSE(j.janela.paleta->botao("Recorta")->isChecked());
    EXPECT_FALSE(j.janela.picCor->isVisible());
    // The pointer draws nothing, as the palette says.
    const QImage antes = j.janela.ferramentas.canvas();
    arrasta(j.janela.picCorpo, QPoint(20, 200), QPoint(120, 250));
    // antes is an image of its own and not a reference to the canvas, so a stroke made by the drag
    // would show as a difference.
    EXPECT_EQ(j.janela.ferramentas.canvas(), antes);
}

TEST(frmDesenho, ASaveThatFailsSaysSoInPortugueseWithTheFilesName)
{
    JanelaAberta j;
    // The folder chosen in the tree is gone by the time the picture is written.
    const QString pasta = j.sv.pasta.filePath("some");
    ASSERT_TRUE(QDir().mkpath(pasta));
    j.sv.dialogs.answer([&](forms::ModalForm& f) {
        auto& w = dynamic_cast<frmGetArq&>(f);
        // The path is set and the window accepted directly, which skips the OK button's checks.
        // The folder is removed in between, so the failure comes when the file is written.
        w.sArquivoEscolhido = pasta + "/desenho.bmp";
        ASSERT_TRUE(QDir(pasta).removeRecursively());
        w.accept();
    });
    j.botao("Grava");
    EXPECT_EQ(j.sv.mensagens, QStringList{"Não foi possível gravar o arquivo " + pasta + "/desenho.bmp"});
    EXPECT_TRUE(j.janela.paleta->botao("Aponta")->isChecked());
}

// The picture stamp and save-as-picture windows as their user sees them: every control
// inside, none over another, every caption whole.
TEST(JanelasDesenho, TheStampAndSaveWindowsHoldTheirControlsAsShown)
{
    JanelaAberta j;
    const QString fotos = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
    QDir().mkpath(fotos);
    const auto confere = [&](QWidget& w, const QString& nome) {
        // A failed assertion returns from this lambda alone. The callback that called it goes on
        // to close its window, so the modal loop still ends.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)) << nome.toStdString();
        const QStringList problemas = problemasLayout(w);
        EXPECT_TRUE(problemas.isEmpty()) << nome.toStdString() << ":\n" << problemas.join("\n").toStdString();
        // The picture is saved even when layout problems were found, as the check above does not
        // stop the function, so the faulty window can be looked at.
        EXPECT_TRUE(w.grab().save(fotos + "/desenho-" + nome + ".png"));
    };
    j.sv.dialogs.answer([&](forms::ModalForm& f) {
        confere(f.dialog(), "inserir-figura");
        f.dialog().close();
    });
    j.botao("Imagem");
    j.sv.dialogs.answer([&](forms::ModalForm& f) {
        confere(f.dialog(), "salvar-fundo");
        f.press(0);
    });
    j.botao("Grava");
    // Both queued answers were used up, which shows that both windows did open and were checked.
    EXPECT_FALSE(j.sv.dialogs.pending());
}

