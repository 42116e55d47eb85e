#include "platform/speech/Gramatica.h"
#include "platform/paths/SafeRead.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <set>

namespace speech {
namespace {

using Frases = std::vector<FraseComando>;

// One node of the file as read: an element (its tag in upper case, its attributes and its
// children) or a text (no tag: its words, split once however often the text is expanded,
// and the letters of the longest one).
struct No {
    QString tag;
    QXmlStreamAttributes atributos;
    QStringList palavras;
    qsizetype maiorPalavra = 0;
    std::vector<int> filhos;
};

QStringList palavrasDe(const QString& texto)
{
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    QStringList p = texto.split(espacos, Qt::SkipEmptyParts);
    // A word may carry its display form and pronunciation after "/": only the word counts.
    for (QString& w : p)
        if (w.startsWith(QLatin1Char('/')))
            w = w.section(QLatin1Char('/'), 1, 1);
    p.removeAll(QString());
    return p;
}

// The file's elements, read one after the other (no recursion, so that no nesting can
// exhaust the stack); nested deeper than the bound, the file is refused.
struct Arvore {
    std::vector<No> nos; // the root element is node 0
    QString erro;
};

Arvore leArvore(const QByteArray& xml)
{
    Arvore a;
    QXmlStreamReader leitor(xml);
    std::vector<int> abertos;
    while (!leitor.atEnd() && a.erro.isEmpty()) {
        switch (leitor.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (int(abertos.size()) >= kProfundidadeMaximaGramatica) {
                a.erro = QStringLiteral("a gramática aninha mais de %1 elementos").arg(kProfundidadeMaximaGramatica);
                break;
            }
            if (abertos.empty() && !a.nos.empty()) {
                a.erro = QStringLiteral("a gramática não é um XML bem formado");
                break;
            }
            const int i = int(a.nos.size());
            a.nos.push_back(No{leitor.name().toString().toUpper(), leitor.attributes(), {}, 0, {}});
            if (!abertos.empty())
                a.nos[size_t(abertos.back())].filhos.push_back(i);
            abertos.push_back(i);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!abertos.empty())
                abertos.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!abertos.empty() && !leitor.isWhitespace()) {
                No texto;
                texto.palavras = palavrasDe(leitor.text().toString());
                for (const QString& w : texto.palavras)
                    texto.maiorPalavra = std::max(texto.maiorPalavra, w.size());
                const int i = int(a.nos.size());
                a.nos.push_back(std::move(texto));
                a.nos[size_t(abertos.back())].filhos.push_back(i);
            }
            break;
        default:
            break;
        }
    }
    if (a.erro.isEmpty() && (leitor.hasError() || a.nos.empty()))
        a.erro = QStringLiteral("a gramática não é um XML bem formado");
    return a;
}

// An attribute by its name in any letter case.
std::optional<QString> atributo(const No& e, const char* nome)
{
    for (const QXmlStreamAttribute& a : e.atributos)
        if (a.qualifiedName().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return a.value().toString();
    return std::nullopt;
}

// What the expansion of one rule gave, and what it depended on: the rules whose references
// were cut because they were being expanded around it (a rule that refers to one of them
// stops there), and every rule entered below it. It holds wherever the former are still
// open and none of the latter is.
struct Expandida {
    Frases frases;
    std::set<int> cortadas;
    std::set<int> entradas;
    int profundidade = 0; // how deep below the reference the expansion went
};

// A rule being expanded: what it has depended on so far.
struct EmExpansao {
    std::set<int> cortadas;
    std::set<int> entradas;
    int inicio = 0; // the depth of its reference
    int profundidade = 0;
};

// The expansions kept for one rule in one kind of context (beyond them the rule is expanded
// afresh, within the bound of steps).
constexpr size_t kExpansoesPorRegra = 16;

struct Expansor {
    const std::vector<No>& nos;
    std::map<int, int> regras; // rule identifier -> its node
    int maximo = 0;
    QString excedeu;           // why the expansion stopped (empty while it goes on)
    int profundidade = 0;      // elements being expanded, through rule references too
    std::set<int> abertas;     // rules being expanded (a rule that refers to itself stops there)
    qint64 passos = 0;         // elements visited and phrases built so far
    // Each rule is expanded once per context that can change what it gives (whether a
    // property name surrounds it, and the open rules it depends on): a rule referred to
    // many times is not expanded again, so a few kilobytes of rules that each name the
    // next three times cost a few steps per rule, not three to the power of their number.
    std::map<std::pair<int, bool>, std::vector<Expandida>> expandidas;
    std::vector<EmExpansao> emExpansao;

    explicit Expansor(const std::vector<No>& n) : nos(n) {}

    // Counts `n` steps of work; past the bound the expansion stops.
    bool passo(qint64 n = 1)
    {
        passos += n;
        if (passos > kPassosMaximosGramatica && excedeu.isEmpty())
            excedeu = QStringLiteral("a gramática leva mais de %1 passos para se expandir").arg(kPassosMaximosGramatica);
        return excedeu.isEmpty();
    }

    // Whether one more phrase of `palavras` words fits in `r`; when it does not, the
    // expansion stops.
    bool cabe(const Frases& r, qsizetype& total, qsizetype palavras)
    {
        if (int(r.size()) >= maximo)
            excedeu = QStringLiteral("a gramática tem mais de %1 frases").arg(maximo);
        else if (total + palavras > kMaximoPalavrasGramatica)
            excedeu = QStringLiteral("a gramática tem mais de %1 palavras").arg(kMaximoPalavrasGramatica);
        total += palavras;
        return excedeu.isEmpty() && passo();
    }

    // Every phrase of a then every phrase of b. Each phrase joined costs a step per word
    // copied into it: a phrase of many words joined again and again is as much work as
    // many phrases.
    Frases produto(const Frases& a, const Frases& b)
    {
        Frases r;
        qsizetype total = 0;
        for (const FraseComando& x : a) {
            for (const FraseComando& y : b) {
                const qsizetype palavras = x.palavras.size() + y.palavras.size();
                if (!cabe(r, total, palavras) || !passo(palavras))
                    return r;
                r.push_back(FraseComando{x.palavras + y.palavras, x.valor ? x.valor : y.valor});
            }
        }
        return r;
    }

    // The children of node e in order, each one after the other.
    Frases sequencia(int e, std::optional<QString> propriedade)
    {
        Frases r{FraseComando{}};
        for (const int n : nos[size_t(e)].filhos) {
            if (!excedeu.isEmpty())
                break;
            const No& filho = nos[size_t(n)];
            if (filho.tag.isEmpty()) {
                if (filho.maiorPalavra > kMaximoLetrasPalavra) {
                    excedeu = QStringLiteral("a gramática tem uma palavra de mais de %1 letras").arg(kMaximoLetrasPalavra);
                    break;
                }
                if (!filho.palavras.isEmpty())
                    r = produto(r, Frases{FraseComando{filho.palavras, std::nullopt}});
            } else {
                r = produto(r, elemento(n, propriedade));
            }
        }
        return r;
    }

    // What the rules being expanded around learn from one below them.
    void dependeDe(const std::set<int>& cortadas, const std::set<int>& entradas, int ate)
    {
        if (emExpansao.empty() || !passo(qint64(cortadas.size() + entradas.size())))
            return;
        EmExpansao& pai = emExpansao.back();
        pai.cortadas.insert(cortadas.begin(), cortadas.end());
        pai.entradas.insert(entradas.begin(), entradas.end());
        pai.profundidade = std::max(pai.profundidade, ate);
    }

    // The phrases of rule `id` (node `no`) referred to at the current depth.
    Frases regra(int id, int no, const std::optional<QString>& propriedade)
    {
        std::vector<Expandida>& feitas = expandidas[{id, propriedade.has_value()}];
        for (const Expandida& x : feitas) {
            if (!passo(qint64(1 + x.cortadas.size() + abertas.size())))
                return {};
            const bool vale = std::all_of(x.cortadas.begin(), x.cortadas.end(), [&](int r) { return abertas.count(r) > 0; })
                && std::none_of(abertas.begin(), abertas.end(), [&](int r) { return x.entradas.count(r) > 0; });
            if (!vale)
                continue;
            // The same expansion would go as deep from here.
            if (profundidade + x.profundidade > 2 * kProfundidadeMaximaGramatica) {
                excedeu = QStringLiteral("as regras da gramática se aninham em mais de %1 níveis").arg(2 * kProfundidadeMaximaGramatica);
                return {};
            }
            if (!passo(qint64(x.frases.size())))
                return {};
            dependeDe(x.cortadas, x.entradas, profundidade + x.profundidade);
            return x.frases;
        }
        abertas.insert(id);
        emExpansao.push_back(EmExpansao{{}, {id}, profundidade, profundidade});
        Frases r = sequencia(no, propriedade);
        EmExpansao feita = std::move(emExpansao.back());
        emExpansao.pop_back();
        abertas.erase(id);
        // A cut on a rule entered below this one is its own business.
        for (const int e : feita.entradas)
            feita.cortadas.erase(e);
        dependeDe(feita.cortadas, feita.entradas, feita.profundidade);
        if (excedeu.isEmpty() && feitas.size() < kExpansoesPorRegra)
            feitas.push_back(Expandida{r, feita.cortadas, feita.entradas, feita.profundidade - feita.inicio});
        return r;
    }

    Frases elemento(int indice, const std::optional<QString>& propriedadeDoPai)
    {
        if (!passo())
            return {};
        // Rules that refer to one another nest deeper than the file's elements: the same
        // bound holds for the whole expansion.
        struct Nivel {
            int& p;
            explicit Nivel(int& x) : p(++x) {}
            ~Nivel() { --p; }
        } nivel(profundidade);
        if (!emExpansao.empty())
            emExpansao.back().profundidade = std::max(emExpansao.back().profundidade, profundidade);
        if (profundidade > 2 * kProfundidadeMaximaGramatica) {
            excedeu = QStringLiteral("as regras da gramática se aninham em mais de %1 níveis").arg(2 * kProfundidadeMaximaGramatica);
            return {};
        }
        const No& e = nos[size_t(indice)];
        const QString& tag = e.tag;
        if (tag == QLatin1String("P") || tag == QLatin1String("PHRASE") || tag == QLatin1String("PN")) {
            const bool temNome = atributo(e, "PROPNAME").has_value() || propriedadeDoPai.has_value();
            std::optional<QString> valor = atributo(e, "VALSTR");
            if (!valor)
                valor = atributo(e, "VAL");
            if (!valor && temNome)
                valor = QString();
            Frases r = sequencia(indice, std::nullopt);
            if (valor)
                for (FraseComando& f : r)
                    f.valor = valor;
            return r;
        }
        if (tag == QLatin1String("L") || tag == QLatin1String("LIST")) {
            const std::optional<QString> prop = atributo(e, "PROPNAME");
            Frases r;
            qsizetype total = 0;
            for (const int c : e.filhos) {
                if (nos[size_t(c)].tag.isEmpty())
                    continue;
                for (FraseComando& f : elemento(c, prop)) {
                    if (!cabe(r, total, f.palavras.size()))
                        break;
                    r.push_back(std::move(f));
                }
                if (!excedeu.isEmpty())
                    break;
            }
            return r;
        }
        if (tag == QLatin1String("O") || tag == QLatin1String("OPT")) {
            Frases r = sequencia(indice, propriedadeDoPai);
            r.insert(r.begin(), FraseComando{});
            return r;
        }
        if (tag == QLatin1String("RULEREF")) {
            const int id = atributo(e, "REFID").value_or(QString()).toInt();
            const auto it = regras.find(id);
            if (it == regras.end())
                return {};
            if (abertas.count(id)) {
                if (!emExpansao.empty())
                    emExpansao.back().cortadas.insert(id);
                return {};
            }
            return regra(id, it->second, propriedadeDoPai);
        }
        // Elements the recogniser has no use for (comments, resources) add nothing.
        return Frases{FraseComando{}};
    }
};

} // namespace

Gramatica leGramatica(const QByteArray& xml, int regra, int maximo)
{
    Gramatica g;
    const Arvore arvore = leArvore(xml);
    if (!arvore.erro.isEmpty()) {
        g.erro = arvore.erro;
        return g;
    }
    Expansor x(arvore.nos);
    x.maximo = maximo;
    for (const int r : arvore.nos.front().filhos) {
        const No& no = arvore.nos[size_t(r)];
        const std::optional<QString> id = atributo(no, "ID");
        if (no.tag == QLatin1String("RULE") && id)
            x.regras.emplace(id->toInt(), r);
    }
    const auto it = x.regras.find(regra);
    if (it == x.regras.end()) {
        g.erro = QStringLiteral("a gramática não tem a regra %1").arg(regra);
        return g;
    }
    x.abertas.insert(regra);
    Frases frases = x.sequencia(it->second, std::nullopt);
    if (!x.excedeu.isEmpty()) {
        g.erro = x.excedeu;
        return g;
    }
    QSet<QString> distintas;
    for (FraseComando& f : frases) {
        for (const QString& w : f.palavras) {
            distintas.insert(w);
            if (distintas.size() > kMaximoPalavrasDistintas) {
                g.frases.clear();
                g.erro = QStringLiteral("a gramática tem mais de %1 palavras diferentes").arg(kMaximoPalavrasDistintas);
                return g;
            }
        }
        if (!f.palavras.isEmpty())
            g.frases.push_back(std::move(f));
    }
    if (g.frases.empty())
        g.erro = QStringLiteral("a regra %1 da gramática não tem nenhuma frase").arg(regra);
    return g;
}

Gramatica leArquivoGramatica(const QString& arquivo, int regra)
{
    Gramatica g;
    // Only a regular file is opened (a device or a pipe named comandos.xml never ends), and
    // its size is checked before anything of it is read.
    const QFileInfo info(arquivo);
    if (!info.isFile()) {
        g.erro = QStringLiteral("o arquivo da gramática não pode ser lido");
        return g;
    }
    if (info.size() > kTamanhoMaximoGramatica) {
        g.erro = QStringLiteral("o arquivo da gramática tem mais de %1 bytes").arg(kTamanhoMaximoGramatica);
        return g;
    }
    QFile f(arquivo);
    if (!paths::openForReading(f)) {
        g.erro = QStringLiteral("o arquivo da gramática não pode ser lido");
        return g;
    }
    // The file may have grown since: no more than the bound is read.
    const QByteArray xml = f.read(kTamanhoMaximoGramatica + 1);
    if (xml.size() > kTamanhoMaximoGramatica) {
        g.erro = QStringLiteral("o arquivo da gramática tem mais de %1 bytes").arg(kTamanhoMaximoGramatica);
        return g;
    }
    return leGramatica(xml, regra);
}

QString jsgf(const QStringList& alternativas, bool repetida)
{
    const QString corpo = QStringLiteral("( %1 )").arg(alternativas.join(QStringLiteral(" | ")));
    return QStringLiteral("#JSGF V1.0;\ngrammar trovo;\npublic <frase> = %1%2;\n")
        .arg(corpo, repetida ? QStringLiteral("+") : QString());
}

QString sequenciaJsgf(const QStringList& palavras)
{
    QString corpo = palavras.value(0);
    QString fecha;
    for (qsizetype i = 1; i < palavras.size(); ++i) {
        corpo += QStringLiteral(" [ ") + palavras[i];
        fecha += QStringLiteral(" ]");
    }
    return corpo + fecha;
}

} // namespace speech
