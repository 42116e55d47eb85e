#include "platform/speech/Pronuncia.h"

#include "platform/speech/Sintetizador.h"

#include <map>

namespace speech {

QString chavePalavra(const QString& palavra)
{
    QString chave;
    for (const QChar c : palavra.normalized(QString::NormalizationForm_D).toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            chave += c;
    }
    return chave;
}

QStringList fonesDoIpa(const QString& ipa)
{
    // Pairs first: affricates and diphthongs are one phone of the model.
    static const std::map<QString, QString> pares = {
        {QStringLiteral("tʃ"), QStringLiteral("CH")}, {QStringLiteral("dʒ"), QStringLiteral("JH")},
        {QStringLiteral("eɪ"), QStringLiteral("EY")}, {QStringLiteral("aɪ"), QStringLiteral("AY")},
        {QStringLiteral("oɪ"), QStringLiteral("OY")}, {QStringLiteral("ɔɪ"), QStringLiteral("OY")},
        {QStringLiteral("aʊ"), QStringLiteral("AW")}, {QStringLiteral("ow"), QStringLiteral("OW")},
        {QStringLiteral("oʊ"), QStringLiteral("OW")},
    };
    static const std::map<QChar, QStringList> simples = {
        {u'a', {"AA"}},  {u'æ', {"AH"}},  {u'ɐ', {"AH"}},  {u'ə', {"AH"}},  {u'e', {"EY"}},  {u'ɛ', {"EH"}},
        {u'i', {"IY"}},  {u'ɪ', {"IH"}},  {u'y', {"IY"}},  {u'o', {"OW"}},  {u'ɔ', {"AO"}},  {u'u', {"UW"}},
        {u'ʊ', {"UH"}},  {u'p', {"P"}},   {u'b', {"B"}},   {u't', {"T"}},   {u'd', {"D"}},   {u'k', {"K"}},
        {u'g', {"G"}},   {u'ɡ', {"G"}},   {u'f', {"F"}},   {u'v', {"V"}},   {u's', {"S"}},   {u'z', {"Z"}},
        {u'ʃ', {"SH"}},  {u'ʒ', {"ZH"}},  {u'm', {"M"}},   {u'n', {"N"}},   {u'ŋ', {"NG"}},  {u'ɲ', {"N", "Y"}},
        {u'l', {"L"}},   {u'ʎ', {"L", "Y"}}, {u'ɾ', {"D"}}, {u'r', {"D"}},  {u'ɹ', {"R"}},   {u'x', {"HH"}},
        {u'h', {"HH"}},  {u'ʁ', {"HH"}},  {u'χ', {"HH"}},  {u'w', {"W"}},   {u'j', {"Y"}},   {u'θ', {"TH"}},
        {u'ð', {"DH"}},
    };
    QStringList fones;
    for (qsizetype i = 0; i < ipa.size(); ++i) {
        if (i + 1 < ipa.size()) {
            const auto par = pares.find(ipa.mid(i, 2));
            if (par != pares.end()) {
                fones << par->second;
                ++i;
                continue;
            }
        }
        // A tap after a consonant ("pr", "tr") is the English cluster's R rather than a D.
        static const QStringList oclusivas = {"P", "B", "T", "D", "K", "G", "F", "V"};
        if (ipa.at(i) == QChar(u'ɾ') && !fones.isEmpty() && oclusivas.contains(fones.last())) {
            fones << QStringLiteral("R");
            continue;
        }
        const auto um = simples.find(ipa.at(i));
        if (um != simples.end())
            fones << um->second;
        // Stress and length marks, the nasal tilde and word gaps carry no phone.
    }
    return fones;
}

namespace {

QStringList fonesDaPalavra(QString ipa)
{
    // The voice says a final "r" as a faint breath, nearest the model's HH: without it a
    // word that ends in a vowel ("sofá") would sound as a verb that ends in "-ar" ("voltar").
    bool rFinal = false;
    while (ipa.endsWith(QLatin1Char('r')) || ipa.endsWith(QChar(u'ɾ'))) {
        ipa.chop(1);
        rFinal = true;
    }
    // A final glide after a consonant ("-nte") is the vowel [i] itself.
    if (ipa.endsWith(QLatin1Char('j')) && ipa.size() > 1 && !QStringLiteral("aeiouɐɛɔʊɪæy").contains(ipa.at(ipa.size() - 2)))
        ipa[ipa.size() - 1] = QLatin1Char('i');
    QStringList fones = fonesDoIpa(ipa);
    if (rFinal && !fones.isEmpty())
        fones << QStringLiteral("HH");
    return fones;
}

} // namespace

QStringList pronuncia(const QString& palavra)
{
    return fonesDaPalavra(fonemasIpa(palavra));
}

QList<QStringList> pronunciaNaFrase(const QStringList& palavras)
{
    const QStringList ipa = fonemasIpa(palavras.join(QLatin1Char(' '))).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (ipa.size() != palavras.size())
        return {};
    QList<QStringList> fones;
    for (const QString& p : ipa)
        fones << fonesDaPalavra(p);
    return fones;
}

} // namespace speech
