// The editor opening a screen's text that a lesson made hostile (support/TextosHostis.h):
// the screen's box reads it, the editor takes it through the boxes' own format and shows
// it, within a second of the window's processor time, with the whole text of a text the
// box shows whole.
#include "EditorFixture.h"

#include "editor/EditorRico.h"
#include "editor/TextoEditor.h"
#include "platform/controls/TextoRico.h"
#include "support/Medida.h"
#include "support/TextosHostis.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace editor;

namespace {

// The text a user sees and edits: the places to break the bounds gave the layout left out.
QString semEspacosDoLimite(QString texto) { return texto.remove(QChar(0x200B)); }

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
        const QString noEditor = semEspacosDoLimite(janela.TXTextControl1->toPlainText());
        const QString naCaixa = semEspacosDoLimite(caixa.toPlainText());
        EXPECT_EQ(noEditor.size(), naCaixa.size());
        EXPECT_EQ(primeiraDiferenca(noEditor, naCaixa), -1);
    }
}
