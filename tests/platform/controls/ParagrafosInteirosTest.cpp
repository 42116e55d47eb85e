// A paragraph too long to be laid out at once goes on as a new paragraph only where a line
// may end, so that no word is split across two lines on screen; the paragraphs the layout
// began, and its invisible places to break, never reach a copy or a save of the text, which
// gives it as its file (or the lesson) had it. Ordinary texts in Portuguese in a large size
// (plain, RTF, HTML, a choice test's alternative) beside hostile ones (one word of 100,000
// letters, an RTF paragraph longer than its reader's bound).
#include "platform/controls/CaixaAlternativa.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/controls/TextoRico.h"
#include "platform/vb/Cp1252.h"
#include "support/Medida.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Paragraphs as a teacher writes them: sentences of Portuguese, with their accents, about
// `letras` letters each, every paragraph different.
QString paragrafoPortugues(int letras, int semente)
{
    static const char* const frases[] = {
        "A educação é a base de uma sociedade justa e solidária.",
        "Os alunos leram o capítulo sobre a Revolução Francesa com atenção e curiosidade.",
        "Na próxima aula, discutiremos as questões ambientais da região amazônica.",
        "O professor explicou a função quadrática com exemplos do cotidiano das famílias.",
        "Às vezes a resposta certa exige paciência, pesquisa e um pouco de imaginação.",
        "Você já observou como as estações do ano mudam a paisagem do sertão nordestino?",
        "A fotossíntese transforma a luz do sol em energia química para as plantas.",
    };
    QString texto;
    for (int i = semente; texto.size() < letras; ++i) {
        if (!texto.isEmpty())
            texto += QLatin1Char(' ');
        texto += QString::fromUtf8(frases[i % std::size(frases)]) + QStringLiteral(" (%1)").arg(i);
    }
    return texto;
}

QString textoPortugues(int paragrafos, int letras)
{
    QStringList partes;
    for (int p = 0; p < paragrafos; ++p)
        partes << paragrafoPortugues(letras, p * 3);
    return partes.join(QLatin1Char('\n'));
}

// The RTF a word processor saves for `texto` (its lines as paragraphs) at `meiosPontos`.
QByteArray rtfDe(const QString& texto, int meiosPontos)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n\\pard\\f0\\fs"
                     + QByteArray::number(meiosPontos) + ' ';
    for (const QChar c : texto) {
        if (c == QLatin1Char('\n'))
            rtf += "\\par\n";
        else if (c.unicode() < 128)
            rtf += char(c.unicode());
        else
            rtf += "\\'" + vb::encodeCp1252Lossy(QString(c)).toHex();
    }
    return rtf + "\\par\n}";
}

QByteArray htmlDe(const QString& texto, int pontos)
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body style=\"font-size:%1pt\">")
                       .arg(pontos);
    for (const QString& p : texto.split(QLatin1Char('\n')))
        html += QStringLiteral("<p>") + p.toHtmlEscaped() + QStringLiteral("</p>");
    return (html + QStringLiteral("</body></html>")).toUtf8();
}

bool grava(const QString& arquivo, const QByteArray& dados)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// Where the paragraphs the layout began in `doc` fall: how many, and the first that begins
// inside a word (its paragraph before ends with no place a line may end); -1 when none does.
struct Comecos {
    int paragrafos = 0;
    int noMeioDaPalavra = -1;
};

Comecos comecosDoLimite(const QTextDocument& doc)
{
    Comecos c;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!controls::paragrafoDoLimite(b))
            continue;
        ++c.paragrafos;
        const QString antes = b.previous().text();
        const QChar ultimo = antes.isEmpty() ? QChar() : antes.back();
        const bool lugar = ultimo.isSpace() || ultimo == QChar(0x200B);
        if (!lugar && c.noMeioDaPalavra < 0)
            c.noMeioDaPalavra = b.position();
    }
    return c;
}

// What the clipboard holds once the whole of `caixa` is copied.
template <class Caixa>
QString copiaTudo(Caixa& caixa)
{
    QGuiApplication::clipboard()->clear();
    caixa.selectAll();
    caixa.copy();
    return QGuiApplication::clipboard()->text();
}

QFont fonteDe(int pontos)
{
    QFont f;
    f.setPointSize(pontos);
    return f;
}

} // namespace

// Ordinary paragraphs of six thousand letters in a size of 28 points pass the longest a
// paragraph may be laid out in (some 4,500 letters at that size): each goes on as new
// paragraphs after a space, never inside a word, and a copy or a save gives the text whole.
// The same for a hostile word of 100,000 letters, which goes on at the places the layout
// made in it, and an RTF paragraph of 60,000 letters, longer than its reader takes at once.
TEST(ParagrafosInteiros, ALongParagraphGoesOnWhereALineMayEndAndIsCopiedAndSavedJoined)
{
    const QString honesto = textoPortugues(3, 6000);
    const QString palavra = QString(QLatin1Char('a')).repeated(100000);
    const QString longo = paragrafoPortugues(60000, 5);
    struct Caso {
        const char* nome;
        QString texto;
        const char* arquivo; // "" for a choice test's alternative
        QByteArray dados;
        int formato;
        int pontos;
        bool palavras; // made of words, none of which may be split
    };
    const Caso casos[] = {
        {"plain text", honesto, "texto.txt", vb::encodeCp1252Lossy(honesto), controls::formatoTextoSimples, 28, true},
        {"RTF text", honesto, "texto.rtf", rtfDe(honesto, 56), controls::formatoRtf, 28, true},
        {"HTML text", honesto, "texto.htm", htmlDe(honesto, 28), controls::formatoHtml, 28, true},
        {"alternative", paragrafoPortugues(6000, 2), "", {}, 0, 28, true},
        {"plain word of 100,000 letters", palavra, "palavra.txt", palavra.toLatin1(), controls::formatoTextoSimples, 12,
         false},
        {"RTF word of 100,000 letters", palavra, "palavra.rtf", rtfDe(palavra, 24), controls::formatoRtf, 12, false},
        {"alternative of one word of 100,000 letters", palavra, "", {}, 0, 12, false},
        {"RTF paragraph of 60,000 letters", longo, "longo.rtf", rtfDe(longo, 24), controls::formatoRtf, 12, true},
    };
    QTemporaryDir pasta;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QWidget tela;
        tela.resize(800, 600);
        const QTextDocument* doc = nullptr;
        std::function<QString()> copia;
        std::function<QString()> salva;
        std::unique_ptr<controls::TextoRico> rico;
        std::unique_ptr<controls::CaixaAlternativa> alternativa;
        const Medida medida;
        if (QByteArray(c.arquivo).isEmpty()) {
            alternativa = std::make_unique<controls::CaixaAlternativa>(&tela);
            alternativa->setFont(fonteDe(c.pontos));
            alternativa->setReadOnly(true);
            alternativa->resize(600, 120);
            controls::mostraAlternativa(*alternativa, c.texto, false);
            alternativa->show();
            doc = alternativa->document();
            copia = [&] { return copiaTudo(*alternativa); };
        } else {
            const QString arquivo = pasta.filePath(QString::fromLatin1(c.arquivo));
            ASSERT_TRUE(grava(arquivo, c.dados));
            rico = std::make_unique<controls::TextoRico>(&tela);
            rico->setFont(fonteDe(c.pontos));
            rico->document()->setDefaultFont(fonteDe(c.pontos));
            rico->resize(600, 400);
            ASSERT_TRUE(rico->Load(arquivo, c.formato));
            rico->show();
            doc = rico->document();
            copia = [&] { return copiaTudo(*rico); };
            salva = [&] { return vb::decodeCp1252(rico->SaveToMemory(controls::formatoTextoSimples)); };
        }
        QCoreApplication::processEvents();
        EXPECT_LT(medida.ms(), 3000);
        ASSERT_FALSE(controls::textoCortado(*doc)) << "the text fits whole in its box's share";
        const Comecos comecos = comecosDoLimite(*doc);
        ASSERT_GT(comecos.paragrafos, 0) << "the case reaches the longest paragraph";
        if (c.palavras) {
            EXPECT_EQ(comecos.noMeioDaPalavra, -1) << "a word split across two paragraphs";
        }
        // On screen the text is the original one with only the places the layout put in it.
        EXPECT_EQ(doc->toPlainText().remove(QChar(0x200B)).remove(QChar::ParagraphSeparator).remove(QLatin1Char('\n')),
                  QString(c.texto).remove(QLatin1Char('\n')));
        EXPECT_TRUE(copia() == c.texto) << copia().size() << " letters copied of " << c.texto.size();
        if (salva) {
            EXPECT_TRUE(salva().trimmed() == c.texto) << salva().size() << " letters saved of " << c.texto.size();
        }
    }
}

// A part of a text selected and copied leaves out the places the layout put in it, and keeps
// the paragraphs the text's file had.
TEST(ParagrafosInteiros, APartSelectedIsCopiedWithoutTheLayoutsParagraphs)
{
    const QString texto = textoPortugues(2, 6000);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("texto.txt"));
    ASSERT_TRUE(grava(arquivo, vb::encodeCp1252Lossy(texto)));
    QWidget tela;
    controls::TextoRico rico(&tela);
    rico.document()->setDefaultFont(fonteDe(28));
    ASSERT_TRUE(rico.Load(arquivo, controls::formatoTextoSimples));
    const QTextDocument& doc = *rico.document();
    const int marcado = [&] {
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            if (controls::paragrafoDoLimite(b))
                return b.position();
        return -1;
    }();
    ASSERT_GT(marcado, 100) << "the case reaches the longest paragraph";
    // The file's second paragraph: the first after the first that the layout did not begin.
    const int segundo = [&] {
        for (QTextBlock b = doc.begin().next(); b.isValid(); b = b.next())
            if (!controls::paragrafoDoLimite(b))
                return b.position();
        return -1;
    }();
    ASSERT_GT(segundo, marcado);
    // From inside the first paragraph, over the layout's paragraph, into the file's second.
    const int de = marcado - 50;
    const int ate = segundo + 30;
    QTextCursor c(rico.document());
    c.setPosition(de);
    c.setPosition(ate, QTextCursor::KeepAnchor);
    rico.setTextCursor(c);
    rico.copy();
    const QString copiado = QGuiApplication::clipboard()->text();
    // The same part of the text as its file has it: from the 50 letters before the layout's
    // paragraph, one paragraph end (the file's), and 30 letters of the second paragraph.
    const qsizetype fimPrimeiro = texto.indexOf(QLatin1Char('\n'));
    const QString esperado = texto.mid(marcado - 50, fimPrimeiro - (marcado - 50)) + QLatin1Char('\n')
        + texto.mid(fimPrimeiro + 1, 30);
    EXPECT_EQ(copiado.toStdString(), esperado.toStdString());
    EXPECT_FALSE(copiado.contains(QChar(0x200B)));
}
