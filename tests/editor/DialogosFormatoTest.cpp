// The font, page, paragraph and table dialogs on the editor's text: what they show of the
// selection and what their OK writes, with the conversions of their units.
#include "EditorFixture.h"

#include "editor/DialogosComuns.h"
#include "editor/DialogosFormato.h"
#include "editor/TextoEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace editor;

namespace {

// The system's number format for one test.
struct LocalGuard {
    // Initialised before the constructor body runs, so it holds the default locale from before
    // setDefault; the destructor puts that one back even when an assertion leaves the test early.
    QLocale antes;
    explicit LocalGuard(const QLocale& local) { QLocale::setDefault(local); }
    ~LocalGuard() { QLocale::setDefault(antes); }
};

// A fresh editor window with a known sentence and selection for one case. The reference t points
// into janela, so it has to stay declared after it.
struct Editor : EditorFixture {
    EditorRico janela{ctx, kTipoTexto};
    TextoEditor& t = *janela.TXTextControl1;
    Editor()
    {
        janela.carrega(nullptr);
        t.setPlainText(QStringLiteral("Um texto para formatar"));
        // Positions 3 to 8 of "Um texto para formatar" cover the word "texto", which the font
        // dialog tests then format and read back.
        seleciona(3, 8);
    }
    // The anchor goes to de and the cursor to ate. textCursor() gives a copy, so the selection
    // reaches the editor only through setTextCursor.
    void seleciona(int de, int ate)
    {
        QTextCursor c = t.textCursor();
        c.setPosition(de);
        c.setPosition(ate, QTextCursor::KeepAnchor);
        t.setTextCursor(c);
    }
    // Opens a dialog from its menu; `acao` acts on it as the user.
    template <class D>
    void abre(QAction* menu, std::function<void(D&)> acao)
    {
        // The answer has to be registered before the menu is triggered, because the dialog is run
        // and closed within trigger(). That is also why acao may capture the caller's locals by
        // reference and the caller may read them right after abre. The cast is to a reference, so
        // a menu that opens another dialog throws std::bad_cast instead of passing unnoticed.
        dialogs.answer([acao](forms::ModalForm& d) { acao(dynamic_cast<D&>(d)); });
        menu->trigger();
    }
};

} // namespace

TEST(frmFonte, TheSizeIsShownAsAWholeNumberHalvesToEvenAndOkSetsIt)
{
    struct Caso {
        double pontos;
        const char* mostrado;
    };
    // 10.5 and 11.5 tell halves to even from plain rounding up: the first goes down to 10, the
    // second up to 12.
    for (const Caso& c : {Caso{10.5, "10"}, Caso{11.5, "12"}, Caso{9.0, "9"}}) {
        Editor e;
        e.t.setTamanho(c.pontos);
        QString lido;
        e.abre<frmFonte>(e.janela.mnuFormat_Character, [&](frmFonte& f) {
            lido = f.nSize->text();
            f.press(0);
        });
        EXPECT_EQ(lido, QString::fromUtf8(c.mostrado));
        // OK writes the number shown, not the one the text had: a text of 10.5 points becomes 10
        // even though the user touched nothing.
        EXPECT_EQ(e.t.tamanho(), lido.toDouble());
    }
}

TEST(frmFonte, PositionsRaiseAndLowerByHalfTheSizeInTwipsAndNormalResetsThem)
{
    struct Caso {
        // A pointer to member, because the dialog and its buttons exist only once the menu has
        // opened it; each case applies it to the dialog it is given.
        QRadioButton* frmFonte::*opcao;
        double deslocamento;
    };
    // At size 12 the raised position is 90 and the lowered one -90; optNor brings the text back to
    // 0.
    for (const Caso& c : {Caso{&frmFonte::optSob, 90.0}, Caso{&frmFonte::optSub, -90.0}, Caso{&frmFonte::optNor, 0.0}}) {
        Editor e;
        e.t.setTamanho(12);
        // 45 is none of the three expected results, so an OK that left the position alone would
        // fail in each case, optNor included.
        e.t.setDeslocamento(45);
        e.abre<frmFonte>(e.janela.mnuFormat_Character, [&](frmFonte& f) {
            (f.*c.opcao)->setChecked(true);
            f.press(0);
        });
        EXPECT_EQ(e.t.deslocamento(), c.deslocamento);
    }
}

TEST(frmFonte, NormalClearsTheStylesWhileAnUncheckedBoxLeavesItsStyle)
{
    Editor e;
    e.t.setNegrito(1);
    e.t.setItalico(1);
    e.t.setTipoSublinhado(2);
    e.t.setSublinhado(1);
    // Reading the selection: the styles checked, "Normal" not, the underline kind shown.
    e.abre<frmFonte>(e.janela.mnuFormat_Character, [&](frmFonte& f) {
        EXPECT_TRUE(f.ckNeg->isChecked());
        EXPECT_TRUE(f.ckIta->isChecked());
        EXPECT_FALSE(f.ckNor->isChecked());
        EXPECT_EQ(f.cbSub->currentText(), QStringLiteral("Duplo"));
        // Unchecking bold alone leaves the text bold.
        f.ckNeg->setChecked(false);
        f.press(0);
    });
    // Bold and the double underline both survive the OK: an unchecked ckNeg means "leave as it
    // is", so bold is taken away through ckNor, as the next opening shows.
    EXPECT_EQ(e.t.negrito(), 1);
    EXPECT_EQ(e.t.tipoSublinhado(), 2);
    // Checking ckNor acts inside the dialog at once, unchecking bold and taking the underline list
    // to its first entry, before OK clears the styles in the text.
    e.abre<frmFonte>(e.janela.mnuFormat_Character, [&](frmFonte& f) {
        f.ckNor->setChecked(true);
        EXPECT_FALSE(f.ckNeg->isChecked());
        EXPECT_EQ(f.cbSub->currentIndex(), 0);
        f.press(0);
    });
    EXPECT_EQ(e.t.negrito(), 0);
    EXPECT_EQ(e.t.italico(), 0);
    EXPECT_EQ(e.t.sublinhado(), 0);
    // "Cancela" applies nothing.
    e.abre<frmFonte>(e.janela.mnuFormat_Character, [&](frmFonte& f) {
        f.ckNeg->setChecked(true);
        f.press(1);
    });
    EXPECT_EQ(e.t.negrito(), 0);
    // The dialog's changes undo as one formatting.
    EXPECT_EQ(e.t.proximoDesfazer(), desfazFormatacao);
    // A single undo has to bring back bold, italic and underline together; the cancelled dialog in
    // between must not have left a step of its own.
    e.t.desfaz();
    // Selects the same word again, so that the styles below are read from the range that was
    // formatted and not from wherever the undo left the cursor.
    e.seleciona(3, 8);
    EXPECT_EQ(e.t.negrito(), 1);
    EXPECT_EQ(e.t.italico(), 1);
    EXPECT_EQ(e.t.sublinhado(), 1);
}

TEST(frmFonte, TypingANameSelectsTheFirstFontThatBeginsWithItWithoutChangingTheTypedText)
{
    Editor e;
    e.abre<frmFonte>(e.janela.mnuFormat_Character, [&](frmFonte& f) {
        ASSERT_GT(f.cbFonte->count(), 0);
        const QString primeira = f.cbFonte->item(0)->text();
        // Taken from the first entry, so at least one font is sure to match, and in lower case, so
        // the match has to ignore case.
        const QString inicio = primeira.left(2).toLower();
        f.txFonte->clear();
        f.txFonte->setFocus();
        QTest::keyClicks(f.txFonte, inicio);
        // The typed letters stay exactly as typed: the list follows the box, but the box is
        // neither completed nor given the capitals of the font's name.
        EXPECT_EQ(f.txFonte->text(), inicio);
        ASSERT_NE(f.cbFonte->currentItem(), nullptr);
        EXPECT_TRUE(f.cbFonte->currentItem()->text().startsWith(inicio, Qt::CaseInsensitive));
        f.press(1);
    });
}

TEST(frmPagina, LengthsShowInCentimetresAndGoBackInTwips)
{
    Editor e;
    // Twips are shown divided by 567 with two decimals: 1134 gives 2.00 and 11906 gives 20.998,
    // shown as 21.00.
    e.t.setMargemEsquerda(1134);
    e.t.setMargemSuperior(567);
    e.t.setPaginaLargura(11906);
    // This value of Tag is what ckFundo shows as checked, and OK writes it back while the box
    // stays checked.
    e.t.Tag = QStringLiteral("trans");
    e.abre<frmPagina>(e.janela.mnuFormat_documento, [&](frmPagina& f) {
        EXPECT_EQ(f.txtLeftMargin->text(), QStringLiteral("2.00"));
        EXPECT_EQ(f.txtTopMargin->text(), QStringLiteral("1.00"));
        EXPECT_EQ(f.txtPaperWidth->text(), QStringLiteral("21.00"));
        // The dialog opens with no paper chosen; it doesn't look for an entry that fits the page's
        // current size.
        EXPECT_EQ(f.cboPaperSize->currentIndex(), -1);
        EXPECT_TRUE(f.ckFundo->isChecked());
        // Text that is no number is read as 0 and applied, unlike a number out of range, which is
        // refused with a message.
        f.txtRightMargin->setText(QStringLiteral("abc"));
        f.press(0);
    });
    EXPECT_EQ(e.t.margemEsquerda(), 1134);
    EXPECT_EQ(e.t.margemSuperior(), 567);
    EXPECT_EQ(e.t.margemDireita(), 0);
    // The page grows from 11906 to 11907 by OK alone, since what is written comes from the two
    // decimals shown.
    EXPECT_EQ(e.t.paginaLargura(), 11907); // 21.00 × 567
    EXPECT_EQ(e.t.Tag, QStringLiteral("trans"));
}

TEST(frmPagina, PaperSizesFillTheBoxesInTheSystemsNumberFormat)
{
    struct Caso {
        QLocale local;
        int papel;
        const char* largura;
        const char* altura;
        int larguraTwips;
        int alturaTwips;
    };
    // The twips come from the rounded centimetres in the boxes: 29.69 × 567 = 16834.23 gives
    // 16834, and 14.85 × 567 = 8419.95 gives 8420.
    const Caso casos[] = {
        {QLocale(QLocale::Portuguese, QLocale::Brazil), 0, "21,00", "29,69", 11907, 16834},
        {QLocale::c(), 0, "21.00", "29.69", 11907, 16834},
        {QLocale::c(), 1, "14.85", "21.00", 8420, 11907},
    };
    for (const Caso& c : casos) {
        // Declared before the editor, so the locale is in force when the window and its dialog are
        // built and is restored only after they are gone.
        LocalGuard local(c.local);
        Editor e;
        e.abre<frmPagina>(e.janela.mnuFormat_documento, [&](frmPagina& f) {
            // setCurrentIndex doesn't emit activated, which Qt keeps for a choice by the user, so
            // the test emits it itself to have the boxes filled.
            f.cboPaperSize->setCurrentIndex(c.papel);
            emit f.cboPaperSize->activated(c.papel);
            EXPECT_EQ(f.txtPaperWidth->text(), QString::fromUtf8(c.largura));
            EXPECT_EQ(f.txtPaperHeight->text(), QString::fromUtf8(c.altura));
            // "CONFIGURADO" keeps what the other entry wrote.
            emit f.cboPaperSize->activated(4);
            EXPECT_EQ(f.txtPaperWidth->text(), QString::fromUtf8(c.largura));
            f.press(0);
        });
        EXPECT_EQ(e.t.paginaLargura(), c.larguraTwips);
        EXPECT_EQ(e.t.paginaAltura(), c.alturaTwips);
        // ckFundo was left unchecked, so OK must not put a value in Tag.
        EXPECT_TRUE(e.t.Tag.isEmpty());
    }
}

TEST(frmParag, AFreeSpacingShowsInLinesAndIsReadWithTheSystemsSeparator)
{
    struct Caso {
        QLocale local;
        const char* mostrado;
    };
    // The same spacing of 125, a percentage of one line, is written with each separator; OK must
    // read "1,25" back as 125 under the Brazilian locale.
    for (const Caso& c : {Caso{QLocale::c(), "1.25"}, Caso{QLocale(QLocale::Portuguese, QLocale::Brazil), "1,25"}}) {
        LocalGuard local(c.local);
        Editor e;
        e.t.setEspacamento(125);
        e.abre<frmParag>(e.janela.mnuFormat_Paragraph, [&](frmParag& f) {
            EXPECT_EQ(f.txLin->text(), QString::fromUtf8(c.mostrado));
            // 125 is none of the fixed spacings, so the three options stay unchecked and the free
            // box decides what OK writes.
            EXPECT_FALSE(f.optSim->isChecked() || f.optUmm->isChecked() || f.optDupla->isChecked());
            f.press(0);
        });
        EXPECT_EQ(e.t.espacamento(), 125);
    }
}

TEST(frmParag, OptionsIndentsAndAlignmentGoBackToTheParagraph)
{
    Editor e;
    e.t.setEspacamento(150);
    e.t.setRecuo(TextoEditor::recuoEsquerdo, 567);
    e.t.setAlinhamento(2);
    e.abre<frmParag>(e.janela.mnuFormat_Paragraph, [&](frmParag& f) {
        EXPECT_TRUE(f.optUmm->isChecked());
        EXPECT_EQ(f.txLin->text(), QStringLiteral("1"));
        // 567 twips × 25.4 / 1440 = 10.00125 mm. The box shows it unrounded, which is how the
        // indent comes back as exactly 567 after OK.
        EXPECT_EQ(f.txRecE->text(), QStringLiteral("10.00125"));
        EXPECT_TRUE(f.optCen->isChecked());
        f.optDupla->setChecked(true);
        f.optDir->setChecked(true);
        f.txDisT->setText(QStringLiteral("5"));
        f.press(0);
    });
    EXPECT_EQ(e.t.espacamento(), 200);
    // The codes don't follow the order of the buttons: 2 is centred, as read above, and 1 is
    // right.
    EXPECT_EQ(e.t.alinhamento(), 1);
    EXPECT_EQ(e.t.recuo(TextoEditor::recuoEsquerdo), 567);
    // 5 × 1440 / 25.4 = 283.46, kept as whole twips.
    EXPECT_EQ(e.t.recuo(TextoEditor::distanciaAcima), 283); // 5 mm
    // Typing a number above 0 into the free box clears the options; a 0 does not.
    e.abre<frmParag>(e.janela.mnuFormat_Paragraph, [&](frmParag& f) {
        f.txLin->clear();
        f.txLin->setFocus();
        QTest::keyClicks(f.txLin, QStringLiteral("0"));
        EXPECT_TRUE(f.optDupla->isChecked());
        // The box now holds "02", read as 2, and that is the first keystroke to make it greater
        // than 0.
        QTest::keyClicks(f.txLin, QStringLiteral("2"));
        EXPECT_FALSE(f.optSim->isChecked() || f.optUmm->isChecked() || f.optDupla->isChecked());
        f.press(1);
    });
    EXPECT_EQ(e.t.espacamento(), 200);
}

TEST(frmTableDlg, CountsAreRoundedHalvesToEvenAndTheDefaultIsTwoByTwo)
{
    struct Caso {
        const char* linhas;
        int esperadas;
    };
    // The null case leaves the box untouched to show its default. 2.5 gives 2, where rounding
    // halves up would give 3.
    for (const Caso& c : {Caso{nullptr, 2}, Caso{"3.5", 4}, Caso{"2.5", 2}}) {
        Editor e;
        e.abre<frmTableDlg>(e.janela.mnuInsTabela, [&](frmTableDlg& f) {
            if (c.linhas)
                f.cboRows->setEditText(QString::fromUtf8(c.linhas));
            f.press(0);
        });
        // The insertion leaves the cursor inside the new table, so currentTable() finds it without
        // a search through the document.
        QTextCursor cursor = e.t.textCursor();
        QTextTable* tabela = cursor.currentTable();
        ASSERT_NE(tabela, nullptr) << c.esperadas;
        EXPECT_EQ(tabela->rows(), c.esperadas);
        EXPECT_EQ(tabela->columns(), 2);
    }
}

namespace {

// A number beyond its box's range, typed into one dialog: what it said, whether it stayed
// open after OK, and the document before and after.
struct Recusa {
    // Each pair is the message's title and then its text.
    std::vector<std::pair<QString, QString>> mensagens;
    bool abertaAposOk = false;
    QString antes;
    QString depois;
};

// D has to be named by the caller, as it can't be deduced from a lambda passed for a
// std::function. The document is taken as HTML on both sides of the attempt, so a change to its
// text or formatting shows as a difference.
template <class D>
Recusa recusa(QAction* menu, Editor& e, const std::function<void(D&)>& digita)
{
    Recusa r;
    r.antes = e.t.toHtml();
    e.abre<D>(menu, [&](D& d) {
        digita(d);
        d.press(0);
        // Read between the two presses: after OK, to see whether the dialog stayed, and before the
        // cancel that closes it and lets the menu's trigger return.
        r.abertaAposOk = d.isVisible();
        d.press(1);
    });
    r.depois = e.t.toHtml();
    r.mensagens = e.mensagens;
    return r;
}

} // namespace

TEST(DialogosFormato, ANumberBeyondItsRangeIsSaidTheDialogStaysOpenAndNothingIsApplied)
{
    // 400 digits are beyond what a double can hold (about 1.8e308), so the number overflows as
    // 1e999 does, but without an exponent in the text.
    const QString digitos(400, QLatin1Char('9'));
    struct Caso {
        QString nome;
        std::function<Recusa(Editor&)> tenta;
    };
    // Each of these three makers returns a function that keeps its own copy of the text and runs
    // later on the case's editor. Each also makes a valid change beside the bad number, here bold,
    // so that a dialog which applied its good fields before refusing would be caught.
    const auto fonte = [](QString texto) {
        return [texto](Editor& e) {
            return recusa<frmFonte>(e.janela.mnuFormat_Character, e, [&](frmFonte& f) {
                f.ckNeg->setChecked(true);
                f.nSize->setText(texto);
            });
        };
    };
    const auto paragrafo = [](QLineEdit* frmParag::*caixa, QString texto) {
        return [caixa, texto](Editor& e) {
            return recusa<frmParag>(e.janela.mnuFormat_Paragraph, e, [&](frmParag& f) {
                f.optCen->setChecked(true);
                // The free spacing counts only with the fixed options off, so they are cleared
                // before its text is set.
                if (caixa == &frmParag::txLin)
                    f.limpaEspacamento();
                (f.*caixa)->setText(texto);
            });
        };
    };
    const auto pagina = [](QLineEdit* frmPagina::*caixa, QString texto) {
        return [caixa, texto](Editor& e) {
            return recusa<frmPagina>(e.janela.mnuFormat_documento, e, [&](frmPagina& f) {
                // A valid top margin of 3 cm, which must not reach the page when the other box is
                // refused.
                f.txtTopMargin->setText(QStringLiteral("3"));
                (f.*caixa)->setText(texto);
            });
        };
    };
    // Some numbers overflow and others are finite but just too large: 101 cm is refused where 100
    // is accepted, and -600 mm where -577 is. Negative margins are refused too.
    const Caso casos[] = {
        {"font size 1e999", fonte("1e999")},
        {"font size of 400 digits", fonte(digitos)},
        {"font size -1e999", fonte("-1e999")},
        {"font size 2000", fonte("2000")},
        {"left indent 1e999", paragrafo(&frmParag::txRecE, "1e999")},
        {"distance below of 400 digits", paragrafo(&frmParag::txDisB, digitos)},
        {"first line -600 mm", paragrafo(&frmParag::txPriL, "-600")},
        {"free spacing 1e999", paragrafo(&frmParag::txLin, "1e999")},
        {"free spacing of 400 lines", paragrafo(&frmParag::txLin, "400")},
        {"left margin 1e999", pagina(&frmPagina::txtLeftMargin, "1e999")},
        {"page height of 400 digits", pagina(&frmPagina::txtPaperHeight, digitos)},
        {"page width 101 cm", pagina(&frmPagina::txtPaperWidth, "101")},
        {"right margin -1", pagina(&frmPagina::txtRightMargin, "-1")},
    };
    for (const Caso& c : casos) {
        Editor e;
        // The page's margin is compared by itself, besides the comparison of the document's HTML.
        const int margem = e.t.margemSuperior();
        const Recusa r = c.tenta(e);
        // The editor is new for each case, so the count is of this attempt alone: one message,
        // neither repeated nor missing.
        ASSERT_EQ(r.mensagens.size(), 1u) << c.nome.toStdString();
        EXPECT_EQ(r.mensagens[0].first, kTituloMensagem);
        EXPECT_TRUE(r.mensagens[0].second.startsWith(QStringLiteral("Número fora dos limites."))) << c.nome.toStdString();
        EXPECT_TRUE(r.abertaAposOk) << c.nome.toStdString();
        EXPECT_EQ(r.depois, r.antes) << c.nome.toStdString();
        EXPECT_EQ(e.t.margemSuperior(), margem) << c.nome.toStdString();
        // No edit is left open: what is typed next is reported and undone on its own.
        QSignalSpy mudou(e.t.document(), &QTextDocument::contentsChanged);
        // Moving to the end also drops the selection, so the keys add text instead of replacing
        // the selected word.
        e.t.moveCursor(QTextCursor::End);
        QTest::keyClicks(&e.t, QStringLiteral("xy"));
        // Qt holds contentsChanged back while an edit block is open, so a block left behind by the
        // refused OK would keep this count at 0.
        EXPECT_GE(mudou.count(), 1) << c.nome.toStdString();
        EXPECT_EQ(e.t.proximoDesfazer(), desfazDigitacao) << c.nome.toStdString();
    }
}

TEST(DialogosFormato, NumbersAtTheEndsOfTheirRangesAreApplied)
{
    Editor e;
    e.abre<frmFonte>(e.janela.mnuFormat_Character, [](frmFonte& f) {
        f.nSize->setText(QStringLiteral("1638"));
        f.press(0);
    });
    EXPECT_EQ(e.t.tamanho(), 1638.0);
    e.abre<frmParag>(e.janela.mnuFormat_Paragraph, [](frmParag& f) {
        f.txRecE->setText(QStringLiteral("577"));
        f.txPriL->setText(QStringLiteral("-577"));
        f.press(0);
    });
    // 577 mm is about 32711.8 twips; the tolerance of one twip leaves room for either way of
    // making it whole.
    EXPECT_NEAR(e.t.recuo(TextoEditor::recuoEsquerdo), 577 * 1440 / 25.4, 1);
    EXPECT_NEAR(e.t.recuo(TextoEditor::recuoPrimeira), -577 * 1440 / 25.4, 1);
    e.abre<frmPagina>(e.janela.mnuFormat_documento, [](frmPagina& f) {
        f.txtPaperWidth->setText(QStringLiteral("100"));
        f.txtLeftMargin->setText(QStringLiteral("0"));
        f.press(0);
    });
    // 100 cm × 567. The left margin of 0 is the lower end of its range and is accepted, where -1
    // is refused.
    EXPECT_EQ(e.t.paginaLargura(), 56700);
    EXPECT_EQ(e.t.margemEsquerda(), 0);
    EXPECT_TRUE(e.mensagens.empty());
}

TEST(frmTableDlg, ATableLargerThanAPageHoldsIsRefusedWithAMessage)
{
    const QString digitos(400, QLatin1Char('9'));
    struct Caso {
        QString linhas;
        QString colunas;
        bool aceita;
    };
    // The cases lie on both sides of two bounds. 100 x 12 and 1200 x 1 make 1200 cells and are
    // accepted, while 101 x 12 makes 1212 and is refused; 63 columns are accepted, while 64 are
    // refused even with two rows. Zero and negative counts are refused as well.
    const Caso casos[] = {
        {"32767", "32767", false}, {"300", "300", false}, {"1e999", "2", false}, {"2", digitos, false},
        {"0", "2", false},         {"2", "-1", false},    {"101", "12", false},  {"2", "64", false},
        {"100", "12", true},       {"1200", "1", true},   {"19", "63", true},
    };
    for (const Caso& c : casos) {
        Editor e;
        bool aberta = false;
        e.abre<frmTableDlg>(e.janela.mnuInsTabela, [&](frmTableDlg& f) {
            f.cboRows->setEditText(c.linhas);
            f.cboColumns->setEditText(c.colunas);
            f.press(0);
            aberta = f.isVisible();
            // An accepted table has already closed the dialog, so only a refused one is cancelled
            // here.
            if (aberta)
                f.press(1);
        });
        const QTextTable* tabela = e.t.textCursor().currentTable();
        // Cut to 40 characters so that the case of 400 digits stays readable in a failure.
        const std::string nome = (c.linhas + " x " + c.colunas).left(40).toStdString();
        if (c.aceita) {
            EXPECT_TRUE(e.mensagens.empty()) << nome;
            ASSERT_NE(tabela, nullptr) << nome;
            EXPECT_EQ(tabela->rows(), c.linhas.toInt()) << nome;
            EXPECT_EQ(tabela->columns(), c.colunas.toInt()) << nome;
        } else {
            EXPECT_TRUE(aberta) << nome;
            EXPECT_EQ(e.mensagens.size(), 1u) << nome;
            EXPECT_EQ(tabela, nullptr) << nome;
        }
    }
}

// The file dialog of Inserir › Imagem lists the folder's pictures and nothing else: the
// filter's patterns, separated by ";" as the editor writes them, reach Qt's dialog as patterns
// it matches (taken whole, "*.bmp;*.gif" matched no file and the folder looked empty).
TEST(DialogosComuns, ThePictureFilterListsTheFoldersPictures)
{
    QTemporaryDir pasta;
    for (const char* nome : {"foto.jpg", "clipart.png", "mapa.bmp", "notas.txt"}) {
        // Opening for writing is enough to create the file; it stays empty, as the filter looks
        // only at names.
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString filtros = filtrosDoDialogo(TextoEditor::filtroImagens());
    QFileDialog dialogo(nullptr, QStringLiteral("Inserir Imagem"), pasta.path());
    // Qt's own dialog is needed here: a native one has no child widgets, and the list below is
    // found by the object name Qt gives it.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setNameFilters(filtros.split(QStringLiteral(";;")));
    auto* lista = dialogo.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(lista, nullptr);
    QStringList vistos;
    // Reads the list afresh at each call, because the dialog's file model fills in the background
    // and rows may arrive between two polls. It is satisfied by three or more names, so a file
    // that should have been filtered out still reaches the comparison below.
    const auto listados = [&] {
        vistos.clear();
        const QModelIndex raiz = lista->rootIndex();
        for (int i = 0; i < lista->model()->rowCount(raiz); ++i)
            vistos << lista->model()->index(i, 0, raiz).data().toString();
        // Sorted so that the comparison doesn't depend on the order in which the view lists the
        // files.
        vistos.sort();
        return vistos.size() >= 3;
    };
    dialogo.show();
    EXPECT_TRUE(QTest::qWaitFor(listados, 5000)) << vistos.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(vistos, (QStringList{"clipart.png", "foto.jpg", "mapa.bmp"}));
    // The caption the user reads keeps its words; the choice made maps back to its pair.
    EXPECT_TRUE(filtros.startsWith(QStringLiteral("Imagens (*."))) << filtros.toStdString();
    EXPECT_FALSE(filtros.contains(QLatin1Char('|')));
    EXPECT_EQ(filtrosDoDialogo(QStringLiteral("Texto (*.rtf)|*.rtf|Todos|*.*")), QStringLiteral("Texto (*.rtf);;Todos (*.*)"));
}
