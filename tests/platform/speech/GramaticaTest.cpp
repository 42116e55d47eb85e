// The command grammar file: the phrases of rule 1 with the value of their first property,
// and the files that cannot be used.
#include "platform/speech/Gramatica.h"
#include "support/GramaticasAleatorias.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using speech::FraseComando;
using speech::leGramatica;

namespace {

// "words=value" per phrase, "words" when the phrase carries no property.
std::vector<std::string> resumo(const speech::Gramatica& g)
{
    std::vector<std::string> r;
    for (const FraseComando& f : g.frases)
        r.push_back((f.palavras.join(' ') + (f.valor ? "=" + *f.valor : QString())).toStdString());
    return r;
}

} // namespace

TEST(Gramatica, PhrasesOfRuleOneWithTheirPropertyValues)
{
    struct Caso {
        const char* nome;
        const char* xml;
        std::vector<std::string> frases;
    };
    const Caso casos[] = {
        {"a list with a property name, string values",
         R"(<GRAMMAR><RULE ID="1"><L PROPNAME="cmd"><P VALSTR="NEXT">próximo</P><P VALSTR="ESC">cancelar</P></L></RULE></GRAMMAR>)",
         {"próximo=NEXT", "cancelar=ESC"}},
        {"lower-case tags, VAL, property named on the phrase",
         R"(<grammar><rule id="1"><l><p propname="c" val="OK">está bem</p><p>nada</p></l></rule></grammar>)",
         {"está bem=OK", "nada"}},
        {"only rule 1; an optional word and a reference to another rule",
         R"(<GRAMMAR><RULE ID="2"><P>outra</P></RULE><RULE ID="1"><O>por favor</O><RULEREF REFID="3"/></RULE>
            <RULE ID="3"><P PROPNAME="c" VALSTR="FIM">fim</P></RULE></GRAMMAR>)",
         {"fim=FIM", "por favor fim=FIM"}},
        {"a property name without a value gives an empty value",
         R"(<GRAMMAR><RULE ID="1"><L PROPNAME="c"><P>ok</P></L></RULE></GRAMMAR>)", {"ok="}},
        {"a rule that refers to itself stops there",
         R"(<GRAMMAR><RULE ID="1"><P VALSTR="LINK" PROPNAME="c">link</P><O><RULEREF REFID="1"/></O></RULE></GRAMMAR>)",
         {"link=LINK"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const speech::Gramatica g = leGramatica(QByteArray(c.xml));
        EXPECT_TRUE(g.erro.isEmpty()) << g.erro.toStdString();
        EXPECT_EQ(resumo(g), c.frases);
    }
}

TEST(Gramatica, FilesThatCannotBeUsedSayWhy)
{
    struct Caso {
        const char* nome;
        QByteArray xml;
    };
    // Ten nested lists of ten words: ten billion phrases, refused rather than expanded.
    QByteArray explosiva = "<GRAMMAR><RULE ID=\"1\">";
    for (int i = 0; i < 10; ++i) {
        explosiva += "<L>";
        for (int j = 0; j < 10; ++j)
            explosiva += "<P>p" + QByteArray::number(j) + "</P>";
        explosiva += "</L>";
    }
    explosiva += "</RULE></GRAMMAR>";
    const Caso casos[] = {
        {"not XML", "<GRAMMAR><RULE ID=\"1\">"},
        {"no rule 1", R"(<GRAMMAR><RULE ID="2"><P>ok</P></RULE></GRAMMAR>)"},
        {"rule 1 without words", R"(<GRAMMAR><RULE ID="1"><L PROPNAME="c"></L></RULE></GRAMMAR>)"},
        {"too many phrases", explosiva},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const speech::Gramatica g = leGramatica(c.xml);
        EXPECT_FALSE(g.erro.isEmpty());
        EXPECT_TRUE(g.frases.empty());
    }
    EXPECT_FALSE(speech::leArquivoGramatica(QStringLiteral("/nonexistent/comandos.xml")).erro.isEmpty());
}

// A grammar file comes with the lesson: nesting, size and expansion are bounded, and each
// file beyond a bound is refused, saying which, without exhausting the stack or memory.
TEST(Gramatica, HostileGrammarsAreRefusedWithinTheirBounds)
{
    const auto aninhada = [](const char* abre, const char* fecha, int n) {
        QByteArray x = "<GRAMMAR><RULE ID=\"1\"><P VALSTR=\"OK\">ok</P>";
        for (int i = 0; i < n; ++i)
            x += abre;
        x += "fundo";
        for (int i = 0; i < n; ++i)
            x += fecha;
        return x + "</RULE></GRAMMAR>";
    };
    // Each rule refers to the next one: nesting through references instead of elements.
    QByteArray corrente = "<GRAMMAR>";
    for (int i = 1; i <= 2000; ++i)
        corrente += "<RULE ID=\"" + QByteArray::number(i) + "\"><P>w</P><RULEREF REFID=\"" + QByteArray::number(i + 1)
                    + "\"/></RULE>";
    corrente += "</GRAMMAR>";
    // One phrase of 60,000 words: few phrases, but more words than the bound.
    QByteArray longa = "<GRAMMAR><RULE ID=\"1\"><P>" + QByteArray("w ").repeated(60000) + "</P></RULE></GRAMMAR>";
    // Five lists of ten phrases of 200 words, one after the other: 100,000 phrases at first
    // sight, but the words' bound is met long before the phrases' one.
    QByteArray produto = "<GRAMMAR><RULE ID=\"1\">";
    for (int i = 0; i < 5; ++i) {
        produto += "<L>";
        for (int j = 0; j < 10; ++j)
            produto += "<P>" + QByteArray("x ").repeated(200) + "</P>";
        produto += "</L>";
    }
    produto += "</RULE></GRAMMAR>";
    struct Caso {
        const char* nome;
        QByteArray xml;
        const char* motivo;
    };
    const Caso casos[] = {
        {"20,000 nested lists", aninhada("<L><P>", "</P></L>", 10000), "aninha mais de 32 elementos"},
        {"20,000 nested phrases", aninhada("<P>", "</P>", 20000), "aninha mais de 32 elementos"},
        {"a chain of 2,000 rules", corrente, "em mais de 64 níveis"},
        {"a phrase of 60,000 words", longa, "mais de 10000 palavras"},
        {"lists whose product has too many words", produto, "mais de 10000 palavras"},
        {"two root elements", "<GRAMMAR/><GRAMMAR/>", "não é um XML bem formado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QElapsedTimer relogio;
        relogio.start();
        const speech::Gramatica g = leGramatica(c.xml);
        EXPECT_TRUE(g.erro.contains(QString::fromUtf8(c.motivo))) << g.erro.toStdString();
        EXPECT_TRUE(g.frases.empty());
        EXPECT_LT(relogio.elapsed(), 2000);
    }
    // Nesting within the bound is read.
    const speech::Gramatica dentro = leGramatica(aninhada("<P>", "</P>", 28));
    EXPECT_TRUE(dentro.erro.isEmpty()) << dentro.erro.toStdString();
    EXPECT_EQ(resumo(dentro), (std::vector<std::string>{"ok fundo=OK"}));
}

// The grammars that cost the most within the bounds of phrases, words and steps (a word of
// a hundred thousand letters copied into thousands of phrases, a long phrase copied again
// and again, thousands of words to pronounce) are refused at once; the others of the table
// are read, for the recogniser to judge (tests/platform/speech/CargaComandosTest.cpp).
TEST(Gramatica, TheCostliestGrammarsFoundAreRefusedAtOnce)
{
    for (const gramaticas::Linha& l : gramaticas::linhas()) {
        SCOPED_TRACE(l.nome);
        ASSERT_LE(l.xml.size(), speech::kTamanhoMaximoGramatica);
        QElapsedTimer relogio;
        relogio.start();
        const speech::Gramatica g = leGramatica(l.xml);
        // A few tens of milliseconds on an idle machine.
        EXPECT_LT(relogio.elapsed(), 2000);
        if (l.naLeitura) {
            EXPECT_TRUE(g.erro.contains(QString::fromUtf8(l.motivo))) << g.erro.toStdString();
            EXPECT_TRUE(g.frases.empty());
        } else {
            EXPECT_TRUE(g.erro.isEmpty()) << g.erro.toStdString();
            EXPECT_FALSE(g.frases.empty());
        }
    }
}

// Each bound of size holds at its value and refuses one past it.
TEST(Gramatica, LettersWordsAndDifferentWordsAreReadUpToTheirBounds)
{
    const auto umaFrase = [](const QByteArray& palavras) {
        return gramaticas::documento("<P VALSTR=\"OK\">" + palavras + "</P>");
    };
    // `n` words of which `distintas` are different.
    const auto palavras = [](int n, int distintas) {
        QByteArray t;
        for (int i = 0; i < n; ++i)
            t += gramaticas::silabas(uint64_t(i % distintas)) + " ";
        return t;
    };
    const QByteArray acentuada = QString(QStringLiteral("ç")).repeated(64).toUtf8();
    struct Caso {
        const char* nome;
        QByteArray xml;
        const char* motivo; // "" when it is read
        qsizetype palavras;  // the words of the phrase read
    };
    const Caso casos[] = {
        {"a word of 64 letters", umaFrase(QByteArray(64, 'a')), "", 1},
        {"a word of 64 accented letters", umaFrase(acentuada), "", 1},
        {"a word of 65 letters", umaFrase("ok " + QByteArray(65, 'a')), "uma palavra de mais de 64 letras", 0},
        {"a word of 65 letters in a rule that rule 1 never names",
         gramaticas::documento("<P>ok</P>", "<RULE ID=\"2\"><P>" + QByteArray(65, 'a') + "</P></RULE>"), "", 1},
        {"10,000 words", umaFrase(palavras(10000, 100)), "", 10000},
        {"10,001 words", umaFrase(palavras(10001, 100)), "mais de 10000 palavras", 0},
        {"1,000 different words", umaFrase(palavras(3000, 1000)), "", 3000},
        {"1,001 different words", umaFrase(palavras(3000, 1001)), "mais de 1000 palavras diferentes", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const speech::Gramatica g = leGramatica(c.xml);
        if (*c.motivo) {
            EXPECT_TRUE(g.erro.contains(QString::fromUtf8(c.motivo))) << g.erro.toStdString();
            EXPECT_TRUE(g.frases.empty());
        } else {
            EXPECT_TRUE(g.erro.isEmpty()) << g.erro.toStdString();
            ASSERT_EQ(g.frases.size(), 1u);
            EXPECT_EQ(g.frases.front().palavras.size(), c.palavras);
        }
    }
}

namespace {

QByteArray regra(int id, const QByteArray& corpo)
{
    return "<RULE ID=\"" + QByteArray::number(id) + "\">" + corpo + "</RULE>";
}

QByteArray referencia(int id) { return "<RULEREF REFID=\"" + QByteArray::number(id) + "\"/>"; }

// Rules 1 to n, each a list that names the next rule three times; the last one is `fim`.
QByteArray triplicada(int n, const QByteArray& fim)
{
    QByteArray x = "<GRAMMAR>";
    for (int i = 1; i < n; ++i)
        x += regra(i, "<L>" + referencia(i + 1).repeated(3) + "</L>");
    return x + regra(n, fim) + "</GRAMMAR>";
}

// Twenty levels, each a choice of two rules that both lead to the next level, whose list
// also names every first choice above it: the rules open around each level differ on every
// one of its million paths, so no expansion of it can stand for another.
QByteArray caminhosDistintos()
{
    constexpr int niveis = 20;
    QByteArray x = "<GRAMMAR>";
    for (int i = 1; i <= niveis; ++i) {
        QByteArray lista = "<L>" + referencia(100 + i) + referencia(200 + i);
        for (int k = 1; k < i; ++k)
            lista += referencia(100 + k);
        x += regra(i, lista + "</L>");
        x += regra(100 + i, referencia(i + 1)) + regra(200 + i, referencia(i + 1));
    }
    return x + regra(niveis + 1, "<L></L>") + "</GRAMMAR>";
}

} // namespace

// Rules that name other rules many times are expanded once per context: a few kilobytes
// that would otherwise take three to the power of thirty-one steps are read at once, and
// where no expansion can stand for another the work is bounded and the file refused.
TEST(Gramatica, RulesNamedManyTimesAreExpandedOnceAndTheWorkIsBounded)
{
    struct Caso {
        const char* nome;
        QByteArray xml;
        const char* motivo;              // why it is refused, or "" when it is read
        std::vector<std::string> frases; // what it gives when it is read (only the first few)
        size_t quantas = 0;              // how many phrases it gives when it is read
    };
    const Caso casos[] = {
        {"31 rules ending in an empty list", triplicada(31, "<L></L>"), "não tem nenhuma frase", {}},
        {"31 rules ending in an unknown rule", triplicada(31, referencia(99)), "não tem nenhuma frase", {}},
        {"31 rules ending back at the first", triplicada(31, referencia(1)), "não tem nenhuma frase", {}},
        {"a million distinct paths", caminhosDistintos(), "mais de 1000000 passos", {}},
        {"8 rules ending in a word: every path is a phrase", triplicada(8, "<P VALSTR=\"F\" PROPNAME=\"c\">fim</P>"), "",
         {"fim=F", "fim=F"}, 2187},
        {"two rules naming each other, from two places: each stops where it began",
         "<GRAMMAR>" + regra(1, "<L>" + referencia(2) + referencia(3) + "</L>")
             + regra(2, "<L><P>dois</P>" + referencia(3) + "</L>") + regra(3, "<L><P>tres</P>" + referencia(2) + "</L>")
             + "</GRAMMAR>",
         "", {"dois", "tres", "tres", "dois"}, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_LT(c.xml.size(), 8 * 1024);
        QElapsedTimer relogio;
        relogio.start();
        const speech::Gramatica g = leGramatica(c.xml);
        // Well under a tenth of a second on an idle machine.
        EXPECT_LT(relogio.elapsed(), 2000);
        if (*c.motivo) {
            EXPECT_TRUE(g.erro.contains(QString::fromUtf8(c.motivo))) << g.erro.toStdString();
            EXPECT_TRUE(g.frases.empty());
        } else {
            EXPECT_TRUE(g.erro.isEmpty()) << g.erro.toStdString();
            ASSERT_EQ(g.frases.size(), c.quantas);
            std::vector<std::string> primeiras = resumo(g);
            primeiras.resize(c.frases.size());
            EXPECT_EQ(primeiras, c.frases);
        }
    }
}

TEST(Gramatica, OnlyARegularFileWithinTheSizeBoundIsRead)
{
    QTemporaryDir pasta;
    // 350 MB that take no room on the disk: refused before a byte of it is read.
    const QString enorme = pasta.filePath(QStringLiteral("enorme.xml"));
    {
        QFile f(enorme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<GRAMMAR><RULE ID=\"1\"><P>ok</P></RULE>");
        ASSERT_TRUE(f.resize(350LL * 1024 * 1024));
    }
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_TRUE(speech::leArquivoGramatica(enorme).erro.contains(QStringLiteral("tem mais de 1048576 bytes")));
    EXPECT_LT(relogio.elapsed(), 1000);

    // A pipe named like the grammar would never end: it is not opened.
    const QString fifo = pasta.filePath(QStringLiteral("comandos.xml"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(speech::leArquivoGramatica(fifo).erro.contains(QStringLiteral("não pode ser lido")));

    // A file at the bound is read.
    const QString noLimite = pasta.filePath(QStringLiteral("limite.xml"));
    {
        QFile f(noLimite);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray corpo = "<GRAMMAR><RULE ID=\"1\"><P VALSTR=\"OK\">ok</P></RULE><!--";
        const QByteArray fim = "--></GRAMMAR>";
        f.write(corpo + QByteArray(speech::kTamanhoMaximoGramatica - corpo.size() - fim.size(), 'x') + fim);
    }
    ASSERT_EQ(QFileInfo(noLimite).size(), speech::kTamanhoMaximoGramatica);
    const speech::Gramatica g = speech::leArquivoGramatica(noLimite);
    EXPECT_TRUE(g.erro.isEmpty()) << g.erro.toStdString();
    EXPECT_EQ(resumo(g), (std::vector<std::string>{"ok=OK"}));
}

TEST(Gramatica, TheInstalledGrammarHoldsTheElevenCommandWords)
{
    const speech::Gramatica g = speech::leArquivoGramatica(QStringLiteral(TROVO_SOURCE_DIR "/src/app/comandos.xml"));
    ASSERT_TRUE(g.erro.isEmpty()) << g.erro.toStdString();
    std::vector<std::string> valores;
    for (const FraseComando& f : g.frases) {
        ASSERT_TRUE(f.valor.has_value());
        valores.push_back(f.valor->toStdString());
    }
    std::sort(valores.begin(), valores.end());
    EXPECT_EQ(valores, (std::vector<std::string>{"AVANCAR", "BACK", "ESC", "FIM", "LINK", "NEXT", "OK", "PROXIMO",
                                                  "QUIT", "RECUAR", "RUN"}));
    // The copy beside the built player is the same file.
    QFile fonte(QStringLiteral(TROVO_SOURCE_DIR "/src/app/comandos.xml"));
    QFile copia(QStringLiteral(TROVO_BINARY_DIR "/src/app/comandos.xml"));
    ASSERT_TRUE(fonte.open(QIODevice::ReadOnly) && copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(fonte.readAll(), copia.readAll());
}

TEST(Gramatica, RecogniserGrammarIsOneOfThePhrasesOrASequenceOfWords)
{
    EXPECT_EQ(speech::jsgf({"avancar", "por favor fim"}, false).toStdString(),
              "#JSGF V1.0;\ngrammar trovo;\npublic <frase> = ( avancar | por favor fim );\n");
    EXPECT_EQ(speech::jsgf({"o", "gato"}, true).toStdString(),
              "#JSGF V1.0;\ngrammar trovo;\npublic <frase> = ( o | gato )+;\n");
}
