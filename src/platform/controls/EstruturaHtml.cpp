#include "platform/controls/EstruturaHtml.h"

#include "platform/controls/LimitesTexto.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <vector>

namespace controls {

namespace {

// Elements that Qt's reader lays out within a line. Any other element, unknown ones
// included, is taken as a block: a new paragraph then closes no paragraph above it,
// which can only make the measured nesting deeper than what Qt builds, never shallower.
bool emLinha(QStringView nome)
{
    static const char* const nomes[] = {"a",    "abbr", "acronym", "b",     "big", "cite", "code",   "dfn",
                                        "em",   "font", "i",       "kbd",   "nobr", "q",   "s",      "samp",
                                        "small", "span", "strike", "strong", "sub", "sup", "tt",     "u",
                                        "var"};
    return std::any_of(std::begin(nomes), std::end(nomes), [&](const char* n) { return nome == QLatin1String(n); });
}

// Elements that Qt's reader makes a paragraph (or a table cell) of.
bool paragrafo(QStringView nome)
{
    static const char* const nomes[] = {"p",  "div", "li", "h1",         "h2",  "h3",      "h4", "h5", "h6",
                                        "dt", "dd",  "td", "th",         "pre", "address", "hr", "center",
                                        "blockquote", "caption"};
    return std::any_of(std::begin(nomes), std::end(nomes), [&](const char* n) { return nome == QLatin1String(n); });
}

// Elements that never hold anything.
bool vazio(QStringView nome)
{
    return nome == u"br" || nome == u"hr" || nome == u"img" || nome == u"meta";
}

// The selectors of a style sheet, counted character by character as Qt's reader collects
// the text of a style element: a selector ends at "," or at the "{" of its rule, and one
// whose parts are joined by a blank (a descendant) or "~" (any earlier sibling) makes Qt
// walk over the elements above or before the one it tests. Blocks of "@media",
// "@supports" and "@document" hold rules; any other block holds declarations. Comments and
// quotes are read as selector text, which can only count more.
//
// Each selector that matches an element brings its rule's declarations to it, and Qt goes
// over all of them for each element (a few hundred selectors "*" of three declarations
// each take it milliseconds an element): the declarations of each rule (its ":"s) are
// counted for each of its selectors, by what an element must be for the selector to match
// it: any element ("*"), a tag name, ".class" or "#id", from the selector's last part (what
// else it asks can only make it match fewer elements).
struct SeletoresCss {
    qint64 folhas = 0;
    qint64 seletores = 0;
    qint64 descendentes = 0;

    // The declarations the selectors read so far bring to an element of tag `nome`, classes
    // `classes` and id `id`.
    qint64 declaracoesPara(const QString& nome, const QStringList& classes, const QString& id) const
    {
        if (m_declaracoes.isEmpty())
            return 0;
        qint64 n = m_declaracoes.value(QStringLiteral("*")) + m_declaracoes.value(nome);
        for (const QString& c : classes)
            n += m_declaracoes.value(u'.' + c);
        return id.isEmpty() ? n : n + m_declaracoes.value(u'#' + id);
    }

    void le(QChar c)
    {
        const bool emSeletores = m_blocos.empty() || m_blocos.back();
        if (c == u'{') {
            const QString preludio = m_preludio.toLower();
            const bool regras = preludio.startsWith(u"@media") || preludio.startsWith(u"@supports")
                || preludio.startsWith(u"@document");
            m_regra = emSeletores && !preludio.startsWith(u'@');
            if (m_regra)
                fimSeletor();
            else
                m_grupo.clear();
            m_declaracoesRegra = 0;
            m_blocos.push_back(emSeletores && regras);
            recomeca();
            return;
        }
        if (c == u'}') {
            if (m_regra)
                for (const QString& chave : m_grupo)
                    m_declaracoes[chave] += m_declaracoesRegra;
            m_regra = false;
            m_grupo.clear();
            if (!m_blocos.empty())
                m_blocos.pop_back();
            recomeca();
            return;
        }
        if (!emSeletores) {
            m_declaracoesRegra += m_regra && c == u':' ? 1 : 0;
            return;
        }
        if (c == u';') {
            recomeca();
            return;
        }
        if (c == u',') {
            fimSeletor();
            return;
        }
        if (c.isSpace()) {
            m_espaco = m_parte;
            return;
        }
        if (m_preludio.size() < 16)
            m_preludio += c;
        if (c == u'>' || c == u'+' || c == u'~') {
            m_caminha |= c == u'~';
            m_espaco = false;
            m_parte = false;
            m_ultimaParte.clear();
            return;
        }
        m_caminha |= m_espaco;
        // A part after a blank is the descendant's: the selector's last part starts again.
        if (m_espaco)
            m_ultimaParte.clear();
        m_espaco = false;
        m_parte = true;
        m_seletor = true;
        if (m_ultimaParte.size() < 64)
            m_ultimaParte += c;
    }

private:
    // What an element must be for a selector whose last part is `parte` to match it: "#id",
    // ".class", a tag name, or "*" for any element. Attribute tests and pseudo-classes only
    // narrow it.
    static QString chave(const QString& parte)
    {
        QString simples;
        int colchetes = 0;
        for (const QChar c : parte) {
            colchetes += c == u'[' ? 1 : c == u']' && colchetes > 0 ? -1 : 0;
            if (colchetes == 0 && c != u']')
                simples += c;
        }
        const auto nome = [&](qsizetype de) {
            qsizetype ate = de;
            while (ate < simples.size() && !QStringView(u".#:").contains(simples[ate]))
                ++ate;
            return simples.mid(de, ate - de);
        };
        if (const qsizetype id = simples.indexOf(u'#'); id >= 0)
            return u'#' + nome(id + 1);
        if (const qsizetype classe = simples.indexOf(u'.'); classe >= 0)
            return u'.' + nome(classe + 1);
        const QString tipo = nome(0).toLower();
        return tipo.isEmpty() ? QStringLiteral("*") : tipo;
    }

    void fimSeletor()
    {
        seletores += m_seletor ? 1 : 0;
        descendentes += m_seletor && m_caminha ? 1 : 0;
        if (m_seletor)
            m_grupo.push_back(chave(m_ultimaParte));
        m_seletor = m_parte = m_espaco = m_caminha = false;
        m_ultimaParte.clear();
    }

    void recomeca()
    {
        m_preludio.clear();
        m_ultimaParte.clear();
        m_seletor = m_parte = m_espaco = m_caminha = false;
    }

    QHash<QString, qint64> m_declaracoes; // by what an element must be for them to apply
    QStringList m_grupo;                  // the selectors of the rule being read
    bool m_regra = false;                 // in the declarations of a rule
    qint64 m_declaracoesRegra = 0;
    QString m_ultimaParte;                // the last part of the selector being read

    std::vector<bool> m_blocos; // the open blocks: true where they hold rules
    QString m_preludio;         // the start of the text before the next block
    bool m_seletor = false;     // the selector being read has a part
    bool m_parte = false;       // the last character ends a part (not a combinator)
    bool m_espaco = false;      // a blank came after a part
    bool m_caminha = false;     // the selector walks over other elements
};

class Leitura {
public:
    Leitura(QStringView html, int teto, double parte)
        : m_html(html)
        , m_teto(teto)
        , m_parte(parte)
    {
    }

    ProfundidadeHtml mede()
    {
        while (m_pos < m_html.size() && int(m_abertos.size()) <= m_teto) {
            const qsizetype inicio = m_pos;
            if (m_html[m_pos++] == u'<') {
                tag();
            } else {
                if (m_estilosAbertos > 0) {
                    m_estilo.le(m_html[inicio]);
                    ++m_caracteresEstilo;
                }
                caractere();
            }
            if (usada() > m_parte) {
                m_maxima.corte = inicio;
                break;
            }
            m_maxima.usada = usada();
        }
        return m_maxima;
    }

private:
    // The largest part of any one bound of a text that the text read so far takes.
    double usada() const
    {
        return std::max({double(m_elementos) / kElementosHtmlMaximos, double(m_paragrafos) / kBlocosMaximos,
                         double(m_caracteres) / kCaracteresMaximos, double(m_trabalho) / double(kTrabalhoTabelasMaximo),
                         double(m_trabalhoEstilos) / double(kTrabalhoEstilosMaximo),
                         double(m_trabalhoFiguras) / double(kTrabalhoFigurasMaximo),
                         double(m_estilo.seletores) / double(kSeletoresMaximos),
                         double(m_caracteresEstilo) / double(kCaracteresEstiloMaximos),
                         double(m_caracteresEstiloProprio) / double(kCaracteresEstiloProprioMaximos),
                         double(m_itensLista) / kItensListaMaximos});
    }

    struct Elemento {
        QString nome;
        bool tabela;
        bool estilo;
        int itens = 0;           // the items of a list
        qint64 declaracoes = 0; // the declarations of the style sheets that match it
    };

    bool prefixo(QChar c, qsizetype adiante = 0) const
    {
        return m_pos + adiante < m_html.size() && m_html[m_pos + adiante] == c;
    }

    void pulaBrancos()
    {
        while (m_pos < m_html.size() && m_html[m_pos].isSpace())
            ++m_pos;
    }

    // A character reference at m_pos (just after "&"): its character when it is a
    // numeric one Qt reads, and the position after it; otherwise "&" and nothing read.
    // A named reference never stands for a letter, so it is kept as written: no tag name
    // can come out of it, and the word ends at the same place either way.
    QString referencia()
    {
        const qsizetype inicio = m_pos;
        qsizetype fim = inicio;
        while (fim < m_html.size() && m_html[fim] != u';') {
            if (m_html[fim].isSpace() || fim + 1 - inicio > 9)
                return QStringLiteral("&");
            ++fim;
        }
        if (fim >= m_html.size() || fim == inicio || m_html[inicio] != u'#')
            return QStringLiteral("&");
        QStringView numero = m_html.mid(inicio + 1, fim - inicio - 1);
        int base = 10;
        if (!numero.isEmpty() && numero[0].toLower() == u'x') {
            numero = numero.mid(1);
            base = 16;
        }
        bool ok = false;
        const uint codigo = numero.toUInt(&ok, base);
        if (!ok)
            return QStringLiteral("&");
        m_pos = fim + 1;
        return QChar::requiresSurrogates(codigo) ? QString(QChar(QChar::highSurrogate(codigo))) + QChar(QChar::lowSurrogate(codigo))
                                                 : QString(QChar(char16_t(codigo)));
    }

    // A word as Qt reads tag names and attributes: quoted, or up to a blank, "=", "<",
    // ">" or "/>".
    QString palavra()
    {
        QString texto;
        if (prefixo(u'"') || prefixo(u'\'')) {
            const QChar aspa = m_html[m_pos++];
            while (m_pos < m_html.size()) {
                const QChar c = m_html[m_pos++];
                if (c == aspa)
                    break;
                if (c == u'&')
                    texto += referencia();
                else
                    texto += c;
            }
            return texto;
        }
        while (m_pos < m_html.size()) {
            const QChar c = m_html[m_pos];
            if (c == u'>' || (c == u'/' && prefixo(u'>', 1)) || c == u'<' || c == u'=' || c.isSpace())
                break;
            ++m_pos;
            if (c == u'&')
                texto += referencia();
            else
                texto += c;
        }
        return texto;
    }

    void atributos()
    {
        while (m_pos < m_html.size()) {
            pulaBrancos();
            if (prefixo(u'>') || prefixo(u'/'))
                break;
            const QString nome = palavra();
            if (nome.isEmpty())
                break;
            pulaBrancos();
            if (prefixo(u'=')) {
                ++m_pos;
                pulaBrancos();
                const QString valor = palavra();
                // A style attribute is a style sheet of its element's own.
                if (nome.compare(u"style", Qt::CaseInsensitive) == 0)
                    m_caracteresEstiloProprio += valor.size();
                // The class and id the style sheets' selectors match it by.
                if (nome.compare(u"class", Qt::CaseInsensitive) == 0)
                    m_classes = valor.split(u' ', Qt::SkipEmptyParts);
                if (nome.compare(u"id", Qt::CaseInsensitive) == 0)
                    m_id = valor;
            }
        }
    }

    void tag()
    {
        pulaBrancos();
        if (prefixo(u'!')) {
            ++m_pos;
            if (prefixo(u'-') && prefixo(u'-', 1)) {
                const qsizetype fim = m_html.indexOf(u"-->", m_pos + 2);
                m_pos = fim >= 0 ? fim + 3 : m_html.size();
            } else {
                pulaAte(u'>');
            }
            return;
        }
        if (prefixo(u'/')) {
            ++m_pos;
            const QString nome = palavra().toLower().trimmed();
            pulaAte(u'>');
            fecha(nome);
            return;
        }
        const QString nome = palavra().toLower();
        m_classes.clear();
        m_id.clear();
        // Attributes only after a blank, as Qt reads them.
        if (m_pos < m_html.size() && m_html[m_pos].isSpace())
            atributos();
        bool fechada = false;
        while (m_pos < m_html.size() && m_html[m_pos] != u'>') {
            if (m_html[m_pos] == u'/')
                fechada = true;
            ++m_pos;
        }
        ++m_pos;
        abre(nome, fechada);
    }

    void pulaAte(QChar c)
    {
        while (m_pos < m_html.size() && m_html[m_pos++] != c) {
        }
    }

    bool temAberto(QStringView nome) const
    {
        return std::any_of(m_abertos.begin(), m_abertos.end(), [&](const Elemento& e) { return e.nome == nome; });
    }

    QStringView topo() const { return m_abertos.empty() ? QStringView() : QStringView(m_abertos.back().nome); }

    static bool permitidoEm(QStringView nome, QStringView pai)
    {
        if (nome == u"dd")
            return pai == u"dt" || pai == u"dl";
        if (nome == u"dt")
            return pai == u"dl";
        if (nome == u"tr")
            return pai == u"table" || pai == u"thead" || pai == u"tbody" || pai == u"tfoot";
        if (nome == u"td" || nome == u"th")
            return pai == u"tr";
        if (nome == u"thead" || nome == u"tbody" || nome == u"tfoot" || nome == u"caption")
            return pai == u"table";
        if (nome == u"body")
            return pai != u"head";
        return true;
    }

    // A character of text (or one that an element stands for), in as many tables as are open.
    void caractere()
    {
        ++m_caracteres;
        if (m_tabelas > 0)
            m_trabalho += trabalhoCaracteres(m_tabelas, 1);
    }

    // A list item, counted in the nearest open list (or with the items outside any list).
    void item()
    {
        const auto lista = std::find_if(m_abertos.rbegin(), m_abertos.rend(),
                                        [](const Elemento& e) { return e.nome == u"ul" || e.nome == u"ol"; });
        const int itens = lista != m_abertos.rend() ? ++lista->itens : ++m_itensSoltos;
        m_itensLista = std::max(m_itensLista, itens);
    }

    void empilha(const QString& nome, qint64 declaracoes = 0)
    {
        const bool tabela = nome == u"table";
        const bool estilo = nome == u"style";
        m_abertos.push_back({nome, tabela, estilo, 0, declaracoes});
        m_declaracoesAbertas += declaracoes;
        m_tabelas += tabela ? 1 : 0;
        // Each style element is a style sheet of its own, matched against every element after it.
        m_estilosAbertos += estilo ? 1 : 0;
        m_estilo.folhas += estilo ? 1 : 0;
        if (paragrafo(nome) || tabela) {
            m_paragrafos += tabela ? 0 : 1;
            m_inicioParagrafo = m_caracteres;
        }
        if (nome == u"td" || nome == u"th")
            m_trabalho += trabalhoCelula(m_tabelas);
        m_maxima.elementos = std::max(m_maxima.elementos, int(m_abertos.size()));
        m_maxima.tabelas = std::max(m_maxima.tabelas, m_tabelas);
    }

    void desempilha()
    {
        m_tabelas -= m_abertos.back().tabela ? 1 : 0;
        m_estilosAbertos -= m_abertos.back().estilo ? 1 : 0;
        m_declaracoesAbertas -= m_abertos.back().declaracoes;
        m_abertos.pop_back();
    }

    // An element opens where Qt's reader puts it: a cell or row outside a table gets a
    // table made for it; a paragraph closes the paragraph it sits in (through elements
    // within a line); a paragraph or list item closes one it would sit in directly; the
    // parts of tables and lists close what they cannot sit in.
    void abre(const QString& nome, bool fechada)
    {
        if (nome.isEmpty())
            return;
        ++m_elementos;
        // The element is matched against the style sheets read so far, at its nesting; a
        // picture is placed after what its paragraph holds before it.
        const qint64 nivel = qint64(m_abertos.size()) + 1;
        m_trabalhoEstilos += 8 * (m_estilo.folhas + m_estilo.seletores) + m_estilo.descendentes * nivel * nivel;
        if (nome == u"img")
            m_trabalhoFiguras += m_caracteres - m_inicioParagrafo + 1;
        if (nome == u"li")
            item();
        // A line break or a picture is a character of the text; a rule, a paragraph.
        if (vazio(nome) || fechada) {
            caractere();
            m_paragrafos += paragrafo(nome) ? 1 : 0;
            m_trabalho += nome == u"td" || nome == u"th" ? trabalhoCelula(m_tabelas) : 0;
        }
        if ((nome == u"td" || nome == u"th") && !temAberto(u"tr")) {
            empilha(QStringLiteral("table"));
            empilha(QStringLiteral("tr"));
        } else if (nome == u"tr" && !temAberto(u"table")) {
            empilha(QStringLiteral("table"));
        }
        if (nome == u"p") {
            size_t bloco = m_abertos.size();
            while (bloco > 0 && emLinha(m_abertos[bloco - 1].nome))
                --bloco;
            if (bloco > 0 && m_abertos[bloco - 1].nome == u"p")
                while (m_abertos.size() > bloco)
                    desempilha();
        }
        if ((nome == u"p" || nome == u"li") && topo() == nome)
            desempilha();
        while (!m_abertos.empty() && !permitidoEm(nome, topo()))
            desempilha();
        // It takes the declarations that match it and, for what it inherits, those that
        // match each element it sits in: Qt gathers them again for each of them, so a deep
        // list under rules for every element costs as many times more.
        const qint64 declaracoes = m_estilo.declaracoesPara(nome, m_classes, m_id);
        m_trabalhoEstilos += kTrabalhoDeclaracao * (declaracoes + m_declaracoesAbertas);
        if (!fechada && !vazio(nome))
            empilha(nome, declaracoes);
    }

    // A close tag closes the nearest open element of its name, and is ignored when
    // there is none.
    void fecha(const QString& nome)
    {
        const auto it = std::find_if(m_abertos.rbegin(), m_abertos.rend(), [&](const Elemento& e) { return e.nome == nome; });
        if (nome.isEmpty() || it == m_abertos.rend())
            return;
        const size_t restam = size_t(std::distance(it, m_abertos.rend())) - 1;
        while (m_abertos.size() > restam)
            desempilha();
    }

    QStringView m_html;
    int m_teto;
    double m_parte;
    qsizetype m_pos = 0;
    std::vector<Elemento> m_abertos;
    int m_tabelas = 0;
    ProfundidadeHtml m_maxima;
    qint64 m_elementos = 0;
    qint64 m_paragrafos = 0;
    qint64 m_caracteres = 0;
    qint64 m_trabalho = 0;
    int m_estilosAbertos = 0;
    SeletoresCss m_estilo;
    qint64 m_declaracoesAbertas = 0; // the declarations matching the open elements
    qint64 m_trabalhoEstilos = 0;
    qint64 m_caracteresEstilo = 0;
    qint64 m_caracteresEstiloProprio = 0;
    int m_itensLista = 0;  // the most items of one list
    int m_itensSoltos = 0; // the items outside any list
    qint64 m_trabalhoFiguras = 0;
    qint64 m_inicioParagrafo = 0;
    QStringList m_classes; // the classes of the tag being read
    QString m_id;          // its id
};

} // namespace

ProfundidadeHtml medeProfundidadeHtml(QStringView html, int teto, double parte)
{
    return Leitura(html, teto, parte).mede();
}

int profundidadeQuadros(QTextDocument& doc)
{
    int maxima = 0;
    std::vector<std::pair<QTextFrame*, int>> pendentes{{doc.rootFrame(), 0}};
    while (!pendentes.empty()) {
        const auto [quadro, nivel] = pendentes.back();
        pendentes.pop_back();
        maxima = std::max(maxima, nivel);
        for (QTextFrame* filho : quadro->childFrames())
            pendentes.emplace_back(filho, nivel + 1);
    }
    return maxima;
}

} // namespace controls
