// The command grammar file: the phrases of rule 1 with the value of their first property,
// and the files that cannot be used.
#include "platform/speech/Gramatica.h"

#include <QFile>
#include <gtest/gtest.h>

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
