#include "platform/controls/LimitesTexto.h"
#include "platform/controls/CacheFiguras.h"

#include "platform/controls/LeituraTexto.h"
#include "platform/controls/PesoTexto.h"
#include "platform/forms/Retirada.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/FalhasDaAula.h"

#include <QDebug>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QWidget>

#include <array>
#include <cctype>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace controls {

namespace {

// The characters after which Qt begins a new paragraph of a plain text.
bool separaParagrafo(const QString& texto, qsizetype i)
{
    const QChar c = texto[i];
    if (c == u'\r')
        return i + 1 >= texto.size() || texto[i + 1] != u'\n';
    return c == u'\n' || c == QChar::ParagraphSeparator;
}

// `v` within ±maximo; whether it had to change.
bool limita(qreal& v, qreal maximo)
{
    if (std::isnan(v)) {
        v = 0;
        return true;
    }
    const qreal limitado = std::clamp(v, -maximo, maximo);
    const bool mudou = limitado != v;
    v = limitado;
    return mudou;
}

// A length of a format within ±maximo (only when the format gives it).
template <typename Formato>
bool limitaPropriedade(Formato& f, int propriedade, qreal maximo)
{
    if (!f.hasProperty(propriedade))
        return false;
    qreal v = f.doubleProperty(propriedade);
    if (!limita(v, maximo))
        return false;
    f.setProperty(propriedade, v);
    return true;
}

// A fixed length (a width or height) within the bound.
QTextLength limitaComprimento(const QTextLength& c, bool& mudou)
{
    if (c.type() != QTextLength::FixedLength)
        return c;
    qreal v = c.rawValue();
    if (!limita(v, kComprimentoMaximo))
        return c;
    mudou = true;
    return QTextLength(QTextLength::FixedLength, std::max<qreal>(v, 0));
}

// The character at `i` (a pair of surrogates is one character), and how many places it takes.
char32_t letraEm(QStringView texto, qsizetype i, qsizetype& tamanho)
{
    tamanho = 1;
    if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
        tamanho = 2;
        return QChar::surrogateToUcs4(texto[i], texto[i + 1]);
    }
    return texto[i].unicode();
}

// The script of the character at `i`, and how many places it takes. The characters common
// to every script (spaces, digits, punctuation) and the marks that take the script of their
// letter belong to the run they stand in.
QChar::Script escritaEm(QStringView texto, qsizetype i, qsizetype& tamanho)
{
    return QChar::script(letraEm(texto, i, tamanho));
}

bool semEscrita(QChar::Script e)
{
    return e == QChar::Script_Common || e == QChar::Script_Inherited || e == QChar::Script_Unknown;
}

// Calls `corrida(posição, escrita)` where each run of one script of `texto` begins (the
// first at its first letter), until it answers false.
template <class F>
void cadaCorrida(QStringView texto, F corrida)
{
    QChar::Script atual = QChar::Script_Unknown;
    qsizetype tamanho = 1;
    for (qsizetype i = 0; i < texto.size(); i += tamanho) {
        const QChar::Script e = escritaEm(texto, i, tamanho);
        if (semEscrita(e) || e == atual)
            continue;
        atual = e;
        if (!corrida(i, e))
            return;
    }
}

// The position in `texto` of its first mark past kMarcasSeguidas in a row, counting the
// `seguidas` marks that came right before it (the text before, in the same paragraph), or
// -1; `seguidas` then holds the marks that end it.
qsizetype marcaDemais(QStringView texto, int& seguidas)
{
    qsizetype tamanho = 1;
    for (qsizetype i = 0; i < texto.size(); i += tamanho) {
        const QChar::Category k = QChar::category(letraEm(texto, i, tamanho));
        const bool marca = k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
        seguidas = marca ? seguidas + 1 : 0;
        if (seguidas > kMarcasSeguidas)
            return i;
    }
    return -1;
}

// Calls `novaCorrida(posição)` where each run of one script of `texto` after its first
// begins, until it answers false.
template <class F>
void corridasDeEscrita(QStringView texto, F novaCorrida)
{
    bool primeira = true;
    cadaCorrida(texto, [&](qsizetype i, QChar::Script) {
        if (std::exchange(primeira, false))
            return true;
        return novaCorrida(i);
    });
}

// Qt's line-boundary finder looks over the whole text it is given, and its breakers for
// the scripts written without spaces (by dictionary for Thai, by syllable for Lao, Khmer,
// Burmese) may take time that grows faster than the length of a run of one script: it is
// given windows of at most
// this many characters, each from the last place to break found or made before it. The
// places in the last stretch of a window are looked for again in the next one, which sees
// the characters after them.
constexpr qsizetype kJanelaQuebras = 1000;
constexpr qsizetype kFimDaJanela = 100;
static_assert(kJanelaQuebras - kFimDaJanela > kCaracteresSemQuebra, "a window always ends past a place made");

// The longest paragraph a paragraph whose largest font has the line spacing `entrelinha`
// keeps: kCaracteresPorParagrafo, and no more characters than kLarguraParagrafo holds at one
// character a line spacing wide.
qsizetype paragrafoMaisLongo(qreal entrelinha)
{
    if (!(entrelinha > 0))
        return kCaracteresPorParagrafo;
    return std::clamp<qsizetype>(qsizetype(kLarguraParagrafo / entrelinha), kCaracteresPorParagrafoMinimos,
                                 kCaracteresPorParagrafo);
}

// Where a paragraph that begins at `inicio` gets a place to break: a zero-width space after
// each stretch of the longest run without a place to break, and a new paragraph where a
// line may end (a place found or made) before each stretch of the longest paragraph, or of
// the most runs of one script, passes: a word is never split across two paragraphs (only
// a run of letters without a place of its own, at a place made in it).
// `maximo` is the longest paragraph it may keep (kCaracteresPorParagrafo or fewer, see
// paragrafoMaisLongo).
void lugaresDeQuebra(const QString& texto, int inicio, std::vector<int>& paragrafos, std::vector<int>& espacos,
                     qsizetype maximo = kCaracteresPorParagrafo)
{
    if (texto.size() <= kCaracteresSemQuebra)
        return;
    // Every place a line may end, found or made, first to last; the made ones apart.
    std::vector<qsizetype> lugaresTodos;
    std::vector<qsizetype> feitos;
    qsizetype anterior = 0; // the last place to break, found or made
    // The places of a run from `anterior` to `ate`, which has none of its own.
    const auto semLugar = [&](qsizetype ate) {
        for (qsizetype i = anterior + kCaracteresSemQuebra; i < ate; i += kCaracteresSemQuebra) {
            feitos.push_back(i);
            lugaresTodos.push_back(i);
            anterior = i;
        }
    };
    for (qsizetype de = 0;;) {
        const qsizetype ate = std::min(texto.size(), de + kJanelaQuebras);
        const bool ultima = ate == texto.size();
        // The places past this one are looked for in the next window.
        const qsizetype aceito = ultima ? ate : ate - kFimDaJanela;
        QTextBoundaryFinder lugares(QTextBoundaryFinder::Line, texto.constData() + de, ate - de);
        for (qsizetype lugar = lugares.toNextBoundary(); lugar >= 0 && de + lugar <= aceito;
             lugar = lugares.toNextBoundary()) {
            semLugar(de + lugar);
            lugaresTodos.push_back(de + lugar);
            anterior = de + lugar;
        }
        if (ultima)
            break;
        semLugar(aceito + 1);
        de = anterior;
    }
    // Where each run of one script begins (the first one's start left out).
    std::vector<qsizetype> escritas;
    corridasDeEscrita(texto, [&](qsizetype i) {
        escritas.push_back(i);
        return true;
    });
    // A new paragraph at the last place to break before the stretch passes; at the stretch's
    // end where it holds none (a run of scripts without one).
    std::vector<qsizetype> novos;
    std::size_t escrita = 0;
    for (qsizetype paragrafo = 0;;) {
        while (escrita < escritas.size() && escritas[escrita] <= paragrafo)
            ++escrita;
        qsizetype limite = paragrafo + maximo;
        if (escrita + kEscritasPorParagrafo - 1 < escritas.size())
            limite = std::min(limite, escritas[escrita + kEscritasPorParagrafo - 1]);
        if (limite >= texto.size())
            break;
        const auto depois = std::upper_bound(lugaresTodos.begin(), lugaresTodos.end(), limite);
        const qsizetype corte = depois != lugaresTodos.begin() && *(depois - 1) > paragrafo ? *(depois - 1) : limite;
        novos.push_back(corte);
        paragrafo = corte;
    }
    for (const qsizetype p : novos)
        paragrafos.push_back(inicio + int(p));
    for (const qsizetype p : feitos)
        espacos.push_back(inicio + int(p));
}

// The pairs of a font and a script the texts read so far showed, which Qt has looked for
// (it keeps what it found a while; forgotten here past a few thousand).
class FontesEscritasVistas {
public:
    bool contem(quint64 par) const
    {
        const QMutexLocker trava(&m_trava);
        return m_pares.contains(par);
    }

    void junta(const QSet<quint64>& pares)
    {
        const QMutexLocker trava(&m_trava);
        if (m_pares.size() + pares.size() > kLembradas)
            m_pares.clear();
        m_pares.unite(pares);
    }

private:
    static constexpr qsizetype kLembradas = 4096;
    mutable QMutex m_trava;
    QSet<quint64> m_pares;
};

FontesEscritasVistas& fontesEscritasVistas()
{
    static FontesEscritasVistas vistas;
    return vistas;
}

// Whether some installed font has the letters of a script. Qt's fallback finds such a font
// at once, while for a script no font has it opens and drops every font of the machine: the
// bound of the fonts Qt looks for counts only the scripts with no font. Decided once a run
// for each script: by the families the font database lists for its writing system, and for
// a script Qt gives no writing system, by laying one of its letters out and seeing whether
// Qt found a glyph for it (one such search, which its caller counts).
class EscritasComFonte {
public:
    enum Cobertura : quint8 { Desconhecida, Tem, NaoTem };

    Cobertura cobertura(QChar::Script e)
    {
        if (e < 0 || e >= QChar::ScriptCount)
            return NaoTem;
        auto& c = m_coberturas[std::size_t(e)];
        const quint8 sabida = c.load(std::memory_order_relaxed);
        if (sabida != Desconhecida)
            return Cobertura(sabida);
        const std::optional<bool> tem = pelaBase(e);
        if (!tem)
            return Desconhecida;
        c.store(*tem ? Tem : NaoTem, std::memory_order_relaxed);
        return *tem ? Tem : NaoTem;
    }

    // Lays `letra` of `e` out in `fonte`: whether Qt found a glyph for it; kept for `e`.
    bool mede(QChar::Script e, char32_t letra, const QFont& fonte)
    {
        QTextLayout leiaute(QString::fromUcs4(&letra, 1), fonte);
        leiaute.beginLayout();
        leiaute.createLine();
        leiaute.endLayout();
        bool tem = false;
        for (const QGlyphRun& corrida : leiaute.glyphRuns()) {
            const QList<quint32> glifos = corrida.glyphIndexes();
            tem |= !glifos.isEmpty() && !glifos.contains(0);
        }
        m_coberturas[std::size_t(e)].store(tem ? Tem : NaoTem, std::memory_order_relaxed);
        return tem;
    }

private:
    // By the writing systems Qt knows of `e`: whether a family has one; none if Qt knows none.
    static std::optional<bool> pelaBase(QChar::Script e)
    {
        using W = QFontDatabase::WritingSystem;
        static constexpr struct {
            QChar::Script escrita;
            W sistema;
        } kSistemas[] = {
            {QChar::Script_Greek, W::Greek},
            {QChar::Script_Cyrillic, W::Cyrillic},
            {QChar::Script_Armenian, W::Armenian},
            {QChar::Script_Hebrew, W::Hebrew},
            {QChar::Script_Arabic, W::Arabic},
            {QChar::Script_Syriac, W::Syriac},
            {QChar::Script_Thaana, W::Thaana},
            {QChar::Script_Devanagari, W::Devanagari},
            {QChar::Script_Bengali, W::Bengali},
            {QChar::Script_Gurmukhi, W::Gurmukhi},
            {QChar::Script_Gujarati, W::Gujarati},
            {QChar::Script_Oriya, W::Oriya},
            {QChar::Script_Tamil, W::Tamil},
            {QChar::Script_Telugu, W::Telugu},
            {QChar::Script_Kannada, W::Kannada},
            {QChar::Script_Malayalam, W::Malayalam},
            {QChar::Script_Sinhala, W::Sinhala},
            {QChar::Script_Thai, W::Thai},
            {QChar::Script_Lao, W::Lao},
            {QChar::Script_Tibetan, W::Tibetan},
            {QChar::Script_Myanmar, W::Myanmar},
            {QChar::Script_Georgian, W::Georgian},
            {QChar::Script_Khmer, W::Khmer},
            {QChar::Script_Han, W::SimplifiedChinese},
            {QChar::Script_Han, W::TraditionalChinese},
            {QChar::Script_Han, W::Japanese},
            // A font of Japanese holds its two syllabaries.
            {QChar::Script_Hiragana, W::Japanese},
            {QChar::Script_Katakana, W::Japanese},
            {QChar::Script_Hangul, W::Korean},
            {QChar::Script_Ogham, W::Ogham},
            {QChar::Script_Runic, W::Runic},
            {QChar::Script_Nko, W::Nko},
        };
        std::optional<bool> tem;
        for (const auto& s : kSistemas) {
            if (s.escrita == e)
                tem = tem.value_or(false) || !QFontDatabase::families(s.sistema).isEmpty();
        }
        return tem;
    }

    std::array<std::atomic<quint8>, QChar::ScriptCount> m_coberturas{};
};

EscritasComFonte& escritasComFonte()
{
    static EscritasComFonte escritas;
    return escritas;
}

// What the characters of `texto` weigh against the characters a text may hold: a Thai
// letter kPesoDicionario, any other one.
qint64 pesoCaracteres(QStringView texto)
{
    qint64 peso = texto.size();
    for (const QChar c : texto)
        if (c.script() == QChar::Script_Thai)
            peso += kPesoDicionario - 1;
    return peso;
}

// How many of the first characters of `texto` weigh no more than `resto`.
qsizetype caracteresQueCabem(QStringView texto, qint64 resto)
{
    if (resto <= 0)
        return 0;
    qsizetype i = 0;
    for (; i < texto.size(); ++i) {
        resto -= texto[i].script() == QChar::Script_Thai ? kPesoDicionario : 1;
        if (resto < 0)
            break;
    }
    return i;
}

// The letters of `texto` in scripts no installed font has (whether a script Qt gives no
// writing system has one is found by laying one of its letters out in the default font).
qint64 letrasSemFonte(QStringView texto)
{
    qint64 letras = 0;
    qsizetype inicio = -1;
    cadaCorrida(texto, [&](qsizetype i, QChar::Script e) {
        if (inicio >= 0)
            letras += i - inicio;
        EscritasComFonte& escritas = escritasComFonte();
        EscritasComFonte::Cobertura cobertura = e > QChar::Script_Latin ? escritas.cobertura(e) : EscritasComFonte::Tem;
        if (cobertura == EscritasComFonte::Desconhecida) {
            qsizetype tamanho = 1;
            cobertura = escritas.mede(e, letraEm(texto, i, tamanho), QFont()) ? EscritasComFonte::Tem
                                                                             : EscritasComFonte::NaoTem;
        }
        inicio = cobertura == EscritasComFonte::NaoTem ? i : -1;
        return true;
    });
    if (inicio >= 0)
        letras += texto.size() - inicio;
    return letras;
}

class Limitador {
public:
    Limitador(QTextDocument& doc, double parte)
        : m_doc(doc)
        , m_caracteresMaximos(qint64(kCaracteresMaximos * parte))
        , m_blocosMaximos(qint64(kBlocosMaximos * parte))
        , m_trabalhoMaximo(qint64(double(kTrabalhoTabelasMaximo) * parte))
        , m_flutuantesMaximos(int(kFlutuantesMaximos * parte))
        , m_trechosMaximos(qint64(kTrechosMaximos * parte))
        , m_fontesEscritasMaximas(qint64(kFontesEscritasMaximas * parte))
        , m_fontesEscritasNovasMaximas(qint64(kFontesEscritasNovas * parte))
    {
    }

    // How much of the whole bounds of a text the document took.
    double usada() const
    {
        return std::max({double(m_caracteres + (kPesoEscrita - 1) * m_caracteresSemFonte) / kCaracteresMaximos,
                         double(m_blocos) / kBlocosMaximos,
                         double(m_trabalho) / double(kTrabalhoTabelasMaximo), double(m_flutuantes) / kFlutuantesMaximos,
                         double(m_trechos) / kTrechosMaximos,
                         double(m_fontesEscritasNovas) / kFontesEscritasNovas});
    }

    bool executa()
    {
        QTextFrame* raiz = m_doc.rootFrame();
        if (entraQuadro(raiz, 0, 0))
            percorre(raiz, 0, -1);
        flutuantes();
        aplica();
        fontesEscritasVistas().junta(m_fontesEscritas);
        return m_corte >= 0;
    }

private:
    struct MudancaCaracteres {
        int posicao;
        int tamanho;
        QTextCharFormat formato;
    };
    struct MudancaCelula {
        QTextTable* tabela;
        int linha;
        int coluna;
        QTextCharFormat formato;
    };

    // The items of a frame in the order of the text: its paragraphs and the frames inside
    // it. `nivel` is how deep in tables the frame lies; `inicioTopo` is where the text is
    // cut when a bound is passed inside it (the start of the outermost frame around it, -1
    // at the document's own level, where the text is cut at the very character). Tables
    // nest no deeper than the readers allow (eight), so neither does this.
    bool percorre(QTextFrame* quadro, int nivel, int inicioTopo)
    {
        for (QTextFrame::iterator it = quadro->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* filho = it.currentFrame()) {
                const int nivelFilho = nivel + (qobject_cast<QTextTable*>(filho) ? 1 : 0);
                const int inicio = inicioTopo >= 0 ? inicioTopo : filho->firstPosition() - 1;
                if (!entraQuadro(filho, nivelFilho, inicio) || !percorre(filho, nivelFilho, inicio))
                    return false;
            } else if (!paragrafo(it.currentBlock(), nivel, inicioTopo)) {
                return false;
            }
        }
        return true;
    }

    // A floating picture is a frame of its own that takes no place in the text's order:
    // the text is cut before the floating frame that passes the bound.
    void flutuantes()
    {
        std::vector<int> posicoes;
        std::vector<QTextFrame*> pendentes{m_doc.rootFrame()};
        while (!pendentes.empty()) {
            QTextFrame* quadro = pendentes.back();
            pendentes.pop_back();
            for (QTextFrame* filho : quadro->childFrames()) {
                if (filho->frameFormat().position() != QTextFrameFormat::InFlow)
                    posicoes.push_back(std::max(filho->firstPosition() - 1, 0));
                pendentes.push_back(filho);
            }
        }
        m_flutuantes = int(posicoes.size());
        if (m_flutuantes <= m_flutuantesMaximos)
            return;
        m_flutuantes = m_flutuantesMaximos;
        std::nth_element(posicoes.begin(), posicoes.begin() + m_flutuantesMaximos, posicoes.end());
        const int corte = posicoes[size_t(m_flutuantesMaximos)];
        m_corte = m_corte >= 0 ? std::min(m_corte, corte) : corte;
    }

    // Stops at `posicao` (or at the outermost frame's start) once a bound is passed.
    bool passou(int posicao, int inicioTopo)
    {
        if (m_altura <= kAlturaMaxima && m_caracteres <= m_caracteresMaximos && m_blocos <= m_blocosMaximos
            && m_trabalho <= m_trabalhoMaximo)
            return false;
        m_corte = inicioTopo >= 0 ? inicioTopo : posicao;
        return true;
    }

    bool entraQuadro(QTextFrame* quadro, int nivel, int inicioTopo)
    {
        QTextFrameFormat f = quadro->frameFormat();
        bool mudou = false;
        for (const int p : {QTextFormat::FrameTopMargin, QTextFormat::FrameBottomMargin, QTextFormat::FrameLeftMargin,
                            QTextFormat::FrameRightMargin, QTextFormat::FrameMargin, QTextFormat::FramePadding,
                            QTextFormat::FrameBorder, QTextFormat::TableCellSpacing, QTextFormat::TableCellPadding})
            mudou |= limitaPropriedade(f, p, kComprimentoMaximo);
        f.setWidth(limitaComprimento(f.width(), mudou));
        f.setHeight(limitaComprimento(f.height(), mudou));
        const qreal borda = std::max<qreal>(f.border(), 0);
        m_altura += std::max<qreal>(f.topMargin(), 0) + std::max<qreal>(f.bottomMargin(), 0)
            + 2 * (std::max<qreal>(f.padding(), 0) + borda);
        if (f.height().type() == QTextLength::FixedLength)
            m_altura += f.height().rawValue();
        if (auto* tabela = qobject_cast<QTextTable*>(quadro)) {
            QTextTableFormat t = f.toTableFormat();
            QList<QTextLength> colunas = t.columnWidthConstraints();
            for (QTextLength& c : colunas)
                c = limitaComprimento(c, mudou);
            t.setColumnWidthConstraints(colunas);
            f = t;
            celulas(*tabela, nivel, std::max<qreal>(t.cellSpacing(), 0), std::max<qreal>(t.cellPadding(), 0), borda);
        }
        if (mudou)
            m_quadros.emplace_back(quadro, f);
        return !passou(quadro->firstPosition() - 1, inicioTopo);
    }

    // A table's cells: their own paddings and borders within the bound, and what they add
    // to the height and to the work of the layout (every cell counted as a row of its own).
    void celulas(QTextTable& tabela, int nivel, qreal espaco, qreal recuo, qreal borda)
    {
        m_altura += espaco;
        for (int l = 0; l < tabela.rows(); ++l) {
            for (int c = 0; c < tabela.columns(); ++c) {
                const QTextTableCell celula = tabela.cellAt(l, c);
                if (celula.row() != l || celula.column() != c)
                    continue; // part of a merged cell, counted where it begins
                QTextTableCellFormat f = celula.format().toTableCellFormat();
                bool mudou = false;
                for (const int p : {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                                    QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding,
                                    QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                                    QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder})
                    mudou |= limitaPropriedade(f, p, kComprimentoMaximo);
                if (mudou)
                    m_celulas.push_back({&tabela, l, c, f});
                m_altura += espaco + 2 * (recuo + borda) + std::max<qreal>(f.topPadding(), 0)
                    + std::max<qreal>(f.bottomPadding(), 0) + std::max<qreal>(f.topBorder(), 0)
                    + std::max<qreal>(f.bottomBorder(), 0);
                m_trabalho += trabalhoCelula(nivel);
            }
        }
    }

    // The font of `f` as the layout will find it.
    QFont fonteDe(const QTextCharFormat& f) const { return f.font().resolve(m_doc.defaultFont()); }

    // Whether the text may show script `e` (of which `letra` is a letter) in a font (`par`,
    // the two in one key): a script some installed font has always; one no font has within
    // the bounds of the pairs it shows and of those Qt has not looked for before, counted.
    // Finding whether a font has a script Qt gives no writing system counts as a new pair.
    // (Latin letters are the font's own, found with it, and not counted.)
    bool fonteEscrita(QChar::Script e, char32_t letra, const QFont& fonte, quint64 par)
    {
        if (m_fontesEscritas.contains(par))
            return true;
        EscritasComFonte& escritas = escritasComFonte();
        EscritasComFonte::Cobertura cobertura = escritas.cobertura(e);
        const bool medida = cobertura == EscritasComFonte::Desconhecida; // Qt has just looked for it
        if (medida) {
            if (m_fontesEscritasNovas >= m_fontesEscritasNovasMaximas)
                return false;
            ++m_fontesEscritasNovas;
            cobertura = escritas.mede(e, letra, fonte) ? EscritasComFonte::Tem : EscritasComFonte::NaoTem;
        }
        if (cobertura == EscritasComFonte::Tem)
            return true;
        if (qint64(m_fontesEscritas.size()) >= m_fontesEscritasMaximas)
            return false;
        const bool vista = medida || fontesEscritasVistas().contem(par);
        const int peso = precisaDeTabelas(e) ? kPesoFonteSemTabelas : 1;
        if (!vista && m_fontesEscritasNovas + peso > m_fontesEscritasNovasMaximas)
            return false;
        m_fontesEscritas.insert(par);
        m_fontesEscritasNovas += vista ? 0 : peso;
        return true;
    }

    // Whether Qt shapes script `e` only with a font's own tables for it, and drops every
    // font without them at once (kPesoFonteSemTabelas).
    static bool precisaDeTabelas(QChar::Script e)
    {
        return (e >= QChar::Script_Syriac && e <= QChar::Script_Sinhala) || e == QChar::Script_Khmer
            || e == QChar::Script_Nko;
    }

    // The line spacing of `fonte`.
    qreal entrelinha(const QFont& fonte)
    {
        const QString chave = fonte.key();
        const auto it = m_entrelinhas.constFind(chave);
        if (it != m_entrelinhas.constEnd())
            return *it;
        const qreal e = std::max<qreal>(QFontMetricsF(fonte).lineSpacing(), 1);
        m_entrelinhas.insert(chave, e);
        return e;
    }

    // A character format's sizes within the bounds; whether it changed.
    static bool limitaCaracteres(QTextCharFormat& f)
    {
        bool mudou = false;
        if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > kTamanhoFonteMaximo) {
            f.setFontPointSize(kTamanhoFonteMaximo);
            mudou = true;
        }
        // The largest size in pixels is the largest in points at 96 dots per inch.
        constexpr int pixelsMaximos = kTamanhoFonteMaximo * 4 / 3;
        if (f.hasProperty(QTextFormat::FontPixelSize) && f.intProperty(QTextFormat::FontPixelSize) > pixelsMaximos) {
            f.setProperty(QTextFormat::FontPixelSize, pixelsMaximos);
            mudou = true;
        }
        // Letter spacing in percent (of the font's own), or in pixels.
        if (f.hasProperty(QTextFormat::FontLetterSpacing))
            mudou |= limitaPropriedade(f, QTextFormat::FontLetterSpacing,
                                       f.fontLetterSpacingType() == QFont::PercentageSpacing ? 1000 : kComprimentoMaximo);
        mudou |= limitaPropriedade(f, QTextFormat::FontWordSpacing, kComprimentoMaximo);
        return mudou;
    }

    // The size a picture will take (Qt gives a missing side from the picture's own
    // proportions), within the bound; the format carries the bounded size when it changed.
    QSizeF figura(QTextImageFormat& f, bool& mudou)
    {
        const bool temLargura = f.hasProperty(QTextFormat::ImageWidth);
        const bool temAltura = f.hasProperty(QTextFormat::ImageHeight);
        qreal largura = temLargura ? f.width() : 0;
        qreal altura = temAltura ? f.height() : 0;
        // A picture decoded smaller than its file is shown at the file's size, which the
        // format then carries (Qt would take the decoded picture's).
        bool reduzida = false;
        // A picture the format gives no size, whose file was read: the format takes the
        // size found, since Qt's layout otherwise asks the picture for it each time it meets
        // it, turning the document's picture into a pixmap anew (16,075 mentions of a
        // one-bit picture of 1,508 x 127 took two seconds).
        bool medida = false;
        if (!temLargura || !temAltura) {
            const QVariant recurso = m_doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
            QSizeF natural;
            if (recurso.canConvert<QImage>()) {
                const QImage imagem = recurso.value<QImage>();
                natural = tamanhoOriginal(imagem);
                reduzida = natural != QSizeF(imagem.size());
            }
            else if (recurso.canConvert<QPixmap>())
                natural = recurso.value<QPixmap>().size();
            medida = !natural.isEmpty();
            if (!temLargura && !temAltura) {
                largura = natural.width();
                altura = natural.height();
            } else if (!temLargura) {
                largura = natural.height() > 0 ? altura * natural.width() / natural.height() : 0;
            } else {
                altura = natural.width() > 0 ? largura * natural.height() / natural.width() : 0;
            }
        }
        const qreal l = std::clamp<qreal>(std::isnan(largura) ? 0 : largura, 0, kLadoFiguraMaximo);
        const qreal a = std::clamp<qreal>(std::isnan(altura) ? 0 : altura, 0, kLadoFiguraMaximo);
        if (l != largura || a != altura || reduzida || medida) {
            f.setWidth(l);
            f.setHeight(a);
            mudou = true;
        }
        return {l, a};
    }

    // The height of a line at the line spacing `e`, by the paragraph's rule.
    static qreal linha(const QTextBlockFormat& f, qreal e)
    {
        const qreal v = f.lineHeight();
        switch (f.lineHeightType()) {
        case QTextBlockFormat::FixedHeight:
            return std::max<qreal>(v, 0);
        case QTextBlockFormat::MinimumHeight:
            return std::max(e, v);
        case QTextBlockFormat::LineDistanceHeight:
            return e + std::max<qreal>(v, 0);
        case QTextBlockFormat::ProportionalHeight:
            return e * std::max<qreal>(v, 0) / 100;
        default:
            return e;
        }
    }

    // A paragraph format's lengths within the bounds; whether it changed.
    static bool limitaParagrafo(QTextBlockFormat& f)
    {
        bool mudou = false;
        for (const int p : {QTextFormat::BlockTopMargin, QTextFormat::BlockBottomMargin, QTextFormat::BlockLeftMargin,
                            QTextFormat::BlockRightMargin, QTextFormat::TextIndent})
            mudou |= limitaPropriedade(f, p, kComprimentoMaximo);
        // Each level of indent is 40 pixels.
        if (f.indent() > kComprimentoMaximo / 40) {
            f.setIndent(kComprimentoMaximo / 40);
            mudou = true;
        }
        if (f.hasProperty(QTextFormat::LineHeight)) {
            // A proportional height is in percent: ten lines' height at most; only the
            // distance between lines may be less than nothing.
            const qreal v = f.lineHeight();
            const int tipo = f.lineHeightType();
            const qreal maximo = tipo == QTextBlockFormat::ProportionalHeight ? 1000 : kComprimentoMaximo;
            const qreal minimo = tipo == QTextBlockFormat::LineDistanceHeight ? -maximo : 0;
            const qreal limitado = std::isnan(v) ? 0 : std::clamp(v, minimo, maximo);
            if (limitado != v) {
                f.setLineHeight(limitado, tipo);
                mudou = true;
            }
        }
        return mudou;
    }

    bool paragrafo(const QTextBlock& b, int nivel, int inicioTopo)
    {
        ++m_blocos;
        m_maiorEntrelinha = 0;
        int marcas = 0; // the marks in a row that ended the paragraph's text so far
        QTextBlockFormat f = b.blockFormat();
        if (limitaParagrafo(f))
            m_paragrafosMudados.emplace_back(b.position(), f);
        m_altura += std::max<qreal>(f.topMargin(), 0);
        if (passou(b.position(), inicioTopo))
            return false;

        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            if (++m_trechos > m_trechosMaximos) {
                m_corte = inicioTopo >= 0 ? inicioTopo : fragmento.position();
                quebras(b, m_corte - b.position());
                return false;
            }
            QTextCharFormat c = fragmento.charFormat();
            bool mudouC = limitaCaracteres(c);
            const QFont fonte = fonteDe(c);
            qreal altura = linha(f, entrelinha(fonte));
            m_maiorEntrelinha = std::max(m_maiorEntrelinha, entrelinha(fonte));
            if (c.isImageFormat()) {
                QTextImageFormat im = c.toImageFormat();
                altura = std::max(altura, figura(im, mudouC).height());
                c = im;
            }
            if (mudouC)
                m_caracteresMudados.push_back({fragmento.position(), fragmento.length(), c});
            // As many of its characters as fit in what is left, each a line of its own, up to
            // the run of one script past the bound of runs, and up to the run whose script in
            // this font passes the bounds of the fonts Qt looks for.
            qint64 cabem = fragmento.length();
            std::optional<quint64> chaveFonte; // found when a script other than Latin comes
            bool primeira = true;
            const QString texto = fragmento.text();
            qsizetype tamanho = 1;
            // The letters of a script no installed font has cost Qt's layout a search among
            // the machine's fonts each (a word of 74,000 letters of Yi, a fifth of a second
            // in each box that shows it): they take kPesoEscrita times their number of the
            // screen's share of characters (the text itself is cut by its characters alone).
            qint64 semFonte = 0;
            qsizetype inicioSemFonte = -1;
            const auto fechaSemFonte = [&](qsizetype fim) {
                if (inicioSemFonte >= 0)
                    semFonte += fim - inicioSemFonte;
                inicioSemFonte = -1;
            };
            cadaCorrida(texto, [&](qsizetype i, QChar::Script e) {
                fechaSemFonte(i);
                const bool nova = !std::exchange(primeira, false);
                if (e > QChar::Script_Latin && !chaveFonte)
                    chaveFonte = quint64(qHash(fonte.key())) << 8;
                if ((nova && m_trechos + kPesoEscrita > m_trechosMaximos)
                    || (e > QChar::Script_Latin
                        && !fonteEscrita(e, letraEm(texto, i, tamanho), fonte, *chaveFonte | quint64(e)))) {
                    cabem = i;
                    return false;
                }
                m_trechos += nova ? kPesoEscrita : 0;
                if (e > QChar::Script_Latin && escritasComFonte().cobertura(e) == EscritasComFonte::NaoTem)
                    inicioSemFonte = i;
                return true;
            });
            fechaSemFonte(std::min<qsizetype>(qsizetype(cabem), texto.size()));
            if (const qsizetype demais = marcaDemais(QStringView(texto).left(qsizetype(cabem)), marcas); demais >= 0)
                cabem = demais;
            if (altura > 0)
                cabem = std::min<qint64>(cabem, qint64(std::floor((kAlturaMaxima - m_altura) / altura)));
            cabem = std::min<qint64>(cabem, caracteresQueCabem(texto, m_caracteresMaximos - m_caracteres));
            if (nivel > 0)
                cabem = std::min<qint64>(cabem, (m_trabalhoMaximo - m_trabalho) >> std::min(nivel, 40));
            if (cabem < fragmento.length()) {
                m_corte = inicioTopo >= 0 ? inicioTopo : fragmento.position() + int(std::max<qint64>(cabem, 0));
                quebras(b, m_corte - b.position());
                return false;
            }
            m_altura += altura * fragmento.length();
            m_caracteres += pesoCaracteres(texto);
            m_caracteresSemFonte += semFonte;
            m_trabalho += nivel > 0 ? trabalhoCaracteres(nivel, fragmento.length()) : 0;
        }
        // The paragraph's end: its last line, and the space under it.
        m_altura += linha(f, entrelinha(fonteDe(b.charFormat()))) + std::max<qreal>(f.bottomMargin(), 0);
        if (passou(b.position() + b.length() - 1, inicioTopo))
            return false;
        quebras(b, b.length());
        return true;
    }

    // Where a paragraph gets a place to break; only its first `tamanho` characters are kept.
    void quebras(const QTextBlock& b, int tamanho)
    {
        if (tamanho > kCaracteresSemQuebra)
            lugaresDeQuebra(b.text().left(tamanho), b.position(), m_paragrafosNovos, m_espacosNovos,
                            paragrafoMaisLongo(m_maiorEntrelinha));
    }

    // A position not inside a pair of surrogates.
    int foraDePar(int posicao) const
    {
        return posicao > 0 && m_doc.characterAt(posicao).isLowSurrogate() ? posicao - 1 : posicao;
    }

    void aplica()
    {
        const bool algo = !m_paragrafosMudados.empty() || !m_caracteresMudados.empty() || !m_quadros.empty() || !m_celulas.empty()
            || m_corte >= 0 || !m_paragrafosNovos.empty() || !m_espacosNovos.empty();
        if (!algo)
            return;
        QTextCursor c(&m_doc);
        c.beginEditBlock();
        for (const auto& [posicao, formato] : m_paragrafosMudados) {
            c.setPosition(posicao);
            c.setBlockFormat(formato);
        }
        for (const MudancaCaracteres& m : m_caracteresMudados) {
            c.setPosition(m.posicao);
            c.setPosition(m.posicao + m.tamanho, QTextCursor::KeepAnchor);
            c.setCharFormat(m.formato);
        }
        for (const auto& [quadro, formato] : m_quadros)
            quadro->setFrameFormat(formato);
        for (const MudancaCelula& m : m_celulas)
            m.tabela->cellAt(m.linha, m.coluna).setFormat(m.formato);
        if (m_corte >= 0) {
            c.setPosition(foraDePar(m_corte));
            c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            // The paragraph left at the cut takes the format of the document's last one,
            // which lay past the bounds and was never brought within them: a margin of
            // millions of pixels there would push the text past the layout's page.
            QTextBlockFormat ultimo = c.blockFormat();
            if (limitaParagrafo(ultimo))
                c.setBlockFormat(ultimo);
            QTextCharFormat fimUltimo = c.blockCharFormat();
            if (limitaCaracteres(fimUltimo))
                c.setBlockCharFormat(fimUltimo);
            qWarning().noquote() << NomeDoTextoLido::nomeando(
                QStringLiteral("Texto da aula cortado no caractere %1: o resto passaria do que um texto pode ter e "
                               "ainda ser arranjado de uma vez")
                    .arg(m_corte));
        }
        // From the end back, so that each place stays where it was found.
        std::vector<std::pair<int, bool>> novos; // position, whether a paragraph
        // (A table cut as a whole may hold places found before the bound was passed.)
        const int fim = m_corte >= 0 ? m_corte : std::numeric_limits<int>::max();
        for (const int p : m_paragrafosNovos)
            if (p < fim)
                novos.emplace_back(p, true);
        for (const int p : m_espacosNovos)
            if (p < fim)
                novos.emplace_back(p, false);
        std::sort(novos.begin(), novos.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [posicao, paragrafoNovo] : novos) {
            c.setPosition(foraDePar(posicao));
            if (paragrafoNovo) {
                c.insertBlock();
                marcaParagrafoDoLimite(c);
            } else {
                QTextCharFormat formato = c.charFormat();
                formato.setProperty(kQuebraDoLimite, true);
                c.insertText(QString(QChar(0x200B)), formato);
            }
        }
        c.endEditBlock();
    }

    QTextDocument& m_doc;
    QHash<QString, qreal> m_entrelinhas;
    qreal m_maiorEntrelinha = 0; // the largest line spacing of a font of the paragraph read
    QSet<quint64> m_fontesEscritas; // each font with each script it shows
    qint64 m_fontesEscritasNovas = 0; // of them, the ones not shown before
    qreal m_altura = 0;
    qint64 m_caracteres = 0;
    qint64 m_caracteresSemFonte = 0; // of them, letters of a script no installed font has
    int m_blocos = 0;
    qint64 m_trabalho = 0;
    int m_flutuantes = 0;
    qint64 m_trechos = 0;
    int m_corte = -1;
    const qint64 m_caracteresMaximos;
    const qint64 m_blocosMaximos;
    const qint64 m_trabalhoMaximo;
    const int m_flutuantesMaximos;
    const qint64 m_trechosMaximos;
    const qint64 m_fontesEscritasMaximas;
    const qint64 m_fontesEscritasNovasMaximas;
    std::vector<std::pair<int, QTextBlockFormat>> m_paragrafosMudados;
    std::vector<MudancaCaracteres> m_caracteresMudados;
    std::vector<std::pair<QTextFrame*, QTextFrameFormat>> m_quadros;
    std::vector<MudancaCelula> m_celulas;
    std::vector<int> m_paragrafosNovos;
    std::vector<int> m_espacosNovos;
};

} // namespace

QString limitaTextoSimples(const QString& texto, Cota* cota, bool dizCorte)
{
    const double parte = cota ? std::clamp(cota->parte, 0.0, 1.0) : 1.0;
    const qsizetype caracteresMaximos = qsizetype(kCaracteresMaximos * parte);
    const int blocosMaximos = int(kBlocosMaximos * parte);
    const qint64 escritasMaximas = qint64(kTrechosMaximos * parte) / kPesoEscrita;
    qsizetype fim = caracteresQueCabem(texto, caracteresMaximos);
    // Up to the run of one script past the bound of runs.
    qint64 escritas = 0;
    corridasDeEscrita(QStringView(texto).left(fim), [&](qsizetype i) {
        if (escritas + 1 <= escritasMaximas) {
            ++escritas;
            return true;
        }
        fim = i;
        return false;
    });
    int marcas = 0;
    if (const qsizetype demais = marcaDemais(QStringView(texto).left(fim), marcas); demais >= 0)
        fim = demais;
    int paragrafos = fim > 0 ? 1 : 0;
    for (qsizetype i = 0; i < fim; ++i) {
        if (separaParagrafo(texto, i) && ++paragrafos > blocosMaximos) {
            fim = i;
            break;
        }
    }
    if (fim > 0 && fim < texto.size() && texto[fim - 1].isHighSurrogate())
        --fim;
    if (fim < texto.size() && dizCorte)
        // The text's name (its file, else its start) goes in last, so that no "%" in it is
        // taken for a place to fill.
        qWarning().noquote() << QStringLiteral("Texto da aula %5 lido até os seus primeiros %1 "
                                               "parágrafos, %2 caracteres ou %3 trechos de uma escrita, ou até a marca "
                                               "de uma letra depois de %4 seguidas; o resto fica de fora")
                                    .arg(blocosMaximos)
                                    .arg(qint64(caracteresMaximos))
                                    .arg(escritasMaximas)
                                    .arg(kMarcasSeguidas)
                                    .arg(NomeDoTextoLido::atual().isEmpty() ? inicioDoTexto(texto)
                                                                            : NomeDoTextoLido::atual());
    if (cota) {
        // A text cut at its share took all of it. The letters of a script no installed font
        // has take kPesoEscrita times their number, as in a document (Limitador::paragrafo).
        const double usada = fim < texto.size()
            ? parte
            : std::max({double(pesoCaracteres(QStringView(texto).left(fim))
                               + (kPesoEscrita - 1) * letrasSemFonte(QStringView(texto).left(fim)))
                            / kCaracteresMaximos,
                        double(std::min(paragrafos, blocosMaximos)) / kBlocosMaximos,
                        double(escritas * kPesoEscrita) / kTrechosMaximos});
        cota->usada = std::max(cota->usada, usada);
    }
    return texto.left(fim);
}

namespace {

// A plain text within the bounds, with places to break as limitaDocumento gives a document;
// its paragraphs no longer than `maximo` (a box's, from its font: see paragrafoMaisLongo).
// Where it put them: the positions, in the text it gives, of the line ends and zero-width
// spaces that are the layout's.
struct Corrido {
    QString texto;
    std::vector<int> paragrafos;
    std::vector<int> espacos;
};

Corrido corrido(const QString& limitado, qsizetype maximo = kCaracteresPorParagrafo)
{
    std::vector<int> paragrafos;
    std::vector<int> espacos;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i <= limitado.size(); ++i) {
        if (i < limitado.size() && !separaParagrafo(limitado, i))
            continue;
        lugaresDeQuebra(limitado.mid(inicio, i - inicio), int(inicio), paragrafos, espacos, maximo);
        inicio = i + 1;
    }
    if (paragrafos.empty() && espacos.empty())
        return Corrido{limitado, {}, {}};
    std::vector<std::pair<int, QChar>> lugares;
    for (const int p : paragrafos)
        lugares.emplace_back(p, QLatin1Char('\n'));
    for (const int p : espacos)
        lugares.emplace_back(p, QChar(0x200B));
    std::sort(lugares.begin(), lugares.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Corrido c;
    c.texto.reserve(limitado.size() + qsizetype(lugares.size()));
    qsizetype de = 0;
    for (const auto& [posicao, quebra] : lugares) {
        // Never between the two halves of a pair of surrogates.
        const qsizetype ate = posicao > 0 && limitado[posicao].isLowSurrogate() ? posicao - 1 : posicao;
        c.texto += QStringView(limitado).mid(de, ate - de);
        (quebra == QChar(0x200B) ? c.espacos : c.paragrafos).push_back(int(c.texto.size()));
        c.texto += quebra;
        de = ate;
    }
    c.texto += QStringView(limitado).mid(de);
    return c;
}

// What the boxes of one screen (the children of one parent) took of its share, each box's part
// and their running total, held by the parent (a property set once) and kept as each box is
// charged: a box asks its part without going over the others. The pictures of its RTF
// texts are kept the same way, apart.
class ContaDaTela {
public:
    double outras(const QObject& caixa) const { return std::max(0.0, m_total - m_partes.value(&caixa).parte); }
    qint64 pixelsFigurasDeOutras(const QObject& caixa) const
    {
        return std::max<qint64>(0, m_pixelsFiguras - m_partes.value(&caixa).pixelsFiguras);
    }
    // Whether the box held no part before.
    bool cobra(const QObject& caixa, double parte, qint64 pixelsFiguras)
    {
        const auto it = m_partes.find(&caixa);
        const bool nova = it == m_partes.end();
        if (!nova)
            tira(*it);
        m_total += parte;
        m_pixelsFiguras += pixelsFiguras;
        m_partes.insert(&caixa, Parte{parte, pixelsFiguras});
        return nova;
    }
    void devolve(const QObject& caixa)
    {
        const auto it = m_partes.constFind(&caixa);
        if (it == m_partes.cend())
            return;
        tira(*it);
        m_partes.erase(it);
        // At none, the total is 0 again, whatever the rounding left.
        if (m_partes.isEmpty())
            m_total = 0;
    }

private:
    struct Parte {
        double parte = 0;
        qint64 pixelsFiguras = 0;
    };
    void tira(const Parte& p)
    {
        m_total -= p.parte;
        m_pixelsFiguras -= p.pixelsFiguras;
    }

    QHash<const QObject*, Parte> m_partes;
    double m_total = 0;
    qint64 m_pixelsFiguras = 0;
};

constexpr char kPropriedadeConta[] = "contaDaTela";

} // namespace
} // namespace controls

Q_DECLARE_METATYPE(std::shared_ptr<controls::ContaDaTela>)

namespace controls {
namespace {

std::shared_ptr<ContaDaTela> contaDe(const QObject* pai)
{
    if (!pai)
        return nullptr;
    // The boxes of a screen ask after one parent, three times each: the last parent's
    // account is remembered, as a look-up of a property by its name goes through every
    // property of the parent's classes (a screen of 1,000 labels spent a fiftieth of its
    // time there). The parent's property stays the account; a parent gone, or one that had
    // none when asked, is looked up again.
    thread_local QPointer<const QObject> ultimo;
    thread_local std::weak_ptr<ContaDaTela> contaDoUltimo;
    if (ultimo == pai)
        if (std::shared_ptr<ContaDaTela> conta = contaDoUltimo.lock())
            return conta;
    std::shared_ptr<ContaDaTela> conta = pai->property(kPropriedadeConta).value<std::shared_ptr<ContaDaTela>>();
    ultimo = pai;
    contaDoUltimo = conta;
    return conta;
}

} // namespace

namespace {

thread_local QString t_nomeDoTextoLido;

} // namespace

NomeDoTextoLido::NomeDoTextoLido(const QString& nome)
{
    if (!t_nomeDoTextoLido.isEmpty() || nome.isEmpty())
        return;
    t_nomeDoTextoLido = nome;
    m_pos = true;
}

NomeDoTextoLido::~NomeDoTextoLido()
{
    if (m_pos)
        t_nomeDoTextoLido.clear();
}

QString NomeDoTextoLido::doInicio(const QByteArray& dados)
{
    // The first few kilobytes are enough for forty letters once the markup of an RTF or
    // HTML text (control words, groups, tags) is taken out.
    QString texto = QString::fromUtf8(dados.left(4096));
    // An RTF text's tables of fonts, colours and styles and its hidden groups hold no letter
    // of its text.
    static const QRegularExpression tabelas(
        QStringLiteral(R"(\{\\(?:fonttbl|colortbl|stylesheet|info|\*)(?:[^{}]|\{[^{}]*\})*\})"));
    texto.remove(tabelas);
    static const QRegularExpression marcas(QStringLiteral(R"(\\[a-zA-Z]+-?\d* ?|\\.|[{}]|<[^>]*>)"));
    texto.remove(marcas);
    return inicioDoTexto(texto.simplified());
}

QString inicioDoTexto(const QString& texto)
{
    if (texto.isEmpty())
        return QString();
    return QStringLiteral("\u201C%1\u2026\u201D").arg(paths::showHiddenCharacters(texto.left(40)));
}

double parteDosBytes(const QByteArray& dados) { return pesoDosBytes(dados) / double(kBytesTextoMaximos); }

QString avisoTextoCortado() { return QStringLiteral("\u2026 [texto cortado: o resto não cabe na tela]"); }

QString avisoTextoNaoMostrado() { return QStringLiteral("[texto não mostrado: não cabe na tela]"); }

QString recusaTelaCheia()
{
    return QStringLiteral("os textos ao lado dele na tela já ocupam tudo o que uma tela pode mostrar de uma vez");
}

QString NomeDoTextoLido::atual() { return t_nomeDoTextoLido; }

QString NomeDoTextoLido::nomeando(const QString& linha)
{
    return t_nomeDoTextoLido.isEmpty() ? linha : linha + QStringLiteral(" \u2014 ") + t_nomeDoTextoLido;
}

QString limitaTextoCorrido(const QString& texto) { return corrido(limitaTextoSimples(texto)).texto; }

namespace {

// A plain text of the lesson's database for `caixa`, within its share, and how it went.
enum class Limitado { Inteiro, Cortado, Recusado };
Corrido limitaNaCaixa(const QString& texto, QWidget& caixa, Limitado& como, bool dizCorte = true)
{
    Cota cota = cotaDaTela(caixa);
    const bool recusado = !texto.isEmpty() && cota.naoCabe(texto.size());
    const QString limitado = recusado ? QString() : limitaTextoSimples(texto, &cota, dizCorte);
    if (recusado)
        // Named by its start: a text of the lesson's database has no file name.
        paths::avisaTextoRecusado(inicioDoTexto(texto), recusaTelaCheia());
    cobraDaTela(caixa, cota.usada);
    como = recusado ? Limitado::Recusado : limitado.size() < texto.size() ? Limitado::Cortado : Limitado::Inteiro;
    // A box lays out the paragraph it shows whole, whatever part of it is in view (a hundred
    // thousand letters in a box of one line took a tenth of a second): as in a document, a
    // paragraph holds no more than kLarguraParagrafo at one character a line spacing wide.
    // A text too short to get a place to break is shown as it is, without asking the font
    // for its line spacing (a label's usual text: a screen of them asked it at each one).
    if (limitado.size() <= kCaracteresSemQuebra)
        return Corrido{limitado, {}, {}};
    return corrido(limitado, paragrafoMaisLongo(QFontMetricsF(caixa.font()).lineSpacing()));
}

// limitaAlternativa's text, with the places to break corrido put in it.
Corrido alternativaCorrida(const QString& texto, QWidget& caixa, bool lidaEmParte)
{
    // A cut alternative is named here, each one, however it was cut (read in part from the
    // lesson, or cut at its box's share): the first ten of a screen, the rest counted.
    Limitado como;
    Corrido limitado = limitaNaCaixa(texto, caixa, como, false);
    if (lidaEmParte && como == Limitado::Inteiro)
        como = Limitado::Cortado;
    switch (como) {
    case Limitado::Cortado:
        vb::avisaItemDaAula(QStringLiteral("Alternativa da aula cortada"),
                            QStringLiteral("Alternativa da aula cortada: %1 (o resto não cabe na tela)")
                                .arg(inicioDoTexto(texto)),
                            QStringLiteral("uma alternativa"), QStringLiteral("alternativas"));
        limitado.texto += QLatin1Char('\n') + avisoTextoCortado();
        break;
    case Limitado::Recusado:
        return Corrido{avisoTextoNaoMostrado(), {}, {}};
    case Limitado::Inteiro:
        break;
    }
    return limitado;
}

} // namespace

QString limitaTextoCorrido(const QString& texto, QWidget& caixa)
{
    Limitado como;
    return limitaNaCaixa(texto, caixa, como).texto;
}

QString limitaAlternativa(const QString& texto, QWidget& caixa, bool lidaEmParte)
{
    return alternativaCorrida(texto, caixa, lidaEmParte).texto;
}

void mostraAlternativa(QPlainTextEdit& caixa, const QString& texto, bool lidaEmParte)
{
    const Corrido c = alternativaCorrida(texto, caixa, lidaEmParte);
    caixa.setPlainText(c.texto);
    if (c.paragrafos.empty() && c.espacos.empty())
        return;
    QTextDocument& doc = *caixa.document();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    QTextCharFormat quebra;
    quebra.setProperty(kQuebraDoLimite, true);
    for (const int p : c.espacos) {
        cursor.setPosition(p);
        cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(quebra);
    }
    // Each line end put in begins the paragraph after it.
    for (const int p : c.paragrafos) {
        cursor.setPosition(p + 1);
        marcaParagrafoDoLimite(cursor);
    }
    cursor.endEditBlock();
    doc.clearUndoRedoStacks();
}

bool Cota::naoCabe(qint64 bytes) const
{
    return parte <= 0 || (soInteiro && double(bytes) > double(kBytesTextoMaximos) * parte);
}

Cota cotaApos(double outras)
{
    Cota cota;
    cota.parte = std::min(1.0, kTextosPorTela - outras);
    if (cota.parte < kPisoPorTexto) {
        cota.parte = outras < 2 * kTextosPorTela ? kPisoPorTexto : 0.0;
        cota.soInteiro = true;
    }
    return cota;
}

Cota cotaDaTela(const QWidget& caixa)
{
    const QObject* pai = caixa.parent();
    if (!pai)
        return Cota();
    const std::shared_ptr<ContaDaTela> conta = contaDe(pai);
    if (!conta)
        return cotaApos(0.0);
    Cota cota = cotaApos(conta->outras(caixa));
    cota.pixelsFigurasAntes = conta->pixelsFigurasDeOutras(caixa);
    return cota;
}

double LeituraNaTela::parte() const
{
    // Never less than the floor: a text that fits whole in it is read whole wherever its
    // box comes among the screen's, and a longer one far enough to be seen longer.
    return std::max(cotaApos(m_usada).parte, kPisoPorTexto);
}

// Past these lengths a box given the part shows nothing more of a text: it cuts a plain text
// at the part of the bound of characters (looking one character on, for a line's end), a
// document at the part of the bound of bytes, and at a floor it leaves out a text longer
// than the floor's bytes, which it tells by one more.
namespace {

qint64 caracteresNaParte(double parte)
{
    return qint64(std::ceil(std::max(kCaracteresMaximos * parte, double(kBytesTextoMaximos) * kPisoPorTexto))) + 2;
}

} // namespace

qint64 LeituraNaTela::caracteresALer() const { return caracteresNaParte(parte()); }

qint64 LeituraNaTela::caracteresNoPiso() { return caracteresNaParte(kPisoPorTexto); }

qint64 LeituraNaTela::bytesALer() const { return qint64(std::ceil(double(kBytesTextoMaximos) * parte())) + 1; }

// A box charges a plain text at least for its characters, and a document at least for its
// bytes, except one it leaves out at a floor, which it charges nothing: whatever a text read
// whole within the floor takes, the floors it leaves stay as large as the boxes' own.
void LeituraNaTela::cobra(qint64 lido, qint64 limite)
{
    if (lido <= double(kBytesTextoMaximos) * kPisoPorTexto || cotaApos(m_usada).parte >= kPisoPorTexto)
        m_usada += std::min(parte(), double(lido) / double(limite));
}

void LeituraNaTela::cobraCaracteres(qint64 caracteres) { cobra(caracteres, kCaracteresMaximos); }

void LeituraNaTela::cobraDocumento(const QByteArray& dados)
{
    cobra(qint64(std::ceil(parteDosBytes(dados) * double(kBytesTextoMaximos))), kBytesTextoMaximos);
}

bool limitaBytesNaCota(QByteArray& dados, const Cota& cota)
{
    bool cortado = false;
    dados = bytesNoPeso(dados, qint64(double(kBytesTextoMaximos) * std::clamp(cota.parte, 0.0, 1.0)), cortado);
    return cortado;
}

namespace {

// What a box held goes back to its screen: it is unloaded (or deleted while still charged).
void devolveDaTela(QObject& caixa)
{
    if (const std::shared_ptr<ContaDaTela> conta = contaDe(caixa.parent()))
        conta->devolve(caixa);
}

} // namespace

void cobraDaTela(QWidget& caixa, double usada)
{
    Cota cota;
    cota.usada = usada;
    cobraDaTela(caixa, cota);
}

void cobraDaTela(QWidget& caixa, const Cota& cota)
{
    static const bool registrado = (forms::aoRetirarElemento(&devolveDaTela), true);
    (void)registrado;
    QObject* pai = caixa.parent();
    if (!pai)
        return;
    std::shared_ptr<ContaDaTela> conta = contaDe(pai);
    if (!conta) {
        conta = std::make_shared<ContaDaTela>();
        pai->setProperty(kPropriedadeConta, QVariant::fromValue(conta));
    }
    if (!conta->cobra(caixa, cota.usada, cota.pixelsFiguras))
        return;
    // A box deleted without being unloaded (an unloaded one sends no more signals, and gave
    // its part back) gives it back as it goes.
    QObject::connect(&caixa, &QObject::destroyed, [fraca = std::weak_ptr<ContaDaTela>(conta)](QObject* caixaQueSai) {
        if (const std::shared_ptr<ContaDaTela> viva = fraca.lock())
            viva->devolve(*caixaQueSai);
    });
}

bool limitaDocumento(QTextDocument& doc, Cota* cota)
{
    Limitador limitador(doc, cota ? std::clamp(cota->parte, 0.0, 1.0) : 1.0);
    const bool cortado = limitador.executa();
    if (cota)
        cota->usada = std::max(cota->usada, limitador.usada());
    if (cortado)
        marcaTextoCortado(doc);
    return cortado;
}

namespace {

constexpr char kPropriedadeCortado[] = "textoCortado";

// The positions of the characters the bounds inserted from `de` up to `ate`, first to last:
// their zero-width spaces, and the paragraph ends before the paragraphs they began.
std::vector<int> quebrasDoLimite(const QTextDocument& doc, int de = 0, int ate = std::numeric_limits<int>::max())
{
    std::vector<int> posicoes;
    for (QTextBlock b = doc.findBlock(de); b.isValid() && b.position() <= ate; b = b.next()) {
        if (b.position() > de && b.position() <= ate && paragrafoDoLimite(b))
            posicoes.push_back(b.position() - 1);
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            if (!fragmento.charFormat().boolProperty(kQuebraDoLimite))
                continue;
            const QString texto = fragmento.text();
            for (qsizetype i = 0; i < texto.size(); ++i) {
                const int p = fragmento.position() + int(i);
                if (texto[i] == QChar(0x200B) && p >= de && p < ate)
                    posicoes.push_back(p);
            }
        }
    }
    return posicoes;
}

// Removes from `doc` the characters at `posicoes` (first to last), each moved back by `desde`.
void tiraQuebras(QTextDocument& doc, const std::vector<int>& posicoes, int desde)
{
    QTextCursor c(&doc);
    c.beginEditBlock();
    // Each character selected and removed: a cursor's deleteChar would find the next cursor
    // position through the layout of the whole paragraph, for each one.
    for (auto p = posicoes.rbegin(); p != posicoes.rend(); ++p) {
        c.setPosition(*p - desde);
        c.setPosition(*p - desde + 1, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    c.endEditBlock();
}

} // namespace

std::unique_ptr<QTextDocument> semQuebrasDoLimite(const QTextDocument& doc)
{
    const std::vector<int> posicoes = quebrasDoLimite(doc);
    if (posicoes.empty())
        return nullptr;
    std::unique_ptr<QTextDocument> copia(doc.clone(doc.parent()));
    tiraQuebras(*copia, posicoes, 0);
    return copia;
}

std::unique_ptr<QTextDocument> selecaoSemQuebrasDoLimite(const QTextCursor& selecao)
{
    auto copia = std::make_unique<QTextDocument>();
    QTextCursor(copia.get()).insertFragment(selecao.selection());
    if (const QTextDocument* doc = selecao.document())
        tiraQuebras(*copia, quebrasDoLimite(*doc, selecao.selectionStart(), selecao.selectionEnd()),
                    selecao.selectionStart());
    return copia;
}

void marcaParagrafoDoLimite(QTextCursor& cursor)
{
    // A number no other paragraph has, in this text or in one it is copied into.
    static std::atomic<qint64> proximo{1};
    QTextBlockFormat marca;
    marca.setProperty(kParagrafoDoLimite, proximo.fetch_add(1, std::memory_order_relaxed));
    // The rest of a list item is no item of its own (no second mark): it goes on under the
    // item's text.
    if (QTextList* lista = cursor.currentList()) {
        const int recuo = lista->format().indent();
        lista->remove(cursor.block());
        marca.setIndent(recuo);
    }
    cursor.mergeBlockFormat(marca);
}

bool paragrafoDoLimite(const QTextBlock& bloco)
{
    const QVariant numero = bloco.blockFormat().property(kParagrafoDoLimite);
    return numero.isValid() && bloco.previous().isValid()
        && bloco.previous().blockFormat().property(kParagrafoDoLimite) != numero;
}

bool textoCortado(const QTextDocument& doc) { return doc.property(kPropriedadeCortado).toBool(); }

void marcaTextoCortado(QTextDocument& doc) { doc.setProperty(kPropriedadeCortado, true); }

} // namespace controls
