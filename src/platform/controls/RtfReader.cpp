#include "platform/controls/RtfReader.h"

#include "platform/controls/BlocoEdicao.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/LimitesTexto.h"

#include "platform/vb/Cp1252.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/SafeRead.h"

#include <QDebug>
#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <vector>

namespace controls {

namespace {

// The groups a document nests that get a state of their own. Deeper groups share the state
// of the deepest one: their text is read in its format (their own formatting is dropped),
// and a destination that shows no text (a picture, a font table, "\\*") is passed over whole.
constexpr int kProfundidadeMaxima = 200;
constexpr int kColunasMaximas = 64;
constexpr qsizetype kFiguraMaxima = 64 * 1024 * 1024;
// What one document may cost: its table cells, merged cell ranges, decoded pictures and
// their pixel bytes. Beyond them the text is still read: further table rows become
// plain paragraphs, further merges leave their cells apart, and further pictures keep
// their place as the shared grey box.
constexpr int kCelulasMaximas = 2000;
constexpr int kFusoesMaximas = 2000;
// Each item that joins a list costs time in proportion to the list's length: a longer
// list goes on as a new list of the same style (a numbered one counts again from 1).
constexpr int kItensPorLista = 1000;
constexpr int kFigurasMaximas = 1000;
// Qt lays out a table of 50,000 cells in over ten seconds, and a document of 2,000 pictures
// of the largest size (over 8 million pixels high) never: a document holds this many
// pictures of any kind (further ones are left out), this many lists (further items are
// plain paragraphs) and this many paragraphs and cells (the rest of the text is not read).
// Reading and laying out a document at these bounds takes about two tenths of a second, and
// the text of a lesson's screen (a few pages) stays far below them.
// A document holds as many paragraphs and characters as any text (LimitesTexto.h): the
// rest is not read, and a longer paragraph goes on as a new paragraph.
constexpr int kFigurasPostasMaximas = 1000;
// Each control word costs the two passes of the reading and, where it changes the format,
// the layout a run of its own: a text of a few letters in each of 13,824 groups of control
// words took each box that showed it a tenth of a second while its letters took almost
// none of its screen's share. A text takes the share of this many control words its
// reading went over (about two tenths of a second of reading and layout) as it takes its
// part of the bounds above; a word processor's page holds a few thousand.
constexpr qint64 kPalavrasControleCobradas = 250000;
constexpr int kListasMaximas = 200;
// The pixels the readers of one text's pictures go through, on the window's thread: about
// half a second of PNG decoding, within what the pictures of the texts read before it on its
// screen left (kPixelsFigurasPorTela). Ten photos of 2400 x 1800 or six hundred distinct
// clip-arts of 400 x 400 fit; the pictures past it keep their place as the grey box.
constexpr qint64 kPixelsLidosPorTexto = 96 * 1024 * 1024;
// Each picture read costs its reader's setting up as well as its pixels (a thousand distinct
// pictures of one pixel, or that cannot be read, take a tenth of a second): it is charged this
// many pixels more.
constexpr qint64 kPixelsPorLeitura = 128 * 128;
// Each picture placed costs its layout, decoded or grey (a thousand copies of a logo take a
// hundredth of a second): a text takes the share of this many pictures its placed ones are of
// its screen's share of letters, and places no more than its part of them.
constexpr int kFigurasPostasPorTela = 10000;
constexpr qint64 kBytesFigurasMaximos = 256LL * 1024 * 1024;
// Indents and spacing in twips, within the longest length of a text.
constexpr int kTwipsMaximos = kComprimentoMaximo * 15;
// Cell edges beyond this many twips (over 17 m) are taken as this.
constexpr int kBordaMaxima = 1000000;
// The width of a cell that its row names no edge for.
constexpr int kLarguraCelulaPadrao = 1440;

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
    int tipoSublinhado = 0; // 2 double, 4 words only
    int deslocamento = 0;   // baseline shift in twips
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
    QByteArray hex;       // the bytes its hex digits stand for, decoded as they are read
    int meioByte = -1;    // a digit read whose pair is still to come
    QByteArray binario;
    bool temDados = false;
    int w = 0, h = 0, wGoal = 0, hGoal = 0, escalaX = 100, escalaY = 100;
};

struct NivelLista {
    QTextListFormat::Style estilo = QTextListFormat::ListDisc;
    bool semMarca = false; // a level that shows no number nor bullet (a word processor's headings)
};

// A cell of a row's definition: its right edge in twips, and whether it continues the
// cell on its left (\clmrg) or the one above (\clvmrg).
struct DefCelula {
    int x = 0;
    bool fundeEsquerda = false;
    bool fundeAcima = false;
};

// A cell of the row being read: the columns of its table that it covers.
struct CelulaLida {
    int primeira = 0;
    int ultima = 0;
    bool fundeEsquerda = false;
    bool fundeAcima = false;
};

// The shape of one table of the document, as a first pass over the document finds it:
// the edges of its columns (every edge that any of its rows names) and its row count.
struct Grade {
    std::vector<int> bordas;
    int linhas = 0;
};

// The number format of a list level that shows nothing before its paragraphs.
constexpr int kNfcSemMarca = 255;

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

// `parte` of the bound `limite`, at least 1.
int naParte(int limite, double parte) { return std::max(1, int(limite * std::clamp(parte, 0.0, 1.0))); }

class Leitor {
public:
    // An `ensaio` reader only walks the document to find the shape of its tables, for the
    // reader that then builds it: a table goes in at once with all its rows and columns.
    // `parte`: the part of a document's bounds of paragraphs and cells, characters and table
    // cells this reading may take (a text that shares its screen takes less), and of the
    // pictures its screen may place. Their readers go through no more than the pictures of
    // the texts read before it on its screen (`pixelsAntes`) left.
    Leitor(const QByteArray& dados, QTextDocument& doc, bool ensaio = false, double parte = 1.0,
           qint64 pixelsAntes = 0)
        : m_dados(dados), m_doc(doc), m_cursor(&doc), m_ensaio(ensaio)
        , m_blocosMaximos(naParte(kBlocosMaximos, parte))
        , m_caracteresMaximos(naParte(kCaracteresMaximos, parte))
        , m_celulasMaximas(naParte(kCelulasMaximas, parte))
        , m_figurasPostasMaximas(std::min(kFigurasPostasMaximas, naParte(kFigurasPostasPorTela, parte)))
        , m_lidosMaximos(std::max<qint64>(0, std::min({CacheFiguras::instancia().limites().lidosPorTela,
                                                        kPixelsLidosPorTexto,
                                                        kPixelsFigurasPorTela - pixelsAntes})))
        , m_limiteDaTela(kPixelsFigurasPorTela - pixelsAntes < kPixelsLidosPorTexto)
    {
        m_restaLer = m_lidosMaximos;
    }

    // The largest part of any of the bounds above that the reading took.
    double usada() const
    {
        return std::max({double(m_blocos) / kBlocosMaximos, double(m_caracteres) / kCaracteresMaximos,
                         double(m_celulasUsadas) / kCelulasMaximas, double(m_figurasPostas) / kFigurasPostasPorTela,
                         double(m_palavras) / double(kPalavrasControleCobradas)});
    }
    // The pixels its pictures' readers went through.
    qint64 pixelsFiguras() const { return m_lidosMaximos - m_restaLer.load(); }
    // Whether the text was left out past its bounds of paragraphs or characters.
    bool cortado() const { return m_blocos >= m_blocosMaximos || m_caracteres >= m_caracteresMaximos; }

    RtfPagina pagina;
    std::vector<Grade> grades;

    void le()
    {
        // One edit: the document is laid out once, when the reading ends, not at each
        // insertion.
        if (m_ensaio) {
            leGrupos();
            return;
        }
        {
            const BlocoEdicao bloco(&m_doc);
            leGrupos();
        }
        if (cortado()) {
            qWarning().noquote() << NomeDoTextoLido::nomeando(
                QStringLiteral("Texto RTF da aula lido até os seus primeiros %1 parágrafos e células ou %2 caracteres; "
                               "o resto fica de fora")
                    .arg(m_blocosMaximos)
                    .arg(m_caracteresMaximos));
            marcaTextoCortado(m_doc);
        }
        if (m_figurasDeFora > 0)
            qWarning().noquote() << NomeDoTextoLido::nomeando(
                QStringLiteral("Texto RTF da aula com mais figuras do que um texto pode mostrar: mostra as suas primeiras %1; "
                               "as outras %2 ficam de fora")
                    .arg(m_figurasPostasMaximas)
                    .arg(m_figurasDeFora));
        if (m_figurasNaoLidas > 0)
            qWarning().noquote() << NomeDoTextoLido::nomeando(
                (m_limiteDaTela ? QStringLiteral("Texto RTF da aula com mais figuras do que os textos de uma tela podem "
                                                 "ler: %1 delas ficam de fora, em cinza")
                                : QStringLiteral("Texto RTF da aula com mais figuras do que um texto pode ler: %1 delas "
                                                 "ficam de fora, em cinza"))
                    .arg(m_figurasNaoLidas));
        termina();
    }

private:
    void leGrupos()
    {
        m_pilha.push_back(Estado{});
        while (m_pos < m_dados.size() && m_blocos < m_blocosMaximos && m_caracteres < m_caracteresMaximos) {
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
            } else if (c == '\r' || c == '\n' || c == '\0') {
                // A NUL byte (a file of zeros behind its first group) shows nothing, as in a
                // plain text, where it would show as a box.
                ++m_pos;
            } else if (!pulandoProfundo() && estado().destino == Destino::Figura) {
                digitosDaFigura();
            } else {
                ++m_pos;
                if (pulandoProfundo())
                    continue;
                caractere(c);
            }
        }
        despejaTexto();
        while (m_pilha.size() > 1)
            fechaGrupo();
        if (m_segmento)
            saiDaTabela();
    }

    Estado& estado() { return m_pilha.back(); }

    static bool digitoHex(char c)
    {
        const char minuscula = char(c | 0x20);
        return (c >= '0' && c <= '9') || (minuscula >= 'a' && minuscula <= 'f');
    }

    // The bytes the hex digits of [inicio, fim) stand for, added to the picture's data up to
    // kFiguraMaxima; the line ends and other bytes that are no digits are passed over, as
    // QByteArray::fromHex does. Decoded as they are read, the digits of a phone's photo (80
    // MB) are neither held nor gone over twice.
    void bytesDosDigitos(const char* inicio, const char* fim)
    {
        static const std::array<qint8, 256> valor = [] {
            std::array<qint8, 256> v;
            v.fill(-1);
            for (int c = 0; c < 10; ++c)
                v[size_t('0' + c)] = qint8(c);
            for (int c = 0; c < 6; ++c)
                v[size_t('a' + c)] = v[size_t('A' + c)] = qint8(10 + c);
            return v;
        }();
        QByteArray& dados = m_figura.hex;
        const qsizetype antes = dados.size();
        const qsizetype cabem = std::min<qsizetype>((fim - inicio) / 2 + 1, kFiguraMaxima - antes);
        if (cabem <= 0)
            return;
        dados.resize(antes + cabem);
        char* saida = dados.data() + antes;
        const char* const fimSaida = saida + cabem;
        int meio = m_figura.meioByte;
        for (const char* p = inicio; p < fim && saida < fimSaida; ++p) {
            const int v = valor[uchar(*p)];
            if (v < 0)
                continue;
            if (meio < 0) {
                meio = v;
            } else {
                *saida++ = char(meio << 4 | v);
                meio = -1;
            }
        }
        m_figura.meioByte = meio;
        dados.resize(saida - dados.constData());
    }

    // A picture's data up to its next brace or control word, taken at once (a photo is
    // megabytes of digits, in lines).
    void digitosDaFigura()
    {
        const char* inicio = m_dados.constData() + m_pos;
        const char* fimDados = m_dados.constData() + m_dados.size();
        // The marks are looked for in a window that doubles, so that a short run costs little
        // however far the next mark of each kind lies.
        const char* fim = inicio;
        for (qsizetype janela = 256; fim < fimDados; janela *= 2) {
            const char* ate = fim + std::min<qsizetype>(janela, fimDados - fim);
            const char* achada = ate;
            for (const char marca : {'\\', '}', '{'})
                if (const void* m = std::memchr(fim, marca, size_t(achada - fim)))
                    achada = static_cast<const char*>(m);
            fim = achada;
            if (achada < ate)
                break;
        }
        if (!m_figura.temDados)
            m_figura.temDados = std::any_of(inicio, fim, digitoHex);
        if (!m_ensaio)
            bytesDosDigitos(inicio, fim);
        m_pos += fim - inicio;
    }

    void abreGrupo()
    {
        despejaTexto();
        if (m_alemDoLimite > 0 || int(m_pilha.size()) >= kProfundidadeMaxima) {
            ++m_alemDoLimite;
            m_inicioGrupo = true;
            m_asterisco = false;
            return;
        }
        Estado novo = estado();
        m_pilha.push_back(novo);
        m_inicioGrupo = true;
        m_asterisco = false;
    }

    void fechaGrupo()
    {
        despejaTexto();
        if (m_alemDoLimite > 0) {
            if (m_puladoDesde == m_alemDoLimite) {
                m_puladoDesde = 0;
                if (std::exchange(m_figuraProfunda, false))
                    insereFigura(true);
            }
            --m_alemDoLimite;
            m_uSaltar = 0;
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
        if (!letraEscrita())
            despejaTexto();
        if (m_pos >= m_dados.size())
            return;
        const char c = m_dados[m_pos];
        const bool primeiro = m_inicioGrupo;
        m_inicioGrupo = false;
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            if (pulandoProfundo())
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
        if (pulandoProfundo()) {
            // A picture past the depth bound keeps its size for its grey box.
            if (m_figuraProfunda && m_puladoDesde == m_alemDoLimite)
                palavraDaFigura(palavra, int(valor));
            return;
        }
        if (palavra == "bin") {
            const qsizetype n = std::clamp<qsizetype>(qsizetype(valor), 0, m_dados.size() - m_pos);
            if (estado().destino == Destino::Figura && n > 0) {
                m_figura.temDados = true;
                if (!m_ensaio && m_figura.binario.size() + n <= kFiguraMaxima)
                    m_figura.binario.append(m_dados.mid(m_pos, n));
            }
            m_pos += n;
            return;
        }
        ++m_palavras;
        if (m_alemDoLimite > 0) {
            palavraAlemDoLimite(palavra, temParametro, int(valor), primeiro);
            return;
        }
        palavraControle(palavra, temParametro, int(valor), primeiro);
    }

    // Whether the reader is inside a destination that shows no text, opened past the depth
    // that groups get a state of their own.
    bool pulandoProfundo() const { return m_puladoDesde > 0; }

    // A control word in a group past the depth bound: a destination that shows no text is
    // passed over to its group's end; any other word writes what it writes (a letter, a
    // paragraph, a tab) in the shared state, whose format it leaves as it found it.
    void palavraAlemDoLimite(QByteArrayView palavra, bool temParametro, int valor, bool primeiro)
    {
        if (primeiro && destinoSemTexto(palavra, m_asterisco)) {
            m_puladoDesde = m_alemDoLimite;
            // A picture's data are passed over too, but it keeps its place as the grey box.
            if (palavra == "pict" && !m_asterisco) {
                m_figura = Figura{};
                m_figuraProfunda = true;
            }
            m_asterisco = false;
            return;
        }
        m_asterisco = false;
        const Estado antes = estado();
        palavraControle(palavra, temParametro, valor, false);
        estado() = antes;
    }

    // The destinations whose text is not the document's: all but a field's result.
    static bool destinoSemTexto(QByteArrayView p, bool asterisco)
    {
        static const QByteArrayView semTexto[] = {"fonttbl", "colortbl", "fldinst", "pict", "bkmkstart",
                                                  "listtable", "listoverridetable", "shpinst", "sp", "sv"};
        return std::find(std::begin(semTexto), std::end(semTexto), p) != std::end(semTexto)
               || grupoPuladoRtf(p, asterisco);
    }

    // A control word of a picture: its kind, its size and its scale.
    void palavraDaFigura(QByteArrayView p, int v)
    {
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

    void palavraControle(QByteArrayView p, bool temParam, int v, bool primeiro)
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
            else if (grupoPuladoRtf(p, m_asterisco)) d = Destino::Ignorado;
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
            palavraDaFigura(p, v);
            return;
        case Destino::Listas:
            if (p == "list") m_niveisLista.clear();
            else if (p == "levelnfc" || p == "levelnfcn") m_niveisLista.push_back(NivelLista{estiloDoNfc(v), v == kNfcSemMarca});
            else if (p == "listid") m_listas.insert(v, m_niveisLista);
            return;
        case Destino::SubstituicoesLista:
            if (p == "listid") m_idSubstituicao = v;
            else if (p == "ls") m_substituicoes.insert(v, m_idSubstituicao);
            return;
        default:
            break;
        }
        // A letter by its code, first: a text outside code page 1252 is one per letter.
        if (p == "u") {
            texto(QString(QChar(char16_t(v < 0 ? v + 65536 : v))));
            m_uSaltar = e.uc;
            return;
        }
        // Character formatting.
        if (p == "plain") car = Caractere{m_fontePadrao};
        else if (p == "f") car.fonte = v;
        // Text over 400 points (a letter taller than a screen) takes the layout minutes.
        else if (p == "fs") car.meiosPontos = std::clamp(temParam ? v : 24, 2, 2 * kTamanhoFonteMaximo);
        else if (p == "b") car.negrito = n != 0;
        else if (p == "i") car.italico = n != 0;
        else if (p == "strike" || p == "striked") car.riscado = n != 0;
        else if (p == "ul" || p == "ulw" || p == "uldb" || p == "ulth") {
            car.sublinhado = n ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
            car.tipoSublinhado = !n ? 0 : p == "uldb" ? 2 : p == "ulw" ? 4 : 0;
        }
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
        else if (p == "up") {
            car.vertical = n ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
            car.deslocamento = std::clamp(temParam ? v : 6, 0, 3276) * 10;
        } else if (p == "dn") {
            car.vertical = n ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
            car.deslocamento = -std::clamp(temParam ? v : 6, 0, 3276) * 10;
        }
        // Paragraph formatting.
        else if (p == "pard") { par = Paragrafo{}; }
        else if (p == "ql") par.alinhamento = Qt::AlignLeft;
        else if (p == "qr") par.alinhamento = Qt::AlignRight;
        else if (p == "qc") par.alinhamento = Qt::AlignHCenter;
        else if (p == "qj") par.alinhamento = Qt::AlignJustify;
        else if (p == "li") par.esquerda = std::clamp(v, -kTwipsMaximos, kTwipsMaximos);
        else if (p == "ri") par.direita = std::clamp(v, -kTwipsMaximos, kTwipsMaximos);
        else if (p == "fi") par.primeira = std::clamp(v, -kTwipsMaximos, kTwipsMaximos);
        else if (p == "sb") par.antes = std::clamp(v, 0, kTwipsMaximos);
        else if (p == "sa") par.depois = std::clamp(v, 0, kTwipsMaximos);
        else if (p == "sl") par.linha = std::clamp(v, -kTwipsMaximos, kTwipsMaximos);
        else if (p == "slmult") par.linhaMultipla = n != 0;
        else if (p == "intbl") par.emTabela = true;
        else if (p == "ls") par.lista = v;
        else if (p == "ilvl") par.nivel = std::clamp(v, 0, 8);
        // Document.
        else if (p == "deff") m_fontePadrao = v;
        else if (p == "uc") e.uc = std::clamp(v, 0, 10);
        else if (p == "paperw") pagina.largura = v;
        else if (p == "paperh") pagina.altura = v;
        else if (p == "margl") pagina.margemEsquerda = v;
        else if (p == "margr") pagina.margemDireita = v;
        else if (p == "margt") pagina.margemSuperior = v;
        else if (p == "margb") pagina.margemInferior = v;
        // Tables.
        else if (p == "trowd") { m_celulas.clear(); m_celulaDefinida = DefCelula{}; m_bordas = false; }
        else if (p == "clmrg") m_celulaDefinida.fundeEsquerda = true;
        else if (p == "clvmrg") m_celulaDefinida.fundeAcima = true;
        else if (p == "cellx") {
            if (m_celulas.size() < kColunasMaximas) {
                m_celulaDefinida.x = v;
                m_celulas.push_back(m_celulaDefinida);
            }
            m_celulaDefinida = DefCelula{};
        }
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
            // A picture's data is taken by digitosDaFigura.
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
        // A paragraph that reached the bound without a space in its last stretch (a run of
        // letters that long is no word) goes on as a new paragraph there, never between the
        // halves of a pair of surrogates.
        if (m_caracteresParagrafo >= kCaracteresPorParagrafo && !s.front().isLowSurrogate())
            paragrafoDoLimite();
        m_caracteres += int(s.size());
        m_caracteresParagrafo += int(s.size());
        preparaBloco();
        if (!m_ensaio) {
            if (m_textoPendente.isEmpty())
                m_formatoPendente = formatoCaractere();
            m_textoPendente += s;
        }
        m_paragrafoVazio = false;
        m_ultimoFoiParagrafo = false;
        // A paragraph near the bound (in its last stretch of kCaracteresPorParagrafoMinimos)
        // goes on as a new paragraph after a space, so that no word is split; the new one is
        // the layout's (a copy or a save joins it back).
        if (m_caracteresParagrafo >= kCaracteresPorParagrafo - kCaracteresPorParagrafoMinimos
            && (s.back() == QLatin1Char(' ') || s.back() == QLatin1Char('\t') || s.back() == QChar::LineSeparator))
            paragrafoDoLimite();
    }

    void paragrafoDoLimite()
    {
        despejaTexto();
        paragrafo();
        if (!m_ensaio)
            marcaParagrafoDoLimite(m_cursor);
        // The paragraph goes on: the new one keeps its format (and its list item) as it is.
        m_paragrafoVazio = false;
    }

    // Whether the control word at m_pos writes a letter (\'hh or \uN), which goes on with
    // the text waiting in its format: a text of letters outside code page 1252, each one
    // such a word, would otherwise go in one insertion per letter.
    bool letraEscrita() const
    {
        if (m_pos >= m_dados.size())
            return false;
        if (m_dados[m_pos] == '\'')
            return true;
        if (m_dados[m_pos] != 'u' || m_pos + 1 >= m_dados.size())
            return false;
        const char depois = m_dados[m_pos + 1];
        return depois == '-' || std::isdigit(static_cast<unsigned char>(depois));
    }

    // Text waits while it runs on in one format and goes in with one insertion (one per
    // character took most of the reading time). Whatever can change the format or move
    // the cursor comes with a control word or a group's start or end, which put it in
    // first.
    void despejaTexto()
    {
        if (m_textoPendente.isEmpty())
            return;
        m_cursor.insertText(m_textoPendente, m_formatoPendente);
        m_textoPendente.clear();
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
        if (c.sublinhado == QTextCharFormat::SingleUnderline && c.tipoSublinhado != 0)
            f.setProperty(kPropriedadeTipoSublinhado, c.tipoSublinhado);
        if (c.deslocamento != 0)
            f.setProperty(kPropriedadeDeslocamento, double(c.deslocamento));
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
            if (!m_segmento)
                entraNaTabela();
            else if (m_linhaTerminada)
                iniciaLinha(m_linha + 1);
            else if (m_celulaTerminada) {
                m_celulaTerminada = false;
                entraNaCelula();
            }
        } else if (m_segmento && !p.emTabela) {
            saiDaTabela();
        }
        if (m_paragrafoVazio && !m_ensaio) {
            m_cursor.setBlockFormat(formatoBloco());
            aplicaLista();
        }
    }

    // The first text of a table: the table goes in with the columns and rows that the
    // first pass found for it, as many as the document's cells allow; the rows beyond
    // them are read as paragraphs.
    void entraNaTabela()
    {
        m_segmento = true;
        if (m_ensaio) {
            grades.push_back(Grade{});
            iniciaLinha(0);
            return;
        }
        Grade grade = m_indiceGrade < grades.size() ? grades[m_indiceGrade] : Grade{};
        ++m_indiceGrade;
        if (grade.bordas.empty())
            grade.bordas.push_back(kLarguraCelulaPadrao);
        const int colunas = int(grade.bordas.size());
        m_linhasTabela = std::min(std::max(grade.linhas, 1), (m_celulasMaximas - m_celulasUsadas) / colunas);
        if (m_linhasTabela > 0) {
            m_celulasUsadas += m_linhasTabela * colunas;
            m_grade = grade.bordas;
            QTextTableFormat tf;
            tf.setBorder(m_bordas ? 1 : 0);
            tf.setCellPadding(2);
            tf.setCellSpacing(0);
            QList<QTextLength> larguras;
            int anterior = 0;
            for (int x : m_grade) {
                larguras.append(QTextLength(QTextLength::FixedLength, pontos(x - anterior)));
                anterior = x;
            }
            tf.setColumnWidthConstraints(larguras);
            preparaAncora();
            m_tabela = m_cursor.insertTable(m_linhasTabela, colunas, tf);
        }
        iniciaLinha(0);
    }

    // The block a table goes into: a table follows the paragraph before it, so the empty
    // block that its \par left is no paragraph of its own. That block is never a list
    // item (its number would be drawn over the table), nor is an empty item made one.
    void preparaAncora()
    {
        const QTextBlock atual = m_cursor.block();
        if (!m_paragrafoVazio || atual.length() != 1)
            return;
        if (QTextList* l = atual.textList())
            l->remove(atual);
        const QTextBlock anterior = atual.previous();
        if (!anterior.isValid() || atual.position() == m_posAposTabela || (anterior.textList() && anterior.length() == 1))
            return;
        m_cursor.setPosition(anterior.position() + anterior.length() - 1);
        m_cursor.setPosition(atual.position(), QTextCursor::KeepAnchor);
        m_cursor.deleteChar();
    }

    void iniciaLinha(int linha)
    {
        m_linha = linha;
        m_linhaTerminada = false;
        m_celulaTerminada = false;
        m_celulaNaLinha = -1;
        m_bordaAnterior = 0;
        m_ultimaColuna = -1;
        m_celulasLinha.clear();
        if (m_tabela && m_linha >= m_linhasTabela)
            fechaTabela();
        entraNaCelula();
    }

    // The right edge of the next cell of the row, after the edge before it: as its row
    // names it, or one default width on for a cell that the row defines no edge for.
    int bordaDaCelula(int i) const
    {
        const int x = i < int(m_celulas.size()) ? std::clamp(m_celulas[size_t(i)].x, 1, kBordaMaxima)
                                                : m_bordaAnterior + kLarguraCelulaPadrao;
        return std::min(std::max(x, m_bordaAnterior + 1), 2 * kBordaMaxima);
    }

    // Moves into the next cell of the row: the columns of the table it covers. A cell
    // left without a column of its own keeps its text in the cell before it.
    void entraNaCelula()
    {
        const int i = ++m_celulaNaLinha;
        const int x = bordaDaCelula(i);
        m_bordaAnterior = x;
        if (m_ensaio) {
            m_bordasLinha.push_back(x);
            return;
        }
        if (!m_tabela)
            return;
        const auto it = std::lower_bound(m_grade.begin(), m_grade.end(), x);
        const int ultima = it == m_grade.end() ? int(m_grade.size()) - 1 : int(it - m_grade.begin());
        const int primeira = m_ultimaColuna + 1;
        if (primeira > ultima)
            return;
        const DefCelula def = i < int(m_celulas.size()) ? m_celulas[size_t(i)] : DefCelula{};
        m_celulasLinha.push_back(CelulaLida{primeira, ultima, def.fundeEsquerda, def.fundeAcima});
        m_ultimaColuna = ultima;
        m_cursor = m_tabela->cellAt(m_linha, primeira).firstCursorPosition();
        m_paragrafoVazio = true;
    }

    // The first pass: the edges of the row just read join its table's columns (the
    // columns of its first rows first, up to the column limit).
    void registraLinha()
    {
        Grade& g = grades.back();
        ++g.linhas;
        for (int x : m_bordasLinha) {
            const auto it = std::lower_bound(g.bordas.begin(), g.bordas.end(), x);
            if ((it == g.bordas.end() || *it != x) && int(g.bordas.size()) < kColunasMaximas)
                g.bordas.insert(it, x);
        }
        m_bordasLinha.clear();
    }

    // The end of a row: its cells that cover more than one column, continue the cell on
    // their left or the cell above become one cell.
    void fundeCelulas()
    {
        std::vector<CelulaLida> faixas;
        for (const CelulaLida& c : m_celulasLinha) {
            if (c.fundeEsquerda && !faixas.empty())
                faixas.back().ultima = c.ultima;
            else
                faixas.push_back(c);
        }
        for (const CelulaLida& f : faixas) {
            if (m_fusoes >= kFusoesMaximas)
                return;
            const int largura = f.ultima - f.primeira + 1;
            if (f.fundeAcima && m_linha > 0) {
                const QTextTableCell acima = m_tabela->cellAt(m_linha - 1, f.primeira);
                if (acima.column() == f.primeira && acima.columnSpan() == largura) {
                    m_tabela->mergeCells(acima.row(), f.primeira, m_linha - acima.row() + 1, largura);
                    ++m_fusoes;
                    continue;
                }
            }
            if (largura > 1) {
                m_tabela->mergeCells(m_linha, f.primeira, 1, largura);
                ++m_fusoes;
            }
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
        const auto niveis = m_listas.value(m_substituicoes.value(p.lista, -1));
        // A level without a mark is a plain paragraph as the word processor shows it.
        if (p.nivel < niveis.size() && niveis[p.nivel].semMarca) {
            if (QTextList* l = m_cursor.currentList())
                l->remove(m_cursor.block());
            return;
        }
        const qint64 chave = qint64(p.lista) << 8 | p.nivel;
        QPointer<QTextList>& feita = m_listasFeitas[chave];
        if (feita && feita->count() > 0 && feita->count() < kItensPorLista) {
            feita->add(m_cursor.block());
            return;
        }
        if (m_listasPostas >= kListasMaximas) {
            if (QTextList* l = m_cursor.currentList())
                l->remove(m_cursor.block());
            return;
        }
        ++m_listasPostas;
        QTextListFormat lf;
        lf.setStyle(p.nivel < niveis.size() ? niveis[p.nivel].estilo : QTextListFormat::ListDisc);
        lf.setIndent(p.nivel + 1);
        feita = m_cursor.createList(lf);
    }

    // Leaves the table being read: the text goes on after it.
    void fechaTabela()
    {
        const int usadas = std::min(m_linha + 1, m_tabela->rows());
        if (usadas < m_tabela->rows())
            m_tabela->removeRows(usadas, m_tabela->rows() - usadas);
        m_cursor.setPosition(m_tabela->lastPosition() + 1);
        m_posAposTabela = m_cursor.position();
        m_tabela = nullptr;
        m_paragrafoVazio = true;
    }

    void saiDaTabela()
    {
        if (m_ensaio) {
            if (!m_linhaTerminada)
                registraLinha();
        } else if (m_tabela) {
            fechaTabela();
        }
        m_segmento = false;
        m_linhaTerminada = false;
        m_celulaTerminada = false;
        m_paragrafoVazio = true;
    }

    void paragrafo()
    {
        if (!aceitaTexto())
            return;
        ++m_blocos;
        m_caracteresParagrafo = 0;
        preparaBloco();
        m_marcasAtivas.clear();
        if (!m_ensaio)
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
        ++m_blocos;
        m_caracteresParagrafo = 0;
        estado().par.emTabela = true;
        preparaBloco();
        // Past the cells the document may hold, each cell is a paragraph.
        if (m_segmento && !m_tabela && !m_ensaio)
            paragrafo();
        m_celulaTerminada = true;
    }

    void fimLinha()
    {
        if (!aceitaTexto() || !m_segmento || m_linhaTerminada)
            return;
        if (m_ensaio)
            registraLinha();
        else if (m_tabela)
            fundeCelulas();
        m_linhaTerminada = true;
        m_celulaTerminada = false;
        m_paragrafoVazio = true;
    }

    // The picture in `bytes`, read as a picture file a text names is (CacheFiguras: a phone's
    // photo of 48 million pixels is read straight to the largest size a text shows, within
    // the bounds of a picture file), within what the readers of the document's pictures may
    // go through together, and made the `mostrada` pixels the text shows it at (none: the
    // text gives it no size) once, smoothly, rather than scaled at every paint; while the
    // document's decoded pictures stay within their count and pixel bytes. A null image
    // otherwise.
    QImage decodifica(const QByteArray& bytes, const char* formato, const QSize& mostrada)
    {
        if (m_figurasLidas >= kFigurasMaximas)
            return {};
        if (m_restaLer.fetch_sub(kPixelsPorLeitura) < kPixelsPorLeitura) {
            m_restaLer += kPixelsPorLeitura;
            ++m_figurasNaoLidas;
            return {};
        }
        const QByteArray forma = QByteArray(formato).toLower();
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader cabecalho(&buffer, forma);
        const QSize declarado = cabecalho.size();
        if (declarado.isValid() && paths::pictureWithoutItsData(cabecalho))
            return figuraRecusada(QStringLiteral("os seus dados não têm os %1 × %2 pontos que declara")
                                      .arg(declarado.width())
                                      .arg(declarado.height()));
        // Past what the readers of the text's pictures may go through, a picture that could be
        // read on its own is left out unread; the console says once how many were.
        const qint64 pontos = declarado.isValid() ? qint64(declarado.width()) * declarado.height() : 0;
        if (pontos <= CacheFiguras::instancia().limites().pixelsPorFigura && pontos > m_restaLer.load()) {
            ++m_figurasNaoLidas;
            return {};
        }
        const QSize tamanho = mostrada.isEmpty() ? declarado : declarado.boundedTo(mostrada);
        if (tamanho.isValid() && m_bytesFiguras + qint64(tamanho.width()) * tamanho.height() * 4 > kBytesFigurasMaximos)
            return figuraRecusada(QStringLiteral("os seus %1 × %2 pontos passariam do que as figuras de um texto podem ter")
                                      .arg(tamanho.width())
                                      .arg(tamanho.height()));
        QString motivo;
        // A PNG is read straight to the size the text shows it at (a clip-art of 400 x 400
        // shown as an icon is averaged down as its rows are read, not decoded whole and then
        // scaled); a JPEG, whose reader scales coarsely, is read large and scaled smoothly.
        const QSize ate = forma == "png" && !mostrada.isEmpty() ? mostrada : QSize(kLadoFiguraMaximo, kLadoFiguraMaximo);
        QImage imagem = CacheFiguras::instancia().decodificaBytes(bytes, forma, ate, m_restaLer, &motivo).figura;
        if (imagem.isNull())
            return figuraRecusada(motivo.isEmpty() ? QStringLiteral("os seus dados não puderam ser lidos como figura") : motivo);
        if (!mostrada.isEmpty() && imagem.size() != imagem.size().boundedTo(mostrada))
            imagem = imagem.scaled(imagem.size().boundedTo(mostrada), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ++m_figurasLidas;
        m_bytesFiguras += imagem.sizeInBytes();
        return imagem;
    }

    // A picture of the text left out is named on the console, as a picture file is; each
    // one the text holds, by its place among them.
    QImage figuraRecusada(const QString& motivo) const
    {
        const QString texto = NomeDoTextoLido::atual();
        paths::avisaFiguraDoTextoRecusada(texto.isEmpty() ? QStringLiteral("figura de um texto RTF")
                                                          : QStringLiteral("figura do texto %1").arg(texto),
                                          m_figurasPostas, motivo);
        return {};
    }

    // A device-independent bitmap is a BMP file without its 14-byte file header.
    static QByteArray arquivoBmp(const QByteArray& bytes)
    {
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
        return cabecalho + bytes;
    }

    // One side of a picture in pixels: its goal size in twips, or else its own size,
    // times its scale in percent, within 1 and the largest side of a picture in a text.
    static int medida(int objetivo, int natural, int escala)
    {
        const qint64 base = objetivo > 0 ? objetivo / 15 : natural;
        return int(std::clamp<qint64>(base * std::clamp(escala, 1, 1000) / 100, 1, kLadoFiguraMaximo));
    }

    // A metafile or a picture that cannot be read keeps its place as a grey box: one
    // small image, drawn at each picture's size, serves them all.
    QString figuraCinza()
    {
        const QString nome = QStringLiteral("rtfpict:cinza");
        if (!m_cinza) {
            QImage cinza(16, 16, QImage::Format_RGB32);
            cinza.fill(QColor(0xC0, 0xC0, 0xC0));
            m_doc.addResource(QTextDocument::ImageResource, QUrl(nome), cinza);
            m_cinza = true;
        }
        return nome;
    }

    // The picture just read; `alemDoLimite`: one opened past the depth bound, whose data were
    // passed over, shown as the grey box and named.
    void insereFigura(bool alemDoLimite = false)
    {
        if (!aceitaTexto() || (!alemDoLimite && m_figura.tipo == TipoFigura::Nenhum && !m_figura.temDados))
            return;
        if (m_figurasPostas >= m_figurasPostasMaximas) {
            ++m_figurasDeFora;
            return;
        }
        ++m_figurasPostas;
        preparaBloco();
        m_paragrafoVazio = false;
        m_ultimoFoiParagrafo = false;
        if (m_ensaio)
            return;
        const QByteArray bytes = m_figura.binario.isEmpty() ? m_figura.hex : m_figura.binario;
        const QSize mostrada(medida(m_figura.wGoal, m_figura.w, m_figura.escalaX),
                             medida(m_figura.hGoal, m_figura.h, m_figura.escalaY));
        // A picture the text gives no size is kept as large as a text shows one.
        const bool medida = (m_figura.wGoal > 0 || m_figura.w > 0) && (m_figura.hGoal > 0 || m_figura.h > 0);
        const QSize lida = medida ? mostrada : QSize();
        // The same picture at the same size (a logo on every page, a clip-art repeated) is
        // decoded once and held once: its copies name the one resource.
        const QByteArray chave = QByteArray::number(int(m_figura.tipo)) + ' ' + QByteArray::number(lida.width()) + ' '
                                 + QByteArray::number(lida.height()) + ' ' + bytes;
        QString nome = m_figurasFeitas.value(chave);
        if (alemDoLimite) {
            figuraRecusada(QStringLiteral("está dentro de mais de %1 grupos, mais fundo do que um texto é lido")
                               .arg(kProfundidadeMaxima));
            nome = figuraCinza();
        } else if (nome.isEmpty()) {
            QImage imagem;
            switch (m_figura.tipo) {
            case TipoFigura::Png: imagem = decodifica(bytes, "PNG", lida); break;
            case TipoFigura::Jpeg: imagem = decodifica(bytes, "JPEG", lida); break;
            case TipoFigura::Dib: imagem = decodifica(arquivoBmp(bytes), "BMP", lida); break;
            default: break;
            }
            if (imagem.isNull()) {
                nome = figuraCinza();
            } else {
                nome = QStringLiteral("rtfpict:%1").arg(++m_figuras);
                m_doc.addResource(QTextDocument::ImageResource, QUrl(nome), imagem);
            }
            m_figurasFeitas.insert(chave, nome);
        }
        QTextImageFormat f;
        f.setName(nome);
        f.setWidth(mostrada.width());
        f.setHeight(mostrada.height());
        m_cursor.insertImage(f);
    }

    // After the one edit: a document that ends with \par ends its last paragraph there,
    // no empty block follows.
    void termina()
    {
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
    QString m_textoPendente;
    QTextCharFormat m_formatoPendente;
    std::vector<Estado> m_pilha;
    int m_alemDoLimite = 0; // groups open past kProfundidadeMaxima
    int m_puladoDesde = 0;  // the one of them that opened a destination passed over; 0 none
    bool m_figuraProfunda = false; // that destination is a picture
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
    QHash<QByteArray, QString> m_figurasFeitas; // resource names by picture kind, size and data
    int m_figuras = 0;
    int m_figurasDeFora = 0; // pictures past m_figurasPostasMaximas
    int m_figurasLidas = 0;
    qint64 m_bytesFiguras = 0;
    // The pixels the readers of the document's pictures may still go through.
    std::atomic<qint64> m_restaLer{0};
    int m_figurasNaoLidas = 0; // pictures left out past m_restaLer
    bool m_cinza = false;

    QList<NivelLista> m_niveisLista;
    QHash<int, QList<NivelLista>> m_listas;
    QHash<int, int> m_substituicoes;
    int m_idSubstituicao = -1;
    // By list and level; Qt deletes a list whose last item leaves it.
    QHash<qint64, QPointer<QTextList>> m_listasFeitas;

    const bool m_ensaio;
    std::vector<DefCelula> m_celulas; // the row definition in force
    DefCelula m_celulaDefinida;       // the flags of the cell whose edge comes next
    bool m_bordas = false;
    bool m_segmento = false;          // reading a table's rows (whether or not it is built)
    size_t m_indiceGrade = 0;
    QTextTable* m_tabela = nullptr;
    std::vector<int> m_grade;         // the column edges of m_tabela
    int m_linhasTabela = 0;
    int m_celulasUsadas = 0;
    int m_blocos = 0;        // paragraphs and cells read
    int m_caracteres = 0;    // characters of text read
    const int m_blocosMaximos;
    const int m_caracteresMaximos;
    const int m_celulasMaximas;
    const int m_figurasPostasMaximas;
    const qint64 m_lidosMaximos;
    const bool m_limiteDaTela; // the texts read before it left its pictures less than a text reads
    int m_caracteresParagrafo = 0;
    int m_listasPostas = 0;  // lists made
    int m_figurasPostas = 0; // pictures placed, readable or not
    qint64 m_palavras = 0;   // control words read
    int m_fusoes = 0;
    int m_linha = 0;
    int m_celulaNaLinha = -1;
    int m_bordaAnterior = 0;
    int m_ultimaColuna = -1;
    std::vector<CelulaLida> m_celulasLinha;
    std::vector<int> m_bordasLinha;   // first pass: the edges of the row being read
    int m_posAposTabela = -1;
    bool m_linhaTerminada = false;
    bool m_celulaTerminada = false;

    bool m_paragrafoVazio = true;
    bool m_ultimoFoiParagrafo = false;
};

} // namespace

bool grupoPuladoRtf(QByteArrayView palavra, bool asterisco)
{
    // The destinations the reader takes, and the words that open a group whose text it reads.
    static const QByteArrayView lidos[] = {"fonttbl", "colortbl", "fldinst", "fldrslt", "pict", "bkmkstart",
                                           "listtable", "listoverridetable", "shppict", "field", "object", "result",
                                           "shpinst", "sp", "sv", "shptxt"};
    static const QByteArrayView pulados[] = {
        "stylesheet", "info", "header", "footer", "headerl", "headerr", "headerf", "footerl", "footerr",
        "footerf", "footnote", "pntext", "listtext", "pn", "xe", "tc", "txe", "rxe", "annotation", "atnid",
        "author", "title", "subject", "operator", "keywords", "comment", "doccomm", "nonshppict", "objdata",
        "datafield", "bkmkend", "fontemb", "fontfile", "falt", "panose", "sn"};
    if (std::find(std::begin(lidos), std::end(lidos), palavra) != std::end(lidos))
        return false;
    return asterisco || std::find(std::begin(pulados), std::end(pulados), palavra) != std::end(pulados);
}

bool pareceRtf(const QByteArray& dados)
{
    qsizetype i = 0;
    while (i < dados.size() && std::isspace(static_cast<unsigned char>(dados[i])))
        ++i;
    return dados.mid(i, 5) == "{\\rtf";
}

bool leRtf(const QByteArray& dados, QTextDocument& doc, RtfPagina* pagina, Cota* cota)
{
    if (!pareceRtf(dados))
        return false;
    doc.clear();
    const double parte = cota ? cota->parte : 1.0;
    const qint64 antes = cota ? cota->pixelsFigurasAntes : 0;
    // A first pass finds the shape of the tables, so that each goes in whole; the undo
    // history of a document just read holds nothing worth its memory.
    Leitor ensaio(dados, doc, true, parte, antes);
    ensaio.le();
    const bool desfazer = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    Leitor leitor(dados, doc, false, parte, antes);
    leitor.grades = std::move(ensaio.grades);
    leitor.le();
    doc.setUndoRedoEnabled(desfazer);
    if (pagina)
        *pagina = leitor.pagina;
    if (cota) {
        // A text cut at its part took all of it.
        cota->usada = std::max(cota->usada, leitor.cortado() ? parte : leitor.usada());
        cota->pixelsFiguras = leitor.pixelsFiguras();
    }
    return true;
}

} // namespace controls
