// The rich-text editor windows: loading from the source box, Save As by the name's ending,
// inserting a text file, the undo and redo items, printing, the zoom toggle, the colour
// swatches and the essay editor's write-back.
#include "EditorFixture.h"

#include "editor/AbreEditor.h"
#include "editor/Amostra.h"
#include "editor/DialogosFormato.h"
#include "editor/TextoEditor.h"
#include "editor/frmCorGer.h"
#include "editor/frmLocalizar.h"
#include "platform/controls/TextoRico.h"
#include "platform/vb/Cp1252.h"
#include "support/CanoVigiado.h"
#include "support/TesteFilho.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include "support/MensagensGravadas.h"
#include "support/Medida.h"
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/resource.h>
#include <cstring>


using namespace editor;

namespace {

// Gives an empty array both for a file that cannot be opened and for a file with nothing in it. A
// caller that must tell a missing file from a good one therefore checks for content, as the Save
// As test does with its not-empty assertion or the print tests with the "%PDF" start.
QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A source box of the screen with its page, colours and scroll bars.
struct Fonte {
    controls::TextoRico caixa;
    // The four margins all differ, so an editor that swapped left with right or top with bottom
    // would give a wrong number instead of passing by luck. The fill style and the scroll bars are
    // the two things the tests vary.
    Fonte(int estiloFundo, int barras)
    {
        caixa.setHtml(QStringLiteral("<p>Um <b>texto</b> da tela</p>"));
        caixa.setPageWidth(400);
        caixa.setPageMarginL(10);
        caixa.setPageMarginR(12);
        caixa.setPageMarginT(14);
        caixa.setPageMarginB(16);
        caixa.setBackColorVb(0x00FFCC);
        caixa.setBackStyle(estiloFundo);
        caixa.setScrollBars(barras);
    }
};

} // namespace

TEST(EditorRico, TheTextEditorCopiesTheSourceDocumentItsPageColoursAndScrollBars)
{
    struct Caso {
        int barras;
        bool vertical;
        bool horizontal;
    };
    // Bit 0 of the value asks for the horizontal bar and bit 1 for the vertical one: 1 checks only
    // the horizontal box, 2 only the vertical one and 3 both. The 7 has a further bit set and must
    // still give both, so a comparison with the exact value 3 would fail here.
    for (const Caso& c : {Caso{0, false, false}, Caso{1, false, true}, Caso{2, true, false}, Caso{3, true, true},
                          Caso{7, true, true}}) {
        EditorFixture f;
        Fonte fonte(1, c.barras);
        EditorRico janela(f.ctx, kTipoTexto);
        janela.carrega(&fonte.caixa);
        EXPECT_EQ(janela.ckVScroll->isChecked(), c.vertical) << c.barras;
        EXPECT_EQ(janela.ckHScroll->isChecked(), c.horizontal) << c.barras;
        EXPECT_EQ(janela.TXTextControl1->toPlainText(), QStringLiteral("Um texto da tela"));
        // The editor reports its page in units fifteen times finer than those the source box was
        // given: the width of 400 becomes 6000, the left margin of 10 becomes 150 and the bottom
        // margin of 16 becomes 240.
        EXPECT_EQ(janela.TXTextControl1->paginaLargura(), 400 * 15);
        EXPECT_EQ(janela.TXTextControl1->margemEsquerda(), 150);
        EXPECT_EQ(janela.TXTextControl1->margemInferior(), 240);
        EXPECT_EQ(janela.TXTextControl1->backColorVb(), 0x00FFCC);
        EXPECT_EQ(janela.picCorF->BackColor(), 0x00FFCC);
        // An opaque source leaves the tag empty. The tag is where a transparent one is remembered,
        // as the next test shows.
        EXPECT_TRUE(janela.TXTextControl1->Tag.isEmpty());
        // Filling the window from its source must not count as a change made by the user.
        EXPECT_FALSE(janela.lAlterou);
    }
}

TEST(EditorRico, ATransparentSourceMarksTheTextAndAnEmptyEditorStartsWithTheDesignColours)
{
    EditorFixture f;
    Fonte fonte(0, 0);
    EditorRico transparente(f.ctx, kTipoTexto);
    transparente.carrega(&fonte.caixa);
    // With fill style 0 the source's colour goes to the swatch but not to the text, and the tag
    // carries the transparency. The three checks belong together: a colour applied to the text as
    // well would make the text opaque on screen.
    EXPECT_EQ(transparente.TXTextControl1->Tag, QStringLiteral("trans"));
    EXPECT_EQ(transparente.picCorF->BackColor(), 0x00FFCC);
    EXPECT_NE(transparente.TXTextControl1->backColorVb(), 0x00FFCC);

    EditorRico vazio(f.ctx, kTipoTexto);
    // A null source is a valid call: it opens an empty, opaque text with a white background
    // swatch, a black letter swatch and no scroll bars.
    vazio.carrega(nullptr);
    EXPECT_TRUE(vazio.TXTextControl1->toPlainText().isEmpty());
    EXPECT_EQ(vazio.picCorF->BackColor(), 0xFFFFFF);
    EXPECT_EQ(vazio.picCorL->BackColor(), 0x000000);
    EXPECT_FALSE(vazio.ckHScroll->isChecked());
    EXPECT_FALSE(vazio.ckVScroll->isChecked());
    EXPECT_TRUE(vazio.TXTextControl1->Tag.isEmpty());
}

TEST(EditorRico, SaveAsWritesTheFormatOfTheNamesEndingAndAddsTheFiltersEndingToANameWithoutOne)
{
    struct Caso {
        const char* nome;
        int filtro;
        const char* gravado; // null: nothing written, the save-error message
        bool rtf;
    };
    // The ending decides the format and the filter counts only when there is no ending:
    // "pagina.htm" stays HTML although filter 1 is chosen, while "semfim" gets ".txt" from filter
    // 2 and "semfim2" gets ".rtf" from filter 1. Letter case does not matter, as "texto.Rtf"
    // shows. An ending that is not known, as in "texto.text", is refused rather than completed
    // with a second one.
    const Caso casos[] = {
        {"texto.tx", 1, "texto.tx", true},     {"texto.Rtf", 2, "texto.Rtf", true},
        {"semfim", 2, "semfim.txt", false},    {"semfim2", 1, "semfim2.rtf", true},
        {"pagina.htm", 1, "pagina.htm", false}, {"texto.text", 1, nullptr, false},
    };
    for (const Caso& c : casos) {
        EditorFixture f;
        QTemporaryDir pasta;
        EditorRico janela(f.ctx, kTipoTexto);
        janela.carrega(nullptr);
        janela.TXTextControl1->setPlainText(QStringLiteral("Ação na escola"));
        // The answer is put in place before the menu item is triggered, because the file dialog is
        // opened and answered inside that call.
        f.comuns.arquivos.push_back(ArquivoEscolhido{pasta.filePath(QString::fromUtf8(c.nome)), c.filtro});
        janela.mnuFile_SaveAs->trigger();
        EXPECT_EQ(f.comuns.titulos, QStringList{QStringLiteral("Savar como")});
        if (!c.gravado) {
            // A refused name must leave the folder empty, so not even an empty file may be created
            // before the ending is checked.
            EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{}) << c.nome;
            ASSERT_EQ(f.mensagens.size(), 1u) << c.nome;
            EXPECT_EQ(f.mensagens[0].first, kTituloMensagem);
            EXPECT_EQ(f.mensagens[0].second, kMsgErroGravando);
            continue;
        }
        EXPECT_TRUE(f.mensagens.empty()) << c.nome;
        // Reads the name expected on disk, not the name typed: for "semfim" that is "semfim.txt",
        // so a missing ending shows up here as empty content.
        const QByteArray dados = conteudo(pasta.filePath(QString::fromUtf8(c.gravado)));
        ASSERT_FALSE(dados.isEmpty()) << c.gravado;
        // The format is judged by the first bytes and not by the name. The box's own ".tx" files
        // begin like RTF too, which is why that case expects true.
        EXPECT_EQ(dados.startsWith("{\\rtf"), c.rtf) << c.gravado;
        QTextDocument lido;
        // Reading the file back with the reader its ending selects proves that name and content
        // agree. The text is trimmed because a format may bring a paragraph end of its own after
        // the last line.
        ASSERT_TRUE(controls::carregaDocumento(dados, controls::formatoPorNome(QString::fromUtf8(c.gravado)), lido));
        EXPECT_EQ(lido.toPlainText().trimmed(), QStringLiteral("Ação na escola")) << c.gravado;
    }
}

TEST(EditorRico, ACancelledSaveAsSaysNothingAndAFolderThatCannotBeWrittenShowsTheMessageOnce)
{
    EditorFixture f;
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    janela.TXTextControl1->setPlainText(QStringLiteral("x"));
    // An empty choice stands for the dialog being cancelled.
    f.comuns.arquivos.push_back(ArquivoEscolhido{});
    janela.mnuFile_SaveAs->trigger();
    EXPECT_TRUE(f.mensagens.empty());

    // No folder can be created under /proc, whatever rights the test runs with, so this write
    // fails on any account. The count of one below also proves that the earlier cancel added no
    // message.
    f.comuns.arquivos.push_back(ArquivoEscolhido{QStringLiteral("/proc/nao/existe/texto.rtf"), 1});
    janela.mnuFile_SaveAs->trigger();
    ASSERT_EQ(f.mensagens.size(), 1u);
    EXPECT_EQ(f.mensagens[0].second, kMsgErroGravando);
}

TEST(EditorRico, AnEditSavedAndOpenedAgainKeepsItsFormatting)
{
    EditorFixture f;
    QTemporaryDir pasta;
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    TextoEditor& t = *janela.TXTextControl1;
    t.setPlainText(QStringLiteral("Negrito e vermelho"));
    QTextCursor c = t.textCursor();
    c.setPosition(0);
    // Positions 0 to 7 cover the seven letters of "Negrito". The cursor is a copy of the editor's
    // own, so the selection takes effect only once it is set back with setTextCursor.
    c.setPosition(7, QTextCursor::KeepAnchor);
    t.setTextCursor(c);
    t.setNegrito(1);
    t.setTamanho(16);
    // Colours here keep red in the low byte, so 0x0000FF is red and not blue.
    t.setCorLetra(0x0000FF);
    const QString arquivo = pasta.filePath(QStringLiteral("salvo.rtf"));
    f.comuns.arquivos.push_back(ArquivoEscolhido{arquivo, 1});
    janela.mnuFile_SaveAs->trigger();

    // A second window reads the bytes from the disk, so the bold, size and colour checked below
    // can only have come through the RTF file and not from state left in the first window.
    EditorRico outra(f.ctx, kTipoTexto);
    outra.carrega(nullptr);
    ASSERT_TRUE(outra.TXTextControl1->carrega(conteudo(arquivo), controls::formatoRtf));
    TextoEditor& r = *outra.TXTextControl1;
    EXPECT_EQ(r.toPlainText(), QStringLiteral("Negrito e vermelho"));
    QTextCursor s = r.textCursor();
    s.setPosition(0);
    s.setPosition(7, QTextCursor::KeepAnchor);
    r.setTextCursor(s);
    EXPECT_EQ(r.negrito(), 1);
    EXPECT_EQ(r.tamanho(), 16.0);
    EXPECT_EQ(r.corLetra(), 0x0000FF);
    // Positions 9 to 12 lie after the formatted word, across the space and the first two letters
    // of "vermelho". The bold must have ended with "Negrito" and not run on to the end of the
    // paragraph.
    s.setPosition(9);
    s.setPosition(12, QTextCursor::KeepAnchor);
    r.setTextCursor(s);
    EXPECT_EQ(r.negrito(), 0);
}

TEST(EditorRico, ATextFileIsInsertedAtTheCaret)
{
    EditorFixture f;
    QTemporaryDir pasta;
    const QString txt = pasta.filePath(QStringLiteral("meio.txt"));
    QByteArray bytes;
    // The file is written in Windows-1252, the encoding in which the other plain text files of
    // these tests are written and read back too.
    ASSERT_TRUE(vb::encodeCp1252(QStringLiteral("MEIO "), bytes));
    ASSERT_TRUE(escreveArquivo(txt, bytes));
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    janela.TXTextControl1->setPlainText(QStringLiteral("início fim"));
    QTextCursor c = janela.TXTextControl1->textCursor();
    // "início " is seven characters long, so the caret stands just before "fim" and the inserted
    // "MEIO " brings its own space.
    c.setPosition(7);
    janela.TXTextControl1->setTextCursor(c);
    f.comuns.arquivos.push_back(ArquivoEscolhido{txt, 1});
    janela.mnuInsText->trigger();
    EXPECT_EQ(janela.TXTextControl1->toPlainText(), QStringLiteral("início MEIO fim"));
    EXPECT_EQ(f.comuns.titulos, QStringList{QStringLiteral("Abrir")});

    // A name outside the table of endings inserts nothing.
    f.comuns.arquivos.push_back(ArquivoEscolhido{pasta.filePath(QStringLiteral("meio.text")), 1});
    janela.mnuInsText->trigger();
    EXPECT_EQ(janela.TXTextControl1->toPlainText(), QStringLiteral("início MEIO fim"));
}

// A text the editor cannot insert is refused on screen, in Portuguese, naming the file, and
// the document stays as it was: a pipe (refused at once, never waited on), a folder, a
// missing file, and a file its format's reader cannot make a text of.
TEST(EditorRico, ATextThatCannotBeInsertedIsRefusedNamingTheFile)
{
    QTemporaryDir pasta;
    const QString cano = pasta.filePath(QStringLiteral("cano.txt"));
    // Opening a named pipe to read normally waits until someone opens it to write. An editor that
    // opened the name without first looking at what kind of file it is would hang here.
    CanoVigiado vigiado(cano);
    ASSERT_TRUE(vigiado.feito());
    const QString dobra = pasta.filePath(QStringLiteral("dobra.rtf"));
    // The folder carries a text ending on purpose: the name passes the check of endings, so the
    // refusal has to come from what lies behind the name.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("dobra.rtf")));
    const QString ausente = pasta.filePath(QStringLiteral("ausente.htm"));
    const QString fundo = pasta.filePath(QStringLiteral("fundo.htm"));
    // Two hundred tables opened inside one another and not closed. The file can be opened and read
    // as bytes, so this case reaches the refusal made by the HTML reader, unlike the three before
    // it.
    ASSERT_TRUE(escreveArquivo(fundo, QByteArray("<table><tr><td>").repeated(200) + "x"));
    const struct {
        QString arquivo;
        QString recusa;
    } casos[] = {
        {cano, cano + QString::fromUtf8(" não é um arquivo comum: é um canal de comunicação (FIFO).")},
        {dobra, dobra + QString::fromUtf8(" não é um arquivo comum: é uma pasta.")},
        {ausente, QString::fromUtf8("O arquivo ") + ausente + QString::fromUtf8(" não existe.")},
        {fundo, kMsgTextoIlegivel.arg(fundo)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString());
        // A new fixture for each case keeps the message list empty at the start, so a count of one
        // means one message for this file.
        EditorFixture f;
        EditorRico janela(f.ctx, kTipoTexto);
        janela.carrega(nullptr);
        janela.TXTextControl1->setPlainText(QStringLiteral("antes"));
        f.comuns.arquivos.push_back(ArquivoEscolhido{c.arquivo, 1});
        janela.mnuInsText->trigger();
        ASSERT_EQ(f.mensagens.size(), 1u);
        EXPECT_EQ(f.mensagens[0].second, c.recusa);
        // The text set beforehand shows that a refusal neither clears the document nor leaves part
        // of the file in it.
        EXPECT_EQ(janela.TXTextControl1->toPlainText(), QStringLiteral("antes"));
    }
    // The pipe is released before the question is asked, so that blocked() speaks of the whole
    // time the cases ran.
    vigiado.release();
    EXPECT_FALSE(vigiado.blocked());
}

TEST(EditorRico, APictureThatCannotBeReadShowsItsNameAndACancelSaysNothing)
{
    EditorFixture f;
    QTemporaryDir pasta;
    // The name has a picture's ending but the bytes are plain words, so the failure comes from
    // decoding the data and not from the choice of file.
    const QString falsa = pasta.filePath(QStringLiteral("falsa.png"));
    ASSERT_TRUE(escreveArquivo(falsa, "isto nao e figura"));
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    f.comuns.arquivos.push_back(ArquivoEscolhido{});
    janela.mnuInsImg->trigger();
    EXPECT_TRUE(f.mensagens.empty());
    f.comuns.arquivos.push_back(ArquivoEscolhido{falsa, 1});
    janela.mnuInsImg->trigger();
    ASSERT_EQ(f.mensagens.size(), 1u);
    // The file is named once.
    EXPECT_EQ(f.mensagens[0].second, QStringLiteral("Erro inserindo figura: ") + falsa
                                         + QStringLiteral(". Erro A figura não pode ser lida: seus dados estão danificados."));
    EXPECT_TRUE(janela.TXTextControl1->toPlainText().isEmpty());
    // A pipe is refused at once, in Portuguese, naming it.
    const QString cano = pasta.filePath(QStringLiteral("cano.png"));
    CanoVigiado vigiado(cano);
    ASSERT_TRUE(vigiado.feito());
    f.comuns.arquivos.push_back(ArquivoEscolhido{cano, 1});
    janela.mnuInsImg->trigger();
    // The messages pile up within one fixture: the false picture left the first and the pipe adds
    // the second, which is why index 1 is read next.
    ASSERT_EQ(f.mensagens.size(), 2u);
    EXPECT_EQ(f.mensagens[1].second, QStringLiteral("Erro inserindo figura: ") + cano
                                         + QStringLiteral(". Erro não é um arquivo comum: é um canal de comunicação (FIFO)."));
    EXPECT_TRUE(janela.TXTextControl1->toPlainText().isEmpty());
    vigiado.release();
    EXPECT_FALSE(vigiado.blocked());

    // A real picture goes through the same menu item at the end, to show that the two refusals
    // came from the files and left the window able to insert. The message count stays at 2, and in
    // plain text an inline picture reads as one object replacement character.
    QImage imagem(8, 6, QImage::Format_RGB32);
    imagem.fill(Qt::green);
    const QString boa = pasta.filePath(QStringLiteral("boa.png"));
    ASSERT_TRUE(imagem.save(boa));
    f.comuns.arquivos.push_back(ArquivoEscolhido{boa, 1});
    janela.mnuInsImg->trigger();
    EXPECT_EQ(f.mensagens.size(), 2u);
    EXPECT_EQ(janela.TXTextControl1->toPlainText(), QString(QChar::ObjectReplacementCharacter));
}

// What the window does to prepare the document (its text, page and margins) is nothing
// to undo: a freshly opened editor offers no undo, and Ctrl+Z leaves the margins alone.
TEST(EditorRico, AFreshlyOpenedEditorHasNothingToUndo)
{
    for (const int tipo : {kTipoTexto, kTipoDissertativa}) {
        EditorFixture f;
        Fonte fonte(1, 3);
        EditorRico janela(f.ctx, tipo);
        janela.carrega(&fonte.caixa);
        janela.show();
        TextoEditor& t = *janela.TXTextControl1;
        // Qt keeps the page margins in the format of the document's root frame, and a change to
        // that format is an undoable step like an edit. If it stayed in the history, the first
        // Ctrl+Z would take the margins away, so they are read afresh before and after the key.
        const auto margens = [&] {
            const QTextFrameFormat f = t.document()->rootFrame()->frameFormat();
            return QList<qreal>{f.leftMargin(), f.rightMargin(), f.topMargin(), f.bottomMargin()};
        };
        const QList<qreal> abertas = margens();
        // Proves that the source's margin of 10 did reach the document. Without this, margins that
        // were never applied would also compare equal after the undo.
        EXPECT_EQ(abertas.at(0), 10.0) << tipo;
        // The captions and the enabled state are brought up to date when the Edit menu is about to
        // open. The test sends that signal itself instead of opening the menu on screen.
        emit janela.mnuEdit->aboutToShow();
        EXPECT_EQ(janela.mnuUndo->text(), QStringLiteral("Desfazer")) << tipo;
        EXPECT_FALSE(janela.mnuUndo->isEnabled()) << tipo;
        // The key goes straight to the text and does not pass through the disabled menu item, so
        // it tests the history itself and not only the item's state.
        QTest::keyClick(&t, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(margens(), abertas) << tipo;
        EXPECT_EQ(t.toPlainText(), QStringLiteral("Um texto da tela")) << tipo;
    }
}

TEST(EditorRico, TheUndoAndRedoItemsNameTheNextActionAndAreEnabledOnlyWhenThereIsOne)
{
    EditorFixture f;
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    janela.show();
    TextoEditor& t = *janela.TXTextControl1;
    // To be called after each change and before a caption is read, since the items are refreshed
    // only as the menu opens and would otherwise show the state of the time before.
    const auto abreMenu = [&] { emit janela.mnuEdit->aboutToShow(); };

    abreMenu();
    EXPECT_EQ(janela.mnuUndo->text(), QStringLiteral("Desfazer"));
    EXPECT_FALSE(janela.mnuUndo->isEnabled());
    EXPECT_EQ(janela.mnuRedo->text(), QStringLiteral("Refazer"));
    EXPECT_FALSE(janela.mnuRedo->isEnabled());

    // The three keys join into one step: the single undo below removes "abc" whole.
    QTest::keyClicks(&t, QStringLiteral("abc"));
    abreMenu();
    EXPECT_EQ(janela.mnuUndo->text(), QStringLiteral("Desfazer digitação"));
    EXPECT_TRUE(janela.mnuUndo->isEnabled());
    EXPECT_FALSE(janela.mnuRedo->isEnabled());

    janela.mnuUndo->trigger();
    abreMenu();
    EXPECT_EQ(t.toPlainText(), QString());
    // The two captions name the same step with different words: typing is "digitação" when it can
    // be undone and "entrada" when it can be redone.
    EXPECT_EQ(janela.mnuRedo->text(), QStringLiteral("Refazer entrada"));
    EXPECT_TRUE(janela.mnuRedo->isEnabled());
    EXPECT_EQ(janela.mnuUndo->text(), QStringLiteral("Desfazer"));
    EXPECT_FALSE(janela.mnuUndo->isEnabled());

    janela.mnuRedo->trigger();
    EXPECT_EQ(t.toPlainText(), QStringLiteral("abc"));
    // A new edit after a redo adds its own step and leaves nothing to redo. The text is now "ab".
    QTest::keyClick(&t, Qt::Key_Backspace);
    abreMenu();
    EXPECT_EQ(janela.mnuUndo->text(), QStringLiteral("Desfazer exclusão"));
    EXPECT_FALSE(janela.mnuRedo->isEnabled());

    // Selects "ab" so that the bold has letters to act on and becomes a step of its own, on top of
    // the deletion. Undoing it must bring the deletion's caption back, which shows that the
    // captions follow the top of the history and not the last thing done.
    janela.mnuSelTudo->trigger();
    t.setNegrito(1);
    abreMenu();
    EXPECT_EQ(janela.mnuUndo->text(), QStringLiteral("Desfazer formatação"));
    janela.mnuUndo->trigger();
    abreMenu();
    EXPECT_EQ(janela.mnuRedo->text(), QStringLiteral("Refazer formatação"));
    EXPECT_EQ(janela.mnuUndo->text(), QStringLiteral("Desfazer exclusão"));

    // The keys of undo and redo move the captions as the items do: one history for both.
    t.moveCursor(QTextCursor::End);
    // The caret was moved to the end first, because typing over the selection left by the
    // select-all item would have replaced "ab" instead of adding to it.
    QTest::keyClicks(&t, QStringLiteral("xyz"));
    QTest::keySequence(&t, QKeySequence::Undo);
    abreMenu();
    EXPECT_EQ(t.toPlainText(), QStringLiteral("ab"));
    EXPECT_EQ(janela.mnuUndo->text(), QStringLiteral("Desfazer exclusão"));
    EXPECT_EQ(janela.mnuRedo->text(), QStringLiteral("Refazer entrada"));
    EXPECT_TRUE(janela.mnuRedo->isEnabled());
    QTest::keySequence(&t, QKeySequence::Redo);
    abreMenu();
    EXPECT_EQ(t.toPlainText(), QStringLiteral("abxyz"));
    EXPECT_EQ(janela.mnuUndo->text(), QStringLiteral("Desfazer digitação"));
    EXPECT_FALSE(janela.mnuRedo->isEnabled());
    // One step is taken back through the item and given again through the key, so the two ways
    // must share the same position in the history.
    janela.mnuUndo->trigger();
    QTest::keySequence(&t, QKeySequence::Redo);
    abreMenu();
    EXPECT_EQ(t.toPlainText(), QStringLiteral("abxyz"));
    EXPECT_EQ(janela.mnuUndo->text(), QStringLiteral("Desfazer digitação"));
}

TEST(EditorRico, TwoCopiesOfPagesTwoToThreePrintAsTwoThreeTwoThree)
{
    // The order of the printed sheets is read by an external program, so without it the test is
    // skipped and not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EditorFixture f;
    QTemporaryDir pasta;
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    TextoEditor& t = *janela.TXTextControl1;
    QTextCursor c(t.document());
    const QStringList paginas = {QStringLiteral("Primeira"), QStringLiteral("Segunda"), QStringLiteral("Terceira")};
    // The first word goes into the paragraph an empty document already has. Each later one opens a
    // paragraph that forces a page break before itself, which gives exactly three pages of one
    // word.
    for (int i = 0; i < paginas.size(); ++i) {
        QTextBlockFormat bloco;
        if (i > 0) {
            bloco.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.insertBlock(bloco);
        }
        c.insertText(paginas[i]);
    }
    f.comuns.pdf = pasta.filePath(QStringLiteral("impresso.pdf"));
    // Two copies, with the range in force, from page 2 to page 3. Copies are expected whole, one
    // after the other, so the sheets run 2, 3, 2, 3 and not 2, 2, 3, 3.
    f.comuns.impressao = EscolhaImpressao{2, true, 2, 3, {}};
    janela.mnuArqImp->trigger();
    EXPECT_EQ(f.comuns.ultimaPagina, 3);

    QStringList folhas;
    // Asks for one sheet at a time by giving the same number as first and last page. The loop ends
    // when the program reports an error for a page beyond the end. The bounds on the number inside
    // only keep a wrong PDF from making it run on.
    for (int n = 1;; ++n) {
        QProcess pdf;
        pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                                QString::number(n), f.comuns.pdf, QStringLiteral("-")});
        ASSERT_TRUE(pdf.waitForFinished(30000));
        if (pdf.exitCode() != 0)
            break;
        QString texto = QString::fromUtf8(pdf.readAllStandardOutput()).simplified();
        // Only an empty sheet after the fourth ends the reading. An empty one among the first four
        // is kept in the list, so that a blank page fails the comparison below.
        if (texto.isEmpty() && n > 4)
            break;
        folhas << texto.remove(QChar(0x0C)).trimmed();
        if (n > 6)
            break;
    }
    EXPECT_EQ(folhas, (QStringList{QStringLiteral("Segunda"), QStringLiteral("Terceira"), QStringLiteral("Segunda"),
                                   QStringLiteral("Terceira")}));
}

TEST(EditorRico, WithoutAPageRangeEveryPageIsPrintedAndACancelPrintsNothing)
{
    EditorFixture f;
    QTemporaryDir pasta;
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    janela.TXTextControl1->setPlainText(QStringLiteral("Uma página"));
    f.comuns.pdf = pasta.filePath(QStringLiteral("nada.pdf"));
    // No choice at all stands for a cancelled print dialog, and the PDF must not even be created.
    f.comuns.impressao = std::nullopt;
    janela.FilePrint();
    EXPECT_FALSE(QFileInfo::exists(f.comuns.pdf));
    // The range 5 to 9 is filled in but not in force. The text has one page, so if those numbers
    // were obeyed there would be nothing to print.
    f.comuns.impressao = EscolhaImpressao{1, false, 5, 9, {}};
    janela.FilePrint();
    EXPECT_TRUE(conteudo(f.comuns.pdf).startsWith("%PDF"));
}

TEST(EditorRico, TheRightButtonTogglesTheZoomBetweenOneHundredAndFifty)
{
    EditorFixture f;
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    janela.show();
    QWidget* vista = janela.TXTextControl1->viewport();
    // The zoom changes on the press and not on the release: the third press below has no release
    // and the zoom is checked straight after it.
    QTest::mousePress(vista, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(vista, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(janela.TXTextControl1->zoom(), 50);
    QTest::mousePress(vista, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(vista, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(janela.TXTextControl1->zoom(), 100);
    // From a zoom that is neither of the two, the button goes back to 100 and not to 50.
    janela.TXTextControl1->setZoom(75);
    QTest::mousePress(vista, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(janela.TXTextControl1->zoom(), 100);
    QTest::mousePress(vista, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(janela.TXTextControl1->zoom(), 100);
}

TEST(EditorRico, TheLetterSwatchColoursOnlyTheSelectionAndTheBackgroundSwatchTheWholeText)
{
    EditorFixture f;
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    janela.show();
    TextoEditor& t = *janela.TXTextControl1;
    t.setPlainText(QStringLiteral("vermelho preto"));
    QTextCursor c = t.textCursor();
    c.setPosition(0);
    // Positions 0 to 8 cover "vermelho". The word after it must stay black when the swatch colours
    // the selection.
    c.setPosition(8, QTextCursor::KeepAnchor);
    t.setTextCursor(c);
    // The colour dialog: palette cell 8 (red), OK.
    f.dialogs.answer([](forms::ModalForm& d) {
        // The cast to a reference throws if another window opens in place of the colour dialog, so
        // a wrong dialog fails the test and is not clicked blindly.
        auto& cores = dynamic_cast<frmCorGer&>(d);
        QTest::mouseClick(cores.picCor[8], Qt::LeftButton);
        QTest::mouseClick(cores.btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(janela.picCorL, Qt::LeftButton);
    // The chosen colour must reach both the swatch and the selected letters. Positions 9 to 14,
    // selected next, are "preto" and must still report 0.
    EXPECT_EQ(janela.picCorL->BackColor(), 0x0000FF);
    EXPECT_EQ(t.corLetra(), 0x0000FF);
    c.setPosition(9);
    c.setPosition(14, QTextCursor::KeepAnchor);
    t.setTextCursor(c);
    EXPECT_EQ(t.corLetra(), 0);

    f.dialogs.answer([](forms::ModalForm& d) {
        auto& cores = dynamic_cast<frmCorGer&>(d);
        QTest::mouseClick(cores.picCor[12], Qt::LeftButton);
        QTest::mouseClick(cores.btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(janela.picCorF, Qt::LeftButton);
    // The expected value is taken from the palette itself, so this checks that cell 12 of the
    // dialog and entry 12 of the table are the same colour.
    EXPECT_EQ(janela.picCorF->BackColor(), paletaCores()[12]);
    EXPECT_EQ(t.backColorVb(), paletaCores()[12]);

    // The colour the swatch already has, or a cancel, changes nothing.
    t.setBackColorVb(0x123456);
    // The text was given a colour that differs from the swatch's on purpose. The first answer
    // closes the dialog without choosing and the second picks cell 12, which the swatch already
    // shows. If either one were applied, the 0x123456 checked at the end would be gone.
    f.dialogs.answer([](forms::ModalForm& d) { d.press(0); });
    QTest::mouseClick(janela.picCorF, Qt::LeftButton);
    f.dialogs.answer([](forms::ModalForm& d) {
        auto& cores = dynamic_cast<frmCorGer&>(d);
        QTest::mouseClick(cores.picCor[12], Qt::LeftButton);
        QTest::mouseClick(cores.btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(janela.picCorF, Qt::LeftButton);
    EXPECT_EQ(t.backColorVb(), 0x123456);
}

TEST(EditorRico, TheBackgroundMenuAppliesOnlyAChangedColour)
{
    EditorFixture f;
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    janela.TXTextControl1->setBackColorVb(0xFFFFFF);
    // Two answers, used in order: the first colour dialog is cancelled and the second chooses
    // green.
    f.comuns.cores = {std::nullopt, 0x00FF00};
    janela.mnuFormat_corfundo->trigger();
    EXPECT_EQ(janela.TXTextControl1->backColorVb(), 0xFFFFFF);
    janela.mnuFormat_corfundo->trigger();
    EXPECT_EQ(janela.TXTextControl1->backColorVb(), 0x00FF00);
    // The menu item colours the text alone. The swatch keeps the white it had when the empty
    // editor opened.
    EXPECT_EQ(janela.picCorF->BackColor(), 0xFFFFFF);
    EXPECT_EQ(f.comuns.titulos.value(0), QStringLiteral("Cor do fundo"));
}

TEST(EditorRico, TheEssayEditorWritesBackOnOkAndOnAClosingAfterAChangeOnly)
{
    struct Caso {
        const char* nome;
        bool digita;
        int fecha; // 0 OK, 1 "Fim", 2 the close box
        int escritas;
        bool recusa = false; // a font size beyond its range refused before the typing
    };
    // OK writes back even when nothing was typed, while "Fim" and the close box write only after a
    // change. The last case adds a refused font size before the typing, which must not hide the
    // change that follows.
    const Caso casos[] = {
        {"OK without a change", false, 0, 1},
        {"Fim after typing", true, 1, 1},
        {"close box after typing", true, 2, 1},
        {"Fim without a change", false, 1, 0},
        {"close box without a change", false, 2, 0},
        {"Fim after a refused font size and typing", true, 1, 1, true},
    };
    for (const Caso& c : casos) {
        EditorFixture f;
        controls::TextoRico caixa;
        caixa.setPlainText(QStringLiteral("Resposta"));
        caixa.setBackStyle(1);
        int escritas = 0;
        QString escrito;
        // This answer runs inside the modal call further down, while the essay window is open, so
        // the captured variables and the case are still alive when it uses them.
        f.dialogs.answer([&](forms::ModalForm& d) {
            auto& janela = dynamic_cast<EditorRico&>(d);
            EXPECT_EQ(janela.windowTitle(), QStringLiteral("Dissertativa"));
            EXPECT_EQ(janela.TXTextControl1->toPlainText(), QStringLiteral("Resposta"));
            if (c.recusa) {
                // The refusal leaves no edit open, so the typing is noticed as a change.
                janela.TXTextControl1->selectAll();
                // A second answer is registered while the first is still running, because the font
                // dialog opens from within the essay window. It has to be in place before the menu
                // item is triggered.
                f.dialogs.answer([](forms::ModalForm& fonte) {
                    auto& dialogo = dynamic_cast<frmFonte&>(fonte);
                    // The largest double is about 1.8e308, so 1e999 does not fit in one. The first
                    // button is refused with a message and leaves the dialog open, which is why a
                    // second button is pressed to close it.
                    dialogo.nSize->setText(QStringLiteral("1e999"));
                    dialogo.press(0);
                    dialogo.press(1);
                });
                janela.mnuFormat_Character->trigger();
                EXPECT_EQ(f.mensagens.size(), 1u);
            }
            if (c.digita) {
                // The caret goes to the end so that the typing adds to "Resposta". In the refused
                // case this also drops the selection, which the keys would otherwise replace.
                janela.TXTextControl1->moveCursor(QTextCursor::End);
                QTest::keyClicks(janela.TXTextControl1, QStringLiteral(" nova"));
            }
            if (c.fecha == 0)
                QTest::mouseClick(janela.btnOK, Qt::LeftButton);
            else if (c.fecha == 1)
                janela.mnuArqFim->trigger();
            else
                janela.close();
        });
        // The call returns only after the window has closed, so the count and the text gathered by
        // the callback can be compared right after it.
        mostraFrmTxDissert(
            f.ctx, caixa,
            [&] {
                ++escritas;
                // The write-back runs while the essay window still exists, since its text is read
                // through the context's pointer here. A callback that came after the window was
                // gone would leave the text empty and fail the comparison.
                escrito = editorDissertativa(f.ctx) ? f.ctx.frmTxDissert->TXTextControl1->toPlainText() : QString();
            },
            nullptr);
        EXPECT_EQ(escritas, c.escritas) << c.nome;
        if (c.escritas > 0) {
            EXPECT_EQ(escrito, c.digita ? QStringLiteral("Resposta nova") : QStringLiteral("Resposta")) << c.nome;
        }
        // The context must drop its pointer once the window has closed, or later code would take a
        // destroyed window for an open one.
        EXPECT_EQ(f.ctx.frmTxDissert, nullptr);
    }
}

TEST(EditorRico, ADocumentSavedByTheEditorOpensInLibreOfficeWithItsText)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        // On the build server a missing program is a failure, so that this check cannot drop out
        // unnoticed. On a developer's machine it is only skipped.
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "soffice (libreoffice-writer-nogui) is not installed";
        GTEST_SKIP() << "soffice is not installed";
    }
    EditorFixture f;
    QTemporaryDir pasta;
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    janela.TXTextControl1->setHtml(QStringLiteral("<p>Lição de <b>ciências</b>: a água ferve a 100 °C.</p>"));
    const QString arquivo = pasta.filePath(QStringLiteral("licao.doc"));
    f.comuns.arquivos.push_back(ArquivoEscolhido{arquivo, 4});
    janela.mnuFile_SaveAs->trigger();
    ASSERT_TRUE(f.mensagens.empty());

    QProcess conversao;
    conversao.setWorkingDirectory(pasta.path());
    // LibreOffice keeps its profile under the home folder. Pointing HOME at the temporary folder
    // gives it a new one, which leaves the user's own settings alone and goes away with the test.
    conversao.setProcessEnvironment([&] {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("HOME"), pasta.path());
        return e;
    }());
    conversao.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"),
                              QStringLiteral("--outdir"), pasta.path(), arquivo});
    // Three minutes are allowed, since a first start also has to build the profile.
    ASSERT_TRUE(conversao.waitForFinished(180000));
    // The converter keeps the base name and changes the ending, so "licao.doc" gives "licao.txt".
    // If the conversion failed there is no such file, the text is empty and the check below fails.
    const QString texto = QString::fromUtf8(conteudo(pasta.filePath(QStringLiteral("licao.txt"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("Lição de ciências: a água ferve a 100 °C."))) << texto.toStdString();
}

TEST(EditorRico, UnderlineKindsAndBaselineShiftsSurviveTheBoxesOwnFormat)
{
    struct Caso {
        const char* palavra;
        int tipoSublinhado; // 0: no underline
        double deslocamento;
    };
    // Each word carries one trait, an underline kind or a shift up or down, so a trait that is
    // lost or spills onto its neighbour can be traced to a word. The double and word-by-word kinds
    // stand beside the simple one to catch a format that would save them all as simple.
    const Caso casos[] = {{"duplo", 2, 0}, {"palavras", 4, 0}, {"simples", 1, 0}, {"alto", 0, 90}, {"baixo", 0, -90}};
    EditorFixture f;
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    TextoEditor& t = *janela.TXTextControl1;
    QStringList palavras;
    for (const Caso& c : casos)
        palavras << QString::fromUtf8(c.palavra);
    t.setPlainText(palavras.join(QLatin1Char(' ')));
    // The search runs from the start of the document, which is enough because none of the five
    // words occurs inside another. The result is false when the word is absent, and the assertions
    // stop the test there.
    const auto seleciona = [](TextoEditor& editor, const QString& palavra) {
        QTextCursor achado = editor.document()->find(palavra);
        editor.setTextCursor(achado);
        return !achado.isNull();
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(seleciona(t, QString::fromUtf8(c.palavra)));
        if (c.tipoSublinhado) {
            t.setTipoSublinhado(c.tipoSublinhado);
            t.setSublinhado(1);
        }
        if (c.deslocamento != 0)
            t.setDeslocamento(c.deslocamento);
    }
    // The bytes go into a second editor through the box's own format, so what is read below comes
    // from the saved form and not from the first document.
    const QByteArray documento = t.SaveToMemory(controls::formatoProprio);
    EditorRico outra(f.ctx, kTipoTexto);
    outra.carrega(nullptr);
    TextoEditor& r = *outra.TXTextControl1;
    ASSERT_TRUE(r.carrega(documento, controls::formatoProprio));
    for (const Caso& c : casos) {
        ASSERT_TRUE(seleciona(r, QString::fromUtf8(c.palavra)));
        EXPECT_EQ(r.sublinhado(), c.tipoSublinhado ? 1 : 0) << c.palavra;
        // The kind is compared only where there is an underline. For a word without one, the value
        // it reports is left open.
        if (c.tipoSublinhado) {
            EXPECT_EQ(r.tipoSublinhado(), c.tipoSublinhado) << c.palavra;
        }
        EXPECT_EQ(r.deslocamento(), c.deslocamento) << c.palavra;
    }
}

TEST(EditorRico, FindSelectsTheNextOccurrenceAndReplaceAllReplacesEveryOne)
{
    EditorFixture f;
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    TextoEditor& t = *janela.TXTextControl1;
    t.setPlainText(QStringLiteral("sol e lua, sol e mar"));
    f.dialogs.answer([](forms::ModalForm& d) {
        auto& busca = dynamic_cast<frmLocalizar&>(d);
        EXPECT_EQ(busca.windowTitle(), QStringLiteral("Localizar"));
        busca.txLocalizar->setText(QStringLiteral("sol"));
        // The first press finds "sol" at position 0 and the second goes on from there to the one
        // at position 11, after "sol e lua, ". Position 11 below therefore proves that a search
        // continues behind the current match.
        d.press(0);
        d.press(0);
        d.press(1); // "Fechar"
    });
    janela.mnuEditFind->trigger();
    EXPECT_EQ(t.textCursor().selectionStart(), 11);
    EXPECT_EQ(t.textCursor().selectedText(), QStringLiteral("sol"));

    f.dialogs.answer([](forms::ModalForm& d) {
        auto& troca = dynamic_cast<frmLocalizar&>(d);
        troca.txLocalizar->setText(QStringLiteral("sol"));
        troca.txSubstituir->setText(QStringLiteral("céu"));
        d.press(2); // "Substituir tudo"
        EXPECT_EQ(troca.lbAviso->text(), QStringLiteral("2 substituições."));
        // The replacement field still holds "céu", so "lua" becomes "céu" as well. With a single
        // match the notice must use the singular.
        troca.txLocalizar->setText(QStringLiteral("lua"));
        d.press(2);
        EXPECT_EQ(troca.lbAviso->text(), QStringLiteral("1 substituição."));
        // A word that is not in the text must return false and change nothing, as the final text
        // confirms.
        troca.txLocalizar->setText(QStringLiteral("estrela"));
        EXPECT_FALSE(troca.localiza());
        EXPECT_EQ(troca.lbAviso->text(), QStringLiteral("Texto não encontrado."));
        d.press(3);
    });
    janela.mnuEditRepla->trigger();
    EXPECT_EQ(t.toPlainText(), QStringLiteral("céu e céu, céu e mar"));
}

namespace {

// The dark pixels of the editor's text area, with the whole text underlined in one kind.
int pixelsEscurosSublinhado(int tipo)
{
    EditorFixture f;
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    TextoEditor& t = *janela.TXTextControl1;
    t.setPlainText(QStringLiteral("Sublinhado"));
    t.selectAll();
    t.setTamanho(20);
    t.setTipoSublinhado(tipo);
    t.setSublinhado(1);
    // Moving the caret drops the selection, whose highlight would otherwise be counted with the
    // letters.
    t.moveCursor(QTextCursor::End);
    // A caret of no width cannot add dark pixels, so the count does not depend on whether it was
    // blinking on at the moment of the picture.
    t.setCursorWidth(0);
    janela.show();
    const QImage imagem = t.viewport()->grab().toImage();
    // The picture is kept for a person to look at. The count does not depend on whether it could
    // be saved.
    imagem.save(QStringLiteral(TROVO_BINARY_DIR "/tests/editor/sublinhado_%1.png").arg(tipo));
    int escuros = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            escuros += qGray(imagem.pixel(x, y)) < 100 ? 1 : 0;
    return escuros;
}

} // namespace

TEST(EditorRico, ADoubleUnderlineShowsTwoLines)
{
    // Both counts come from the same word at the same size, so the letters cancel out and the
    // difference is the second line alone.
    const int simples = pixelsEscurosSublinhado(1);
    const int duplo = pixelsEscurosSublinhado(2);
    // The second line runs under the whole word, some 100 pixels at 20 points.
    EXPECT_GT(duplo, simples + 60);
    // Kind 4 underlines words but not the spaces between them. With a single word there is no
    // space to leave out, so it must look exactly like the simple kind.
    EXPECT_EQ(pixelsEscurosSublinhado(4), simples);
}

TEST(EditorRico, AnInsertedTextKeepsItsFirstParagraphsAlignmentAndTheCaretShows)
{
    EditorFixture f;
    QTemporaryDir pasta;
    const QString rtf = pasta.filePath(QStringLiteral("centro.rtf"));
    // The first paragraph is centred and the second set to the right. The first is the delicate
    // one, as it goes into the empty paragraph where the caret stands and could take that
    // paragraph's alignment instead of its own.
    ASSERT_TRUE(escreveArquivo(rtf, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\qc Centro\\par\\pard\\qr Direita\\par}"));
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    janela.resize(500, 300);
    janela.show();
    TextoEditor& t = *janela.TXTextControl1;
    QStringList linhas;
    for (int i = 1; i <= 80; ++i)
        linhas << QStringLiteral("linha %1").arg(i);
    t.setPlainText(linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    t.moveCursor(QTextCursor::End);
    // The view goes back to the top after the caret has gone to the end, so the caret is off
    // screen. The assertion that follows makes sure of it, or the later check that it shows would
    // prove nothing.
    t.verticalScrollBar()->setValue(0);
    ASSERT_FALSE(t.viewport()->rect().contains(t.cursorRect()));
    // Blocks count from 0, so block 79 is "linha 80". The line end after it leaves an empty block
    // 80, where the caret stands and where "Centro" is expected.
    const Qt::Alignment antes = t.document()->findBlockByNumber(79).blockFormat().alignment();

    f.comuns.arquivos.push_back(ArquivoEscolhido{rtf, 1});
    janela.mnuInsText->trigger();
    const QTextBlock centro = t.document()->findBlockByNumber(80);
    EXPECT_EQ(centro.text(), QStringLiteral("Centro"));
    EXPECT_EQ(centro.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(centro.next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(t.document()->findBlockByNumber(79).blockFormat().alignment(), antes)
        << "the paragraph before stays as it was";
    EXPECT_TRUE(t.viewport()->rect().contains(t.cursorRect())) << "the caret after the inserted text shows";
    // One undo takes the whole insertion back.
    t.desfaz();
    EXPECT_EQ(t.toPlainText(), linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

// A disk that fills up while the PDF is written: the print is said to have failed, the file
// that was there stays as it was and nothing is left beside it. Run in a process of its own,
// where files may grow only to a kilobyte.
TEST(EditorRico, APdfCutShortIsSaidAndLeavesTheOldFile)
{
    // The test runs twice. Without the variable it is the parent, which starts this same test
    // again in a child process over an old file and then returns. With it, it is the child, and
    // the value is the path of the PDF to print over.
    const QByteArray alvo = qgetenv("TROVO_PDF_EDITOR_DISCO_CHEIO");
    if (alvo.isEmpty()) {
        executaSobreArquivoAntigo(QStringLiteral("EditorRico.APdfCutShortIsSaidAndLeavesTheOldFile"),
                                  QStringLiteral("TROVO_PDF_EDITOR_DISCO_CHEIO"), QStringLiteral("texto.pdf"),
                                  "%PDF-1.4 o texto impresso ontem %%EOF\n");
        return;
    }
    // Set only in the child, because the limit holds for the whole process and would cut the files
    // of the tests that come after.
    ASSERT_TRUE(limitaArquivos(1024));
    EditorFixture f;
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(nullptr);
    janela.TXTextControl1->setPlainText(QStringLiteral("Uma página que não cabe no disco"));
    f.comuns.pdf = QString::fromLocal8Bit(alvo);
    f.comuns.impressao = EscolhaImpressao{1, false, 1, 1, {}};
    // Set up before the print starts, so that the warning written during it is caught.
    const MensagensGravadas<QtWarningMsg> console;
    janela.mnuArqImp->trigger();
    ASSERT_EQ(f.mensagens.size(), 1u);
    EXPECT_EQ(f.mensagens[0].second, kMsgErroImprimindo.arg(f.comuns.pdf));
    // The console says why, in the system's words, not that the cause is unknown.
    const QString esperado = QStringLiteral("PDF %1 not printed: %2").arg(f.comuns.pdf, QString::fromLocal8Bit(std::strerror(EFBIG)));
    // A write beyond the limit on file size fails with EFBIG, so the system's text for that code
    // is the one the warning must carry.
    EXPECT_TRUE(console.linhas.contains(esperado)) << console.linhas.join(QLatin1Char('\n')).toStdString();
}

TEST(EditorRico, APrintThatCannotBeWrittenIsSaid)
{
    QTemporaryDir pasta;
    const QString cheio = pasta.filePath(QStringLiteral("cheio.pdf"));
    // Linux lets /dev/full be opened for writing and fails each write with "no space left". The
    // link gives it a PDF name, so the failure comes while writing and not at opening.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), cheio));
    struct Caso {
        const char* nome;
        QString pdf;
        bool falha;
    };
    // The last case prints to an ordinary folder with the same steps, so the two failures can be
    // put down to the destination.
    const Caso casos[] = {
        {"a folder of /proc", QStringLiteral("/proc/self/texto.pdf"), true},
        {"a full disk", cheio, true},
        {"a writable folder", pasta.filePath(QStringLiteral("texto.pdf")), false},
    };
    for (const Caso& c : casos) {
        EditorFixture f;
        EditorRico janela(f.ctx, kTipoTexto);
        janela.carrega(nullptr);
        janela.TXTextControl1->setPlainText(QStringLiteral("Uma página"));
        f.comuns.pdf = c.pdf;
        f.comuns.impressao = EscolhaImpressao{1, false, 1, 1, {}};
        janela.mnuArqImp->trigger();
        if (c.falha) {
            ASSERT_EQ(f.mensagens.size(), 1u) << c.nome;
            EXPECT_EQ(f.mensagens[0].first, kTituloMensagem);
            EXPECT_EQ(f.mensagens[0].second, kMsgErroImprimindo.arg(c.pdf)) << c.nome;
        } else {
            EXPECT_TRUE(f.mensagens.empty()) << c.nome;
            EXPECT_TRUE(conteudo(c.pdf).startsWith("%PDF"));
        }
    }
}

// The editor opens whole on the screen, its last swatch clear of the window's edge.
TEST(EditorRico, TheEditorOpensWholeOnTheScreen)
{
    for (const int tipo : {kTipoTexto, kTipoDissertativa}) {
        SCOPED_TRACE(tipo);
        EditorFixture f;
        EditorRico janela(f.ctx, tipo);
        janela.carrega(nullptr);
        janela.show();
        // Lets the window system's events arrive, so that the frame's place and size are settled
        // before they are measured.
        QCoreApplication::processEvents();
        const QRect livre = janela.screen()->availableGeometry();
        EXPECT_TRUE(livre.contains(janela.frameGeometry())) << "on the screen";
        // The swatch's right edge is carried over to the window's own coordinates, since its
        // position alone counts from its parent. At least 6 pixels must remain between it and the
        // edge.
        const int direita = janela.picCorF->mapTo(&janela, QPoint(janela.picCorF->width(), 0)).x();
        EXPECT_LE(direita + 6, janela.width()) << "the swatch clear of the edge";
    }
}

namespace {

// A text of `linhas` numbered lines in a format: plain text, RTF or HTML.
QByteArray textoLongo(int formato, int linhas)
{
    // Any format other than RTF and HTML falls through to plain text, with no opening here and no
    // closing at the end. The numbered lines let a test see where a text was cut: "linha 12002" is
    // missing if the end was dropped.
    QByteArray dados = formato == controls::formatoRtf ? QByteArray("{\\rtf1\\ansi ")
                       : formato == controls::formatoHtml ? QByteArray("<html><body>")
                                                          : QByteArray();
    for (int i = 1; i <= linhas; ++i) {
        const QByteArray linha = "linha " + QByteArray::number(i);
        if (formato == controls::formatoRtf)
            dados += linha + "\\par\n";
        else if (formato == controls::formatoHtml)
            dados += "<p>" + linha + "</p>\n";
        else
            dados += linha + "\r\n";
    }
    if (formato == controls::formatoRtf)
        dados += "}";
    else if (formato == controls::formatoHtml)
        dados += "</body></html>";
    return dados;
}

} // namespace

// A text longer than a text can hold, opened in the editor from the screen's box: the
// editor says it holds only the beginning, and refuses to save it over the file it came
// from (or a link to it), which stays whole; saved under another name it is written.
TEST(EditorRico, ATextCutByTheBoundsIsSaidAtOpeningAndNeverSavedOverTheWholeOne)
{
    const struct {
        const char* nome;
        int formato;
    } casos[] = {{"texto.txt", controls::formatoTextoSimples},
                 {"texto.rtf", controls::formatoRtf},
                 {"texto.htm", controls::formatoHtml}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QString::fromUtf8(c.nome));
        // 12002 lines are more than a text keeps, so the last one is lost on loading. The bytes
        // are held in memory to prove later that the file on disk was not touched.
        const QByteArray inteiro = textoLongo(c.formato, 12002);
        ASSERT_TRUE(escreveArquivo(arquivo, inteiro));
        const QString ligacao = pasta.filePath(QStringLiteral("ligacao-") + QString::fromUtf8(c.nome));
        ASSERT_TRUE(QFile::link(arquivo, ligacao));
        controls::TextoRico caixa;
        // Loading succeeds although the text was cut. That it is only a part is told by the
        // message at opening, when the editor takes the box over.
        ASSERT_TRUE(caixa.Load(arquivo, c.formato));

        EditorFixture f;
        EditorRico janela(f.ctx, kTipoTexto);
        janela.carrega(&caixa);
        ASSERT_EQ(f.mensagens.size(), 1u);
        EXPECT_EQ(f.mensagens[0], std::make_pair(kTituloMensagem, kMsgTextoParcial));

        // The link has another name but leads to the same file. A comparison of names alone would
        // let the save through and cut the whole text, so both must be refused, and both messages
        // name the real file.
        for (const QString& destino : {arquivo, ligacao}) {
            f.mensagens.clear();
            f.comuns.arquivos.push_back(ArquivoEscolhido{destino, 1});
            janela.mnuFile_SaveAs->trigger();
            ASSERT_EQ(f.mensagens.size(), 1u);
            EXPECT_EQ(f.mensagens[0].second, kMsgGravacaoParcialRecusada.arg(arquivo));
            EXPECT_EQ(conteudo(arquivo), inteiro);
        }
        f.mensagens.clear();
        const QString outro = pasta.filePath(QStringLiteral("parte-") + QString::fromUtf8(c.nome));
        f.comuns.arquivos.push_back(ArquivoEscolhido{outro, 1});
        janela.mnuFile_SaveAs->trigger();
        // A new name puts no whole text at risk, so the part is saved without a message. It holds
        // the beginning and lacks the last line.
        EXPECT_TRUE(f.mensagens.empty());
        EXPECT_TRUE(conteudo(outro).contains("linha 1"));
        EXPECT_FALSE(conteudo(outro).contains("linha 12002"));
    }
}

// A text within the bounds opens without a word and is saved over its own file; a file
// inserted in part is said and is not saved over either.
TEST(EditorRico, OnlyATextHeldInPartIsKeptFromItsFile)
{
    EditorFixture f;
    QTemporaryDir pasta;
    const QString curto = pasta.filePath(QStringLiteral("curto.txt"));
    const QString longo = pasta.filePath(QStringLiteral("longo.txt"));
    ASSERT_TRUE(escreveArquivo(curto, textoLongo(controls::formatoTextoSimples, 3)));
    ASSERT_TRUE(escreveArquivo(longo, textoLongo(controls::formatoTextoSimples, 12002)));
    controls::TextoRico caixa;
    ASSERT_TRUE(caixa.Load(curto, controls::formatoTextoSimples));
    EXPECT_FALSE(caixa.textoParcial());
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(&caixa);
    EXPECT_TRUE(f.mensagens.empty());
    // The file ends with a line break, so the end of the document is an empty last paragraph and
    // "mais" stands there. The saved file must end with exactly that word, with no line break
    // added.
    janela.TXTextControl1->moveCursor(QTextCursor::End);
    janela.TXTextControl1->insertPlainText(QStringLiteral("mais"));
    f.comuns.arquivos.push_back(ArquivoEscolhido{curto, 2});
    janela.mnuFile_SaveAs->trigger();
    EXPECT_TRUE(f.mensagens.empty());
    EXPECT_TRUE(conteudo(curto).endsWith("mais"));

    f.comuns.arquivos.push_back(ArquivoEscolhido{longo, 2});
    janela.mnuInsText->trigger();
    ASSERT_EQ(f.mensagens.size(), 1u);
    EXPECT_EQ(f.mensagens[0].second, kMsgInseridoParcial.arg(longo));
    f.mensagens.clear();
    f.comuns.arquivos.push_back(ArquivoEscolhido{longo, 2});
    // The window was opened from the short file and took in the long one only in part. The refusal
    // must therefore also cover files that were inserted, not just the one the text was opened
    // from.
    janela.mnuFile_SaveAs->trigger();
    ASSERT_EQ(f.mensagens.size(), 1u);
    EXPECT_EQ(f.mensagens[0].second, kMsgGravacaoParcialRecusada.arg(longo));
    EXPECT_EQ(conteudo(longo), textoLongo(controls::formatoTextoSimples, 12002));
}

namespace {

// Bounds this process's address space for as long as it lives, so that a reader that would
// take a file's whole size fails instead of taking the machine's memory.
class LimiteDeEnderecos {
public:
    // The bound is what the process already has mapped, a count in kilobytes turned into bytes,
    // plus the room allowed. With 500 MB mapped and 1024 MB allowed, it may grow to about 1.5 GB.
    // A fixed total would depend on how much earlier tests had mapped.
    explicit LimiteDeEnderecos(qint64 mais)
    {
        getrlimit(RLIMIT_AS, &m_antes);
        rlimit limite = m_antes;
        // Only the soft limit is lowered. The hard one stays, which is what lets the destructor
        // raise the soft limit again without special rights.
        limite.rlim_cur = rlim_t(campoStatusKb("VmSize:") * 1024 + mais);
#if !defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer's shadow memory takes more address space than any such bound.
        setrlimit(RLIMIT_AS, &limite);
#endif
    }
    ~LimiteDeEnderecos() { setrlimit(RLIMIT_AS, &m_antes); }
    // A copy would put the old limit back when it was destroyed, ending the bound while the first
    // object still stood for it.
    LimiteDeEnderecos(const LimiteDeEnderecos&) = delete;
    LimiteDeEnderecos& operator=(const LimiteDeEnderecos&) = delete;

private:
    rlimit m_antes{};
};

} // namespace

// A file far longer than a text can be (a sparse file of hundreds of megabytes, one of
// 2 GiB) is inserted from its beginning only, without the rest being read, and said so on
// screen; its zeros show nothing.
TEST(EditorRico, AHugeFileIsInsertedFromItsBeginningOnlyAndItsZerosShowNothing)
{
    // A 64-bit constant makes the sizes below 64-bit products: 2048 times it is 2147483648, one
    // more than a signed 32-bit number can hold.
    constexpr qint64 kMega = 1024 * 1024;
    struct Caso {
        const char* nome;
        QByteArray inicio;
        qint64 tamanho;
    };
    // The 2 GiB case catches a size kept in a 32-bit integer, the others a reader that loads the
    // file whole. In the HTML text the literal is split after the second escape because the "c" of
    // the next letters is itself a hexadecimal digit and would be read as part of it.
    const Caso casos[] = {
        {"esparso.txt", vb::encodeCp1252Lossy(QStringLiteral("Início do texto\n")), 300 * kMega},
        {"enorme.txt", vb::encodeCp1252Lossy(QStringLiteral("Início do texto\n")), 2048 * kMega},
        {"esparso.htm", QByteArray("<html><body><p>In\xc3\xad" "cio do texto</p>\n"), 300 * kMega},
    };
    QTemporaryDir pasta;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(c.nome));
        {
            // The file object lives in a block of its own, so it is closed and its bytes are on
            // disk before the editor opens the name.
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.inicio), c.inicio.size());
            // The rest holds zeros and takes no room on the disk.
            ASSERT_TRUE(f.resize(c.tamanho));
        }
        EditorFixture f;
        EditorRico janela(f.ctx, kTipoTexto);
        f.comuns.arquivos.push_back(ArquivoEscolhido{arquivo, 2});
        // Begins just before the insertion, so that building the file and the window is not
        // measured.
        const Medida medida;
        {
            // The bound covers the insertion only and is lifted at the end of the block, before
            // the checks need memory of their own.
            const LimiteDeEnderecos limite(1024 * kMega);
            janela.mnuInsText->trigger();
        }
        ASSERT_EQ(f.mensagens.size(), 1u);
        EXPECT_EQ(f.mensagens[0].second, kMsgInseridoParcial.arg(arquivo));
        const QString texto = janela.TXTextControl1->document()->toPlainText();
        EXPECT_TRUE(texto.contains(QStringLiteral("Início do texto"))) << texto.left(80).toStdString();
        EXPECT_FALSE(texto.contains(QChar(0))) << "its zeros show as boxes";
        // The smallest file here is 300 MB, so a peak below 64 MB is possible only if the rest of
        // the file was left unread.
        EXPECT_LT(medida.picoMb(), 64);
        EXPECT_LT(medida.ms(), 5000);
    }
}

// A file far longer than a text can be whose beginning, the part read, holds no text (a
// sparse file of zeros, under any text name) inserts nothing, and the teacher is told so;
// the text already in the editor stays as it was.
TEST(EditorRico, ALongFileWhoseBeginningHoldsNoTextIsRefusedWithAMessage)
{
    constexpr qint64 kMega = 1024 * 1024;
    QTemporaryDir pasta;
    // The three endings lead to different readers, and all of them must come to the same refusal.
    for (const char* nome : {"zeros.txt", "zeros.htm", "zeros.tx"}) {
        SCOPED_TRACE(nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(nome));
        {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Growing a new file without writing to it gives nothing but zeros, with no text at
            // the start as in the test above.
            ASSERT_TRUE(f.resize(300 * kMega));
        }
        EditorFixture f;
        EditorRico janela(f.ctx, kTipoTexto);
        janela.TXTextControl1->setPlainText(QStringLiteral("Texto do professor"));
        f.comuns.arquivos.push_back(ArquivoEscolhido{arquivo, 2});
        janela.mnuInsText->trigger();
        ASSERT_EQ(f.mensagens.size(), 1u);
        EXPECT_EQ(f.mensagens[0].second,
                  QStringLiteral("O arquivo %1 é longo demais e o seu início não contém texto: nada foi inserido.")
                      .arg(arquivo));
        EXPECT_EQ(janela.TXTextControl1->toPlainText(), QStringLiteral("Texto do professor"));
    }
}

// A text file of long paragraphs inserted in the editor shows them in the paragraphs the
// layout needs, and is saved and copied from it as the file has it.
TEST(EditorRico, LongParagraphsInsertedAreSavedAndCopiedAsTheFileHasThem)
{
    // Builds a single paragraph of at least 40000 characters. The number in each sentence makes
    // them all different, so a piece lost, repeated or put in the wrong order changes the text.
    QString texto;
    for (int i = 0; texto.size() < 40000; ++i)
        texto += QStringLiteral("A lição número %1 trata da colonização e das capitanias hereditárias. ").arg(i);
    texto = texto.trimmed();
    const QString original = texto + QLatin1Char('\n') + QStringLiteral("Fim da lição.");
    QTemporaryDir pasta;
    const QString fonte = pasta.filePath(QStringLiteral("longo.txt"));
    ASSERT_TRUE(escreveArquivo(fonte, vb::encodeCp1252Lossy(original)));
    EditorFixture f;
    EditorRico janela(f.ctx, kTipoTexto);
    f.comuns.arquivos.push_back(ArquivoEscolhido{fonte, 2});
    janela.mnuInsText->trigger();
    EXPECT_TRUE(f.mensagens.empty());
    TextoEditor& t = *janela.TXTextControl1;
    // The file has two paragraphs, so more than two blocks means that the layout did split the
    // long one. Without that, the comparisons below would pass without testing the joining.
    ASSERT_GT(t.document()->blockCount(), 2) << "the case reaches the longest paragraph";
    const QString salvo = pasta.filePath(QStringLiteral("salvo.txt"));
    f.comuns.arquivos.push_back(ArquivoEscolhido{salvo, 2});
    janela.mnuFile_SaveAs->trigger();
    // Compared inside a boolean check so that a failure does not print two texts of 40000
    // characters.
    EXPECT_TRUE(vb::decodeCp1252(conteudo(salvo)).trimmed() == original);
    t.selectAll();
    t.copy();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().trimmed() == original);

    // The teacher begins a paragraph of his own inside the second one the layout made (at
    // the start of its tenth word): that one is kept.
    const QTextBlock segundo = t.document()->begin().next();
    ASSERT_TRUE(segundo.isValid());
    int palavra = 0;
    int lugar = -1;
    // Looks for the tenth place that follows a space. A block's length counts its closing
    // separator as one character, so stopping before length minus 1 keeps the index within the
    // text. If there is no such place the value stays -1 and the assertion below stops the test.
    for (int i = 1; i < segundo.length() - 1 && lugar < 0; ++i)
        if (segundo.text()[i - 1] == QLatin1Char(' ') && ++palavra == 10)
            lugar = segundo.position() + i;
    ASSERT_GT(lugar, 0);
    QTextCursor enter(t.document());
    enter.setPosition(lugar);
    // The key press acts on the editor's own caret, so the cursor made on the document has to be
    // handed to the editor first.
    t.setTextCursor(enter);
    QTest::keyClick(&t, Qt::Key_Return);
    // In the text as the file has it, the place is one character back: the layout's
    // paragraph end before it is not the text's.
    const QString esperado = original.left(lugar - 1) + QLatin1Char('\n') + original.mid(lugar - 1);
    f.comuns.arquivos.push_back(ArquivoEscolhido{salvo, 2});
    janela.mnuFile_SaveAs->trigger();
    // The break typed by the user must be in the file while the breaks made by the layout are not,
    // although both are paragraph ends in the same document.
    EXPECT_TRUE(vb::decodeCp1252(conteudo(salvo)).trimmed() == esperado);
}

// Runs without a place to break get invisible places from the layout; a copy, from the
// screen's box or from the editor, and a save in every format give the text as written,
// after any number of passes through the editor.
TEST(EditorRico, TheLayoutsPlacesToBreakNeverReachACopyOrASave)
{
    // A thousand letters without a space, and 450 more further on, leave the layout nowhere to
    // break the line. The ordinary words around them show that the text beside a run is kept too.
    const QString corrido = QString(QLatin1Char('x')).repeated(1000);
    const QString original = QStringLiteral("início ") + corrido + QStringLiteral(" meio ") +
                             QString(QLatin1Char('y')).repeated(450) + QStringLiteral(" fim");
    QTemporaryDir pasta;
    const QString fonte = pasta.filePath(QStringLiteral("fonte.txt"));
    ASSERT_TRUE(escreveArquivo(fonte, vb::encodeCp1252Lossy(original)));
    controls::TextoRico caixa;
    ASSERT_TRUE(caixa.Load(fonte, controls::formatoTextoSimples));
    ASSERT_TRUE(caixa.toPlainText().contains(QChar(0x200B))) << "the layout got its places to break";
    // The added characters must not make the text count as cut, or saving it over its own file
    // would be refused.
    EXPECT_FALSE(caixa.textoParcial());

    caixa.selectAll();
    caixa.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), original.toStdString());

    EditorFixture f;
    EditorRico janela(f.ctx, kTipoTexto);
    janela.carrega(&caixa);
    // Three passes, because a character left in by one save would be read by the next and could
    // pile up. Each pass starts from the file the one before it wrote.
    for (int passo = 1; passo <= 3; ++passo) {
        SCOPED_TRACE(passo);
        TextoEditor& t = *janela.TXTextControl1;
        t.selectAll();
        t.copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text().trimmed().toStdString(), original.toStdString());
        QTextDocument html;
        // A copy also offers HTML, which other programs may prefer to the plain text, so that form
        // is read back and compared as well.
        html.setHtml(QGuiApplication::clipboard()->mimeData()->html());
        EXPECT_EQ(html.toPlainText().trimmed().toStdString(), original.toStdString());
        for (const char* nome : {"salvo.txt", "salvo.rtf", "salvo.htm", "salvo.tx"}) {
            SCOPED_TRACE(nome);
            const QString arquivo = pasta.filePath(QString::fromUtf8(nome));
            f.comuns.arquivos.push_back(ArquivoEscolhido{arquivo, 1});
            janela.mnuFile_SaveAs->trigger();
            const QByteArray dados = conteudo(arquivo);
            // The same character, U+200B or 8203 in decimal, in the ways the formats can spell it:
            // its three UTF-8 bytes, the RTF escape and the HTML references. The raw bytes have to
            // be searched, since the comparison of the text further down removes the character
            // first.
            for (const QByteArray& espaco : {QByteArray("\xE2\x80\x8B"), QByteArray("\\u8203"), QByteArray("&#8203;"),
                                             QByteArray("&#x200b;"), QByteArray("&#x200B;")})
                EXPECT_FALSE(dados.contains(espaco)) << espaco.toStdString();
            QTextDocument lido;
            ASSERT_TRUE(controls::carregaDocumento(dados, controls::formatoPorNome(arquivo), lido));
            QString texto = lido.toPlainText();
            texto.remove(QChar(0x200B)); // the places the reading itself gives a long run
            EXPECT_EQ(texto.trimmed().toStdString(), original.toStdString());
            if (QByteArray(nome) == "salvo.txt") {
                // For plain text the bytes themselves must match, so nothing was turned into a
                // substitute character on the way to Windows-1252.
                EXPECT_EQ(dados.trimmed(), vb::encodeCp1252Lossy(original));
            }
        }
        // The next pass opens the editor on what it saved.
        controls::TextoRico salva;
        ASSERT_TRUE(salva.Load(pasta.filePath(QStringLiteral("salvo.tx")), controls::formatoProprio));
        // The box is destroyed at the end of this pass while the window goes on to the next, so
        // the window has to work on a text of its own and not on the box's.
        janela.carrega(&salva);
    }
    // Checked once at the end, which covers the opening and all the saves of the three passes.
    EXPECT_TRUE(f.mensagens.empty());
}
