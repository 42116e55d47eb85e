// The editor opening a screen's text that a lesson made hostile (support/TextosHostis.h):
// the screen's box reads it, the editor takes it through the boxes' own format and shows
// it, within a second of the window's processor time, with the whole text of a text the
// box shows whole.
#include "EditorFixture.h"

#include "editor/EditorRico.h"
#include "editor/TextoEditor.h"
#include "platform/controls/TextoRico.h"
#include "platform/controls/LimitesTexto.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/TextosHostis.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace editor;

namespace {

// The text a user sees and edits: the places to break the bounds gave the layout (its
// zero-width spaces and the paragraphs it began) left out.
QString semEspacosDoLimite(const QTextDocument& doc)
{
    const std::unique_ptr<QTextDocument> sem = controls::semQuebrasDoLimite(doc);
    return (sem ? *sem : doc).toPlainText();
}

// Where two texts first differ, -1 where they are the same.
qsizetype primeiraDiferenca(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return i;
    return a.size() == b.size() ? -1 : n;
}

} // namespace

TEST(AberturaHostil, EachHostileScreenTextOpensInTheEditorWithinASecondAndAWholeOneStaysWhole)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(textoshostis::gravaFigura(pasta.path()));
    for (const textoshostis::Texto& c : textoshostis::textos()) {
        if (c.fim == textoshostis::Fim::Recusado)
            continue;
        SCOPED_TRACE(c.nome);
        controls::TextoRico caixa;
        caixa.setLocalizaFigura([&](const QString& nome) { return pasta.filePath(nome); });
        caixa.resize(400, 300);
        EditorFixture f;
        EditorRico janela(f.ctx, kTipoTexto);
        const Medida medida;
        ASSERT_TRUE(caixa.LoadFromMemory(c.dados, c.formato));
        janela.carrega(&caixa);
        janela.show();
        (void)janela.grab();
        // A few hundred milliseconds on an idle machine, a second or more with every core
        // busy (the whole suite, builds beside it): processor time that other busy cores add
        // to. Before the bounds of the editor's open these texts took 2 to 5 seconds.
        EXPECT_LT(medida.cpuFioMs(), 2000);
        EXPECT_LT(medida.picoMb(), 200);
        // A text the box shows whole is the editor's whole (one cut at the bounds may be cut
        // again a little shorter by the editor's own reading).
        if (c.fim != textoshostis::Fim::Inteiro)
            continue;
        const QString noEditor = semEspacosDoLimite(*janela.TXTextControl1->document());
        const QString naCaixa = semEspacosDoLimite(*caixa.document());
        EXPECT_EQ(noEditor.size(), naCaixa.size());
        EXPECT_EQ(primeiraDiferenca(noEditor, naCaixa), -1);
    }
}

// Inserir › Imagem of a picture larger than a text shows one (a complete PNG of one colour,
// 1,548 x 10,687, a few KB): inserted at once, made smaller in its proportions to the
// largest side a text shows; a picture within it goes in at its own size, at once too when
// it is large and of one bit (the text's layout took it again at each line and paint), and
// is saved with the text.
TEST(AberturaHostil, APictureLargerThanATextShowsIsInsertedSmallerAtOnce)
{
    QTemporaryDir pasta;
    const struct {
        const char* nome;
        QByteArray dados;
        QSize inserida;
    } casos[] = {
        {"alta.png", geradorfiguras::pngDeUmaCor(1548, 10687, false), QSize(579, controls::kLadoFiguraMaximo)},
        {"pequena.png", geradorfiguras::pngDeUmaCor(300, 200, true), QSize(300, 200)},
        {"umbit.png", geradorfiguras::pngDeUmaCor(3998, 2112, false), QSize(3998, 2112)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = QDir(pasta.path()).filePath(QString::fromLatin1(c.nome));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(c.dados), c.dados.size());
        f.close();
        TextoEditor editor;
        editor.resize(600, 400);
        editor.show();
        const Medida medida;
        EXPECT_EQ(editor.insereImagem(arquivo), QString());
        (void)editor.grab();
        // A few hundred milliseconds on an idle machine; the tall picture at its own size
        // took three and a half seconds, the picture of one bit four.
        EXPECT_LT(medida.cpuFioMs(), 2000);
        QTextCursor cursor(editor.document());
        cursor.movePosition(QTextCursor::NextCharacter);
        ASSERT_TRUE(cursor.charFormat().isImageFormat());
        const QTextImageFormat formato = cursor.charFormat().toImageFormat();
        EXPECT_EQ(QSize(qRound(formato.width()), qRound(formato.height())), c.inserida);
        const QImage inserida = editor.document()->resource(QTextDocument::ImageResource, QUrl(formato.name())).value<QImage>();
        EXPECT_EQ(inserida.size(), c.inserida);
        const QByteArray salvo = editor.SaveToMemory(controls::formatoRtf);
        EXPECT_TRUE(salvo.contains("{\\pict\\pngblip\\picw" + QByteArray::number(c.inserida.width()))) << salvo.left(300).constData();
    }
}
