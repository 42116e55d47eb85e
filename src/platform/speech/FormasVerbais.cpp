#include "platform/speech/FormasVerbais.h"

namespace speech {

namespace {

// The endings of a regular verb after its stem, by conjugation: the present, the past
// tenses, the future and conditional, the subjunctives, the personal infinitive, the
// gerund and participles, and the nouns of the doer and of the deed.
const QStringList& terminacoes(QChar vogal)
{
    static const QStringList ar = {
        "o", "as", "a", "amos", "ais", "am", "ei", "aste", "ou", "astes", "aram", "ava", "avas", "ávamos",
        "áveis", "avam", "ara", "aras", "áramos", "áreis", "arei", "arás", "ará", "aremos", "areis", "arão",
        "aria", "arias", "aríamos", "aríeis", "ariam", "e", "es", "emos", "eis", "em", "asse", "asses",
        "ássemos", "ásseis", "assem", "ares", "armos", "ardes", "arem", "ando", "ado", "ada", "ados", "adas",
        "ador", "adora", "amento"};
    static const QStringList er = {
        "o", "es", "e", "emos", "eis", "em", "i", "este", "eu", "estes", "eram", "ia", "ias", "íamos",
        "íeis", "iam", "era", "eras", "êramos", "êreis", "erei", "erás", "erá", "eremos", "ereis", "erão",
        "eria", "erias", "eríamos", "eríeis", "eriam", "a", "as", "amos", "ais", "am", "esse", "esses",
        "êssemos", "êsseis", "essem", "eres", "ermos", "erdes", "erem", "endo", "ido", "ida", "idos", "idas",
        "edor", "edora", "imento"};
    static const QStringList ir = {
        "o", "es", "e", "imos", "is", "em", "i", "iste", "iu", "istes", "iram", "ia", "ias", "íamos",
        "íeis", "iam", "ira", "iras", "íramos", "íreis", "irei", "irás", "irá", "iremos", "ireis", "irão",
        "iria", "irias", "iríamos", "iríeis", "iriam", "a", "as", "amos", "ais", "am", "isse", "isses",
        "íssemos", "ísseis", "issem", "ires", "irmos", "irdes", "irem", "indo", "ido", "ida", "idos", "idas",
        "idor", "idora", "imento"};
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

} // namespace

QStringList formasVerbais(const QString& palavra)
{
    const QString p = palavra.toLower();
    if (p.size() < 4 || p.back() != u'r')
        return {};
    const QChar vogal = p.at(p.size() - 2);
    if (vogal != u'a' && vogal != u'e' && vogal != u'i')
        return {};
    const QString radical = p.chopped(2);
    QStringList formas;
    for (const QString& t : terminacoes(vogal)) {
        const QString forma = radicalAntes(radical, vogal, t) + t;
        if (forma != p && !formas.contains(forma))
            formas << forma;
    }
    return formas;
}

} // namespace speech
