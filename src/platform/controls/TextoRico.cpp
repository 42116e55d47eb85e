#include "platform/controls/TextoRico.h"
#include "platform/paths/SafeRead.h"

#include "platform/controls/EstruturaHtml.h"
#include "platform/controls/FigurasSuaves.h"
#include "platform/controls/LeituraTexto.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/controls/PesoTexto.h"
#include "platform/controls/RtfReader.h"
#include "platform/controls/RtfWriter.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/PathMapper.h"
#include "platform/paths/SafeWrite.h"
#include "platform/vb/Colors.h"
#include "platform/vb/Cp1252.h"

#include <QDebug>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace controls {

namespace {

// An OLE compound file, the container of binary Word documents.
bool eDocumentoOle(const QByteArray& dados)
{
    return dados.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0"));
}

// Whether the bytes begin, after blanks, as an HTML document.
bool pareceHtml(const QByteArray& dados)
{
    const QByteArray inicio = dados.left(512).trimmed().toLower();
    return inicio.startsWith("<!doctype html") || inicio.startsWith("<html") || inicio.startsWith("<head")
        || inicio.startsWith("<body") || (inicio.startsWith("<") && inicio.contains("<html"));
}

// Plain text: UTF-8 when it begins with UTF-8's byte-order mark or its bytes are UTF-8 (a
// text written on today's machines, in any script), otherwise code page 1252, in which the
// player's own texts were written (their accented letters are never valid UTF-8).
QString decodificaTextoSimples(const QByteArray& dados)
{
    if (dados.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(dados.mid(3));
    // Stateless: a sequence cut at the end is an error too, not one waiting for more bytes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = utf8.decode(dados);
    if (!utf8.hasError())
        return texto;
    return vb::decodeCp1252(dados);
}

// HTML text: the character set the page declares (a byte-order mark or a meta tag);
// without one, or where it cannot be read, code page 1252, in which the player's own
// HTML texts were written.
QString decodificaHtml(const QByteArray& dados)
{
    // Qt takes UTF-8 where the page declares nothing; bytes that are not valid UTF-8
    // then are the older code page.
    if (const auto codificacao = QStringConverter::encodingForHtml(dados)) {
        QStringDecoder decodificador(*codificacao);
        const QString texto = decodificador.decode(dados);
        if (!decodificador.hasError())
            return texto;
    }
    return vb::decodeCp1252(dados);
}

// Qt lays out a table inside a table in time that doubles with each level (eight levels
// take milliseconds, sixteen take seconds, thousands crash the player), and reads elements
// in time that grows with their nesting (twenty thousand nested lists take half a minute;
// 128 levels read as fast as a flat text): an HTML text that nests deeper is not read.
constexpr int kTabelasAninhadasMaximas = 8;
constexpr int kElementosAninhadosMaximos = 128;

// Why a text was not shown, for the line that names its file.
const QString kRecusaAninhado =
    QStringLiteral("seus elementos ou tabelas se aninham mais fundo do que um texto pode mostrar");
const QString kRecusaTela = recusaTelaCheia();
const QString kRecusaFormato = QStringLiteral("não pode ser lido no formato do seu objeto");

// Qt's HTML reader puts a picture that begins a run after a paragraph (a photo between two
// paragraphs, as browsers and word processors write it) at the end of the paragraph before,
// on its line: that line took the photo's height, its text sank to the middle of it, and a
// photo wider than the box went below, out of the box, with all that followed. Text in that
// place opens a paragraph of its own, so a mark (a character no text holds, and none Qt
// gives a meaning, as it does U+FDD0 and U+FDD1) goes before each
// picture while Qt reads the text, and is taken out of the document after.
const QChar kMarcaFigura(0xFDDF);

QString marcaFiguras(const QString& html, qsizetype& marcas)
{
    static const QRegularExpression figura(QStringLiteral("(<img\\b)"), QRegularExpression::CaseInsensitiveOption);
    QString marcado = html;
    marcado.replace(figura, QString(kMarcaFigura) + QStringLiteral("\\1"));
    marcas = marcado.size() - html.size();
    return marcado;
}

void tiraMarcasDeFigura(QTextDocument& doc)
{
    std::vector<int> lugares;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString texto = b.text();
        for (qsizetype i = texto.indexOf(kMarcaFigura); i >= 0; i = texto.indexOf(kMarcaFigura, i + 1))
            lugares.push_back(b.position() + int(i));
    }
    if (lugares.empty())
        return;
    QTextCursor c(&doc);
    c.beginEditBlock();
    // From the last, so that the places before stay where they were.
    for (auto it = lugares.rbegin(); it != lugares.rend(); ++it) {
        c.setPosition(*it);
        c.deleteChar();
    }
    c.endEditBlock();
}

// Reads the HTML document `dados` into `doc`; false when it nests too deep for Qt's reader
// or layout. The nesting is measured on the text first, as Qt's reader will build it, and
// the tables once more on what it built, before anything is laid out.
bool carregaHtml(const QByteArray& dados, QTextDocument& doc, Cota& cota, const LocalizaFigura& localiza)
{
    // NUL characters would each show as a box.
    QString html = decodificaHtml(dados).remove(QChar(0)).remove(kMarcaFigura);
    const ProfundidadeHtml medida = medeProfundidadeHtml(html, kElementosAninhadosMaximos, cota.parte);
    if (medida.elementos > kElementosAninhadosMaximos || medida.tabelas > kTabelasAninhadasMaximas) {
        qWarning().noquote() << NomeDoTextoLido::nomeando(
            QStringLiteral("Texto HTML da aula não lido: aninha mais fundo do que se pode mostrar "
                           "(mais de %1 elementos ou %2 tabelas)")
                .arg(kElementosAninhadosMaximos)
                .arg(kTabelasAninhadasMaximas));
        cota.recusa = kRecusaAninhado;
        return false;
    }
    // Past the bounds of elements, paragraphs, characters or the work of tables, style
    // sheets or pictures, the rest is not given to Qt's reader (which closes what is left
    // open).
    if (medida.corte >= 0) {
        qWarning().noquote() << NomeDoTextoLido::nomeando(
            QStringLiteral("Texto HTML da aula lido até o caractere %1: o resto passa do que um texto pode ter")
                .arg(qint64(medida.corte)));
        html.truncate(medida.corte);
        // A text cut at its share took all of it.
        cota.usada = cota.parte;
    }
    cota.usada = std::max(cota.usada, medida.usada);
    qsizetype marcas = 0;
    doc.setHtml(marcaFiguras(html, marcas));
    if (marcas > 0)
        tiraMarcasDeFigura(doc);
    if (medida.corte >= 0)
        marcaTextoCortado(doc);
    if (const int profundidade = profundidadeQuadros(doc); profundidade > kTabelasAninhadasMaximas) {
        qWarning().noquote() << NomeDoTextoLido::nomeando(
            QStringLiteral("Texto HTML da aula não lido: as suas tabelas aninham %1 de fundo, mais do que as %2 que "
                           "se podem mostrar")
                .arg(profundidade)
                .arg(kTabelasAninhadasMaximas));
        doc.clear();
        cota.recusa = kRecusaAninhado;
        return false;
    }
    // The pictures it names are read together now, before its bounds measure them.
    leFigurasDoTexto(doc, localiza, cota);
    return true;
}

// Brings `doc` within its share of the bounds of a text; a text cut at its share took all
// of it.
void limitaNaCota(QTextDocument& doc, Cota& cota)
{
    if (limitaDocumento(doc, &cota))
        cota.usada = std::max(cota.usada, cota.parte);
}

// Plain text as it is kept: in code page 1252, in which the player's own texts were
// written, unless it holds a character the code page lacks (a Thai or Greek text), which
// is kept whole in UTF-8 instead of becoming "?".
QByteArray textoSimplesGravado(const QString& texto)
{
    const QByteArray cp1252 = vb::encodeCp1252Lossy(texto);
    return vb::decodeCp1252(cp1252) == texto ? cp1252 : texto.toUtf8();
}

} // namespace

namespace {

// The file's bytes are weighed as they are read, this many at a time.
constexpr qint64 kBlocoLido = 1024 * 1024;

QString maisDoQueUmTexto(qint64 limite)
{
    return QStringLiteral("tem mais de %1 MB, mais do que um texto pode ter").arg(limite / (1024 * 1024));
}

// The bytes of `arquivo` that weigh something, into `dados`, while their weight stays within
// kBytesTextoMaximos (PesoTexto.h) and at most kBytesArquivoTextoMaximos of them are read;
// `cortado` set when the file holds more. With `inteiro`, a file that holds more is not read
// at all. A refusal says why in `erro` (naming the file) and `motivo` (not naming it), in
// Portuguese.
bool leAteOLimite(const QString& arquivo, bool inteiro, QByteArray& dados, bool& cortado, QString* erro,
                  QString* motivo = nullptr)
{
    QFile f(arquivo);
    const auto recusa = [&](qint64 limite) {
        if (motivo)
            *motivo = maisDoQueUmTexto(limite);
        if (erro)
            *erro = QStringLiteral("O arquivo %1 %2.").arg(arquivo, maisDoQueUmTexto(limite));
        return false;
    };
    // A device or a pipe has no size to check beforehand and may never end: only regular
    // files are read, and never beyond the bound (the file may grow while it is read).
    if (!paths::openForReading(f, erro))
        return false;
    if (inteiro && f.size() > kBytesArquivoTextoMaximos)
        return recusa(kBytesArquivoTextoMaximos);
    PesoTexto peso(kBytesTextoMaximos);
    QByteArray guardados;
    QByteArray pendentes;
    qint64 lidos = 0;
    bool alem = false;
    for (bool fim = false; !fim && !peso.passou();) {
        QByteArray bloco = f.read(std::min(kBlocoLido, kBytesArquivoTextoMaximos + 1 - lidos));
        lidos += bloco.size();
        alem = lidos > kBytesArquivoTextoMaximos;
        if (alem && inteiro)
            return recusa(kBytesArquivoTextoMaximos);
        if (alem)
            bloco.chop(lidos - kBytesArquivoTextoMaximos);
        fim = bloco.isEmpty() || f.atEnd() || alem;
        pendentes.append(bloco);
        pendentes.remove(0, peso.toma(pendentes, fim, &guardados));
    }
    if (peso.passou() && inteiro)
        return recusa(kBytesTextoMaximos);
    cortado = peso.passou() || alem;
    if (cortado)
        voltaAoFimDeLinha(guardados);
    dados = std::move(guardados);
    return true;
}

} // namespace

bool leArquivoTexto(const QString& arquivo, QByteArray& dados, QString* erro, QString* motivo)
{
    bool cortado = false;
    return leAteOLimite(arquivo, true, dados, cortado, erro, motivo);
}

bool leInicioArquivoTexto(const QString& arquivo, QByteArray& dados, bool& cortado, QString* erro)
{
    return leAteOLimite(arquivo, false, dados, cortado, erro);
}

int formatoPorNome(const QString& nome)
{
    const QString fim = nome.right(3).toUpper();
    if (fim == QLatin1String(".TX"))
        return formatoProprio;
    if (fim == QLatin1String("RTF"))
        return formatoRtf;
    if (fim == QLatin1String("TXT"))
        return formatoTextoSimples;
    if (fim == QLatin1String("HTM"))
        return formatoHtml;
    if (fim == QLatin1String("DOC"))
        return formatoDocumento;
    return 0;
}

namespace {

// A plain text within the bounds of a text. Its NUL characters (a file of zeros, a binary
// file taken for text) show nothing: they would each show as a box.
void carregaTextoSimples(const QString& texto, QTextDocument& doc)
{
    const QString limitado = limitaTextoSimples(QString(texto).remove(QChar(0)));
    doc.setPlainText(limitado);
    if (limitado.size() < texto.size())
        marcaTextoCortado(doc);
}

// The document `dados` read in `formato` by its reader.
bool le(const QByteArray& dados, int formato, QTextDocument& doc, Cota& cota, const LocalizaFigura& localiza)
{
    switch (formato) {
    case formatoTextoSimples:
        carregaTextoSimples(decodificaTextoSimples(dados), doc);
        return true;
    case formatoHtml:
        return carregaHtml(dados, doc, cota, localiza);
    case formatoRtf:
        return leRtf(dados, doc, nullptr, &cota);
    case formatoDocumento:
        // Our word-processor documents are RTF; a binary Word file is not readable.
        return !eDocumentoOle(dados) && leRtf(dados, doc, nullptr, &cota);
    case formatoProprio:
        if (pareceRtf(dados))
            return leRtf(dados, doc, nullptr, &cota);
        if (pareceHtml(dados))
            return carregaHtml(dados, doc, cota, localiza);
        carregaTextoSimples(decodificaTextoSimples(dados), doc);
        return true;
    default:
        return false;
    }
}

} // namespace

bool carregaDocumento(const QByteArray& dados, int formato, QTextDocument& doc, const LocalizaFigura& localiza,
                      Cota* cota)
{
    // Whatever the reader built is brought within the bounds of a text while the pictures
    // it names can still be measured.
    const GuardaRecursos guarda(doc, localiza);
    Cota inteira;
    Cota& c = cota ? *cota : inteira;
    if (!le(dados, formato, doc, c, localiza))
        return false;
    limitaNaCota(doc, c);
    // Its reader went over all of its bytes, which take their part of the bounds too.
    c.usada = std::max(c.usada, parteDosBytes(dados));
    return true;
}

bool gravaDocumento(const QTextDocument& documento, int formato, QByteArray& dados)
{
    // The user's own text: without the places to break the layout inserted.
    const std::unique_ptr<QTextDocument> semQuebras = semQuebrasDoLimite(documento);
    const QTextDocument& doc = semQuebras ? *semQuebras : documento;
    switch (formato) {
    case formatoTextoSimples:
        dados = textoSimplesGravado(doc.toPlainText());
        return true;
    case formatoHtml:
        dados = doc.toHtml().toUtf8();
        return true;
    case formatoProprio:
    case formatoRtf:
    case formatoDocumento:
        dados = escreveRtf(doc);
        return true;
    default:
        return false;
    }
}

TextoRico::TextoRico(QWidget* parent)
    : EventosProtegidos(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The right button belongs to the player (it opens the text editor), and the mouse
    // moving over the text is reported without a button held.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setMouseTracking(true);
    suavizaFiguras(*document());
    m_corFundo = vb::fromQColor(palette().color(QPalette::Base));
    connect(this, &QTextEdit::textChanged, this, [this] { m_teveTexto = m_teveTexto || temTexto(); });
}

QVariant TextoRico::loadResource(int type, const QUrl& name) { return recursoDeTexto(type, name, m_localizaFigura); }

bool TextoRico::Load(const QString& arquivo, int formato)
{
    QByteArray dados;
    QString motivo;
    if (!leArquivoTexto(arquivo, dados, nullptr, &motivo)) {
        m_recusa = motivo.isEmpty() ? QStringLiteral("não pode ser aberto") : motivo;
        return false;
    }
    const NomeDoTextoLido nome(paths::showHiddenCharacters(arquivo));
    // Named while it is read: the pictures a text names are looked for as it is laid out.
    QString antes = std::exchange(m_arquivoLido, arquivo);
    if (!leBytes(dados, formato, true)) {
        m_arquivoLido = std::move(antes);
        return false;
    }
    return true;
}

bool TextoRico::textoParcial() const { return textoCortado(*document()); }

void TextoRico::avisaCorte()
{
    if (!textoParcial())
        return;
    QTextDocument& doc = *document();
    const bool vazio = doc.isEmpty();
    QTextCursor c(&doc);
    c.movePosition(QTextCursor::End);
    if (!vazio)
        c.insertBlock();
    c.insertText(vazio ? avisoTextoNaoMostrado() : avisoTextoCortado());
    doc.clearUndoRedoStacks();
    doc.setModified(false);
}

QMimeData* TextoRico::createMimeDataFromSelection() const
{
    const std::unique_ptr<QTextDocument> texto = selecaoSemQuebrasDoLimite(textCursor());
    auto* dados = new QMimeData;
    dados->setText(texto->toPlainText());
    dados->setHtml(texto->toHtml());
    return dados;
}

bool TextoRico::Save(const QString& arquivo, int formato) const
{
    QByteArray dados;
    if (!gravaDocumento(*document(), formato, dados))
        return false;
    return paths::writeFileWhole(arquivo, dados);
}

QByteArray TextoRico::SaveToMemory(int formato) const
{
    QByteArray dados;
    gravaDocumento(*document(), formato, dados);
    return dados;
}

bool TextoRico::aindaLido(const QByteArray& dados, int formato) const
{
    return m_lidoDaMemoria && m_lidoDaMemoria->documento == document() && m_lidoDaMemoria->formato == formato
           && m_lidoDaMemoria->fonte == document()->defaultFont() && m_lidoDaMemoria->dados == dados;
}

bool TextoRico::LoadFromMemory(const QByteArray& dados, int formato)
{
    // A screen that loads its alternatives and then gives each its final look hands the box
    // the same bytes twice: the document read the first time stays, with its part of the
    // screen's share.
    if (aindaLido(dados, formato)) {
        Cota cota;
        cota.usada = m_parteNaTela;
        cota.pixelsFiguras = m_pixelsNaTela;
        cobraDaTela(*this, cota);
        return true;
    }
    const NomeDoTextoLido nome(NomeDoTextoLido::doInicio(dados));
    const bool lido = leBytes(dados, formato, false);
    m_teveTexto = m_teveTexto || temTexto();
    if (lido) {
        m_lidoDaMemoria = LidoDaMemoria{dados, formato, document()->defaultFont(), document()};
        // Anything written into the document since (a notice of its cut, a new format) makes
        // it another than the one read.
        connect(document(), &QTextDocument::contentsChanged, this, [this] { m_lidoDaMemoria.reset(); });
    }
    return lido;
}

bool TextoRico::leBytes(const QByteArray& dados, int formato, bool doArquivo)
{
    // A file's name is set by Load before its bytes are read.
    if (!doArquivo)
        m_arquivoLido.clear();
    return tomaDocumento(dados.size(), doArquivo, [&](QTextDocument& doc, Cota& cota) {
        // Read within its part of the bytes of a text, as a file is: the loaders read no
        // more of it from the lesson.
        QByteArray inicio = dados;
        const bool cortado = limitaBytesNaCota(inicio, cota);
        if (!carregaDocumento(inicio, formato, doc, m_localizaFigura, &cota))
            return false;
        if (cortado) {
            qWarning().noquote() << NomeDoTextoLido::nomeando(
                QStringLiteral("Texto da aula lido até os seus primeiros %1 bytes; o resto fica de fora")
                    .arg(qint64(inicio.size())));
            marcaTextoCortado(doc);
            // A text cut at its share took all of it.
            cota.usada = cota.parte;
        }
        return true;
    });
}

void TextoRico::setTextoSimples(const QString& texto)
{
    m_arquivoLido.clear();
    const NomeDoTextoLido nome(inicioDoTexto(texto.simplified()));
    tomaDocumento(texto.size(), false, [&](QTextDocument& doc, Cota& cota) {
        carregaTextoSimples(texto, doc);
        limitaNaCota(doc, cota);
        return true;
    });
}

bool TextoRico::tomaDocumento(qint64 tamanho, bool doArquivo, const std::function<bool(QTextDocument&, Cota&)>& le)
{
    m_lidoDaMemoria.reset();
    // The part of the bounds the boxes beside this one left: an unloaded box sends no more
    // signals, and goes at the next turn of the event loop.
    Cota cota = cotaDaTela(*this);
    // Read into a new document first so that a failed load leaves the box as it was; the
    // document read becomes the box's own (a copy of a large one costs as much as reading it).
    auto lido = std::make_unique<QTextDocument>(this);
    lido->setDefaultFont(document()->defaultFont());
    if (tamanho > 0 && cota.naoCabe(tamanho)) {
        // Nothing of the text is held: like a text cut, it is never saved over its file.
        marcaTextoCortado(*lido);
        cota.recusa = kRecusaTela;
        // A text of a file is named by the one who asked for it; a text held in memory here,
        // by its start, once.
        if (!doArquivo)
            paths::avisaTextoRecusado(NomeDoTextoLido::atual(), kRecusaTela);
    } else if (!le(*lido, cota)) {
        m_recusa = cota.recusa.isEmpty() ? kRecusaFormato : cota.recusa;
        return false;
    }
    m_recusa = cota.recusa;
    m_parteNaTela = cota.usada;
    m_pixelsNaTela = cota.pixelsFiguras;
    cobraDaTela(*this, cota);
    lido->clearUndoRedoStacks();
    lido->setModified(false);
    // Without a page the document is not laid out when the box takes it (with the page a
    // document has of its own, the whole text would be laid out at once): the box gives it
    // its page and lays it out a part at a time, the part in view first.
    lido->setPageSize(QSizeF(0, 0));
    setDocument(lido.release());
    // Once the box has made the document's layout: a layout made before would lay the
    // whole text out as it is read.
    suavizaFiguras(*document());
    aplicaPagina();
    return true;
}

void TextoRico::setPageWidth(int pixels)
{
    m_larguraPagina = pixels;
    aplicaPagina();
}

void TextoRico::setPageMarginR(int pixels)
{
    m_margemDireita = pixels;
    aplicaPagina();
}

void TextoRico::defineMargem(int& margem, int pixels)
{
    margem = pixels;
    m_margensDefinidas = true;
    aplicaPagina();
}

void TextoRico::setPageMarginL(int pixels) { defineMargem(m_margemEsquerda, pixels); }
void TextoRico::setPageMarginT(int pixels) { defineMargem(m_margemSuperior, pixels); }
void TextoRico::setPageMarginB(int pixels) { defineMargem(m_margemInferior, pixels); }

void TextoRico::aplicaPagina()
{
    if (m_margensDefinidas) {
        // The document's root frame carries the margins, so a document loaded later
        // gets them too (each load calls here).
        // (Each change lays the whole text out again: only a change is made.)
        QTextFrame* raiz = document()->rootFrame();
        QTextFrameFormat f = raiz->frameFormat();
        f.setLeftMargin(m_margemEsquerda);
        f.setTopMargin(m_margemSuperior);
        f.setBottomMargin(m_margemInferior);
        if (f != raiz->frameFormat())
            raiz->setFrameFormat(f);
    }
    if (m_larguraPagina > 0) {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        const int largura = std::max(1, m_larguraPagina - m_margemDireita);
        if (lineWrapColumnOrWidth() != largura)
            setLineWrapColumnOrWidth(largura);
    } else {
        setLineWrapMode(QTextEdit::WidgetWidth);
    }
}

void TextoRico::setBackColorVb(int cor)
{
    m_corFundo = cor;
    QPalette p = palette();
    p.setColor(QPalette::Base, vb::toQColor(cor));
    setPalette(p);
}

void TextoRico::setBackStyle(int estilo)
{
    m_estiloFundo = estilo;
    const bool transparente = estilo == 0;
    viewport()->setAutoFillBackground(!transparente);
    if (transparente) {
        QPalette p = palette();
        p.setColor(QPalette::Base, Qt::transparent);
        setPalette(p);
    }
}

void TextoRico::setBorderStyle(int estilo)
{
    m_borda = estilo;
    setFrameShape(estilo == 0 ? QFrame::NoFrame : QFrame::Box);
    setLineWidth(1);
}

void TextoRico::setScrollBars(int barras)
{
    m_barras = barras;
    setHorizontalScrollBarPolicy((barras & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((barras & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TextoRico::formataTudo(const QString& fonte, int tamanho, int corVb)
{
    // A change of the whole text is laid out at once, all of it: the page is taken away
    // while the text changes and is brought within the bounds, and given back after, which
    // lays it out a part at a time.
    const QSizeF pagina = document()->pageSize();
    document()->setPageSize(QSizeF(0, 0));
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFontFamilies({fonte});
    if (tamanho > 0)
        f.setFontPointSize(std::min(tamanho, kTamanhoFonteMaximo));
    f.setForeground(vb::toQColor(corVb));
    c.mergeCharFormat(f);
    limitaDocumento(*document());
    document()->setPageSize(pagina);
}

void TextoRico::mousePressEvent(QMouseEvent* e)
{
    m_ligacaoPressionada = e->button() == Qt::LeftButton ? anchorAt(e->position().toPoint()) : QString();
    QTextEdit::mousePressEvent(e);
    // The buttons as the form runtime numbers them.
    int botao = 0;
    if (e->button() == Qt::LeftButton)
        botao = 1;
    else if (e->button() == Qt::RightButton)
        botao = 2;
    else if (e->button() == Qt::MiddleButton)
        botao = 4;
    if (botao != 0)
        emit botaoPressionado(botao);
}

void TextoRico::mouseReleaseEvent(QMouseEvent* e)
{
    QTextEdit::mouseReleaseEvent(e);
    const QString pressionada = std::exchange(m_ligacaoPressionada, QString());
    // A link counts when the button goes up on the link it went down on.
    if (e->button() != Qt::LeftButton || pressionada.isEmpty() || anchorAt(e->position().toPoint()) != pressionada)
        return;
    if (pressionada.startsWith(QLatin1Char('#')))
        emit ligacaoClicada(ligacaoMarca, pressionada.mid(1));
    else
        emit ligacaoClicada(ligacaoEndereco, pressionada);
}

void TextoRico::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTextEdit::mouseDoubleClickEvent(e);
    emit cliqueDuplo();
}

void TextoRico::mouseMoveEvent(QMouseEvent* e)
{
    QTextEdit::mouseMoveEvent(e);
    emit mouseMovido();
}

void TextoRico::focusInEvent(QFocusEvent* e)
{
    QTextEdit::focusInEvent(e);
    emit focoRecebido();
}

void TextoRico::coloreLigacoes()
{
    QTextCharFormat azul;
    azul.setForeground(QColor(0, 0, 255));
    azul.setFontUnderline(true);
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isAnchor() || f.charFormat().anchorHref().isEmpty())
                continue;
            QTextCursor c(document());
            c.setPosition(f.position());
            c.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            c.mergeCharFormat(azul);
        }
    }
}

} // namespace controls
