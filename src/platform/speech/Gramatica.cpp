#include "platform/speech/Gramatica.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

namespace speech {
namespace {

using Frases = std::vector<FraseComando>;

// An attribute by its name in any letter case.
std::optional<QString> atributo(const QDomElement& e, const char* nome)
{
    const QDomNamedNodeMap atributos = e.attributes();
    for (int i = 0; i < atributos.count(); ++i) {
        const QDomAttr a = atributos.item(i).toAttr();
        if (a.name().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return a.value();
    }
    return std::nullopt;
}

struct Expansor {
    std::map<int, QDomElement> regras;
    int maximo = 0;
    bool excedeu = false;
    std::set<int> abertas; // rules being expanded (a rule that refers to itself stops there)

    static QString nome(const QDomElement& e) { return e.tagName().toUpper(); }

    static QStringList palavrasDe(const QString& texto)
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

    // Every phrase of a then every phrase of b.
    Frases produto(const Frases& a, const Frases& b)
    {
        Frases r;
        for (const FraseComando& x : a) {
            for (const FraseComando& y : b) {
                if (int(r.size()) >= maximo) {
                    excedeu = true;
                    return r;
                }
                FraseComando f{x.palavras + y.palavras, x.valor ? x.valor : y.valor};
                r.push_back(std::move(f));
            }
        }
        return r;
    }

    // The children of e in order, each one after the other.
    Frases sequencia(const QDomElement& e, std::optional<QString> propriedade)
    {
        Frases r{FraseComando{}};
        for (QDomNode n = e.firstChild(); !n.isNull() && !excedeu; n = n.nextSibling()) {
            if (n.isText() || n.isCDATASection()) {
                const QStringList w = palavrasDe(n.nodeValue());
                if (!w.isEmpty())
                    r = produto(r, Frases{FraseComando{w, std::nullopt}});
            } else if (n.isElement()) {
                r = produto(r, elemento(n.toElement(), propriedade));
            }
        }
        return r;
    }

    Frases elemento(const QDomElement& e, const std::optional<QString>& propriedadeDoPai)
    {
        const QString tag = nome(e);
        if (tag == QLatin1String("P") || tag == QLatin1String("PHRASE") || tag == QLatin1String("PN")) {
            const bool temNome = atributo(e, "PROPNAME").has_value() || propriedadeDoPai.has_value();
            std::optional<QString> valor = atributo(e, "VALSTR");
            if (!valor)
                valor = atributo(e, "VAL");
            if (!valor && temNome)
                valor = QString();
            Frases r = sequencia(e, std::nullopt);
            if (valor)
                for (FraseComando& f : r)
                    f.valor = valor;
            return r;
        }
        if (tag == QLatin1String("L") || tag == QLatin1String("LIST")) {
            const std::optional<QString> prop = atributo(e, "PROPNAME");
            Frases r;
            for (QDomElement c = e.firstChildElement(); !c.isNull() && !excedeu; c = c.nextSiblingElement()) {
                for (FraseComando& f : elemento(c, prop)) {
                    if (int(r.size()) >= maximo) {
                        excedeu = true;
                        break;
                    }
                    r.push_back(std::move(f));
                }
            }
            return r;
        }
        if (tag == QLatin1String("O") || tag == QLatin1String("OPT")) {
            Frases r = sequencia(e, propriedadeDoPai);
            r.insert(r.begin(), FraseComando{});
            return r;
        }
        if (tag == QLatin1String("RULEREF")) {
            const int id = atributo(e, "REFID").value_or(QString()).toInt();
            const auto it = regras.find(id);
            if (it == regras.end() || abertas.count(id))
                return {};
            abertas.insert(id);
            Frases r = sequencia(it->second, propriedadeDoPai);
            abertas.erase(id);
            return r;
        }
        // Elements the recogniser has no use for (comments, resources) add nothing.
        return Frases{FraseComando{}};
    }
};

} // namespace

Gramatica leGramatica(const QByteArray& xml, int regra, int maximo)
{
    Gramatica g;
    QDomDocument doc;
    const auto lido = doc.setContent(xml);
    if (!lido) {
        g.erro = QStringLiteral("the grammar is not well-formed XML");
        return g;
    }
    Expansor x;
    x.maximo = maximo;
    for (QDomElement r = doc.documentElement().firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        const std::optional<QString> id = atributo(r, "ID");
        if (Expansor::nome(r) == QLatin1String("RULE") && id)
            x.regras.emplace(id->toInt(), r);
    }
    const auto it = x.regras.find(regra);
    if (it == x.regras.end()) {
        g.erro = QStringLiteral("the grammar has no rule %1").arg(regra);
        return g;
    }
    x.abertas.insert(regra);
    Frases frases = x.sequencia(it->second, std::nullopt);
    if (x.excedeu) {
        g.erro = QStringLiteral("the grammar has more than %1 phrases").arg(maximo);
        return g;
    }
    for (FraseComando& f : frases)
        if (!f.palavras.isEmpty())
            g.frases.push_back(std::move(f));
    if (g.frases.empty())
        g.erro = QStringLiteral("rule %1 of the grammar holds no phrase").arg(regra);
    return g;
}

Gramatica leArquivoGramatica(const QString& arquivo, int regra)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        Gramatica g;
        g.erro = QStringLiteral("the grammar file cannot be read");
        return g;
    }
    return leGramatica(f.readAll(), regra);
}

QString jsgf(const QStringList& alternativas, bool repetida)
{
    const QString corpo = QStringLiteral("( %1 )").arg(alternativas.join(QStringLiteral(" | ")));
    return QStringLiteral("#JSGF V1.0;\ngrammar trovo;\npublic <frase> = %1%2;\n")
        .arg(corpo, repetida ? QStringLiteral("+") : QString());
}

} // namespace speech
