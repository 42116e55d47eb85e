// The text editor in the running demo: a double click on the rich text of the screen
// "texto_rico" opens "Texto" on a copy of it; an edit saved there keeps its formatting
// when opened again, and the screen's text stays as it was.
#include "editor/EditorRico.h"
#include "editor/TextoEditor.h"
#include "support/CliqueDuplo.h"
#include "support/DemoIniciada.h"
#include "support/DialogosRespondidos.h"

#include <QDir>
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
