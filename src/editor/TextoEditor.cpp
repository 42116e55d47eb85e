/*
 * Turns a rich-text box into an editor whose lengths go in and out in twips, while the document
 * itself holds points and pixels. Character getters read through formatoAtual and their setters
 * write through mudaSelecao; paragraph operations use paragrafoAtual and mudaParagrafo in the same
 * way. ligaDocumento ties the box to its current document and starts two stacks of action kinds,
 * which desfaz and refaz move in step with the document's own undo history. Loading must therefore
 * be followed by ligaDocumento. Page counting and printing work on a clone laid out by
 * documentoPaginado, so the text on screen is untouched.
 */
#include "editor/TextoEditor.h"
#include "platform/controls/FigurasTexto.h"

#include "platform/controls/BlocoEdicao.h"
#include "platform/controls/LeituraTexto.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/vb/Colors.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

// An inch has 1440 twips, so 15 twips to a pixel means 96 pixels to the inch.
constexpr double kTwipsPorPixel = 15.0;
constexpr double kTwipsPorPonto = 20.0;
// The printed page when the document sets none: A4 in twips.
constexpr int kA4Largura = 11906;
constexpr int kA4Altura = 16838;

// Rounds to the nearest pixel instead of truncating: 11906 twips is 793.73 pixels and gives 794.
int pixels(int twips) { return int(std::lround(twips / kTwipsPorPixel)); }

} // namespace

TextoEditor::TextoEditor(QWidget* parent) : controls::TextoRico(parent)
{
    setReadOnly(false);
    setTextInteractionFlags(Qt::TextEditorInteraction);
    setUndoRedoEnabled(true);
    ligaDocumento();
}

// The connections are made to the document current at the time of the call; one put in its place
// later reports nothing to this class until this runs again. Both stacks are emptied and the
// character count taken afresh, so that the first action is compared with the content as it stands
// now.
void TextoEditor::ligaDocumento()
{
    QTextDocument* doc = document();
    doc->setUndoRedoEnabled(true);
    m_desfazer.clear();
    m_refazer.clear();
    m_caracteres = doc->characterCount();
    connect(doc, &QTextDocument::contentsChanged, this, &TextoEditor::alterado);
    connect(doc, &QTextDocument::undoCommandAdded, this, [this, doc] {
        const int agora = doc->characterCount();
        // Only the net count decides the kind: going from 10 characters to 11 is typing, from 11
        // to 9 a deletion. Replacing three characters by three others leaves the count equal and
        // is classed as formatting.
        const int tipo = agora > m_caracteres ? desfazDigitacao : agora < m_caracteres ? desfazExclusao : desfazFormatacao;
        m_caracteres = agora;
        m_desfazer.push_back(tipo);
        // A new action makes the document drop what could be redone, so the kinds kept for redo go
        // too.
        m_refazer.clear();
        // The document's stack may drop its oldest steps; ours follows.
        const auto passos = size_t(std::max(0, doc->availableUndoSteps()));
        // The oldest kinds are at the front: with 5 kinds and 3 steps left in the document, the
        // first 2 are erased and the last still describes the next undo. A step count of zero
        // skips the trimming and keeps what was just pushed.
        if (m_desfazer.size() > passos && passos > 0)
            m_desfazer.erase(m_desfazer.begin(), m_desfazer.end() - long(passos));
    });
}

bool TextoEditor::carrega(const QByteArray& dados, int formato)
{
    // A failed load returns before ligaDocumento, so the kinds recorded so far and the connections
    // stay as they were.
    if (!LoadFromMemory(dados, formato))
        return false;
    ligaDocumento();
    return true;
}

bool TextoEditor::insereArquivo(const QString& arquivo, int formato, bool* parcial, QString* erro)
{
    // Only the beginning of a file longer than a text can be is read.
    QByteArray dados;
    bool cortado = false;
    if (!controls::leInicioArquivoTexto(arquivo, dados, cortado, erro))
        return false;
    // The file is first read into a document of its own. Every refusal below returns before the
    // editor's text is touched, so a bad file leaves the text, the caret and the undo history
    // alone.
    QTextDocument lido;
    if (!controls::carregaDocumento(dados, formato, lido)) {
        if (erro)
            *erro = kMsgTextoIlegivel.arg(arquivo);
        return false;
    }
    // The text can be cut at two points: when the file is read, or when its format is turned into
    // a document. Either one makes the insertion partial.
    const bool cortadoLido = cortado || controls::textoCortado(lido);
    // An empty result is refused only when something was cut. A file that is simply empty passes,
    // inserts nothing visible and returns true.
    if (cortadoLido && lido.isEmpty()) {
        if (erro)
            *erro = kMsgInicioSemTexto.arg(arquivo);
        return false;
    }
    // Written on success only; after a refusal the caller's variable keeps its earlier value.
    if (parcial)
        *parcial = cortadoLido;
    QTextCursor c = textCursor();
    {
        // Lives to the closing brace, so it spans both the insertion and the paragraph repair, and
        // is gone before the caret is set and scrolled to.
        const controls::BlocoEdicao bloco(document());
        // Taken before the insertion, which replaces the selection and leaves the cursor at the
        // end of the new text. Read afterwards, it would point past the paragraph that has to be
        // repaired.
        const int inicio = c.selectionStart();
        c.insertFragment(QTextDocumentFragment(&lido));
        // The fragment's first paragraph joins the caret's paragraph and would take its
        // format: it keeps its own (alignment, indents, spacing).
        QTextCursor primeiro(document());
        primeiro.setPosition(inicio);
        // A merge overrides just the properties the file's first paragraph sets; those it leaves
        // unset stay as the caret's paragraph had them.
        primeiro.mergeBlockFormat(lido.firstBlock().blockFormat());
    }
    // textCursor gives out a copy, so the box's own caret follows the inserted text only once the
    // cursor is handed back.
    setTextCursor(c);
    ensureCursorVisible();
    return true;
}

QString TextoEditor::insereImagem(const QString& arquivo)
{
    QString erro;
    // Read no larger than a text shows a picture, once, here, instead of scaled at every
    // paint of the text (a picture of 1,548 x 10,687 held the editor 3.5 s): a phone's photo
    // of 48 million pixels is read straight to that size, as a picture box reads it.
    const QImage imagem = controls::figuraParaTexto(arquivo, &erro);
    if (imagem.isNull())
        return erro;
    // The document holds it as the pixmap the screen paints, made once: the text's layout
    // and each paint take the picture as a pixmap, and made one from a picture each time (a
    // PNG of one bit of 3,998 x 2,112 held the editor 3.9 s).
    const QPixmap pintada = QPixmap::fromImage(imagem);
    // The cache key differs between pictures with different contents, so two pictures in one
    // document do not end up under the same resource name.
    const QUrl nome(QStringLiteral("imagem://%1").arg(QString::number(quintptr(imagem.cacheKey()))));
    // Registered before the image is inserted, because the layout looks the picture up by this
    // name as soon as the text refers to it.
    document()->addResource(QTextDocument::ImageResource, nome, pintada);
    QTextImageFormat f;
    f.setName(nome.toString());
    f.setWidth(imagem.width());
    f.setHeight(imagem.height());
    textCursor().insertImage(f);
    return QString();
}

// Both places of %1 take the same joined list: with the formats bmp and png the result is "Imagens
// (*.bmp;*.png)|*.bmp;*.png".
QString TextoEditor::filtroImagens()
{
    QStringList padroes;
    for (const QByteArray& formato : QImageReader::supportedImageFormats())
        padroes << QStringLiteral("*.") + QString::fromLatin1(formato);
    return QStringLiteral("Imagens (%1)|%1").arg(padroes.join(QLatin1Char(';')));
}

// The twips are kept beside the rounded pixels because the way back loses them: 11906 twips become
// 794 pixels, which would read back as 11910. documentoPaginado also computes from the kept twips,
// and takes a width or height of 0 as A4. The other page setters follow the same pattern.
void TextoEditor::setPaginaLargura(int twips)
{
    m_largura = twips;
    setPageWidth(pixels(twips));
}

void TextoEditor::setPaginaAltura(int twips)
{
    m_altura = twips;
    setPageHeight(pixels(twips));
}

void TextoEditor::setMargemEsquerda(int twips)
{
    m_esquerda = twips;
    setPageMarginL(pixels(twips));
}

void TextoEditor::setMargemDireita(int twips)
{
    m_direita = twips;
    setPageMarginR(pixels(twips));
}

void TextoEditor::setMargemSuperior(int twips)
{
    m_superior = twips;
    setPageMarginT(pixels(twips));
}

void TextoEditor::setMargemInferior(int twips)
{
    m_inferior = twips;
    setPageMarginB(pixels(twips));
}

// A cursor's charFormat describes the character before it, hence the step of one: for a selection
// from 4 to 9 the cursor goes to 5 and reads character 4. A selection of mixed formats thus
// reports that of its first character, whichever end the caret is on.
QTextCharFormat TextoEditor::formatoAtual() const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return c.charFormat();
    // The format at the selection's start, as a cursor placed after its first character.
    QTextCursor inicio(document());
    inicio.setPosition(c.selectionStart() + 1);
    return inicio.charFormat();
}

QTextBlockFormat TextoEditor::paragrafoAtual() const { return textCursor().blockFormat(); }

// Merging changes just the properties present in f, so a setter must start from an empty format
// and fill in what it means to change. Starting from formatoAtual would spread the first
// character's whole format over the selection.
void TextoEditor::mudaSelecao(const QTextCharFormat& f)
{
    QTextCursor c = textCursor();
    c.mergeCharFormat(f);
    // With no selection the merged format lives in the cursor copy alone; handing it back is what
    // makes the next typed text use it.
    setTextCursor(c);
}

// Starts from the format of the paragraph holding the caret, lets muda alter it, and sets the
// result on all paragraphs the selection touches. setBlockFormat replaces instead of merging, so
// those paragraphs receive the caret paragraph's other properties as well.
void TextoEditor::mudaParagrafo(const std::function<void(QTextBlockFormat&)>& muda)
{
    QTextBlockFormat f = paragrafoAtual();
    muda(f);
    QTextCursor c = textCursor();
    c.setBlockFormat(f);
    setTextCursor(c);
}

QString TextoEditor::fonte() const
{
    const QStringList familias = formatoAtual().fontFamilies().toStringList();
    return familias.isEmpty() ? document()->defaultFont().family() : familias.first();
}

void TextoEditor::setFonte(const QString& nome)
{
    QTextCharFormat f;
    f.setFontFamilies({nome});
    mudaSelecao(f);
}

double TextoEditor::tamanho() const
{
    const QTextCharFormat f = formatoAtual();
    // Text without a size of its own would report 0, so the document's default font answers for
    // it.
    return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : document()->defaultFont().pointSizeF();
}

void TextoEditor::setTamanho(double pontos)
{
    QTextCharFormat f;
    f.setFontPointSize(pontos);
    mudaSelecao(f);
}

// Weights heavier than bold count as bold too.
int TextoEditor::negrito() const { return formatoAtual().fontWeight() >= QFont::Bold ? 1 : 0; }

void TextoEditor::setNegrito(int v)
{
    QTextCharFormat f;
    f.setFontWeight(v ? QFont::Bold : QFont::Normal);
    mudaSelecao(f);
}

int TextoEditor::italico() const { return formatoAtual().fontItalic() ? 1 : 0; }

void TextoEditor::setItalico(int v)
{
    QTextCharFormat f;
    f.setFontItalic(v != 0);
    mudaSelecao(f);
}

int TextoEditor::riscado() const { return formatoAtual().fontStrikeOut() ? 1 : 0; }

void TextoEditor::setRiscado(int v)
{
    QTextCharFormat f;
    f.setFontStrikeOut(v != 0);
    mudaSelecao(f);
}

int TextoEditor::sublinhado() const { return formatoAtual().underlineStyle() != QTextCharFormat::NoUnderline ? 1 : 0; }

void TextoEditor::setSublinhado(int v)
{
    QTextCharFormat f;
    f.setUnderlineStyle(v ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    // Records single as the kind when the text has none yet. A kind already there is kept, and
    // switching off does not erase it: text of kind 2 switched off and on again is double once
    // more.
    if (v && !formatoAtual().hasProperty(kPropriedadeTipoSublinhado))
        f.setProperty(kPropriedadeTipoSublinhado, 1);
    mudaSelecao(f);
}

int TextoEditor::tipoSublinhado() const
{
    const QTextCharFormat f = formatoAtual();
    return f.hasProperty(kPropriedadeTipoSublinhado) ? f.intProperty(kPropriedadeTipoSublinhado) : 1;
}

// Changes the kind alone. Text that is not underlined stays so, and paintEvent passes over it even
// with kind 2.
void TextoEditor::setTipoSublinhado(int tipo)
{
    QTextCharFormat f;
    f.setProperty(kPropriedadeTipoSublinhado, tipo);
    mudaSelecao(f);
}

double TextoEditor::deslocamento() const
{
    const QTextCharFormat f = formatoAtual();
    if (f.hasProperty(kPropriedadeDeslocamento))
        return f.doubleProperty(kPropriedadeDeslocamento);
    return 0.0;
}

// The exact distance lives in the property that deslocamento reads back, while the document's
// drawing gets just the direction: 60 is kept as 60 and shown as superscript, -60 as subscript,
// and 0 returns the text to the baseline.
void TextoEditor::setDeslocamento(double twips)
{
    QTextCharFormat f;
    f.setProperty(kPropriedadeDeslocamento, twips);
    f.setVerticalAlignment(twips > 0   ? QTextCharFormat::AlignSuperScript
                           : twips < 0 ? QTextCharFormat::AlignSubScript
                                       : QTextCharFormat::AlignNormal);
    mudaSelecao(f);
}

int TextoEditor::corLetra() const
{
    const QTextCharFormat f = formatoAtual();
    return f.hasProperty(QTextFormat::ForegroundBrush) ? vb::fromQColor(f.foreground().color()) : 0;
}

void TextoEditor::setCorLetra(int cor)
{
    QTextCharFormat f;
    f.setForeground(vb::toQColor(cor));
    mudaSelecao(f);
}

int TextoEditor::corFundoTexto() const
{
    const QTextCharFormat f = formatoAtual();
    // The property may be present with an empty brush, whose colour would read as black, so the
    // style is tested as well.
    return f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush
        ? vb::fromQColor(f.background().color())
        : 0xFFFFFF;
}

void TextoEditor::setCorFundoTexto(int cor)
{
    QTextCharFormat f;
    f.setBackground(vb::toQColor(cor));
    mudaSelecao(f);
}

// A paragraph set through setDistanciaLinhas has a fixed height and no percentage, so it reads as
// 100.
int TextoEditor::espacamento() const
{
    const QTextBlockFormat f = paragrafoAtual();
    if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        return int(std::lround(f.lineHeight()));
    return 100;
}

void TextoEditor::setEspacamento(double porcento)
{
    mudaParagrafo([porcento](QTextBlockFormat& f) { f.setLineHeight(porcento, QTextBlockFormat::ProportionalHeight); });
}

// Percentage and fixed distance share one line-height property, so setting either replaces the
// other; 240 twips are stored as 12 points.
void TextoEditor::setDistanciaLinhas(double twips)
{
    mudaParagrafo([twips](QTextBlockFormat& f) { f.setLineHeight(twips / kTwipsPorPonto, QTextBlockFormat::FixedHeight); });
}

int TextoEditor::alinhamento() const
{
    const Qt::Alignment a = paragrafoAtual().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & Qt::AlignJustify)
        return 3;
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return 1;
    return 0;
}

void TextoEditor::setAlinhamento(int codigo)
{
    // The position in this table is the code that alinhamento returns, so the two must change
    // together. The range check below keeps a foreign code from indexing outside it.
    static const Qt::Alignment kAlinhamentos[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    if (codigo < 0 || codigo > 3)
        return;
    mudaParagrafo([codigo](QTextBlockFormat& f) { f.setAlignment(kAlinhamentos[codigo]); });
}

int TextoEditor::recuo(Recuo qual) const
{
    const QTextBlockFormat f = paragrafoAtual();
    double pontos = 0;
    switch (qual) {
    case recuoEsquerdo: pontos = f.leftMargin(); break;
    case recuoDireito: pontos = f.rightMargin(); break;
    case recuoPrimeira: pontos = f.textIndent(); break;
    case distanciaAcima: pontos = f.topMargin(); break;
    case distanciaAbaixo: pontos = f.bottomMargin(); break;
    }
    // Rounding undoes the small error of the division in setRecuo: 567 twips are stored as 28.35
    // points, and a product falling just under 567 would lose a twip if truncated.
    return int(std::lround(pontos * kTwipsPorPonto));
}

void TextoEditor::setRecuo(Recuo qual, double twips)
{
    const double pontos = twips / kTwipsPorPonto;
    mudaParagrafo([qual, pontos](QTextBlockFormat& f) {
        switch (qual) {
        case recuoEsquerdo: f.setLeftMargin(pontos); break;
        case recuoDireito: f.setRightMargin(pontos); break;
        case recuoPrimeira: f.setTextIndent(pontos); break;
        case distanciaAcima: f.setTopMargin(pontos); break;
        case distanciaAbaixo: f.setBottomMargin(pontos); break;
        }
    });
}

void TextoEditor::insereTabela(int linhas, int colunas)
{
    if (linhas < 1 || colunas < 1)
        return;
    QTextTableFormat f;
    f.setBorder(1);
    f.setCellPadding(2);
    f.setCellSpacing(0);
    QTextCursor c = textCursor();
    c.insertTable(linhas, colunas, f);
    setTextCursor(c); // the caret in the first cell
}

// The document decides whether there is a step at all, and the stack just names its kind. If
// either has nothing, the answer is desfazNenhum.
int TextoEditor::proximoDesfazer() const
{
    if (!document()->isUndoAvailable() || m_desfazer.empty())
        return desfazNenhum;
    return m_desfazer.back();
}

// The document's history and the kinds must be cleared together, or the kinds would describe steps
// that no longer exist. The count is renewed so that the next action is measured against the
// prepared text.
void TextoEditor::esqueceDesfazer()
{
    document()->clearUndoRedoStacks();
    m_desfazer.clear();
    m_refazer.clear();
    m_caracteres = document()->characterCount();
}

int TextoEditor::proximoRefazer() const
{
    if (!document()->isRedoAvailable() || m_refazer.empty())
        return desfazNenhum;
    return m_refazer.back();
}

void TextoEditor::desfaz()
{
    if (!document()->isUndoAvailable())
        return;
    undo();
    if (!m_desfazer.empty()) {
        // The kind crosses to the other stack shifted by kRefazer: typing, 1, becomes 10, and
        // refaz subtracts the 9 again.
        m_refazer.push_back(m_desfazer.back() + kRefazer);
        m_desfazer.pop_back();
    }
    // Without this the next action would be compared with the count before the undo: typing one
    // character takes 5 to 6, undoing returns to 5, and a formatting would then look like a
    // deletion against 6.
    m_caracteres = document()->characterCount();
}

void TextoEditor::refaz()
{
    if (!document()->isRedoAvailable())
        return;
    redo();
    if (!m_refazer.empty()) {
        m_desfazer.push_back(m_refazer.back() - kRefazer);
        m_refazer.pop_back();
    }
    m_caracteres = document()->characterCount();
}

void TextoEditor::keyPressEvent(QKeyEvent* e)
{
    // Returns without calling the base class, which has its own handling of these keys and would
    // undo a second step without moving the kinds.
    if (e == QKeySequence::Undo) {
        desfaz();
        e->accept();
        return;
    }
    if (e == QKeySequence::Redo) {
        refaz();
        e->accept();
        return;
    }
    controls::TextoRico::keyPressEvent(e);
}

void TextoEditor::paintEvent(QPaintEvent* e)
{
    // The base class paints first; the second underlines are then drawn over the finished text.
    controls::TextoRico::paintEvent(e);
    QPainter p(viewport());
    const QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const QPointF rolagem(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Block rectangles are in document coordinates, so the exposed area is moved by the scroll
    // position before the two are compared. Blocks outside it are skipped.
    const QRectF exposta = QRectF(e->rect()).translated(rolagem);
    for (QTextBlock bloco = document()->begin(); bloco.isValid(); bloco = bloco.next()) {
        const QRectF caixa = layout->blockBoundingRect(bloco);
        if (!caixa.intersects(exposta) || !bloco.layout())
            continue;
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            const QTextFragment pedaco = it.fragment();
            const QTextCharFormat f = pedaco.charFormat();
            // A missing property reads as 0, so text whose kind was never set is passed over along
            // with the single kind.
            if (f.underlineStyle() == QTextCharFormat::NoUnderline || f.intProperty(kPropriedadeTipoSublinhado) != 2)
                continue;
            const QFontMetricsF medidas(f.font());
            // The second line below the first, one line width and a gap apart.
            const double espessura = std::max(1.0, medidas.lineWidth());
            const double abaixo = medidas.underlinePos() + 2 * espessura + 1;
            QColor cor = f.underlineColor().isValid() ? f.underlineColor() : f.foreground().color();
            // Without an underline colour or a foreground brush the text is painted in the
            // palette's colour, and the line must match it.
            if (f.foreground().style() == Qt::NoBrush && !f.underlineColor().isValid())
                cor = palette().color(QPalette::Text);
            p.setPen(QPen(cor, espessura));
            // Fragments are positioned in the whole document, layout lines within their block. A
            // fragment at 110 of length 5, in a block starting at 100, covers 10 to 15.
            const int de = pedaco.position() - bloco.position();
            const int ate = de + pedaco.length();
            const QTextLayout* linhas = bloco.layout();
            for (int i = 0; i < linhas->lineCount(); ++i) {
                const QTextLine linha = linhas->lineAt(i);
                const int inicio = std::max(de, linha.textStart());
                const int fim = std::min(ate, linha.textStart() + linha.textLength());
                if (inicio >= fim)
                    continue;
                const QPointF origem = linhas->position() - rolagem;
                const double y = origem.y() + linha.y() + linha.ascent() + abaixo;
                const double x1 = origem.x() + linha.cursorToX(inicio);
                const double x2 = origem.x() + linha.cursorToX(fim);
                p.drawLine(QPointF(x1, y), QPointF(x2, y));
            }
        }
    }
}

void TextoEditor::areaTransferencia(int operacao)
{
    switch (operacao) {
    case 1: cut(); break;
    case 2: copy(); break;
    case 3: paste(); break;
    default: break;
    }
}

void TextoEditor::setZoom(int porcento)
{
    // Refusing zero and below keeps m_zoom positive, which the division below relies on.
    if (porcento <= 0)
        return;
    // The box's own type grows and shrinks with the zoom.
    const double atual = font().pointSizeF() > 0 ? font().pointSizeF() : 9.0;
    // The unzoomed size is recovered from the current font and the old zoom, so it must be
    // computed before m_zoom changes. From 9 points, a zoom of 150 gives 13.5; a later 200 goes
    // back to 9 and gives 18 instead of compounding. A font sized in pixels has no point size and
    // counts as 9.
    const double base = atual * 100.0 / m_zoom;
    m_zoom = porcento;
    QFont f = font();
    f.setPointSizeF(base * porcento / 100.0);
    setFont(f);
}

std::unique_ptr<QTextDocument> TextoEditor::documentoPaginado() const
{
    // The copy keeps the document's parent, which reads the pictures its text names.
    std::unique_ptr<QTextDocument> doc(document()->clone(document()->parent()));
    QTextFrameFormat raiz = doc->rootFrame()->frameFormat();
    // The clone's page is just the area inside the margins, and pintaPagina adds the margins by
    // moving the painter. Any margin left in the document would count twice.
    raiz.setMargin(0);
    doc->rootFrame()->setFrameFormat(raiz);
    doc->setDocumentMargin(0);
    // An unset width with margins of 1440 on both sides leaves 11906 - 2880 = 9026 twips, or
    // 601.73 pixels; the fraction is kept here. The lower bound of 1 below keeps the page size
    // positive when the margins exceed the paper.
    const int largura = (m_largura > 0 ? m_largura : kA4Largura) - m_esquerda - m_direita;
    const int altura = (m_altura > 0 ? m_altura : kA4Altura) - m_superior - m_inferior;
    doc->setPageSize(QSizeF(std::max(1, largura) / kTwipsPorPixel, std::max(1, altura) / kTwipsPorPixel));
    return doc;
}

int TextoEditor::numeroPaginas() const { return std::max(1, documentoPaginado()->pageCount()); }

void TextoEditor::pintaPagina(QPainter& painter, int n) const
{
    // A fresh clone is made and laid out on every call, so pages reflect the text at that moment,
    // and painting many pages repeats that work.
    const std::unique_ptr<QTextDocument> doc = documentoPaginado();
    const QSizeF pagina = doc->pageSize();
    painter.save();
    // The margins are in twips, so this must come before the scale, which would multiply them by
    // 15. After the scale, the layout's pixels come out as twips.
    painter.translate(m_esquerda, m_superior);
    painter.scale(kTwipsPorPixel, kTwipsPorPixel);
    const QRectF area(0, 0, pagina.width(), pagina.height());
    painter.setClipRect(area);
    // Shifts the whole document up so that page n falls on the clip area, which was set before the
    // shift and stays put. With pages 930.53 pixels high, page 3 moves it up by 1861.07.
    painter.translate(0, -(n - 1) * pagina.height());
    doc->drawContents(&painter, QRectF(0, (n - 1) * pagina.height(), pagina.width(), pagina.height()));
    painter.restore();
}

} // namespace editor
