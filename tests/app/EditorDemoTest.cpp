// The text editor in the running demo: a double click on the rich text of the screen
// "texto_rico" opens "Texto" on a copy of it; an edit saved there keeps its formatting
// when opened again, and the screen's text stays as it was.
#include "editor/Amostra.h"
#include "editor/EditorRico.h"
#include "editor/frmArqC.h"
#include "editor/TextoEditor.h"
#include "support/CliqueDuplo.h"
#include "support/DemoIniciada.h"
#include "support/DialogosRespondidos.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

TEST(EditorDemo, ADoubleClickOnTheRichTextOpensTheEditorAndASavedEditKeepsItsFormatting)
{
    DemoIniciada demo;
    DialogosRespondidos comuns;
    demo.servicos.dialogosComuns = &comuns;
    EstadoPlayer& p = demo.p;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    controle& janela = *p.objJanelaBase;
    p.modelo.sProximaTela = QStringLiteral("texto_rico");
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela(QStringLiteral("texto_rico"), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.Texto.IsLoaded(1); }, 20000));
    controls::TextoRico* texto = janela.Texto[1];
    const QString original = texto->toPlainText();
    ASSERT_FALSE(original.isEmpty());

    QTemporaryDir pasta;
    const QString salvo = pasta.filePath(QStringLiteral("editado"));
    comuns.arquivos.push_back(editor::ArquivoEscolhido{salvo, 1}); // "Rich Text": .rtf added
    bool aberto = false;
    demo.dialogs.answer([&](forms::ModalForm& d) {
        auto& editorTexto = dynamic_cast<editor::EditorRico&>(d);
        aberto = true;
        EXPECT_EQ(editorTexto.windowTitle(), QStringLiteral("Texto"));
        editor::TextoEditor& t = *editorTexto.TXTextControl1;
        EXPECT_EQ(t.toPlainText(), original);
        const QDir fotos(QStringLiteral(TROVO_BINARY_DIR "/screenshots"));
        QDir().mkpath(fotos.path());
        editorTexto.grab().save(fotos.filePath(QStringLiteral("editor-texto.png")));
        // The font dialog and the colour dialog, looked at and cancelled.
        demo.dialogs.answer([&](forms::ModalForm& fonte) {
            EXPECT_EQ(fonte.question().title, QStringLiteral("Fonte"));
            fonte.dialog().grab().save(fotos.filePath(QStringLiteral("editor-fonte.png")));
            fonte.press(1);
        });
        editorTexto.mnuFormat_Character->trigger();
        demo.dialogs.answer([&](forms::ModalForm& cor) {
            EXPECT_EQ(cor.question().title, QStringLiteral("Definição de cor"));
            cor.dialog().grab().save(fotos.filePath(QStringLiteral("editor-cor.png")));
            // The colour from a picture: the demo's pictures folder, looked at and cancelled.
            demo.dialogs.answer([&](forms::ModalForm& figura) {
                EXPECT_EQ(figura.question().title, QStringLiteral("Seleção de cor a partir de figura"));
                auto& janelaFigura = dynamic_cast<editor::frmArqC&>(figura);
                janelaFigura.label1->setText(demo.pasta.filePath(QStringLiteral("figuras/fundo.png")));
                QTest::keyClick(janelaFigura.label1, Qt::Key_Return);
                EXPECT_FALSE(janelaFigura.picSel->pixmap().isNull());
                figura.dialog().grab().save(fotos.filePath(QStringLiteral("editor-cor-figura.png")));
                figura.press(0);
            });
            QTest::mouseClick(dynamic_cast<editor::frmCorGer&>(cor).btnArq, Qt::LeftButton);
            cor.press(0);
        });
        QTest::mouseClick(editorTexto.picCorL, Qt::LeftButton);
        // A new line in bold italics at the end, saved, then the window closed.
        t.setFocus();
        t.moveCursor(QTextCursor::End);
        QTest::keyClick(&t, Qt::Key_Return);
        t.setNegrito(1);
        t.setItalico(1);
        QTest::keyClicks(&t, QStringLiteral("Nota do professor"));
        editorTexto.mnuFile_SaveAs->trigger();
        editorTexto.mnuArqFim->trigger();
    });
    teste::cliqueDuplo(texto->viewport(), QPoint(20, 10));
    ASSERT_TRUE(aberto);
    EXPECT_EQ(p.modelo.nIndiceObjAtual, 1);
    EXPECT_EQ(texto->toPlainText(), original) << "nothing edited goes back into the screen";

    QFile arquivo(salvo + QStringLiteral(".rtf"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QTextDocument lido;
    ASSERT_TRUE(controls::carregaDocumento(arquivo.readAll(), controls::formatoRtf, lido));
    EXPECT_TRUE(lido.toPlainText().startsWith(original.trimmed().left(10)));
    const QTextCursor nota = lido.find(QStringLiteral("Nota do professor"));
    ASSERT_FALSE(nota.isNull());
    EXPECT_EQ(nota.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(nota.charFormat().fontItalic());
    // The demo's own bold word keeps its format through the editor too.
    const QTextCursor negrito = lido.find(QStringLiteral("negrito"));
    ASSERT_FALSE(negrito.isNull());
    EXPECT_EQ(negrito.charFormat().fontWeight(), QFont::Bold);
}
