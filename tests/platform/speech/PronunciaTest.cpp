// Words as the recogniser names and pronounces them.
#include "platform/speech/Pronuncia.h"
#include "platform/speech/Sintetizador.h"
#include "support/EnvGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Pronuncia, WordNamesAreLowerCaseLettersAndDigitsWithoutAccents)
{
    const std::pair<const char*, const char*> casos[] = {
        {"Avançar", "avancar"}, {"PRÓXIMO", "proximo"}, {"guarda-chuva", "guardachuva"},
        {"ação2", "acao2"},     {"!?", ""},             {"", ""},
    };
    for (const auto& [palavra, chave] : casos)
        EXPECT_EQ(speech::chavePalavra(QString::fromUtf8(palavra)).toStdString(), chave) << palavra;
}

TEST(Pronuncia, IpaBecomesTheModelsPhones)
{
    const std::pair<const char*, const char*> casos[] = {
        // affricates and diphthongs are single phones; stress, length and nasal marks none
        {"sˌeɡˈiŋtʃj", "S EY G IY NG CH Y"},
        // taps and trills sound nearest to the English flap
        {"ˌavɐ̃ŋsˈar", "AA V AH NG S AA D"},
        {"prˈɔsimʊ", "P D AO S IY M UH"},
        {"vowtˈar", "V OW T AA D"},
        {"dʒˈiæ", "JH IY AH"},
        {"lˈeɪtʃy", "L EY CH IY"},
        {"nˈiɲʊ", "N IY N Y UH"},
        {"ʒˌænˈɛlæ", "ZH AH N EH L AH"},
        {"kˈaxʊ", "K AA HH UH"},
        {"", ""},
    };
    for (const auto& [ipa, fones] : casos)
        EXPECT_EQ(speech::fonesDoIpa(QString::fromUtf8(ipa)).join(' ').toStdString(), fones) << ipa;
}

TEST(Pronuncia, TheVoiceGivesEveryCommandWordItsPhones)
{
    ASSERT_TRUE(speech::sintetizadorDisponivel()) << "espeak-ng's pt-br voice is installed with the player";
    for (const char* w : {"avançar", "próximo", "voltar", "cancelar", "fim"}) {
        const QStringList f = speech::pronuncia(QString::fromUtf8(w));
        EXPECT_GE(f.size(), 2) << w;
    }
    EXPECT_EQ(speech::pronuncia(QStringLiteral("fim")).join(' '), "F IY NG");
    // A final "r" is a faint breath, a final glide after a consonant is the vowel.
    EXPECT_EQ(speech::pronuncia(QStringLiteral("avançar")).join(' '), "AA V AH NG S AA HH");
    // So a word that ends in a vowel does not end as a verb in "-ar".
    EXPECT_EQ(speech::pronuncia(QStringLiteral("voltar")).join(' '), "V OW T AA HH");
    EXPECT_EQ(speech::pronuncia(QString::fromUtf8("sofá")).join(' '), "S OW F AA");
    EXPECT_EQ(speech::pronuncia(QStringLiteral("adiante")).join(' '), "AA JH IY AH NG CH IY");
}

TEST(Pronuncia, ShortWordsAmongOthersAreSaidAsInThePhraseNotAsAlone)
{
    ASSERT_TRUE(speech::sintetizadorDisponivel()) << "espeak-ng's pt-br voice is installed with the player";
    const QStringList frase = {QStringLiteral("o"), QStringLiteral("gato"), QStringLiteral("é"), QStringLiteral("bonito")};
    const QList<QStringList> naFrase = speech::pronunciaNaFrase(frase);
    ASSERT_EQ(naFrase.size(), frase.size());
    // Alone, "o" is stressed and "é" is its letter's name; in the phrase they are a vowel.
    EXPECT_EQ(speech::pronuncia(QStringLiteral("o")).join(' '), "AO");
    EXPECT_EQ(naFrase[0].join(' '), "UH");
    EXPECT_GT(speech::pronuncia(QStringLiteral("é")).size(), 3);
    EXPECT_EQ(naFrase[2].join(' '), "EH");
    // A word runs into the vowel after it ("gato é": its last vowel a glide); the last
    // word, followed by none, is said as alone.
    EXPECT_EQ(naFrase[1].join(' '), "G AA T W");
    EXPECT_EQ(naFrase[3].join(' '), speech::pronuncia(QStringLiteral("bonito")).join(' '));
    // A word the voice says as several ("2023") leaves the words without their phrase's phones.
    EXPECT_TRUE(speech::pronunciaNaFrase({QStringLiteral("gato"), QStringLiteral("2023")}).isEmpty());
}

TEST(Pronuncia, TheVoiceSpeaksATextToSound)
{
    const speech::Audio a = speech::sintetiza(QStringLiteral("O gato comeu."));
    ASSERT_GT(a.taxa, 0);
    // Half a second at least, and not silence.
    ASSERT_GT(qsizetype(a.amostras.size()), a.taxa / 2);
    double energia = 0;
    for (int16_t s : a.amostras)
        energia += double(s) * s;
    EXPECT_GT(std::sqrt(energia / double(a.amostras.size())), 300.0);
}

TEST(Pronuncia, TheVoiceReadsAsInBrazil)
{
    // "t" and "d" before "i" become affricates in Brazil, not in Portugal; a final "e" is "i".
    const QString ipa = speech::fonemasIpa(QStringLiteral("tia dia leite"));
    ASSERT_FALSE(ipa.isEmpty());
    const QStringList palavras = ipa.split(QLatin1Char(' '));
    ASSERT_EQ(palavras.size(), 3) << ipa.toStdString();
    EXPECT_TRUE(palavras[0].startsWith(QString::fromUtf8("tʃ"))) << ipa.toStdString();
    EXPECT_TRUE(palavras[1].startsWith(QString::fromUtf8("dʒ"))) << ipa.toStdString();
    EXPECT_TRUE(palavras[2].endsWith(QString::fromUtf8("tʃy")) || palavras[2].endsWith(QString::fromUtf8("tʃi")))
        << ipa.toStdString();
}

TEST(Pronuncia, SpeechIsUsableOnlyWhenTheDataHoldsTheBrazilianVoice)
{
    // espeak-ng's data as the library would find it through ESPEAK_DATA_PATH, made of links
    // to the installed files, each case without one of them.
    const QDir instalada(QStringLiteral("/usr/lib/x86_64-linux-gnu/espeak-ng-data"));
    if (!QFileInfo::exists(instalada.filePath(QStringLiteral("lang/roa/pt-BR"))))
        GTEST_SKIP() << "espeak-ng's data is elsewhere on this machine";
    const QStringList arquivos = {"phontab", "phonindex", "phondata", "intonations", "pt_dict", "lang/roa/pt-BR"};
    const QStringList faltando = {QString(), "pt_dict", "lang/roa/pt-BR", "phondata"};
    for (const QString& falta : faltando) {
        QTemporaryDir base;
        const QDir dados(base.filePath(QStringLiteral("espeak-ng-data")));
        ASSERT_TRUE(dados.mkpath(QStringLiteral("lang/roa")));
        for (const QString& a : arquivos) {
            if (a != falta) {
                ASSERT_TRUE(QFile::link(instalada.filePath(a), dados.filePath(a)));
            }
        }
        EnvGuard caminho("ESPEAK_DATA_PATH", QFile::encodeName(base.path()));
        EXPECT_EQ(speech::sintetizadorDisponivel(), falta.isEmpty()) << falta.toStdString();
    }
}
