#pragma once
// Random command grammars (comandos.xml) for the grammar's fuzzer (bench/grammar_fuzz.cpp)
// and its short seeded run in the suite: each one a file within the size bound that mixes
// every feature the grammar reader knows (rules, phrases, lists, optional parts, references
// known, unknown and circular, property names and values in any letter case, entities,
// CDATA, comments, unknown elements, words with a display form, accented, long and very
// long words) with the shapes that make the work grow: wide lists of many distinct words,
// masses of references to one long phrase, one long word shared by thousands of phrases,
// products of lists, rules that name the next one several times.
#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace gramaticas {

// One grammar and a short description of how it was made (the shape and its sizes).
struct Gramatica {
    QByteArray xml;
    QByteArray forma;
};

// The size of a file the player reads (the grammar's bound is 1 MB).
inline constexpr qsizetype kTamanhoAlvo = 1000 * 1000;

// The n-th word made of syllables: distinct words for distinct n.
inline QByteArray silabas(uint64_t n)
{
    static const char* const s[] = {"ba", "ce", "di", "fo", "gu", "la", "me", "ni", "po", "ru",
                                    "sa", "te", "vi", "zo", "ma", "no", "pa", "ri", "to", "cu"};
    QByteArray w;
    do {
        w += s[n % 20];
        n /= 20;
    } while (n);
    return w;
}

inline QByteArray documento(const QByteArray& regra1, const QByteArray& outras = {})
{
    return "<GRAMMAR><RULE ID=\"1\">" + regra1 + "</RULE>" + outras + "</GRAMMAR>";
}

// `frases` phrases, each a word of its own followed by rule 2: one word of `letras` letters.
inline QByteArray palavraPartilhada(int frases, int letras)
{
    QByteArray l = "<L PROPNAME=\"cmd\">";
    for (int i = 0; i < frases; ++i)
        l += "<P VALSTR=\"V\">" + silabas(uint64_t(i)) + "<RULEREF REFID=\"2\"/></P>";
    return documento(l + "</L>", "<RULE ID=\"2\"><P>" + QByteArray(letras, 'x') + "</P></RULE>");
}

// A list of `refs` phrases, each rule 2 (one phrase of `palavras` words), then, when
// `morta`, a rule that does not exist: each phrase of the list comes to nothing.
inline QByteArray referenciasEmMassa(int refs, int palavras, bool morta)
{
    QByteArray l = "<L>";
    const QByteArray p = QByteArray("<P><RULEREF REFID=\"2\"/>") + (morta ? "<RULEREF REFID=\"9\"/>" : "") + "</P>";
    l += p.repeated(refs);
    return documento(l + "</L>", "<RULE ID=\"2\"><P>" + QByteArray("w ").repeated(palavras) + "</P></RULE>");
}

// The kinds of words of a vocabulary: made of syllables (the n-th word is distinct from the
// others), as long as the bound of letters lets them be, or numbers as long (the voice
// says each group of digits: some 200 sounds for one word).
enum class Vocabulario { Silabas, Longas, Numeros };

inline QByteArray palavraDo(Vocabulario v, uint64_t n, qsizetype letras = 64)
{
    if (v == Vocabulario::Longas)
        return (silabas(n) + QByteArray("ba").repeated(letras)).left(letras);
    if (v == Vocabulario::Numeros)
        return QByteArray::number(qulonglong(n)).rightJustified(letras, '7');
    return silabas(n);
}

// `frases` phrases of `palavras` words each: every word of the file a different one, or,
// with a `vocabulario`, words drawn from that many.
inline QByteArray listaDeFrases(int frases, int palavras, uint64_t vocabulario = 0, Vocabulario v = Vocabulario::Silabas)
{
    std::mt19937_64 sorteio(vocabulario);
    QByteArray l = "<L PROPNAME=\"cmd\">";
    uint64_t n = 0;
    for (int i = 0; i < frases; ++i) {
        l += "<P VALSTR=\"V\">";
        for (int j = 0; j < palavras; ++j, ++n)
            l += (j ? " " : "") + palavraDo(v, vocabulario ? sorteio() % vocabulario : n);
        l += "</P>";
    }
    return documento(l + "</L>");
}

// The grammars found to cost the most (under the bounds of words, phrases and steps alone),
// each with what the player says of it now.
struct Linha {
    const char* nome;
    QByteArray xml;
    const char* motivo; // why it is refused; "" when it is taken
    bool naLeitura;     // refused as the file is read (else by the recogniser, or taken)
};

inline std::vector<Linha> linhas()
{
    return {
        {"4,999 phrases sharing a word of 150,000 letters", palavraPartilhada(4999, 150000), "uma palavra de mais de 64 letras",
         true},
        {"4,999 phrases sharing a word of 60,000 letters", palavraPartilhada(4999, 60000), "uma palavra de mais de 64 letras",
         true},
        {"20,000 references to a phrase of 49,995 words, each ending in nothing", referenciasEmMassa(20000, 49995, true),
         "mais de 10000 palavras", true},
        {"20,000 references to a phrase of 9,995 words, each ending in nothing", referenciasEmMassa(20000, 9995, true),
         "mais de 1000000 passos", true},
        {"4,999 phrases of 10 distinct words", listaDeFrases(4999, 10), "mais de 10000 palavras", true},
        {"999 phrases of 10 distinct words", listaDeFrases(999, 10), "mais de 1000 palavras diferentes", true},
        {"3,257 phrases of 11 words out of 58", listaDeFrases(3257, 11, 58), "mais de 10000 palavras", true},
        {"785 phrases of 10 words out of 553 numbers of 64 digits", listaDeFrases(785, 10, 553, Vocabulario::Numeros),
         "mais de 100000 sons", false},
        {"100 phrases of 10 distinct words of 64 letters", listaDeFrases(100, 10, 0, Vocabulario::Longas), "", false},
    };
}

class Gerador {
public:
    explicit Gerador(uint64_t semente) : m_rng(semente) {}

    Gramatica proxima()
    {
        for (;;) {
            m_regras.clear();
            m_proximaRegra = 2;
            m_longas = sorte(0.3);
            Gramatica g;
            const int forma = int(inteiro(0, 8));
            QByteArray corpo;
            switch (forma) {
            case 0: corpo = arvore(g.forma); break;
            case 1: corpo = listaLarga(g.forma); break;
            case 2: corpo = formaReferencias(g.forma); break;
            case 3: corpo = formaPartilhada(g.forma); break;
            case 4: corpo = produtoDeListas(g.forma); break;
            case 5: corpo = regrasMultiplicadas(g.forma); break;
            case 6: corpo = arvore(g.forma) + listaLarga(g.forma); break;
            case 7: corpo = formaPartilhada(g.forma) + formaReferencias(g.forma); break;
            default: corpo = produtoDeListas(g.forma) + arvore(g.forma); break;
            }
            QByteArray x = sorte(0.5) ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" : "";
            const QByteArray raiz = tag("GRAMMAR");
            x += "<" + raiz + ">";
            if (sorte(0.2))
                x += "<!-- " + palavrasSoltas(3) + " -->";
            x += elementoRegra(1, corpo);
            for (const QByteArray& r : m_regras)
                x += r;
            x += "</" + raiz + ">";
            // Shapes drawn too large for the file are drawn again.
            if (x.size() <= kTamanhoAlvo) {
                g.xml = x;
                return g;
            }
        }
    }

private:
    uint64_t inteiro(uint64_t de, uint64_t ate) { return std::uniform_int_distribution<uint64_t>(de, ate)(m_rng); }
    bool sorte(double p) { return std::bernoulli_distribution(p)(m_rng); }
    // A size from 1 to `maximo`, most of them small (uniform in its logarithm).
    uint64_t tamanho(uint64_t maximo)
    {
        const double e = std::uniform_real_distribution<double>(0.0, std::log(double(maximo) + 1.0))(m_rng);
        return std::max<uint64_t>(1, std::min<uint64_t>(maximo, uint64_t(std::exp(e))));
    }

    // A tag or attribute name in upper, lower or mixed case, in its long form now and then.
    QByteArray tag(const char* nome)
    {
        QByteArray t(nome);
        if (sorte(0.1)) {
            if (t == "P")
                t = sorte(0.5) ? "PHRASE" : "PN";
            else if (t == "L")
                t = "LIST";
            else if (t == "O")
                t = "OPT";
        }
        if (sorte(0.2))
            return t.toLower();
        if (sorte(0.05) && t.size() > 1)
            return t.left(1) + t.mid(1).toLower();
        return t;
    }

    // A word of the lessons, a word of syllables (the n-th one is distinct from the others),
    // or one with what a file may carry: accents, entities, a display form, digits, signs.
    QByteArray palavra()
    {
        static const char* const comuns[] = {"avançar", "próximo", "voltar", "recuar", "cancelar", "confirmar",
                                             "executar", "link", "fim", "sair", "ok", "sim", "não", "gato",
                                             "casa", "menu", "ajuda", "início", "página", "lição"};
        const int tipo = int(inteiro(0, 99));
        if (tipo < 40)
            return comuns[inteiro(0, std::size(comuns) - 1)];
        if (tipo < 75)
            return silabas(inteiro(0, 200000));
        if (tipo < 80)
            return "/" + silabas(inteiro(0, 1000)) + "/" + silabas(inteiro(0, 1000)) + ";";
        if (tipo < 84)
            return "a&amp;b&#231;&#x00E3;o";
        if (tipo < 88)
            return QByteArray::number(qulonglong(inteiro(0, 1000000)));
        if (tipo < 90)
            return "!?-";
        // Words near or past the bound of letters, in some grammars only (one such word
        // refuses a grammar: the others must go on to what costs more).
        if (tipo < 99 || !m_longas)
            return QByteArray("ba").repeated(qsizetype(tamanho(32)));
        return QByteArray("x").repeated(qsizetype(sorte(0.5) ? inteiro(60, 70) : tamanho(200000)));
    }

    QByteArray palavrasSoltas(qsizetype n)
    {
        QByteArray t;
        for (qsizetype i = 0; i < n; ++i)
            t += (i ? (sorte(0.1) ? "\n\t " : " ") : "") + palavra();
        return t;
    }

    // A phrase's attributes: a property name and a value now and then.
    QByteArray atributos()
    {
        QByteArray a;
        if (sorte(0.3))
            a += " " + tag("PROPNAME") + "=\"cmd\"";
        if (sorte(0.3))
            a += " " + tag(sorte(0.5) ? "VALSTR" : "VAL") + "=\"" + silabas(inteiro(0, 50)).toUpper() + "\"";
        return a;
    }

    // A new rule with this body; its identifier.
    int regra(const QByteArray& corpo)
    {
        const int id = m_proximaRegra++;
        m_regras.push_back(elementoRegra(id, corpo));
        return id;
    }

    QByteArray elementoRegra(int id, const QByteArray& corpo)
    {
        const QByteArray r = tag("RULE");
        return "<" + r + " " + tag("ID") + "=\"" + QByteArray::number(id) + "\">" + corpo + "</" + r + ">";
    }

    QByteArray referencia(int id) { return "<" + tag("RULEREF") + " " + tag("REFID") + "=\"" + QByteArray::number(id) + "\"/>"; }

    // A random element, `nivel` deep: nests now and then past the bound of 32.
    QByteArray elemento(int nivel, int& orcamento)
    {
        if (--orcamento <= 0 || nivel > 36)
            return palavrasSoltas(1);
        const int tipo = int(inteiro(0, 99));
        const int filhos = int(tamanho(nivel < 3 ? 12 : 4));
        if (tipo < 30) {
            const QByteArray p = tag("P");
            QByteArray x = "<" + p + atributos() + ">" + palavrasSoltas(qsizetype(tamanho(6)));
            for (int i = 0; i < filhos && sorte(0.6); ++i)
                x += elemento(nivel + 1, orcamento);
            return x + "</" + p + ">";
        }
        if (tipo < 55) {
            const QByteArray l = tag("L");
            QByteArray x = "<" + l + (sorte(0.4) ? " " + tag("PROPNAME") + "=\"cmd\"" : QByteArray()) + ">";
            for (int i = 0; i < filhos; ++i)
                x += elemento(nivel + 1, orcamento);
            return x + "</" + l + ">";
        }
        if (tipo < 70) {
            const QByteArray o = tag("O");
            return "<" + o + ">" + elemento(nivel + 1, orcamento) + "</" + o + ">";
        }
        if (tipo < 88) {
            // A known rule, rule 1, one that may not exist, or a new one.
            const int r = int(inteiro(0, 3));
            if (r == 0 && m_proximaRegra > 2)
                return referencia(int(inteiro(2, uint64_t(m_proximaRegra - 1))));
            if (r == 1)
                return referencia(1);
            if (r == 2)
                return referencia(int(inteiro(2, 60)));
            return referencia(regra(elemento(nivel + 1, orcamento)));
        }
        if (tipo < 92)
            return "<![CDATA[" + palavrasSoltas(2) + "]]>";
        if (tipo < 96)
            return "<!-- " + palavrasSoltas(2) + " -->";
        return "<RESOURCE NAME=\"x\">" + palavrasSoltas(1) + "</RESOURCE>";
    }

    QByteArray arvore(QByteArray& forma)
    {
        int orcamento = int(tamanho(3000));
        forma += "tree(" + QByteArray::number(orcamento) + ") ";
        QByteArray x;
        for (int i = 0, n = int(tamanho(8)); i < n; ++i)
            x += elemento(0, orcamento);
        return x;
    }

    // A list of up to 6,000 phrases of up to 12 words each, from a vocabulary of up to
    // 60,000 distinct words.
    // The words of the vocabulary are made of syllables, or are as long as the bound of
    // letters lets them be: made of syllables, or numbers (the voice says each digit or
    // group of digits, hundreds of sounds for one word).
    QByteArray listaLarga(QByteArray& forma)
    {
        const uint64_t frases = tamanho(6000), palavras = tamanho(12), vocabulario = tamanho(60000);
        const auto tipo = Vocabulario(inteiro(0, 2));
        const qsizetype letras = qsizetype(inteiro(40, 64));
        forma += "wide(" + QByteArray::number(qulonglong(frases)) + "x" + QByteArray::number(qulonglong(palavras)) + ",v"
                 + QByteArray::number(qulonglong(vocabulario))
                 + (tipo == Vocabulario::Longas ? ",long" : tipo == Vocabulario::Numeros ? ",digits" : "") + ") ";
        const QByteArray l = tag("L");
        QByteArray x = "<" + l + " " + tag("PROPNAME") + "=\"cmd\">";
        for (uint64_t i = 0; i < frases; ++i) {
            x += "<P" + atributos() + ">";
            for (uint64_t j = 0; j < palavras; ++j)
                x += (j ? " " : "") + palavraDo(tipo, inteiro(0, vocabulario - 1), letras);
            x += "</P>";
        }
        return x + "</" + l + ">";
    }

    // Up to 20,000 references to a rule of one phrase of up to 50,000 words, each in a
    // phrase of its own that may end in a rule that does not exist.
    QByteArray formaReferencias(QByteArray& forma)
    {
        const uint64_t refs = tamanho(20000), palavras = tamanho(50000);
        const bool vazia = sorte(0.5);
        forma += "refs(" + QByteArray::number(qulonglong(refs)) + "x" + QByteArray::number(qulonglong(palavras))
                 + (vazia ? ",dead" : "") + ") ";
        const int id = regra("<P>" + QByteArray("w ").repeated(qsizetype(palavras)) + "</P>");
        QByteArray x = "<L>";
        for (uint64_t i = 0; i < refs; ++i)
            x += "<P>" + referencia(id) + (vazia ? "<RULEREF REFID=\"999\"/>" : "") + "</P>";
        return x + "</L>";
    }

    // Up to 5,000 phrases that each end in one rule's word of up to 200,000 letters.
    QByteArray formaPartilhada(QByteArray& forma)
    {
        const uint64_t frases = tamanho(5000), letras = tamanho(200000);
        forma += "shared(" + QByteArray::number(qulonglong(frases)) + "x" + QByteArray::number(qulonglong(letras)) + ") ";
        const int id = regra("<P>" + QByteArray("y").repeated(qsizetype(letras)) + "</P>");
        QByteArray x = "<L " + tag("PROPNAME") + "=\"cmd\">";
        for (uint64_t i = 0; i < frases; ++i)
            x += "<P VALSTR=\"V\">" + silabas(i) + referencia(id) + "</P>";
        return x + "</L>";
    }

    // Up to 8 lists one after the other, each of up to 40 phrases of up to 300 words.
    QByteArray produtoDeListas(QByteArray& forma)
    {
        const uint64_t listas = tamanho(8), frases = tamanho(40), palavras = tamanho(300);
        forma += "product(" + QByteArray::number(qulonglong(listas)) + "x" + QByteArray::number(qulonglong(frases)) + "x"
                 + QByteArray::number(qulonglong(palavras)) + ") ";
        QByteArray x;
        for (uint64_t i = 0; i < listas; ++i) {
            x += "<L>";
            for (uint64_t j = 0; j < frases; ++j)
                x += "<P>" + palavrasSoltas(qsizetype(palavras)) + "</P>";
            x += "</L>";
        }
        return x;
    }

    // Up to 40 rules, each a list naming the next one up to 4 times, the last one a phrase,
    // nothing, or a reference back.
    QByteArray regrasMultiplicadas(QByteArray& forma)
    {
        const int n = int(tamanho(40)), vezes = int(inteiro(2, 4)), fim = int(inteiro(0, 2));
        forma += "rules(" + QByteArray::number(n) + "x" + QByteArray::number(vezes) + ",end" + QByteArray::number(fim) + ") ";
        const int primeira = m_proximaRegra;
        std::vector<QByteArray> corpos;
        for (int i = 0; i < n; ++i) {
            QByteArray l = "<L>";
            for (int k = 0; k < vezes; ++k)
                l += referencia(primeira + i + 1);
            if (sorte(0.3))
                l += "<P>" + palavrasSoltas(2) + "</P>";
            corpos.push_back(l + "</L>");
        }
        corpos.push_back(fim == 0 ? "<P VALSTR=\"F\">" + palavrasSoltas(qsizetype(tamanho(50))) + "</P>"
                                  : fim == 1 ? QByteArray("<L></L>") : referencia(primeira));
        for (const QByteArray& c : corpos)
            regra(c);
        return referencia(primeira);
    }

    std::mt19937_64 m_rng;
    std::vector<QByteArray> m_regras;
    int m_proximaRegra = 2;
    bool m_longas = false;
};

} // namespace gramaticas
