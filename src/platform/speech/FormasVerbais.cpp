#include "platform/speech/FormasVerbais.h"

namespace speech {

namespace {

// The endings of a regular verb after its stem, by conjugation: the present, the past
// tenses, the future and conditional, the subjunctives, the imperative of "vós", the
// personal infinitive, the gerund and participles, the nouns of the doer and of the deed,
// the noun of the act ("-ção") and the adjective of what can be done ("-ável", "-ível").
const QStringList& terminacoes(QChar vogal)
{
    static const QStringList ar = {
        "o", "as", "a", "amos", "ais", "am", "ei", "aste", "ou", "astes", "aram", "ava", "avas", "ávamos",
        "áveis", "avam", "ara", "aras", "áramos", "áreis", "arei", "arás", "ará", "aremos", "areis", "arão",
        "aria", "arias", "aríamos", "aríeis", "ariam", "e", "es", "emos", "eis", "em", "asse", "asses",
        "ássemos", "ásseis", "assem", "ares", "armos", "ardes", "arem", "ando", "ado", "ada", "ados", "adas",
        "ador", "adora", "amento", "ai", "ação", "ações", "ável", "áveis"};
    static const QStringList er = {
        "o", "es", "e", "emos", "eis", "em", "i", "este", "eu", "estes", "eram", "ia", "ias", "íamos",
        "íeis", "iam", "era", "eras", "êramos", "êreis", "erei", "erás", "erá", "eremos", "ereis", "erão",
        "eria", "erias", "eríamos", "eríeis", "eriam", "a", "as", "amos", "ais", "am", "esse", "esses",
        "êssemos", "êsseis", "essem", "eres", "ermos", "erdes", "erem", "endo", "ido", "ida", "idos", "idas",
        "edor", "edora", "imento", "ei", "ível", "íveis"};
    static const QStringList ir = {
        "o", "es", "e", "imos", "is", "em", "i", "iste", "iu", "istes", "iram", "ia", "ias", "íamos",
        "íeis", "iam", "ira", "iras", "íramos", "íreis", "irei", "irás", "irá", "iremos", "ireis", "irão",
        "iria", "irias", "iríamos", "iríeis", "iriam", "a", "as", "amos", "ais", "am", "isse", "isses",
        "íssemos", "ísseis", "issem", "ires", "irmos", "irdes", "irem", "indo", "ido", "ida", "idos", "idas",
        "idor", "idora", "imento", "ição", "ições", "ível", "íveis"};
    return vogal == u'a' ? ar : vogal == u'e' ? er : ir;
}

// The stem as it is written before the ending: its last consonant keeps its sound
// ("ficar": "fique"; "avançar": "avance"; "vencer": "venço"; "fugir": "fujo").
QString radicalAntes(const QString& radical, QChar vogal, const QString& terminacao)
{
    const QChar t = terminacao.at(0);
    const bool brandaAntes = t == u'e' || t == u'i' || t == u'ê' || t == u'í';
    const QChar ultima = radical.back();
    const QString antes = radical.chopped(1);
    if (vogal == u'a' && brandaAntes) {
        if (ultima == u'c')
            return antes + QStringLiteral("qu");
        if (ultima == u'g')
            return antes + QStringLiteral("gu");
        if (ultima == u'ç')
            return antes + QStringLiteral("c");
    }
    if (vogal != u'a' && !brandaAntes) {
        if (ultima == u'c')
            return antes + QStringLiteral("ç");
        if (ultima == u'g')
            return antes + QStringLiteral("j");
    }
    return radical;
}

// The endings of the imperative, by conjugation ("tu", "você", "nós", "vós", "vocês").
const QStringList& terminacoesImperativas(QChar vogal)
{
    static const QStringList ar = {"a", "e", "emos", "ai", "em"};
    static const QStringList er = {"e", "a", "amos", "ei", "am"};
    static const QStringList ir = {"e", "a", "amos", "i", "am"};
    return vogal == u'a' ? ar : vogal == u'e' ? er : ir;
}

// The infinitive's stem and its vowel ("a", "e", "i"); false for a word that is no
// infinitive of a stem of at least two letters.
bool infinitivo(const QString& p, QString& radical, QChar& vogal)
{
    if (p.size() < 4 || p.back() != u'r')
        return false;
    vogal = p.at(p.size() - 2);
    if (vogal != u'a' && vogal != u'e' && vogal != u'i')
        return false;
    radical = p.chopped(2);
    return true;
}

} // namespace

QStringList formasImperativas(const QString& palavra)
{
    const QString p = palavra.toLower();
    QString radical;
    QChar vogal;
    if (!infinitivo(p, radical, vogal))
        return {};
    QStringList formas;
    for (const QString& t : terminacoesImperativas(vogal))
        formas << radicalAntes(radical, vogal, t) + t;
    return formas;
}

QStringList formasVerbais(const QString& palavra)
{
    const QString p = palavra.toLower();
    QString radical;
    QChar vogal;
    if (!infinitivo(p, radical, vogal))
        return {};
    QStringList formas;
    const auto junta = [&](const QString& forma) {
        if (forma != p && !formas.contains(forma))
            formas << forma;
    };
    for (const QString& t : terminacoes(vogal))
        junta(radicalAntes(radical, vogal, t) + t);
    // The infinitive with a pronoun after it: the object's takes the place of the "r" and
    // the vowel its accent ("abandoná-lo", "vencê-la", "parti-los"); the others follow it
    // whole ("encerrar-se").
    const QString semR = radical + (vogal == u'a' ? QStringLiteral("á") : vogal == u'e' ? QStringLiteral("ê") : QStringLiteral("i"));
    for (const char* o : {"lo", "la", "los", "las"})
        junta(semR + QLatin1Char('-') + QLatin1String(o));
    for (const char* o : {"se", "me", "te", "nos", "lhe", "lhes"})
        junta(p + QLatin1Char('-') + QLatin1String(o));
    return formas;
}

} // namespace speech
