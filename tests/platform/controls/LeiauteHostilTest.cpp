// Texts from a lesson that stay within every bound of size and nesting and still took Qt's
// layout half a minute or for ever (support/TextosHostis.h), and several large texts on one
// screen. Each is shown whole, cut or refused, and a shown box reads, lays out and paints
// it while the window waits well under a second.
#include "platform/controls/LimitesTexto.h"
#include "platform/controls/TextoRico.h"
#include "platform/controls/RtfReader.h"
#include "platform/forms/Retirada.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"
#include "support/TextosHostis.h"

#include <QBuffer>
#include <QFile>
#include <QElapsedTimer>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

using controls::TextoRico;
using textoshostis::Fim;

namespace {

// Qt lays a text out on pages of this many pixels; a text that runs past the first one is
// laid out without end.
constexpr qreal kPaginaQt = 8388607;

// The letters "x" of a text (a word "palavr" counts none).
qsizetype xis(const QString& texto) { return texto.count(QLatin1Char('x')); }

// The paragraphs of `doc` with a margin or an indent longer than a text may give one.
int paragrafosForaDoLimite(const QTextDocument& doc)
{
    int fora = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        const qreal maiores[] = {f.topMargin(), f.bottomMargin(), f.leftMargin(), f.rightMargin(), f.textIndent(),
                                 qreal(f.indent()) * 40};
        fora += std::any_of(std::begin(maiores), std::end(maiores),
                            [](qreal v) { return std::abs(v) > controls::kComprimentoMaximo; })
            ? 1
            : 0;
    }
    return fora;
}

// Whether an installed font holds the letters of fontconfig's pattern `padrao`
// (":charset=a000"); none when fc-list does not answer.
std::optional<bool> temFonteInstalada(const char* padrao)
{
    QProcess fcList;
    fcList.start(QStringLiteral("fc-list"), {QLatin1String(padrao), QStringLiteral("family")});
    if (!fcList.waitForFinished(10000) || fcList.exitCode() != 0)
        return std::nullopt;
    return !fcList.readAllStandardOutput().trimmed().isEmpty();
}

// Why a case of a script with (`temFonte`) or without an installed font does not hold on
// this machine; none when it does.
std::optional<std::string> foraDoCaso(const char* padrao, bool temFonte)
{
    const std::optional<bool> tem = temFonteInstalada(padrao);
    if (!tem)
        return "fc-list did not answer";
    if (*tem != temFonte)
        return "the fonts installed here do not match the case";
    return std::nullopt;
}

} // namespace

TEST(LeiauteHostil, EachTextIsShownCutOrRefusedAndLaidOutAtOnce)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(textoshostis::gravaFigura(pasta.path()));

    // A screen text's box, and an exam-style alternative's narrow one.
    for (const int largura : {400, 150})
    for (const textoshostis::Texto& c : textoshostis::textos()) {
        SCOPED_TRACE(c.nome);
        SCOPED_TRACE(largura);
        TextoRico caixa;
        caixa.setLocalizaFigura([&](const QString& nome) { return pasta.filePath(nome); });
        caixa.setPlainText(QStringLiteral("antes"));
        caixa.resize(largura, 300);
        caixa.show();
        QElapsedTimer relogio;
        relogio.start();
        const bool lido = caixa.LoadFromMemory(c.dados, c.formato);
        // Every paragraph's margins and indent within the bound before the layout, which a
        // larger one could push past its page (and hold for ever).
        const int foraDoLimite = paragrafosForaDoLimite(*caixa.document());
        EXPECT_EQ(foraDoLimite, 0);
        if (foraDoLimite > 0)
            continue;
        // The whole layout at the box's width at once, then a paint.
        const qreal altura = caixa.document()->size().height();
        (void)caixa.grab();
        // A few tens of milliseconds on an idle machine (bench/rtf_bench), a few hundred with
        // every core busy.
        EXPECT_LT(relogio.elapsed(), 2000);

        ASSERT_EQ(lido, c.fim != Fim::Recusado);
        const QString texto = caixa.toPlainText();
        if (c.fim == Fim::Recusado) {
            EXPECT_EQ(texto, QStringLiteral("antes"));
            continue;
        }
        EXPECT_LT(altura, kPaginaQt);
        if (c.fim == Fim::Inteiro) {
            EXPECT_EQ(xis(texto), c.letras);
        } else {
            // What comes before the cut is shown.
            EXPECT_LT(xis(texto), c.letras);
            EXPECT_FALSE(texto.trimmed().isEmpty());
        }
        EXPECT_LE(caixa.document()->characterCount(), controls::kCaracteresMaximos + controls::kBlocosMaximos * 2);
        // Every picture within the largest side.
        for (QTextBlock b = caixa.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                    EXPECT_LE(f.height(), controls::kLadoFiguraMaximo);
                    EXPECT_LE(f.width(), controls::kLadoFiguraMaximo);
                }
    }
}

// An RTF text whose reading costs more than its bytes say (a table of the most cells a text
// holds; tens of thousands of groups of control words, a letter in each) takes the screen's
// share its reading took: the box beside it, left only the floor of a short text, does not
// read it again, while an ordinary text of a few pictures leaves the rest of the share to
// the boxes beside it. A thousand pictures, readable or not, are charged apart, by what
// their layout and their readers took, and leave the box beside it its text.
TEST(LeiauteHostil, AnRtfTextIsChargedForWhatItsReadingTook)
{
    // A PNG of one pixel, as a word processor writes it in hexadecimal.
    QImage ponto(1, 1, QImage::Format_RGB32);
    ponto.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(ponto.save(&buffer, "PNG"));
    const QByteArray figura = "{\\pict\\pngblip\\picw1\\pich1 " + png.toHex() + "}";
    const QByteArray celulas = "\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000 x\\cell x\\cell x\\cell x\\cell\\row ";
    const struct {
        const char* nome;
        QByteArray texto;
        bool cabeAoLado; // the box beside it still reads it whole
    } casos[] = {
        {"a thousand unreadable pictures", "{\\rtf1 " + QByteArray("{\\pict\\pngblip 00}x").repeated(1000) + "}", true},
        {"a thousand pictures of one pixel", "{\\rtf1 " + QByteArray("x" + figura).repeated(1000) + "}", true},
        {"a table of 2,000 cells", "{\\rtf1 " + celulas.repeated(500) + "\\pard x\\par}", false},
        {"70,000 groups of four control words and a letter",
         "{\\rtf1 " + QByteArray("{\\f1\\fs40\\cf1\\expndtw200 x}").repeated(70000) + "}", false},
        {"a letter of ten pictures", "{\\rtf1 " + QByteArray("x" + figura + "\\par ").repeated(10) + "}", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QWidget tela;
        tela.resize(900, 600);
        TextoRico primeira(&tela);
        TextoRico aoLado(&tela);
        primeira.setGeometry(0, 0, 400, 300);
        aoLado.setGeometry(450, 0, 400, 300);
        ASSERT_TRUE(primeira.LoadFromMemory(c.texto, controls::formatoRtf));
        const qsizetype inteiro = xis(primeira.toPlainText());
        EXPECT_GE(inteiro, 10);
        ASSERT_TRUE(aoLado.LoadFromMemory(c.texto, controls::formatoRtf));
        EXPECT_EQ(xis(aoLado.toPlainText()), c.cabeAoLado ? inteiro : 0);
    }
}

// Many large texts on one screen: the boxes beside each other take at most kTextosPorTela
// times what one text may hold, so the screen is read, laid out and painted while the
// window waits well under a second, in bounded memory; the first box shows all its text
// and the boxes past the screen's share show none, while a short text among them still
// shows whole. A screen's boxes once unloaded (their
// signals blocked, deleted at the next turn of the event loop) leave the share to the next
// screen's.
TEST(LeiauteHostil, ManyLargeTextsOnOneScreenShareItsBounds)
{
    const struct Caso {
        const char* nome;
        QByteArray texto;
        int caixas;
        double limite; // the bound of a text that the text reaches, in letters "x"
    } casos[] = {
        {"six HTML texts of 600 KB", textoshostis::html(QByteArray(600 * 1000, 'x')), 6, controls::kCaracteresMaximos},
        {"thirty texts of 29,000 elements", textoshostis::html(QByteArray("<b>x</b>").repeated(29000)), 30,
         controls::kElementosHtmlMaximos},
        {"thirty RTF texts of 10,000 paragraphs", "{\\rtf1 " + QByteArray("x\\par ").repeated(10000) + "}", 30,
         controls::kBlocosMaximos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int formato = controls::pareceRtf(c.texto) ? controls::formatoRtf : controls::formatoHtml;
        QWidget tela;
        tela.resize(900, 600);
        std::vector<std::unique_ptr<TextoRico>> caixas;
        const Medida medida;
        for (int i = 0; i < c.caixas; ++i) {
            auto caixa = std::make_unique<TextoRico>(&tela);
            caixa->setGeometry((i % 6) * 150, (i / 6) * 120, 145, 115);
            EXPECT_TRUE(caixa->LoadFromMemory(c.texto, formato));
            caixas.push_back(std::move(caixa));
        }
        tela.show();
        (void)tela.grab();
        // A few tenths of a second on an idle machine.
        EXPECT_LT(medida.ms(), 3000);
        EXPECT_LT(medida.picoMb(), 200);

        TextoRico sozinha;
        ASSERT_TRUE(sozinha.LoadFromMemory(c.texto, formato));
        const qsizetype inteiro = xis(sozinha.toPlainText());
        qsizetype todos = 0;
        for (const auto& caixa : caixas)
            todos += xis(caixa->toPlainText());
        EXPECT_EQ(xis(caixas.front()->toPlainText()), inteiro);
        EXPECT_GE(todos, inteiro);
        EXPECT_LE(todos, qsizetype(c.limite * controls::kTextosPorTela));
        EXPECT_EQ(xis(caixas.back()->toPlainText()), 0);
        TextoRico curta(&tela);
        ASSERT_TRUE(curta.LoadFromMemory(textoshostis::html("Rio de Janeiro"), controls::formatoHtml));
        EXPECT_EQ(curta.toPlainText(), QStringLiteral("Rio de Janeiro"));
        forms::retiraElemento(curta);

        // The screen's boxes unloaded, the next screen's first box shows its whole text.
        for (const auto& caixa : caixas) {
            forms::retiraElemento(*caixa);
            caixa->hide();
        }
        TextoRico proxima(&tela);
        ASSERT_TRUE(proxima.LoadFromMemory(c.texto, formato));
        EXPECT_EQ(xis(proxima.toPlainText()), inteiro);
    }
}

// Plain texts of the lesson's database past what their screen can show are not shown, and
// the console says which, in Portuguese, by the text's start (such a text has no file).
TEST(LeiauteHostil, ATextLeftOutForItsScreensShareIsNamedByItsStart)
{
    QWidget tela;
    std::vector<std::unique_ptr<QWidget>> caixas;
    const MensagensGravadas<QtWarningMsg> avisos;
    QString ultimo;
    for (int i = 0; i < 12; ++i) {
        caixas.push_back(std::make_unique<QWidget>(&tela));
        ultimo = controls::limitaTextoCorrido(QStringLiteral("Alternativa %1\u3000").arg(i) + QString(400000, 'x'),
                                              *caixas.back());
    }
    EXPECT_TRUE(ultimo.isEmpty());
    EXPECT_EQ(avisos.linhas.filter(QStringLiteral("Texto da aula não mostrado: \u201CAlternativa 11<U+3000>xxx")).size(), 1)
        << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(avisos.linhas.filter(QStringLiteral("Alternativa 0")).isEmpty());
}

// A rich text box's lines on the console name its text: a text held in memory (a test's
// alternative of the lesson's database, in RTF or HTML) by its first letters, without its
// markup, whether it is cut at its share or left out; a text of a file, cut, by its file.
TEST(LeiauteHostil, ARichTextCutOrLeftOutIsNamedOnTheConsole)
{
    const QByteArray longo = QByteArray(600000, 'x');
    const struct {
        const char* nome;
        QByteArray texto;
        int formato;
    } casos[] = {
        {"rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0 Alternativa "
                "\\b RTF\\b0  " + longo + "}",
         controls::formatoRtf},
        {"html", "<html><body><p>Alternativa <b>HTML</b> " + longo + "</p></body></html>", controls::formatoHtml},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString inicio = QStringLiteral("\u201CAlternativa %1 xxx").arg(QString::fromLatin1(c.nome).toUpper());
        QWidget tela;
        std::vector<std::unique_ptr<TextoRico>> caixas;
        const MensagensGravadas<QtWarningMsg> avisos;
        for (int i = 0; i < 12; ++i) {
            caixas.push_back(std::make_unique<TextoRico>(&tela));
            caixas.back()->LoadFromMemory(c.texto, c.formato);
        }
        const QString todas = avisos.linhas.join(QLatin1Char('\n'));
        EXPECT_FALSE(avisos.linhas.filter(QStringLiteral("Texto da aula não mostrado")).filter(inicio).isEmpty()) << todas.toStdString();
        EXPECT_TRUE(caixas.back()->toPlainText().isEmpty());
        // The first box's text is cut at its share, and said so.
        EXPECT_TRUE(!avisos.linhas.filter(QStringLiteral(" lido até ")).filter(inicio).isEmpty()
                    || !avisos.linhas.filter(QStringLiteral("cortado")).filter(inicio).isEmpty())
            << todas.toStdString();
        EXPECT_TRUE(avisos.linhas.filter(QStringLiteral("fonttbl")).isEmpty());
        EXPECT_TRUE(avisos.linhas.filter(QStringLiteral("Arial")).isEmpty());
    }
    // A text file cut at the bounds of one text: named by its file.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("longo.txt"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 40000; ++i)
        f.write("uma linha de texto de uma aula que passa do que um texto pode ter\n");
    f.close();
    const MensagensGravadas<QtWarningMsg> avisos;
    TextoRico caixa;
    caixa.Load(arquivo, controls::formatoTextoSimples);
    EXPECT_FALSE(avisos.linhas.filter(arquivo).isEmpty()) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
}

// A mebibyte of scripts written without spaces (Thai, Lao, Khmer, Burmese), of ideographs,
// and of scripts mixed letter by letter, as an HTML screen text: shown and painted within a
// second of the window's processor time (a few hundred milliseconds on an idle machine).
TEST(LeiauteHostil, ScriptsWithoutSpacesShowWithinASecond)
{
    for (const textoshostis::Texto& c : textoshostis::textos()) {
        if (!QByteArray(c.nome).contains("MiB of"))
            continue;
        SCOPED_TRACE(c.nome);
        TextoRico caixa;
        caixa.resize(400, 300);
        caixa.show();
        const Medida medida;
        ASSERT_TRUE(caixa.LoadFromMemory(c.dados, c.formato));
        (void)caixa.grab();
        EXPECT_LT(medida.cpuFioMs(), 1000);
        EXPECT_LT(medida.picoMb(), 200);
    }
}

// A text typed in the lesson, shown in a size it names: the size is taken within the largest,
// and the text is cut where it would run past what Qt can lay out in that size.
TEST(LeiauteHostil, ATypedTextInAHugeSizeIsCutAndLaidOutAtOnce)
{
    TextoRico caixa;
    caixa.resize(400, 300);
    caixa.show();
    QElapsedTimer relogio;
    relogio.start();
    caixa.setTextoSimples(QString(300000, QLatin1Char('x')));
    caixa.formataTudo(QStringLiteral("DejaVu Sans"), 3000000, 0);
    const qreal altura = caixa.document()->size().height();
    (void)caixa.grab();
    EXPECT_LT(relogio.elapsed(), 2000);
    EXPECT_LT(altura, kPaginaQt);
    const QString texto = caixa.toPlainText();
    EXPECT_GT(xis(texto), 0);
    EXPECT_LT(xis(texto), 300000);
    EXPECT_EQ(caixa.document()->begin().begin().fragment().charFormat().fontPointSize(), controls::kTamanhoFonteMaximo);
}

// A plain text for a box of plain text gets the places to break a document gets: a
// zero-width space after each 200 characters without a place to break, a new paragraph
// after each 50,000 characters of one paragraph, nothing where the text breaks anyway, and
// the bounds of paragraphs and characters.
TEST(LeiauteHostil, APlainTextForAPlainBoxGetsPlacesToBreak)
{
    const QString par = QString(QChar(0xD835)) + QChar(0xDC00); // one letter in two halves
    const QString seguido = QString(199, QLatin1Char('x')) + par + QString(300, QLatin1Char('x'));
    const struct Caso {
        const char* nome;
        QString texto;
        qsizetype espacos;    // zero-width spaces added
        qsizetype paragrafos; // new lines added
    } casos[] = {
        {"a short text", QStringLiteral("um dois tres"), 0, 0},
        {"words of half a megabyte in one paragraph", QStringLiteral("palavra ").repeated(60000), 0, 9},
        {"one word of 450 characters", QString(450, QLatin1Char('x')), 2, 0},
        {"two lines of 300", QString(300, QLatin1Char('x')) + QLatin1String("\r\n") + QString(300, QLatin1Char('x')), 2, 0},
        {"a pair of halves at the place", seguido, 2, 0},
        {"a paragraph of 120,000 words", QStringLiteral("ab ").repeated(40000), 0, 2},
        {"a word of a megabyte", QString(1 << 20, QLatin1Char('x')), controls::kCaracteresMaximos / 200 - 1, 9},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString limitado = controls::limitaTextoSimples(c.texto);
        const QString corrido = controls::limitaTextoCorrido(c.texto);
        EXPECT_EQ(corrido.count(QChar(0x200B)), c.espacos);
        EXPECT_EQ(corrido.count(QLatin1Char('\n')) - limitado.count(QLatin1Char('\n')), c.paragrafos);
        // Nothing else changes, and no pair of halves is split.
        QString semQuebras = corrido;
        semQuebras.remove(QChar(0x200B)).remove(QLatin1Char('\n'));
        EXPECT_TRUE(semQuebras == QString(limitado).remove(QLatin1Char('\n')));
        for (qsizetype i = 0; i + 1 < corrido.size(); ++i)
            ASSERT_FALSE(corrido[i].isHighSurrogate() && !corrido[i + 1].isLowSurrogate()) << i;
    }
}

// A letter under tens of thousands of marks held the window seconds in each box: a text is
// cut before a letter's mark past thirty in a row, plain or in a document, whatever the
// marks' script; the marks of honest writing (Vietnamese, Hebrew with its vowels and
// cantillation, a Tibetan stack, Devanagari) show whole.
TEST(LeiauteHostil, ALetterUnderMoreMarksThanAnyScriptStacksIsCutAtThem)
{
    const QString grave(QChar(0x0300));
    const QString vedico = QString(QChar(0xD800 | ((0x1D167 - 0x10000) >> 10))) + QChar(0xDC00 | ((0x1D167 - 0x10000) & 0x3FF));
    const struct Caso {
        const char* nome;
        QString texto;
        qsizetype mostrado; // the characters shown; -1: all
    } casos[] = {
        {"a letter under 24,894 marks", QLatin1String("a") + grave.repeated(24894) + QLatin1String(" fim"), 31},
        {"marks of two kinds in a row", QLatin1String("a") + (grave + QChar(0x0951)).repeated(40), 31},
        {"marks outside the basic plane", QLatin1String("a") + vedico.repeated(40), 1 + 2 * 30},
        {"thirty marks and a new letter", (QLatin1String("a") + grave.repeated(30)).repeated(100), -1},
        {"Vietnamese", QString::fromUtf8("Tiếng Việt có dấu: người, được, những"), -1},
        {"Hebrew with vowels and cantillation", QString::fromUtf8("בְּרֵאשִׁ֖ית בָּרָ֣א אֱלֹהִ֑ים"), -1},
        {"a Tibetan stack", QString::fromUtf8("བསྒྲུབས་ སྒྲོལ་མ"), -1},
        {"Devanagari", QString::fromUtf8("क्षत्रिय हिन्दी"), -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const qsizetype esperado = c.mostrado < 0 ? c.texto.size() : c.mostrado;
        EXPECT_EQ(controls::limitaTextoSimples(c.texto), c.texto.left(esperado));
        QTextDocument doc;
        doc.setPlainText(c.texto);
        EXPECT_EQ(controls::limitaDocumento(doc), c.mostrado >= 0);
        QString mostrado = doc.toPlainText();
        mostrado.remove(QChar(0x200B));
        EXPECT_EQ(mostrado, c.texto.left(esperado));
    }
}

// A language lesson's text in the scripts of this machine's installed fonts (as fontconfig
// lists them), each in 16 sizes and two weights: every script has a font, so none of it is
// cut however many sizes it shows, in a box alone and in each of thirty boxes sharing one
// screen (each with a thirtieth of its bounds).
// The letters of a script no installed font has cost the layout a search among the
// machine's fonts each: they take three times their number of the screen's share of
// characters. Three boxes of a long text of them, rich or plain: the first two show it whole
// (a text is cut by its characters alone), the third is left only the floor of a short text
// and shows none; a text as long in a script with an installed font shows whole in all three.
TEST(LeiauteHostil, LettersOfAScriptWithoutAFontTakeMoreOfTheScreensShare)
{
    const struct {
        const char* nome;
        char16_t letra;
        const char* charset; // fontconfig's character set holding the letter
        bool temFonte;
    } casos[] = {
        {"Yi", u'\uA000', ":charset=a000", false},
        {"Cyrillic", u'\u0434', ":charset=0434", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (const std::optional<std::string> porque = foraDoCaso(c.charset, c.temFonte))
            GTEST_SKIP() << *porque;
        const QChar letra(c.letra);
        const QByteArray texto =
            textoshostis::htmlUtf8(("<p>" + QString(1000, letra).toUtf8() + "</p>").repeated(100));
        QWidget tela;
        tela.resize(900, 600);
        std::vector<std::unique_ptr<TextoRico>> caixas;
        for (int i = 0; i < 3; ++i) {
            auto caixa = std::make_unique<TextoRico>(&tela);
            caixa->setGeometry(i * 300, 0, 290, 300);
            ASSERT_TRUE(caixa->LoadFromMemory(texto, controls::formatoHtml));
            caixas.push_back(std::move(caixa));
        }
        EXPECT_EQ(caixas[0]->toPlainText().count(letra), 100000);
        EXPECT_EQ(caixas[1]->toPlainText().count(letra), 100000);
        EXPECT_EQ(caixas[2]->toPlainText().count(letra), c.temFonte ? 100000 : 0);

        // The same letters as a plain text, in three choice alternatives of one screen.
        const QString simples = (QString(1000, letra) + QLatin1Char('\n')).repeated(100);
        QWidget telaSimples;
        std::vector<std::unique_ptr<QPlainTextEdit>> alternativas;
        for (int i = 0; i < 3; ++i) {
            auto alternativa = std::make_unique<QPlainTextEdit>(&telaSimples);
            alternativa->setPlainText(controls::limitaTextoCorrido(simples, *alternativa));
            alternativas.push_back(std::move(alternativa));
        }
        EXPECT_EQ(alternativas[0]->toPlainText().count(letra), 100000);
        EXPECT_EQ(alternativas[1]->toPlainText().count(letra), 100000);
        EXPECT_EQ(alternativas[2]->toPlainText().count(letra), c.temFonte ? 100000 : 0);
    }
}

// Qt shapes Kannada only with a font's tables for it: with no installed font that has them,
// each new size of it made Qt open and drop every font of the machine (a twelve-size
// Kannada text held the window a second). Such a size counts as four of the twelve new
// pairs of a font and a script a text may show: a text of eight new sizes shows the first
// three and is cut there. Yi, which Qt shapes without tables, shows all eight sizes, and
// so does a script with an installed font.
TEST(LeiauteHostil, EachNewSizeOfAScriptQtShapesOnlyWithTablesItHasNotCountsFourfold)
{
    const struct {
        const char* nome;
        char16_t letra;
        const char* charset; // fontconfig's character set holding the letter
        bool temFonte;
        int tamanhosMostrados;
    } casos[] = {
        {"Kannada", u'\u0C95', ":charset=0c95", false, controls::kFontesEscritasNovas / controls::kPesoFonteSemTabelas},
        {"Yi", u'\uA000', ":charset=a000", false, 8},
        {"Cyrillic", u'\u0434', ":charset=0434", true, 8},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (const std::optional<std::string> porque = foraDoCaso(c.charset, c.temFonte))
            GTEST_SKIP() << *porque;
        const QChar letra(c.letra);
        // Sizes no other text of this program shows, so that each is new to Qt.
        QByteArray corpo;
        for (int tamanho = 0; tamanho < 8; ++tamanho)
            corpo += "<p style=\"font-size:" + QByteArray::number(317 + tamanho) + "px; font-weight:bold\">"
                + QString(5, letra).toUtf8() + "</p>";
        TextoRico caixa;
        caixa.resize(400, 300);
        ASSERT_TRUE(caixa.LoadFromMemory(textoshostis::htmlUtf8(corpo), controls::formatoHtml));
        EXPECT_EQ(caixa.toPlainText().count(letra), 5 * c.tamanhosMostrados);
        EXPECT_EQ(controls::textoCortado(*caixa.document()), c.tamanhosMostrados < 8);
    }
}

// Qt breaks Thai lines by a dictionary, at about four times the cost of any other letter at
// each layout: a Thai letter takes three of the characters a text may hold. A text of
// 150,000 Thai letters shows whole, one of 200,000 is cut at 166,666; the same lengths of
// Lao or Latin show whole. A rich text and a plain one are weighed alike.
TEST(LeiauteHostil, ThaiLettersTakeThreeOfTheCharactersATextMayHold)
{
    const struct {
        const char* nome;
        char16_t letra;
        int paragrafos; // of 1,000 letters
        int mostradas;
    } casos[] = {
        {"150,000 Thai", u'\u0E01', 150, 150000},
        {"200,000 Thai", u'\u0E01', 200, controls::kCaracteresMaximos / controls::kPesoDicionario},
        {"200,000 Lao", u'\u0E81', 200, 200000},
        {"200,000 Latin", u'a', 200, 200000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QChar letra(c.letra);
        const QByteArray html =
            textoshostis::htmlUtf8(("<p>" + QString(1000, letra).toUtf8() + "</p>").repeated(c.paragrafos));
        TextoRico caixa;
        caixa.resize(400, 300);
        ASSERT_TRUE(caixa.LoadFromMemory(html, controls::formatoHtml));
        const QString simples = (QString(1000, letra) + QLatin1Char('\n')).repeated(c.paragrafos);
        const qsizetype naCaixa = caixa.toPlainText().count(letra);
        const qsizetype noSimples = controls::limitaTextoSimples(simples).count(letra);
        if (c.mostradas == c.paragrafos * 1000) {
            EXPECT_EQ(naCaixa, c.mostradas);
            EXPECT_EQ(noSimples, c.mostradas);
        } else {
            // Cut where the letters pass the bound (a paragraph's end counts one more).
            for (const qsizetype mostradas : {naCaixa, noSimples}) {
                EXPECT_LE(mostradas, c.mostradas);
                EXPECT_GT(mostradas, c.mostradas - 100);
            }
        }
    }
}

TEST(LeiauteHostil, AnHonestTextInScriptsWithAnInstalledFontShowsWhole)
{
    const struct Lingua {
        const char* codigo; // fontconfig's language
        const char* palavras;
    } linguas[] = {
        {"el", "Καλημέρα, παιδιά"}, {"ru", "Доброе утро, дети"}, {"ar", "صباح الخير يا أطفال"},
        {"he", "בוקר טוב ילדים"},   {"ja", "日本語のひらがなとカタカナ"}, {"hi", "सुप्रभात बच्चों"},
        {"th", "สวัสดีตอนเช้า"},      {"ka", "დილა მშვიდობისა"}, {"hy", "Բարի առավոտ"},
    };
    QString palavras;
    QStringList presentes;
    for (const Lingua& l : linguas) {
        const std::optional<bool> temFonte = temFonteInstalada((":lang=" + std::string(l.codigo)).c_str());
        if (!temFonte)
            GTEST_SKIP() << "fc-list did not answer";
        if (!*temFonte)
            continue;
        presentes << QLatin1String(l.codigo);
        palavras += QString::fromUtf8(l.palavras) + QLatin1Char(' ');
    }
    if (presentes.size() < 2)
        GTEST_SKIP() << "fewer than two scripts other than Latin have an installed font here";
    SCOPED_TRACE(presentes.join(QLatin1Char(',')).toStdString());
    QByteArray corpo;
    for (int tamanho = 27; tamanho < 27 + 16; ++tamanho) {
        for (const char* peso : {"normal", "bold"})
            corpo += "<p style=\"font-size:" + QByteArray::number(tamanho) + "px; font-weight:" + peso + "\">"
                + palavras.toUtf8() + "</p>";
    }
    const QByteArray html = textoshostis::htmlUtf8(corpo);
    const QString inteiro = QTextDocumentFragment::fromHtml(QString::fromUtf8(html)).toPlainText();
    ASSERT_GT(inteiro.size(), 32 * palavras.size() - 64);

    for (const int caixas : {1, 30}) {
        SCOPED_TRACE(caixas);
        QWidget tela;
        tela.resize(900, 600);
        std::vector<std::unique_ptr<TextoRico>> todas;
        for (int i = 0; i < caixas; ++i) {
            auto caixa = std::make_unique<TextoRico>(&tela);
            caixa->setGeometry((i % 6) * 150, (i / 6) * 120, 145, 115);
            ASSERT_TRUE(caixa->LoadFromMemory(html, controls::formatoHtml));
            todas.push_back(std::move(caixa));
        }
        tela.show();
        (void)tela.grab();
        for (const auto& caixa : todas) {
            EXPECT_FALSE(controls::textoCortado(*caixa->document()));
            const QString mostrado = caixa->toPlainText();
            EXPECT_EQ(mostrado.size(), inteiro.size());
            EXPECT_TRUE(mostrado == inteiro);
        }
    }
}

// A screen's loaders read each text only as far as the screen can still show it
// (controls::LeituraNaTela); read so, in the order its boxes show them, every box shows what
// it shows of the whole text, and a screen of long texts is read a small part of.
TEST(LeiauteHostil, TextsReadAsFarAsTheirScreenShowsThemShowAsTheWholeTexts)
{
    using controls::LeituraNaTela;
    // The first `n` characters (code points) of `texto`, as the database gives them.
    const auto inicio = [](const QString& texto, qint64 n) {
        qsizetype fim = 0;
        for (qint64 k = 0; k < n && fim < texto.size(); ++k)
            fim += texto[fim].isHighSurrogate() && fim + 1 < texto.size() ? 2 : 1;
        return texto.left(fim);
    };
    const QString longa = QString("palavra x ").repeated(100 * 1024);     // 1 MiB
    const QString astral = QString::fromUtf8("\xF0\x9F\x98\x80 x ").repeated(9000); // 4 units a letter
    const QByteArray documento = QByteArray("x linha\n").repeated(192 * 1024);     // 1.5 MiB of lines
    const QByteArray rtf = "{\\rtf1 " + QByteArray("x texto\\par\n").repeated(50000) + "}";
    // Many bytes of few letters, in a group the reader goes over (a table of fonts): each is
    // charged for its bytes, and a box's part of them cuts it.
    const QByteArray esparso = "{\\rtf1 {\\fonttbl{\\f0 " + QByteArray("zzzzzzz\n").repeated(160 * 1024) + ";}}x fim\\par\n}";
    const struct Texto {
        QString simples;     // a plain text for a box of plain text
        QByteArray bytes;    // else a document
    } honesta{"Rio de Janeiro", {}}, media{QString("y").repeated(12000) + "x", {}}, meia{QString("y ").repeated(20000), {}},
        grande{longa, {}}, letras{astral, {}}, doc{{}, documento}, rtfs{{}, rtf}, curta{{}, "<p>Bahia</p>"},
      poucas{{}, esparso};
    const struct Caso {
        const char* nome;
        std::vector<Texto> textos;
        double fracaoLida; // at most this part of the texts' length is read (1: each whole)
    } casos[] = {
        {"thirty long alternatives, then honest ones", [&] {
             std::vector<Texto> t(30, grande);
             t.insert(t.end(), {honesta, media, honesta});
             return t;
         }(), 0.05},
        {"long texts among honest ones and letters of two units", {honesta, meia, letras, grande, meia, media, letras,
                                                                   grande, honesta}, 0.3},
        {"documents of lines and RTF, then short ones", {doc, rtfs, doc, doc, doc, curta, media, doc}, 0.7},
        {"RTF texts of few letters in many bytes", {poucas, poucas, poucas, poucas, poucas, curta}, 0.7},
        {"an honest screen", {honesta, media, meia, curta, honesta, media}, 1.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QWidget telaInteira, telaLida;
        std::vector<std::unique_ptr<QWidget>> caixas;
        LeituraNaTela leitura;
        qint64 lidos = 0, inteiros = 0;
        for (const Texto& t : c.textos) {
            if (t.bytes.isEmpty()) {
                const QString lido = inicio(t.simples, leitura.caracteresALer());
                leitura.cobraCaracteres(lido.size());
                lidos += lido.size();
                inteiros += t.simples.size();
                auto a = std::make_unique<QWidget>(&telaInteira);
                auto b = std::make_unique<QWidget>(&telaLida);
                EXPECT_EQ(controls::limitaTextoCorrido(lido, *b), controls::limitaTextoCorrido(t.simples, *a));
                caixas.push_back(std::move(a));
                caixas.push_back(std::move(b));
            } else {
                const QByteArray lido = t.bytes.left(leitura.bytesALer());
                leitura.cobraDocumento(lido);
                lidos += lido.size();
                inteiros += t.bytes.size();
                auto a = std::make_unique<TextoRico>(&telaInteira);
                auto b = std::make_unique<TextoRico>(&telaLida);
                EXPECT_EQ(a->LoadFromMemory(t.bytes, controls::formatoProprio),
                          b->LoadFromMemory(lido, controls::formatoProprio));
                EXPECT_EQ(b->toPlainText(), a->toPlainText());
                caixas.push_back(std::move(a));
                caixas.push_back(std::move(b));
            }
        }
        if (c.fracaoLida >= 1)
            EXPECT_EQ(lidos, inteiros);
        else
            EXPECT_LT(lidos, qint64(double(inteiros) * c.fracaoLida));
    }
}
