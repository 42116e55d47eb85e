#include "platform/controls/RtfReader.h"

#include "platform/vb/Cp1252.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace controls {

namespace {

constexpr int kProfundidadeMaxima = 200;
constexpr int kColunasMaximas = 64;
constexpr qsizetype kFiguraMaxima = 64 * 1024 * 1024;

// What the text of a group goes to.
enum class Destino {
    Texto,
    Ignorado,
    Fontes,
    Cores,
    InstrucaoCampo,
    ResultadoCampo,
    Figura,
    MarcaInicio,
    Listas,
    SubstituicoesLista,
};

enum class TipoFigura { Nenhum, Png, Jpeg, Dib, Outro };

struct Caractere {
    int fonte = -1;
    int meiosPontos = 24;
    bool negrito = false;
    bool italico = false;
    bool riscado = false;
    QTextCharFormat::UnderlineStyle sublinhado = QTextCharFormat::NoUnderline;
    int cor = 0;
    int fundo = 0;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
};

struct Paragrafo {
    Qt::Alignment alinhamento = Qt::AlignLeft;
    int esquerda = 0, direita = 0, primeira = 0, antes = 0, depois = 0;
    int linha = 0;
    bool linhaMultipla = false;
    bool emTabela = false;
    int lista = 0;
    int nivel = 0;
};

struct Estado {
    Destino destino = Destino::Texto;
    Caractere car;
    Paragrafo par;
    int uc = 1;
    bool campo = false; // inside a \field group
};

struct Figura {
    TipoFigura tipo = TipoFigura::Nenhum;
    QByteArray hex;
    QByteArray binario;
    int w = 0, h = 0, wGoal = 0, hGoal = 0, escalaX = 100, escalaY = 100;
};

struct NivelLista {
    QTextListFormat::Style estilo = QTextListFormat::ListDisc;
};

QTextListFormat::Style estiloDoNfc(int nfc)
{
    switch (nfc) {
    case 0: return QTextListFormat::ListDecimal;
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    default: return QTextListFormat::ListDisc;
    }
}

double pontos(int twips) { return twips / 20.0; }

class Leitor {
public:
    Leitor(const QByteArray& dados, QTextDocument& doc) : m_dados(dados), m_doc(doc), m_cursor(&doc) {}

    RtfPagina pagina;

    void le()
    {
        m_pilha.push_back(Estado{});
        while (m_pos < m_dados.size()) {
            const char c = m_dados[m_pos];
            if (c == '{') {
                ++m_pos;
                abreGrupo();
            } else if (c == '}') {
                ++m_pos;
                fechaGrupo();
            } else if (c == '\\') {
                ++m_pos;
                controle();
            } else if (c == '\r' || c == '\n') {
                ++m_pos;
            } else {
                ++m_pos;
                if (m_ignorarProfundo > 0)
                    continue;
                caractere(c);
            }
        }
        while (m_pilha.size() > 1)
            fechaGrupo();
        termina();
    }

private:
    Estado& estado() { return m_pilha.back(); }

    void abreGrupo()
    {
        if (m_ignorarProfundo > 0 || int(m_pilha.size()) >= kProfundidadeMaxima) {
            ++m_ignorarProfundo;
            return;
        }
        Estado novo = estado();
        m_pilha.push_back(novo);
        m_inicioGrupo = true;
        m_asterisco = false;
    }

    void fechaGrupo()
    {
        if (m_ignorarProfundo > 0) {
            --m_ignorarProfundo;
            return;
        }
        if (m_pilha.size() <= 1)
            return;
        const Estado saindo = m_pilha.back();
        m_pilha.pop_back();
        if (m_pilha.size() < m_profundidadeMarcas)
            m_marcasAtivas.clear();
        const Destino pai = estado().destino;
        switch (saindo.destino) {
        case Destino::Figura:
            if (pai != Destino::Figura)
                insereFigura();
            break;
        case Destino::MarcaInicio:
            if (pai != Destino::MarcaInicio && !m_marcaTexto.trimmed().isEmpty())
                m_marcasPendentes.append(m_marcaTexto.trimmed());
            m_marcaTexto.clear();
            break;
        case Destino::InstrucaoCampo:
            if (pai != Destino::InstrucaoCampo)
                m_href = destinoDoCampo(m_instrucao);
            break;
        case Destino::Fontes:
            if (pai == Destino::Fontes && m_fonteAtual >= 0)
                registraFonte();
            break;
        default:
            break;
        }
        if (saindo.campo && !estado().campo) {
            m_href.clear();
            m_instrucao.clear();
        }
        m_uSaltar = 0;
    }

    // The target of a HYPERLINK field: its quoted (or first) argument; "\l mark" as "#mark".
    static QString destinoDoCampo(const QString& instrucao)
    {
        const QString t = instrucao.trimmed();
        if (!t.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
            return {};
        QString resto = t.mid(9).trimmed();
        QString url, marca;
        while (!resto.isEmpty()) {
            if (resto.startsWith(QLatin1String("\\l"))) {
                resto = resto.mid(2).trimmed();
                marca = argumento(resto);
            } else if (resto.startsWith(QLatin1Char('\\'))) {
                resto = resto.mid(2).trimmed();
                if (!resto.isEmpty() && resto[0] != QLatin1Char('\\'))
                    argumento(resto);
            } else if (url.isEmpty()) {
                url = argumento(resto);
            } else {
                argumento(resto);
            }
        }
        if (!marca.isEmpty())
            return url + QLatin1Char('#') + marca;
        return url;
    }

    static QString argumento(QString& resto)
    {
        QString arg;
        if (resto.startsWith(QLatin1Char('"'))) {
            const qsizetype fim = resto.indexOf(QLatin1Char('"'), 1);
            arg = resto.mid(1, fim < 0 ? -1 : fim - 1);
            resto = fim < 0 ? QString() : resto.mid(fim + 1).trimmed();
        } else {
            const qsizetype fim = resto.indexOf(QLatin1Char(' '));
            arg = resto.left(fim);
            resto = fim < 0 ? QString() : resto.mid(fim + 1).trimmed();
        }
        return arg;
    }

    void controle()
    {
        if (m_pos >= m_dados.size())
            return;
        const char c = m_dados[m_pos];
        const bool primeiro = m_inicioGrupo;
        m_inicioGrupo = false;
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            if (m_ignorarProfundo > 0)
                return;
            simbolo(c);
            return;
        }
        const qsizetype inicio = m_pos;
        while (m_pos < m_dados.size() && m_pos - inicio < 32 && std::isalpha(static_cast<unsigned char>(m_dados[m_pos])))
            ++m_pos;
        const QByteArray palavra = m_dados.mid(inicio, m_pos - inicio);
        bool temParametro = false;
        bool negativo = false;
        long long valor = 0;
        if (m_pos < m_dados.size() && m_dados[m_pos] == '-') {
            negativo = true;
            ++m_pos;
        }
        const qsizetype inicioNumero = m_pos;
        while (m_pos < m_dados.size() && std::isdigit(static_cast<unsigned char>(m_dados[m_pos]))) {
            if (m_pos - inicioNumero < 10)
                valor = valor * 10 + (m_dados[m_pos] - '0');
            ++m_pos;
        }
        temParametro = m_pos > inicioNumero;
        if (m_pos < m_dados.size() && m_dados[m_pos] == ' ')
            ++m_pos;
        valor = std::clamp<long long>(negativo ? -valor : valor, -2000000000LL, 2000000000LL);
        if (m_ignorarProfundo > 0)
            return;
        if (palavra == "bin") {
            const qsizetype n = std::clamp<qsizetype>(qsizetype(valor), 0, m_dados.size() - m_pos);
            if (estado().destino == Destino::Figura && m_figura.binario.size() + n <= kFiguraMaxima)
                m_figura.binario.append(m_dados.mid(m_pos, n));
            m_pos += n;
            return;
        }
        palavraControle(palavra, temParametro, int(valor), primeiro);
    }

    void simbolo(char c)
    {
        switch (c) {
        case '\'': {
            if (m_pos + 2 > m_dados.size()) {
                m_pos = m_dados.size();
                return;
            }
            bool ok = false;
            const int b = m_dados.mid(m_pos, 2).toInt(&ok, 16);
            m_pos += 2;
            if (!ok)
                return;
            if (m_uSaltar > 0) {
                --m_uSaltar;
                return;
            }
            const char byte = char(b);
            texto(vb::decodeCp1252(&byte, 1));
            return;
        }
        case '*':
            m_asterisco = true;
            m_inicioGrupo = true; // the destination's name follows
            return;
        case '~': texto(QString(QChar(0x00A0))); return;
        case '_': texto(QString(QChar(0x2011))); return;
        case '-': return;
        case '\\': case '{': case '}': texto(QString(QLatin1Char(c))); return;
        case '\r': case '\n': paragrafo(); return;
        default: return;
        }
    }

    void palavraControle(const QByteArray& p, bool temParam, int v, bool primeiro)
    {
        Estado& e = estado();
        Caractere& car = e.car;
        Paragrafo& par = e.par;
        const int n = temParam ? v : 1;
        // Destinations.
        if (primeiro) {
            Destino d = Destino::Texto;
            bool destino = true;
            if (p == "fonttbl") d = Destino::Fontes;
            else if (p == "colortbl") { d = Destino::Cores; m_cores.clear(); m_corAtual = QColor(); m_corDefinida = false; }
            else if (p == "fldinst") { d = Destino::InstrucaoCampo; m_instrucao.clear(); }
            else if (p == "fldrslt") d = Destino::ResultadoCampo;
            else if (p == "pict") { d = Destino::Figura; m_figura = Figura{}; }
            else if (p == "bkmkstart") { d = Destino::MarcaInicio; m_marcaTexto.clear(); }
            else if (p == "listtable") d = Destino::Listas;
            else if (p == "listoverridetable") d = Destino::SubstituicoesLista;
            else if (p == "shppict" || p == "field" || p == "object" || p == "result" || p == "shpinst" || p == "sp" || p == "sv" || p == "shptxt")
                destino = false;
            else if (p == "stylesheet" || p == "info" || p == "header" || p == "footer" || p == "headerl" || p == "headerr"
                     || p == "headerf" || p == "footerl" || p == "footerr" || p == "footerf" || p == "footnote" || p == "pntext"
                     || p == "listtext" || p == "pn" || p == "xe" || p == "tc" || p == "txe" || p == "rxe" || p == "annotation"
                     || p == "atnid" || p == "author" || p == "title" || p == "subject" || p == "operator" || p == "keywords"
                     || p == "comment" || p == "doccomm" || p == "nonshppict" || p == "objdata" || p == "datafield"
                     || p == "bkmkend" || p == "fontemb" || p == "fontfile" || p == "falt" || p == "panose" || p == "sn")
                d = Destino::Ignorado;
            else if (m_asterisco) d = Destino::Ignorado;
            else destino = false;
            m_asterisco = false;
            if (p == "field")
                e.campo = true;
            if (destino) {
                e.destino = d;
                return;
            }
        }
        m_asterisco = false;
        switch (e.destino) {
        case Destino::Ignorado:
        case Destino::MarcaInicio:
        case Destino::InstrucaoCampo:
            return;
        case Destino::Fontes:
            if (p == "f") {
                if (m_fonteAtual >= 0)
                    registraFonte();
                m_fonteAtual = v;
                m_nomeFonte.clear();
            }
            return;
        case Destino::Cores:
            if (p == "red") { m_corAtual.setRed(std::clamp(v, 0, 255)); m_corDefinida = true; }
            else if (p == "green") { m_corAtual.setGreen(std::clamp(v, 0, 255)); m_corDefinida = true; }
            else if (p == "blue") { m_corAtual.setBlue(std::clamp(v, 0, 255)); m_corDefinida = true; }
            return;
        case Destino::Figura:
            if (p == "pngblip") m_figura.tipo = TipoFigura::Png;
            else if (p == "jpegblip") m_figura.tipo = TipoFigura::Jpeg;
            else if (p == "dibitmap") m_figura.tipo = TipoFigura::Dib;
            else if (p == "wmetafile" || p == "emfblip" || p == "macpict" || p == "wbitmap" || p == "pmmetafile")
                m_figura.tipo = TipoFigura::Outro;
            else if (p == "picw") m_figura.w = v;
            else if (p == "pich") m_figura.h = v;
            else if (p == "picwgoal") m_figura.wGoal = v;
            else if (p == "pichgoal") m_figura.hGoal = v;
            else if (p == "picscalex") m_figura.escalaX = v;
            else if (p == "picscaley") m_figura.escalaY = v;
            return;
        case Destino::Listas:
            if (p == "list") m_niveisLista.clear();
            else if (p == "levelnfc" || p == "levelnfcn") m_niveisLista.push_back(NivelLista{estiloDoNfc(v)});
            else if (p == "listid") m_listas.insert(v, m_niveisLista);
            return;
        case Destino::SubstituicoesLista:
            if (p == "listid") m_idSubstituicao = v;
            else if (p == "ls") m_substituicoes.insert(v, m_idSubstituicao);
            return;
        default:
            break;
        }
        // Character formatting.
        if (p == "plain") car = Caractere{m_fontePadrao};
        else if (p == "f") car.fonte = v;
        else if (p == "fs") car.meiosPontos = std::clamp(temParam ? v : 24, 2, 3276);
        else if (p == "b") car.negrito = n != 0;
        else if (p == "i") car.italico = n != 0;
        else if (p == "strike" || p == "striked") car.riscado = n != 0;
        else if (p == "ul" || p == "ulw" || p == "uldb" || p == "ulth")
            car.sublinhado = n ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
        else if (p == "ulnone") car.sublinhado = QTextCharFormat::NoUnderline;
        else if (p == "uld" || p == "ulthd") car.sublinhado = QTextCharFormat::DotLine;
        else if (p == "uldash" || p == "ulthdash" || p == "ulldash") car.sublinhado = QTextCharFormat::DashUnderline;
        else if (p == "uldashd" || p == "ulthdashd") car.sublinhado = QTextCharFormat::DashDotLine;
        else if (p == "uldashdd" || p == "ulthdashdd") car.sublinhado = QTextCharFormat::DashDotDotLine;
        else if (p == "ulwave" || p == "ulhwave" || p == "ululdbwave") car.sublinhado = QTextCharFormat::WaveUnderline;
        else if (p == "cf") car.cor = v;
        else if (p == "cb" || p == "chcbpat" || p == "highlight") car.fundo = v;
        else if (p == "super") car.vertical = QTextCharFormat::AlignSuperScript;
        else if (p == "sub") car.vertical = QTextCharFormat::AlignSubScript;
        else if (p == "nosupersub") car.vertical = QTextCharFormat::AlignNormal;
        else if (p == "up") car.vertical = n ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        else if (p == "dn") car.vertical = n ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
        // Paragraph formatting.
        else if (p == "pard") { par = Paragrafo{}; }
        else if (p == "ql") par.alinhamento = Qt::AlignLeft;
        else if (p == "qr") par.alinhamento = Qt::AlignRight;
        else if (p == "qc") par.alinhamento = Qt::AlignHCenter;
        else if (p == "qj") par.alinhamento = Qt::AlignJustify;
        else if (p == "li") par.esquerda = std::clamp(v, -31680, 31680);
        else if (p == "ri") par.direita = std::clamp(v, -31680, 31680);
        else if (p == "fi") par.primeira = std::clamp(v, -31680, 31680);
        else if (p == "sb") par.antes = std::clamp(v, 0, 31680);
        else if (p == "sa") par.depois = std::clamp(v, 0, 31680);
        else if (p == "sl") par.linha = std::clamp(v, -31680, 31680);
        else if (p == "slmult") par.linhaMultipla = n != 0;
        else if (p == "intbl") par.emTabela = true;
        else if (p == "ls") par.lista = v;
        else if (p == "ilvl") par.nivel = std::clamp(v, 0, 8);
        // Document.
        else if (p == "deff") m_fontePadrao = v;
        else if (p == "uc") e.uc = std::clamp(v, 0, 10);
        else if (p == "u") {
            texto(QString(QChar(char16_t(v < 0 ? v + 65536 : v))));
            m_uSaltar = e.uc;
        } else if (p == "paperw") pagina.largura = v;
        else if (p == "paperh") pagina.altura = v;
        else if (p == "margl") pagina.margemEsquerda = v;
        else if (p == "margr") pagina.margemDireita = v;
        else if (p == "margt") pagina.margemSuperior = v;
        else if (p == "margb") pagina.margemInferior = v;
        // Tables.
        else if (p == "trowd") { m_celulas.clear(); m_bordas = false; }
        else if (p == "cellx") { if (m_celulas.size() < kColunasMaximas) m_celulas.push_back(v); }
        else if (p.startsWith("brdr") && p != "brdrnone" && p != "brdrw" && p != "brdrcf") m_bordas = true;
        else if (p == "cell") fimCelula();
        else if (p == "row") fimLinha();
        // Text.
        else if (p == "par" || p == "page" || p == "sect") paragrafo();
        else if (p == "line") texto(QString(QChar::LineSeparator));
        else if (p == "tab") texto(QStringLiteral("\t"));
        else if (p == "emdash") texto(QString(QChar(0x2014)));
        else if (p == "endash") texto(QString(QChar(0x2013)));
        else if (p == "lquote") texto(QString(QChar(0x2018)));
        else if (p == "rquote") texto(QString(QChar(0x2019)));
        else if (p == "ldblquote") texto(QString(QChar(0x201C)));
        else if (p == "rdblquote") texto(QString(QChar(0x201D)));
        else if (p == "bullet") texto(QString(QChar(0x2022)));
        else if (p == "emspace" || p == "enspace" || p == "qmspace") texto(QStringLiteral(" "));
        else
            return;
        // A control word counts as one character of a \u fallback.
        if (p != "u" && m_uSaltar > 0)
            --m_uSaltar;
    }

    void registraFonte()
    {
        QString nome = m_nomeFonte.trimmed();
        if (nome.endsWith(QLatin1Char(';')))
            nome.chop(1);
        if (!m_fontes.contains(m_fonteAtual) && !nome.isEmpty())
            m_fontes.insert(m_fonteAtual, nome);
        m_fonteAtual = -1;
        m_nomeFonte.clear();
    }

    void caractere(char c)
    {
        switch (estado().destino) {
        case Destino::Fontes:
            if (c == ';') {
                m_nomeFonte += QLatin1Char(';');
                if (m_fonteAtual >= 0)
                    registraFonte();
            } else {
                m_nomeFonte += vb::decodeCp1252(&c, 1);
            }
            return;
        case Destino::Cores:
            if (c == ';') {
                m_cores.push_back(m_corDefinida ? m_corAtual : QColor());
                m_corAtual = QColor(0, 0, 0);
                m_corDefinida = false;
            }
            return;
        case Destino::Figura:
            if (std::isxdigit(static_cast<unsigned char>(c)) && m_figura.hex.size() < 2 * kFiguraMaxima)
                m_figura.hex.append(c);
            return;
        default:
            break;
        }
        if (m_uSaltar > 0) {
            --m_uSaltar;
            return;
        }
        texto(vb::decodeCp1252(&c, 1));
    }

    void texto(const QString& s)
    {
        Estado& e = estado();
        switch (e.destino) {
        case Destino::Texto:
        case Destino::ResultadoCampo:
            break;
        case Destino::InstrucaoCampo:
            m_instrucao += s;
            return;
        case Destino::MarcaInicio:
            m_marcaTexto += s;
            return;
        case Destino::Fontes:
            m_nomeFonte += s;
            return;
        default:
            return;
        }
        preparaBloco();
        m_cursor.insertText(s, formatoCaractere());
        m_paragrafoVazio = false;
        m_ultimoFoiParagrafo = false;
    }

    QTextCharFormat formatoCaractere()
    {
        const Caractere& c = estado().car;
        QTextCharFormat f;
        const int fonte = c.fonte >= 0 ? c.fonte : m_fontePadrao;
        if (fonte != m_fontePadrao && m_fontes.contains(fonte))
            f.setFontFamilies(QStringList{m_fontes.value(fonte)});
        f.setFontPointSize(c.meiosPontos / 2.0);
        if (c.negrito)
            f.setFontWeight(QFont::Bold);
        if (c.italico)
            f.setFontItalic(true);
        if (c.riscado)
            f.setFontStrikeOut(true);
        if (c.sublinhado != QTextCharFormat::NoUnderline)
            f.setUnderlineStyle(c.sublinhado);
        if (c.cor > 0 && c.cor < int(m_cores.size()) && m_cores[c.cor].isValid())
            f.setForeground(m_cores[c.cor]);
        if (c.fundo > 0 && c.fundo < int(m_cores.size()) && m_cores[c.fundo].isValid())
            f.setBackground(m_cores[c.fundo]);
        if (c.vertical != QTextCharFormat::AlignNormal)
            f.setVerticalAlignment(c.vertical);
        if (!m_href.isEmpty() && estado().destino == Destino::ResultadoCampo) {
            f.setAnchor(true);
            f.setAnchorHref(m_href);
        }
        // Bookmarks name the run of text that follows them, up to the end of its group.
        if (!m_marcasPendentes.isEmpty()) {
            m_marcasAtivas = m_marcasPendentes;
            m_profundidadeMarcas = m_pilha.size();
            m_marcasPendentes.clear();
        }
        if (!m_marcasAtivas.isEmpty()) {
            f.setAnchor(true);
            f.setAnchorNames(m_marcasAtivas);
        }
        return f;
    }

    QTextBlockFormat formatoBloco() const
    {
        const Paragrafo& p = m_pilha.back().par;
        QTextBlockFormat f;
        f.setAlignment(p.alinhamento);
        f.setLeftMargin(pontos(p.esquerda));
        f.setRightMargin(pontos(p.direita));
        f.setTextIndent(pontos(p.primeira));
        f.setTopMargin(pontos(p.antes));
        f.setBottomMargin(pontos(p.depois));
        if (p.linha != 0) {
            if (p.linhaMultipla && p.linha > 0)
                f.setLineHeight(p.linha * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
            else if (p.linha > 0)
                f.setLineHeight(pontos(p.linha), QTextBlockFormat::MinimumHeight);
            else
                f.setLineHeight(pontos(-p.linha), QTextBlockFormat::FixedHeight);
        }
        return f;
    }

    // Makes the block the text goes into fit the paragraph state: into or out of a table,
    // its paragraph format and list.
    void preparaBloco()
    {
        const Paragrafo& p = estado().par;
        if (p.emTabela && estado().destino != Destino::Figura) {
            if (!m_tabela) {
                QTextTableFormat tf;
                tf.setBorder(m_bordas ? 1 : 0);
                tf.setCellPadding(2);
                tf.setCellSpacing(0);
                QList<QTextLength> larguras;
                int anterior = 0;
                for (int x : m_celulas) {
                    larguras.append(QTextLength(QTextLength::FixedLength, pontos(std::max(x - anterior, 1))));
                    anterior = x;
                }
                tf.setColumnWidthConstraints(larguras);
                // A table follows the paragraph before it: the empty block that its \par left
                // is no paragraph of its own.
                const QTextBlock atual = m_cursor.block();
                if (m_paragrafoVazio && atual.length() == 1 && atual.previous().isValid() && !atual.textList()
                    && !QTextCursor(atual.previous()).currentTable() && !m_cursor.currentTable()) {
                    m_cursor.setPosition(atual.previous().position() + atual.previous().length() - 1);
                    m_cursor.setPosition(atual.position(), QTextCursor::KeepAnchor);
                    m_cursor.deleteChar();
                }
                m_tabela = m_cursor.insertTable(1, std::max<int>(int(m_celulas.size()), 1), tf);
                m_linha = 0;
                m_coluna = 0;
                m_linhaTerminada = false;
                m_celulaTerminada = false;
                m_paragrafoVazio = true;
            } else if (m_celulaTerminada) {
                m_celulaTerminada = false;
                if (m_coluna + 1 >= m_tabela->columns()) {
                    if (m_tabela->columns() < kColunasMaximas)
                        m_tabela->appendColumns(1);
                }
                if (m_coluna + 1 < m_tabela->columns()) {
                    ++m_coluna;
                    m_cursor = m_tabela->cellAt(m_linha, m_coluna).firstCursorPosition();
                    m_paragrafoVazio = true;
                }
            } else if (m_linhaTerminada) {
                m_tabela->appendRows(1);
                ++m_linha;
                m_coluna = 0;
                m_linhaTerminada = false;
                m_cursor = m_tabela->cellAt(m_linha, 0).firstCursorPosition();
                m_paragrafoVazio = true;
            }
        } else if (m_tabela && !p.emTabela) {
            saiDaTabela();
        }
        if (m_paragrafoVazio) {
            m_cursor.setBlockFormat(formatoBloco());
            aplicaLista();
        }
    }

    void aplicaLista()
    {
        const Paragrafo& p = estado().par;
        if (p.lista <= 0) {
            if (QTextList* l = m_cursor.currentList())
                l->remove(m_cursor.block());
            return;
        }
        const auto chave = std::make_pair(p.lista, p.nivel);
        auto it = std::find_if(m_listasFeitas.begin(), m_listasFeitas.end(), [&](const auto& x) { return x.first == chave; });
        if (it != m_listasFeitas.end() && it->second && it->second->count() > 0) {
            it->second->add(m_cursor.block());
            return;
        }
        QTextListFormat lf;
        const auto niveis = m_listas.value(m_substituicoes.value(p.lista, -1));
        lf.setStyle(p.nivel < niveis.size() ? niveis[p.nivel].estilo : QTextListFormat::ListDisc);
        lf.setIndent(p.nivel + 1);
        QTextList* lista = m_cursor.createList(lf);
        if (it != m_listasFeitas.end())
            it->second = lista;
        else
            m_listasFeitas.push_back({chave, lista});
    }

    void saiDaTabela()
    {
        m_cursor = m_tabela->lastCursorPosition();
        m_cursor.movePosition(QTextCursor::NextBlock);
        m_tabela = nullptr;
        m_linhaTerminada = false;
        m_celulaTerminada = false;
        m_paragrafoVazio = true;
    }

    void paragrafo()
    {
        if (!aceitaTexto())
            return;
        preparaBloco();
        m_marcasAtivas.clear();
        m_cursor.insertBlock();
        m_paragrafoVazio = true;
        m_ultimoFoiParagrafo = true;
    }

    bool aceitaTexto() const
    {
        const Destino d = m_pilha.back().destino;
        return d == Destino::Texto || d == Destino::ResultadoCampo;
    }

    void fimCelula()
    {
        if (!aceitaTexto())
            return;
        estado().par.emTabela = true;
        preparaBloco();
        m_celulaTerminada = true;
    }

    void fimLinha()
    {
        if (!aceitaTexto() || !m_tabela)
            return;
        m_linhaTerminada = true;
        m_celulaTerminada = false;
        m_paragrafoVazio = true;
    }

    void insereFigura()
    {
        if (!aceitaTexto())
            return;
        const QByteArray bytes = m_figura.binario.isEmpty() ? QByteArray::fromHex(m_figura.hex) : m_figura.binario;
        QImage imagem;
        switch (m_figura.tipo) {
        case TipoFigura::Png: imagem.loadFromData(bytes, "PNG"); break;
        case TipoFigura::Jpeg: imagem.loadFromData(bytes, "JPEG"); break;
        case TipoFigura::Dib: {
            // A device-independent bitmap is a BMP file without its 14-byte file header.
            const quint32 total = quint32(bytes.size() + 14);
            quint32 deslocamento = 14;
            if (bytes.size() >= 40) {
                const auto* h = reinterpret_cast<const uchar*>(bytes.constData());
                const quint32 tamCabecalho = h[0] | h[1] << 8 | h[2] << 16 | quint32(h[3]) << 24;
                const int bits = h[14] | h[15] << 8;
                const quint32 usadas = h[32] | h[33] << 8 | h[34] << 16 | quint32(h[35]) << 24;
                const quint32 paleta = bits <= 8 ? (usadas ? std::min<quint32>(usadas, 256) : (1u << bits)) * 4 : 0;
                deslocamento = 14 + std::min<quint32>(tamCabecalho, 4096) + paleta;
            }
            QByteArray cabecalho("BM");
            auto le32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) cabecalho.append(char((v >> (8 * i)) & 0xFF)); };
            le32(total);
            le32(0);
            le32(deslocamento);
            imagem.loadFromData(cabecalho + bytes, "BMP");
            break;
        }
        default: break;
        }
        int largura = m_figura.wGoal > 0 ? m_figura.wGoal / 15 : m_figura.w;
        int altura = m_figura.hGoal > 0 ? m_figura.hGoal / 15 : m_figura.h;
        largura = std::clamp(largura * std::clamp(m_figura.escalaX, 1, 1000) / 100, 1, 4000);
        altura = std::clamp(altura * std::clamp(m_figura.escalaY, 1, 1000) / 100, 1, 4000);
        if (imagem.isNull()) {
            if (m_figura.tipo == TipoFigura::Nenhum && bytes.isEmpty())
                return;
            // A metafile or a picture that cannot be read keeps its place as a grey box.
            imagem = QImage(std::min(largura, 400), std::min(altura, 400), QImage::Format_RGB32);
            imagem.fill(QColor(0xC0, 0xC0, 0xC0));
        }
        const QString nome = QStringLiteral("rtfpict:%1").arg(++m_figuras);
        m_doc.addResource(QTextDocument::ImageResource, QUrl(nome), imagem);
        QTextImageFormat f;
        f.setName(nome);
        f.setWidth(largura);
        f.setHeight(altura);
        preparaBloco();
        m_cursor.insertImage(f);
        m_paragrafoVazio = false;
        m_ultimoFoiParagrafo = false;
    }

    void termina()
    {
        if (m_tabela)
            saiDaTabela();
        // A document that ends with \par ends its last paragraph there: no empty block follows.
        QTextBlock ultimo = m_doc.lastBlock();
        if (m_paragrafoVazio && m_ultimoFoiParagrafo && ultimo.length() == 1 && ultimo.previous().isValid()
            && !m_cursor.currentTable()) {
            QTextCursor c(&m_doc);
            c.setPosition(ultimo.previous().position() + ultimo.previous().length() - 1);
            c.setPosition(ultimo.position(), QTextCursor::KeepAnchor);
            if (!ultimo.previous().textList() && !QTextCursor(ultimo.previous()).currentTable())
                c.deleteChar();
        }
    }

    const QByteArray& m_dados;
    QTextDocument& m_doc;
    QTextCursor m_cursor;
    qsizetype m_pos = 0;
    std::vector<Estado> m_pilha;
    int m_ignorarProfundo = 0;
    bool m_inicioGrupo = false;
    bool m_asterisco = false;
    int m_uSaltar = 0;

    QHash<int, QString> m_fontes;
    int m_fontePadrao = 0;
    int m_fonteAtual = -1;
    QString m_nomeFonte;
    std::vector<QColor> m_cores;
    QColor m_corAtual{0, 0, 0};
    bool m_corDefinida = false;

    QString m_instrucao;
    QString m_href;
    QString m_marcaTexto;
    QStringList m_marcasPendentes;
    QStringList m_marcasAtivas;
    size_t m_profundidadeMarcas = 0;

    Figura m_figura;
    int m_figuras = 0;

    QList<NivelLista> m_niveisLista;
    QHash<int, QList<NivelLista>> m_listas;
    QHash<int, int> m_substituicoes;
    int m_idSubstituicao = -1;
    std::vector<std::pair<std::pair<int, int>, QTextList*>> m_listasFeitas;

    std::vector<int> m_celulas;
    bool m_bordas = false;
    QTextTable* m_tabela = nullptr;
    int m_linha = 0, m_coluna = 0;
    bool m_linhaTerminada = false;
    bool m_celulaTerminada = false;

    bool m_paragrafoVazio = true;
    bool m_ultimoFoiParagrafo = false;
};

} // namespace

bool pareceRtf(const QByteArray& dados)
{
    qsizetype i = 0;
    while (i < dados.size() && std::isspace(static_cast<unsigned char>(dados[i])))
        ++i;
    return dados.mid(i, 5) == "{\\rtf";
}

bool leRtf(const QByteArray& dados, QTextDocument& doc, RtfPagina* pagina)
{
    if (!pareceRtf(dados))
        return false;
    doc.clear();
    Leitor leitor(dados, doc);
    leitor.le();
    if (pagina)
        *pagina = leitor.pagina;
    return true;
}

} // namespace controls
