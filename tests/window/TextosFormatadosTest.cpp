// The window's members that put formatted texts into the essay boxes and the alternative
// boxes of vestibular tests. The essay editor and the exercise register are other windows
// and subsystems: the tests hand the window an editor box and registered answers.
#include "window/controle.h"

#include "platform/controls/TextoRico.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using controls::TextoRico;

// A document in the boxes' own format: a bold word and a plain one.
QByteArray documento(const QString& negrito, const QString& simples)
{
    TextoRico t;
    QTextCursor c(t.document());
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    c.insertText(negrito, f);
    c.insertText(QStringLiteral(" ") + simples, QTextCharFormat());
    return t.SaveToMemory(controls::formatoProprio);
}

bool negrito(const TextoRico& t, const QString& palavra)
{
    const QTextCursor achado = t.document()->find(palavra);
    return !achado.isNull() && achado.charFormat().fontWeight() == QFont::Bold;
}

struct Janela {
    EstadoModelo modelo;
    EstadoExecucao estado;
    TextoRico editor;
    bool editorAberto = true;
    std::map<int32_t, QByteArray> respostas;   // the register's essay answers by position
    std::unique_ptr<controle> w;

    Janela()
    {
        criaModelo(modelo, TamanhoDisplay{});
        ControleServicos s;
        s.editorDissertativa = [this] { return editorAberto ? &editor : nullptr; };
        s.respostaDissertativa = [this](int32_t n) -> std::optional<QByteArray> {
            const auto it = respostas.find(n);
            if (it == respostas.end())
                return std::nullopt;
            return it->second;
        };
        w = std::make_unique<controle>(modelo, estado, s, OpcoesControle{});
    }

    // An essay box with a text of its own, as the display leaves it.
    TextoRico* dissertativa(int i, const QString& texto)
    {
        TextoRico* d = w->Dissertativa.Load(i);
        d->setPlainText(texto);
        return d;
    }
};

} // namespace

// The edited essay goes back into the essay box being edited, with the editor's margins,
// border style and background colour; the other essay boxes and a closed editor change
// nothing.
TEST(TextosFormatados, AtualizaTxPutsTheEditedEssayWithItsPageIntoTheEditedBox)
{
    Janela j;
    TextoRico* um = j.dissertativa(1, QStringLiteral("primeira"));
    TextoRico* dois = j.dissertativa(2, QStringLiteral("segunda"));
    ASSERT_TRUE(j.editor.LoadFromMemory(documento(QStringLiteral("Editado"), QStringLiteral("texto"))));
    j.editor.setPageMarginR(11);
    j.editor.setPageMarginL(12);
    j.editor.setPageMarginB(13);
    j.editor.setPageMarginT(14);
    j.editor.setBorderStyle(1);
    j.editor.setBackColorVb(0x00FFFF);

    j.modelo.nIndiceObjAtual = 2;
    j.w->AtualizaTx();
    EXPECT_EQ(dois->toPlainText(), QStringLiteral("Editado texto"));
    EXPECT_TRUE(negrito(*dois, QStringLiteral("Editado")));
    EXPECT_FALSE(negrito(*dois, QStringLiteral("texto")));
    EXPECT_EQ(dois->pageMarginR(), 11);
    EXPECT_EQ(dois->pageMarginL(), 12);
    EXPECT_EQ(dois->pageMarginB(), 13);
    EXPECT_EQ(dois->pageMarginT(), 14);
    EXPECT_EQ(dois->borderStyle(), 1);
    EXPECT_EQ(dois->backColorVb(), 0x00FFFF);
    EXPECT_EQ(um->toPlainText(), QStringLiteral("primeira"));
    // Called again when the editor closes after a change: the same result.
    j.w->AtualizaTx();
    EXPECT_EQ(dois->toPlainText(), QStringLiteral("Editado texto"));

    // No essay box of that index, or no editor open: nothing happens.
    j.modelo.nIndiceObjAtual = 3;
    j.w->AtualizaTx();
    j.modelo.nIndiceObjAtual = 1;
    j.editorAberto = false;
    j.w->AtualizaTx();
    EXPECT_EQ(um->toPlainText(), QStringLiteral("primeira"));
}

// A registered answer goes into its essay box exactly as the register saved it; an answer
// the register does not have, or one without a document, leaves the box as the display
// made it.
TEST(TextosFormatados, AtualizaTxDissertShowsTheRegisteredAnswer)
{
    Janela j;
    j.respostas[2] = documento(QStringLiteral("Resposta"), QStringLiteral("registrada"));
    j.respostas[3] = QByteArray();
    TextoRico* um = j.dissertativa(1, QStringLiteral("do display"));
    TextoRico* dois = j.dissertativa(2, QStringLiteral("do display"));
    j.w->AtualizaTxDissert(2, 1);
    EXPECT_EQ(um->toPlainText(), QStringLiteral("Resposta registrada"));
    EXPECT_TRUE(negrito(*um, QStringLiteral("Resposta")));
    EXPECT_EQ(um->SaveToMemory(), j.respostas[2]);
    j.w->AtualizaTxDissert(3, 2);
    j.w->AtualizaTxDissert(7, 2);
    EXPECT_EQ(dois->toPlainText(), QStringLiteral("do display"));
    j.w->AtualizaTxDissert(2, 9);   // no such box
}

// Each alternative of a test goes into its box from the test's first box on, the box
// keeping the size and place the display gave it, shown, with the given scroll bars,
// background style, border and page width 0, its option picture level with its top. Boxes
// past the test's alternatives belong to the next test and are left alone.
TEST(TextosFormatados, AtualizaTxVestFillsTheTestsAlternativeBoxes)
{
    Janela j;
    controle& w = *j.w;
    // The first test has two alternatives (boxes 1 and 2); this one five (3 to 7); box 8
    // is the next test's.
    for (int k = 1; k <= 8; ++k) {
        TextoRico* caixa = w.alter_vest.Load(k);
        caixa->setGeometry(60, 40 * k, 300, 30);
        caixa->setPlainText(QStringLiteral("antes %1").arg(k));
        caixa->setPageWidth(200);
        w.alter_vest_opt.Load(k)->setGeometry(20, 5, 30, 30);
    }
    std::vector<QByteArray> alternativas;
    for (int i = 1; i <= 5; ++i)
        alternativas.push_back(documento(QStringLiteral("Alternativa"), QString::number(i)));
    alternativas[3].clear();   // an alternative without a text keeps what its box holds

    w.AtualizaTxVest(alternativas, 3, 2, 1, 0);
    for (int i = 1; i <= 5; ++i) {
        const int k = i + 2;
        SCOPED_TRACE(k);
        TextoRico* caixa = w.alter_vest[k];
        EXPECT_EQ(caixa->toPlainText(), i == 4 ? QStringLiteral("antes 6") : QStringLiteral("Alternativa %1").arg(i));
        if (i != 4) {
            EXPECT_TRUE(negrito(*caixa, QStringLiteral("Alternativa")));
        }
        EXPECT_EQ(caixa->geometry(), QRect(60, 40 * k, 300, 30));
        EXPECT_TRUE(caixa->isVisibleTo(w.picCorpo));
        EXPECT_EQ(caixa->scrollBars(), 2);
        EXPECT_EQ(caixa->backStyle(), 0);
        EXPECT_EQ(caixa->borderStyle(), 1);
        EXPECT_EQ(caixa->pageWidth(), 0);
        EXPECT_EQ(w.alter_vest_opt[k]->geometry(), QRect(20, 40 * k, 30, 30));
    }
    for (int k : {1, 2, 8}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(w.alter_vest[k]->toPlainText(), QStringLiteral("antes %1").arg(k));
        EXPECT_EQ(w.alter_vest[k]->pageWidth(), 200);
        EXPECT_EQ(w.alter_vest_opt[k]->y(), 5);
    }

    // A test whose boxes are missing changes nothing and fails nowhere.
    w.AtualizaTxVest(alternativas, 20, 0, 0, 1);
}
