// The forms of the verbs of the commands that end the lesson, the rivals of those commands.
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
