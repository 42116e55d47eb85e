// The forms of the verbs of the commands, the rivals of those commands.
#include "platform/speech/FormasVerbais.h"

#include <gtest/gtest.h>

TEST(FormasVerbais, AVerbInItsInfinitiveGivesItsFormsWithTheirSpellingAndAnyOtherWordNone)
{
    struct Caso {
        const char* palavra;
        std::vector<const char*> entre; // among its forms
        std::vector<const char*> fora;  // not among them
    };
    const Caso casos[] = {
        {"abandonar", {"abandonaram", "abandonou", "abandono", "abandonamos", "abandonava", "abandonado", "abandonará",
                       "abandonando", "abandonem"},
         {"abandonar", "abandonaro"}},
        {"Encerrar", {"encerrou", "encerramento", "encerrado", "encerrava", "encerre"}, {"encerrar", "Encerrou"}},
        // The stem's last consonant keeps its sound before the ending.
        {"avançar", {"avance", "avançou", "avanço"}, {"avançe"}},
        {"ficar", {"fique", "ficou"}, {"fice"}},
        {"chegar", {"chegue", "chegou"}, {"chege"}},
        {"vencer", {"venço", "venceu", "vencido", "vença"}, {"venco"}},
        {"fugir", {"fujo", "fugiu", "fuja"}, {"fugo"}},
        {"partir", {"partiram", "parto", "partindo", "partido"}, {}},
        // The imperative of "vós", the infinitive with a pronoun after it, and the noun of the
        // act and the adjective of what can be done, made by rule for every verb.
        {"abandonar", {"abandonai", "abandoná-la", "abandoná-los", "abandonar-se", "abandonável"},
         {"abandonar-la", "abandona-lo"}},
        {"encerrar", {"encerrai", "encerrá-lo", "encerrar-me", "encerrável", "encerráveis"}, {}},
        {"confirmar", {"confirmação", "confirmações", "confirmável", "confirmai", "confirmá-la"}, {}},
        {"recuar", {"recuai", "recuado", "recuou", "recuá-lo"}, {}},
        {"vencer", {"vencei", "vencê-lo", "vencível"}, {"vencição"}},
        {"definir", {"definição", "definições", "definível", "defini-lo", "defini"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.palavra);
        const QStringList formas = speech::formasVerbais(QString::fromUtf8(c.palavra));
        for (const char* f : c.entre)
            EXPECT_TRUE(formas.contains(QString::fromUtf8(f))) << f;
        for (const char* f : c.fora)
            EXPECT_FALSE(formas.contains(QString::fromUtf8(f))) << f;
        QStringList unicas = formas;
        EXPECT_EQ(unicas.removeDuplicates(), 0);
    }
    // Words that are no infinitive, or too short to have a stem.
    for (const char* w : {"próximo", "adiante", "link", "fim", "mar", "por", "ir", ""})
        EXPECT_TRUE(speech::formasVerbais(QString::fromUtf8(w)).isEmpty()) << w;
}

TEST(FormasVerbais, TheImperativeFormsAreThoseThatTellSomeoneToDoIt)
{
    const auto formas = [](const char* w) { return speech::formasImperativas(QString::fromUtf8(w)); };
    EXPECT_EQ(formas("recuar"), (QStringList{"recua", "recue", "recuemos", "recuai", "recuem"}));
    EXPECT_EQ(formas("avançar"), (QStringList{"avança", "avance", "avancemos", "avançai", "avancem"}));
    EXPECT_EQ(formas("vencer"), (QStringList{"vence", "vença", "vençamos", "vencei", "vençam"}));
    EXPECT_EQ(formas("partir"), (QStringList{"parte", "parta", "partamos", "parti", "partam"}));
    // "recuou" and "recuado" do not tell anyone to do it.
    EXPECT_FALSE(formas("recuar").contains(QStringLiteral("recuou")));
    for (const char* w : {"próximo", "link", "mar", ""})
        EXPECT_TRUE(formas(w).isEmpty()) << w;
}
