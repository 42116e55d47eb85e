#pragma once
// Random text documents of the kinds a lesson may hold, for the fuzzer of the text readers
// (bench/texts_fuzz) and its short seeded run in the suite. Each document mixes what Qt's
// HTML reader knows (style sheets with selectors of every kind, `style=` attributes,
// pictures, tables, lists, floats, text that must not wrap, spacing, character references,
// long words), or is RTF or plain text, and stays within the bytes a text may have. Sizes
// are drawn on a logarithmic scale, so that the few huge counts a hostile lesson would
// pick come up as often as the ordinary ones. The same documents come in the letters of
// other writing systems (documentoEmEscritas): scripts written without spaces, whose line
// breaking Qt finds by dictionary or by syllable (Thai, Lao, Khmer, Burmese, Tibetan), and
// ideographs, each alone or mixed, as runs of one letter or of letters at random.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <string_view>

namespace geradortextos {

struct Documento {
    QByteArray dados;
    int formato = 4;  // the document format code: 2 plain text, 4 HTML, 5 RTF
    std::string receita; // what went into it, for the report of a finding
    bool utf8 = false;   // a plain text in UTF-8 (a lesson's own text), not code page 1252
    const char* escrita = "Latin"; // the writing system of its letters
};

// The letters of a writing system: a range of code points.
struct Escrita {
    const char* nome;
    char32_t de;
    char32_t ate;
};

inline constexpr Escrita kEscritas[] = {
    {"Thai", 0x0E01, 0x0E2E},    {"Lao", 0x0E81, 0x0EAE},      {"Khmer", 0x1780, 0x17B3},
    {"Burmese", 0x1000, 0x102A}, {"Tibetan", 0x0F40, 0x0F6C},  {"CJK", 0x4E00, 0x9FFF},
    {"Hiragana", 0x3041, 0x3096}, {"Hangul", 0xAC00, 0xD7A3},
    // Scripts written right to left, joined, or shaped from syllables and marks.
    {"Arabic", 0x0621, 0x064A},  {"Hebrew", 0x05D0, 0x05EA},   {"Syriac", 0x0710, 0x072F},
    {"Thaana", 0x0780, 0x07A5},  {"N'Ko", 0x07CA, 0x07EA},     {"Devanagari", 0x0915, 0x0939},
    {"Bengali", 0x0995, 0x09B9}, {"Gurmukhi", 0x0A15, 0x0A39}, {"Gujarati", 0x0A95, 0x0AB9},
    {"Oriya", 0x0B15, 0x0B39},   {"Tamil", 0x0B95, 0x0BB9},    {"Telugu", 0x0C15, 0x0C39},
    {"Kannada", 0x0C95, 0x0CB9}, {"Malayalam", 0x0D15, 0x0D39}, {"Sinhala", 0x0D9A, 0x0DC6},
    {"Mongolian", 0x1820, 0x1877}, {"Tai Tham", 0x1A20, 0x1A54}, {"Balinese", 0x1B05, 0x1B33},
    {"Javanese", 0xA984, 0xA9B2}, {"Tai Le", 0x1950, 0x196D},  {"New Tai Lue", 0x1980, 0x19AB},
    // Alphabets and syllabaries written with spaces, and letters of only combining marks.
    {"Latin", 0x0041, 0x007A},   {"Greek", 0x0391, 0x03C9},    {"Cyrillic", 0x0410, 0x044F},
    {"Armenian", 0x0531, 0x0556}, {"Georgian", 0x10D0, 0x10FA}, {"Ethiopic", 0x1200, 0x135A},
    {"Cherokee", 0x13A0, 0x13F4}, {"Canadian syllabics", 0x1401, 0x166C}, {"Ogham", 0x1681, 0x169A},
    {"Runic", 0x16A0, 0x16EA},   {"Tifinagh", 0x2D30, 0x2D67}, {"Yi", 0xA000, 0xA48C},
    {"Hangul jamo", 0x1100, 0x11FF}, {"combining marks", 0x0300, 0x036F},
    // Outside the basic plane: each letter a pair of surrogates.
    {"emoji", 0x1F600, 0x1F64F}, {"CJK extension B", 0x20000, 0x2A6DF},
    {"Egyptian hieroglyphs", 0x13000, 0x1342E}, {"Cuneiform", 0x12000, 0x12399},
};

class Gerador {
public:
    explicit Gerador(quint32 semente, qsizetype bytesMaximos = 900 * 1024)
        : m_sorte(semente)
        , m_bytesMaximos(bytesMaximos)
    {
    }

    // The documents that follow are written in another writing system: one of kEscritas,
    // or all of them mixed (`escrita` the size of kEscritas); drawn when `escrita` is -1.
    void emEscritas(int escrita = -1)
    {
        m_escritas = true;
        const int n = int(std::size(kEscritas));
        m_escrita = inteiro(0, n); // n: every script mixed
        if (escrita >= 0)
            m_escrita = std::min(escrita, n);
        m_umaLetra = chance(50);
    }

    // A document of a random format, or of `formato` (2, 4 or 5) when one is given.
    Documento documento(int formato = 0)
    {
        m_receita.clear();
        const int sorteio = inteiro(0, 99);
        const int tipo = formato == 4 ? 0 : formato == 5 ? 80 : formato == 2 ? 99 : sorteio;
        Documento d;
        if (tipo < 72) {
            d.dados = html();
            d.formato = 4;
        } else if (tipo < 92) {
            d.dados = rtf();
            d.formato = 5;
        } else {
            d.dados = simples();
            // A lesson's own text in its letters, within the bytes of a text.
            if (m_escritas)
                corta(d.dados, m_bytesMaximos);
            d.formato = 2;
        }
        if (m_escritas) {
            d.escrita = m_escrita < int(std::size(kEscritas)) ? kEscritas[m_escrita].nome : "mixed scripts";
            m_receita = std::string(d.escrita) + (m_umaLetra ? " (one letter) " : " ") + m_receita;
        }
        d.receita = m_receita;
        d.utf8 = m_escritas;
        return d;
    }

private:
    int inteiro(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(m_sorte); }
    bool chance(int porCento) { return inteiro(0, 99) < porCento; }
    // A count from 1 to `maximo` on a logarithmic scale.
    int contagem(int maximo)
    {
        const double e = std::uniform_real_distribution<double>(0, std::log(double(maximo)))(m_sorte);
        return std::clamp(int(std::exp(e)), 1, maximo);
    }
    template <typename T, size_t N>
    const T& um(const T (&lista)[N])
    {
        return lista[size_t(inteiro(0, int(N) - 1))];
    }
    void anota(const std::string& parte, int quantas)
    {
        m_receita += parte + "×" + std::to_string(quantas) + " ";
    }

    QByteArray palavra(int letras)
    {
        if (m_escritas)
            return corrida(letras).toUtf8();
        QByteArray p(letras, 'a');
        for (char& c : p)
            c = char('a' + inteiro(0, 25));
        return p;
    }

    // A letter of the document's writing system (of any, when they are mixed).
    char32_t letra()
    {
        const int n = int(std::size(kEscritas));
        const Escrita& e = kEscritas[m_escrita < n ? m_escrita : inteiro(0, n - 1)];
        return char32_t(inteiro(int(e.de), int(e.ate)));
    }

    // A run of `letras` letters of the document's writing system without a space: one
    // letter over and over, or letters at random.
    QString corrida(int letras)
    {
        QString s;
        s.reserve(letras);
        const char32_t uma = letra();
        for (int i = 0; i < letras; ++i) {
            const char32_t c = m_umaLetra ? uma : letra();
            if (QChar::requiresSurrogates(c)) {
                s += QChar(QChar::highSurrogate(c));
                s += QChar(QChar::lowSurrogate(c));
            } else {
                s += QChar(char16_t(c));
            }
        }
        return s;
    }

    // The bytes up to `tamanho`, never half of a character.
    static void corta(QByteArray& b, qsizetype tamanho)
    {
        if (b.size() <= tamanho)
            return;
        b.truncate(tamanho);
        // A continuation byte (10xxxxxx) at the end belongs to a character cut: back to its
        // first byte, and that too.
        qsizetype fim = b.size();
        while (fim > 0 && (uchar(b[fim - 1]) & 0xC0) == 0x80)
            --fim;
        if (fim > 0 && uchar(b[fim - 1]) >= 0xC0)
            b.truncate(fim - 1);
    }

    // A CSS declaration block.
    QByteArray declaracoes()
    {
        static const char* const kDeclaracoes[] = {
            "color:red", "background-color:#ffeedd", "font-weight:bold", "font-style:italic", "font-size:14pt",
            "font-size:2000px", "font-family:serif", "text-decoration:underline", "margin:10px", "margin-top:3000000px",
            "margin-left:-500px", "padding:4px", "text-indent:40px", "line-height:200%", "line-height:1000000px",
            "letter-spacing:30px", "word-spacing:500px", "white-space:nowrap", "white-space:pre", "float:left",
            "float:right", "width:50%", "width:999999px", "height:100px", "border:1px solid black",
            "border-width:3000px", "vertical-align:super", "text-align:center", "text-align:justify",
            "page-break-after:always", "list-style-type:upper-roman", "-qt-block-indent:40", "font-variant:small-caps",
            "text-transform:uppercase", "display:none"};
        QByteArray d;
        const int n = inteiro(1, 4);
        for (int i = 0; i < n; ++i)
            d += QByteArray(um(kDeclaracoes)) + ";";
        return d;
    }

    // One selector of a random kind.
    QByteArray seletor()
    {
        static const char* const kSeletores[] = {
            ".a",       "#i",      "b",          "*",          "p span",   "div > p",  "b + b",    "[title]",
            "a:hover",  "td.c",    "p.a.b",      "span[class~=a]", "li:first-child", "table td b", "body *",
            "h1,h2,h3", "p#i",     "* *",        "b ~ b",        ".a .a .a .a", "img",      "a[href]"};
        return um(kSeletores);
    }

    QByteArray estilo()
    {
        const int n = contagem(200000);
        anota("selectors", n);
        QByteArray s = "<style>";
        if (chance(20))
            s += "@import \"outra.css\"; ";
        const bool midia = chance(15);
        if (midia)
            s += "@media screen { ";
        const bool mesmo = chance(50);
        const QByteArray unico = seletor();
        for (int i = 0; i < n && s.size() < m_bytesMaximos / 2; ++i) {
            s += mesmo ? unico : seletor();
            s += chance(70) ? QByteArray(",") : "{" + declaracoes() + "}";
        }
        s += "x{color:blue}";
        if (midia)
            s += "}";
        return s + "</style>";
    }

    QByteArray elementosSeguidos()
    {
        static const char* const kElementos[] = {"<b>x</b>", "<span class=a>x</span>", "<i id=i>x</i>",
                                                  "<a href=\"#m\">x</a>", "<span title=t>x</span>", "<p>x</p>",
                                                  "<div class=\"a b\">x</div>", "<font color=red>x</font>", "<br>",
                                                  "<li>x", "<td>x", "<sub>x</sub>", "<nobr>x</nobr>"};
        const int n = contagem(30000);
        anota("elements", n);
        const QByteArray e = um(kElementos);
        return e.repeated(n);
    }

    QByteArray figuras()
    {
        const int n = contagem(30000);
        anota("pictures", n);
        static const char* const kFiguras[] = {"<img width=10 height=10>", "<img src=\"figura.png\">",
                                                "<img src=\"figura.png\" width=3000 height=3000>",
                                                "<img align=left width=20 height=20>",
                                                "<img style=\"float:right\" width=20 height=20>", "x<img>"};
        QByteArray f = um(kFiguras);
        return "<p>" + f.repeated(n) + "</p>";
    }

    QByteArray tabela(int nivel)
    {
        const int linhas = contagem(nivel == 0 ? 300 : 10);
        const int colunas = contagem(nivel == 0 ? 60 : 6);
        QByteArray t = chance(30) ? "<table border=1 cellpadding=3 align=right>" : "<table width=100%>";
        for (int l = 0; l < linhas; ++l) {
            t += "<tr>";
            for (int c = 0; c < colunas; ++c) {
                t += chance(10) ? "<td colspan=2 rowspan=3>" : "<td>";
                t += nivel < 3 && chance(3) ? tabela(nivel + 1) : palavra(inteiro(1, 8));
                t += "</td>";
            }
            t += "</tr>";
        }
        return t + "</table>";
    }

    QByteArray lista()
    {
        const int n = contagem(5000);
        anota("list items", n);
        const int fundo = contagem(40);
        QByteArray l;
        for (int i = 0; i < fundo; ++i)
            l += chance(50) ? "<ul>" : "<ol type=i>";
        return l + QByteArray("<li>item ").repeated(n);
    }

    QByteArray palavraLonga()
    {
        const int n = contagem(300000);
        anota("long word", n);
        static const char* const kEmbrulhos[] = {"<p>", "<nobr>", "<pre>", "<p style=\"white-space:nowrap\">",
                                                  "<p style=\"letter-spacing:20px\">", "<span style=\"font-size:200pt\">"};
        return QByteArray(um(kEmbrulhos)) + (m_escritas ? corrida(n).toUtf8() : QByteArray(n, 'x'));
    }

    QByteArray referencias()
    {
        static const char* const kReferencias[] = {"&amp;", "&nbsp;", "&#x1F600;", "&#8203;", "&lt;b&gt;", "&#xD800;",
                                                    "&shy;", "&#173;", "&#x200B;", "&ouml;"};
        const int n = contagem(100000);
        anota("references", n);
        return QByteArray(um(kReferencias)).repeated(n);
    }

    QByteArray estilosProprios()
    {
        const int n = contagem(20000);
        anota("style attributes", n);
        QByteArray s;
        for (int i = 0; i < n && s.size() < m_bytesMaximos / 2; ++i)
            s += "<span style=\"" + declaracoes() + "\">" + palavra(inteiro(1, 6)) + "</span> ";
        return s;
    }

    QByteArray paragrafos()
    {
        const int n = contagem(20000);
        anota("paragraphs", n);
        return ("<p style=\"" + declaracoes() + "\">" + palavra(inteiro(1, 12)) + " " + palavra(4) + "</p>").repeated(n);
    }

    QByteArray html()
    {
        // The parts of a body, the style sheet twice as likely as each other part.
        using Parte = QByteArray (Gerador::*)();
        static constexpr Parte kPartes[] = {&Gerador::estilo,       &Gerador::estilo,     &Gerador::elementosSeguidos,
                                            &Gerador::figuras,      &Gerador::tabelas,    &Gerador::lista,
                                            &Gerador::palavraLonga, &Gerador::referencias, &Gerador::estilosProprios,
                                            &Gerador::paragrafos};
        QByteArray corpo;
        const int partes = inteiro(1, 5);
        for (int i = 0; i < partes && corpo.size() < m_bytesMaximos; ++i)
            corpo += (this->*um(kPartes))();
        corta(corpo, m_bytesMaximos);
        return "<html><head><meta charset=\"utf-8\"></head><body>" + corpo + "</body></html>";
    }

    QByteArray tabelas()
    {
        anota("table", 1);
        return tabela(0);
    }

    QByteArray rtf()
    {
        // A piece repeated up to `maximo` times, between its opening and its end.
        static const struct {
            const char* nome;
            int maximo;
            const char* abre;
            const char* peca;
            const char* fecha;
        } kPecas[] = {
            {"rtf pictures", 30000, "\\pard ", "{\\pict\\pngblip\\picw10\\pich10\\picwgoal200\\pichgoal200 00}", "\\par "},
            {"rtf word", 300000, "\\pard ", "x", "\\par "},
            {"rtf paragraphs", 20000, "", "\\pard\\sb200\\sl480\\li720\\fi-360 palavra {\\b negrito}\\par ", ""},
            {"rtf rows", 3000, "", "\\trowd\\cellx1000\\cellx2000\\cellx3000 a\\cell b\\cell c\\cell\\row ", ""},
            {"rtf groups", 30000, "", "{\\f1\\fs40\\cf1\\expndtw200 x}", ""},
            {"rtf floating pictures", 3000, "\\pard ", "{\\shp{\\*\\shpinst\\shpwr2{\\sp{\\sn pib}{\\sv {\\pict\\pngblip 00}}}}}x", "\\par "},
        };
        QByteArray r = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl;\\red255\\green0\\blue0;}";
        const int partes = inteiro(1, 4);
        for (int i = 0; i < partes && r.size() < m_bytesMaximos; ++i) {
            if (chance(15)) {
                const int n = contagem(100);
                anota("rtf nested groups", n);
                r += QByteArray("{\\i ").repeated(n) + "x" + QByteArray("}").repeated(n);
                continue;
            }
            const auto& p = um(kPecas);
            const int n = contagem(p.maximo);
            anota(p.nome, n);
            if (m_escritas && p.peca == std::string_view("x")) {
                // The word's letters as RTF writes a character outside its code page.
                QByteArray palavra;
                for (const QChar c : corrida(n))
                    palavra += "\\u" + QByteArray::number(qint16(c.unicode())) + "?";
                r += p.abre + palavra + p.fecha;
                continue;
            }
            r += p.abre + QByteArray(p.peca).repeated(n) + p.fecha;
        }
        r.truncate(m_bytesMaximos);
        return r + "}";
    }

    QByteArray simples()
    {
        const int n = contagem(1 << 20);
        anota("plain characters", n);
        if (chance(50))
            return m_escritas ? corrida(n).toUtf8() : QByteArray(n, 'x');
        return (palavra(inteiro(1, 30)) + (chance(50) ? " " : "\n")).repeated(std::max(1, n / 20));
    }

    std::mt19937 m_sorte;
    qsizetype m_bytesMaximos;
    std::string m_receita;
    bool m_escritas = false;
    int m_escrita = 0;
    bool m_umaLetra = false;
};

// Document `indice` of the seed `semente`: always the same, so that a finding is found again.
inline Documento documento(quint32 semente, int indice, qsizetype bytesMaximos = 900 * 1024, int formato = 0)
{
    return Gerador(semente * 1000003u + quint32(indice), bytesMaximos).documento(formato);
}

// Document `indice` of the seed `semente` in the letters of other writing systems: of
// kEscritas[escrita], of all of them mixed (`escrita` the size of kEscritas), or of one
// drawn (-1).
inline Documento documentoEmEscritas(quint32 semente, int indice, qsizetype bytesMaximos = 900 * 1024,
                                     int formato = 0, int escrita = -1)
{
    Gerador g((semente * 1000003u + quint32(indice)) ^ 0x9E3779B9u, bytesMaximos);
    g.emEscritas(escrita);
    return g.documento(formato);
}

} // namespace geradortextos
