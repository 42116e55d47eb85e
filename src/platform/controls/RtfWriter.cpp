/*
 * Turns a QTextDocument into the bytes of an RTF document in one pass of an Escritor made for that
 * call. The body is written first, into a buffer of its own, because fonts and colours get their
 * numbers as runs of text first use them, and the tables that define those numbers must stand
 * ahead of the body in the output. Lists are gathered by a walk of the frames before that, so a
 * paragraph can refer to its list by position. Frames lead to tables and blocks, blocks to
 * fragments, and fragments to text or pictures, each level appending to the same buffer.
 */
#include "platform/controls/RtfWriter.h"

#include "platform/vb/Cp1252.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>

namespace controls {

namespace {

// Twips of a length in points, kept within ten million (no overflow when widths add up).
int twips(double pontos) { return int(std::lround(std::clamp(pontos * 20.0, -1.0e7, 1.0e7))); }

// The number \levelnfc takes for a list style. The styles not named here, disc, circle and square
// among them, share 23, the bullet, so the shape of the bullet is not kept.
int nfcDoEstilo(QTextListFormat::Style estilo)
{
    switch (estilo) {
    case QTextListFormat::ListDecimal: return 0;
    case QTextListFormat::ListUpperRoman: return 1;
    case QTextListFormat::ListLowerRoman: return 2;
    case QTextListFormat::ListUpperAlpha: return 3;
    case QTextListFormat::ListLowerAlpha: return 4;
    default: return 23;
    }
}

// Holds the font, colour and list tables that the body fills or refers to by number. The methods
// that write paragraphs and runs depend on these tables, so entries are only ever appended: a
// number already written in the body must keep its meaning.
class Escritor {
public:
    // Keeps a reference, so the document must outlive the writer.
    Escritor(const QTextDocument& doc) : m_doc(doc) {}

    // Writes the body, then puts the header, the tables and the page setup in front of it.
    QByteArray escreve(const RtfPagina& pagina)
    {
        // The document's default font takes index 0, which \deff0 names and which runs without a
        // family of their own fall back to.
        m_fontes.append(m_doc.defaultFont().family());
        // Must come before the body: formatoBloco looks up each paragraph's list in m_listas, and
        // a list not yet there would get number 0.
        coleta(m_doc.rootFrame());
        QByteArray corpo;
        // Filling the body here completes m_fontes and m_cores. Writing the font table any earlier
        // would leave out the fonts the runs add.
        escreveFrame(m_doc.rootFrame(), corpo);

        QByteArray out("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
        for (int i = 0; i < m_fontes.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil " + escapa(m_fontes[i]) + ";}";
        // The semicolon straight after \colortbl leaves entry 0 empty, the automatic colour, so
        // the document's own colours count from 1.
        out += "}\n{\\colortbl;";
        for (const QColor& c : m_cores)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
                   + QByteArray::number(c.blue()) + ";";
        out += "}\n";
        // A list at position i is given the id i + 1 in the list table and the same number in \ls
        // through the override table. The two loops and formatoBloco must keep that numbering in
        // step. The first list is thus \listid1 and \ls1.
        if (!m_listas.isEmpty()) {
            out += "{\\*\\listtable";
            for (int i = 0; i < m_listas.size(); ++i)
                out += "{\\list\\listtemplateid" + QByteArray::number(i + 1) + "{\\listlevel\\levelnfc"
                       + QByteArray::number(nfcDoEstilo(m_listas[i]->format().style())) + "{\\leveltext ;}}\\listid"
                       + QByteArray::number(i + 1) + "}";
            out += "}\n{\\*\\listoverridetable";
            for (int i = 0; i < m_listas.size(); ++i)
                out += "{\\listoverride\\listid" + QByteArray::number(i + 1) + "\\ls" + QByteArray::number(i + 1) + "}";
            out += "}\n";
        }
        // The array pairs each control word with its measure in twips, and a measure of 0 is left
        // out, as RtfPagina uses 0 for one the document does not name.
        const std::pair<const char*, int> medidas[] = {
            {"\\paperw", pagina.largura},         {"\\paperh", pagina.altura},
            {"\\margl", pagina.margemEsquerda},   {"\\margr", pagina.margemDireita},
            {"\\margt", pagina.margemSuperior},   {"\\margb", pagina.margemInferior},
        };
        for (const auto& [palavra, valor] : medidas)
            if (valor > 0)
                out += palavra + QByteArray::number(valor);
        out += "\n" + corpo + "}";
        return out;
    }

private:
    // Index of a font family, added at the end on first use. The search is linear, over as many
    // entries as the document has distinct families.
    int indiceFonte(const QString& nome)
    {
        qsizetype i = m_fontes.indexOf(nome);
        if (i < 0) {
            m_fontes.append(nome);
            i = m_fontes.size() - 1;
        }
        return int(i);
    }

    // Colour table number of a colour, added on first use. Alpha is dropped since the table holds
    // red, green and blue only, so two colours that differ in transparency alone share an entry.
    // The result is the list position plus 1, past the empty entry 0: the first colour is \cf1.
    int indiceCor(const QColor& c)
    {
        const QColor opaca = QColor(c.red(), c.green(), c.blue());
        qsizetype i = m_cores.indexOf(opaca);
        if (i < 0) {
            m_cores.append(opaca);
            i = m_cores.size() - 1;
        }
        return int(i) + 1;
    }

    // Collects the lists in the order their first paragraphs appear, going down into child frames,
    // tables included. The check for one already held matters because every item of a list leads
    // to the same QTextList.
    void coleta(QTextFrame* frame)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* filho = it.currentFrame()) {
                coleta(filho);
                continue;
            }
            const QTextBlock b = it.currentBlock();
            if (QTextList* l = b.textList(); l && !m_listas.contains(l))
                m_listas.append(l);
        }
    }

    static QByteArray escapa(const QString& texto)
    {
        QByteArray out;
        for (QChar ch : texto) {
            const char16_t u = ch.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += char(u);
            } else if (u == '\t') {
                // The blank after a control word such as this is its delimiter and is not read as
                // text.
                out += "\\tab ";
            } else if (u == QChar::LineSeparator || u == '\n') {
                out += "\\line ";
            } else if (u == 0x00A0) {
                out += "\\~";
            } else if (u >= 0x20 && u < 0x80) {
                // Braces and the backslash were taken by the first branch, so what is left of
                // ASCII can stand as it is.
                out += char(u);
            } else if (u < 0x20) {
                // The other control characters have no place in RTF text and are dropped.
                continue;
            } else {
                out += "\\u";
                out += QByteArray::number(qint16(u));
                out += "\\'";
                // Code page 1252 holds no letter past U+2122 (the trade mark sign).
                QByteArray byte;
                if (u <= 0x2122 && vb::encodeCp1252(QString(ch), byte) && byte.size() == 1)
                    out += QByteArray(1, byte[0]).toHex();
                else
                    out += "3f";
            }
        }
        return out;
    }

    // The control words that set up one run. \plain clears what came before, so each run states
    // all its properties and those at their defaults can be left out. Asking for a font or colour
    // here may add it to the tables.
    QByteArray formatoCaractere(const QTextCharFormat& f)
    {
        QByteArray out("\\plain");
        const QStringList familias = f.fontFamilies().toStringList();
        out += "\\f" + QByteArray::number(familias.isEmpty() ? 0 : indiceFonte(familias.first()));
        const double tamanho = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : m_doc.defaultFont().pointSizeF();
        // \fs counts half points, which keeps sizes such as 10.5, written as 21.
        out += "\\fs" + QByteArray::number(int(std::lround(tamanho * 2)));
        if (f.fontWeight() >= QFont::Bold)
            out += "\\b";
        if (f.fontItalic())
            out += "\\i";
        if (f.fontStrikeOut())
            out += "\\strike";
        switch (f.underlineStyle()) {
        case QTextCharFormat::NoUnderline: break;
        case QTextCharFormat::DotLine: out += "\\uld"; break;
        case QTextCharFormat::DashUnderline: out += "\\uldash"; break;
        case QTextCharFormat::DashDotLine: out += "\\uldashd"; break;
        case QTextCharFormat::DashDotDotLine: out += "\\uldashdd"; break;
        case QTextCharFormat::WaveUnderline: out += "\\ulwave"; break;
        // Single underline and the styles without a case of their own end here, where the
        // document's own property picks double, words only or plain.
        default: {
            const int tipo = f.intProperty(kPropriedadeTipoSublinhado);
            out += tipo == 2 ? "\\uldb" : tipo == 4 ? "\\ulw" : "\\ul";
            break;
        }
        }
        // A brush can be set and still paint nothing, and then no colour is written, leaving the
        // automatic one.
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            out += "\\cf" + QByteArray::number(indiceCor(f.foreground().color()));
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            out += "\\chcbpat" + QByteArray::number(indiceCor(f.background().color()));
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            out += "\\super";
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            out += "\\sub";
        // A baseline shift of its own, in half points.
        const int meiosPontos = int(std::lround(std::abs(f.doubleProperty(kPropriedadeDeslocamento)) / 10.0));
        if (meiosPontos != 0)
            out += (f.doubleProperty(kPropriedadeDeslocamento) > 0 ? "\\up" : "\\dn") + QByteArray::number(meiosPontos);
        // The closing blank ends the last control word. Without it, text starting with a digit
        // would run into the number, \fs20 and "12" reading as \fs2012.
        return out + " ";
    }

    // The control words that open a paragraph. \pard resets the paragraph properties, so margins
    // and spacing of 0 need no word, and nothing carries over from the paragraph before.
    QByteArray formatoBloco(const QTextBlock& b, bool emTabela)
    {
        const QTextBlockFormat f = b.blockFormat();
        QByteArray out("\\pard");
        if (emTabela)
            out += "\\intbl";
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            out += "\\qc";
        else if (a & Qt::AlignJustify)
            out += "\\qj";
        else if (a & (Qt::AlignRight | Qt::AlignTrailing))
            out += "\\qr";
        else
            out += "\\ql";
        // Document lengths are taken as points and written in twips: 36 becomes 720.
        const auto num = [](double pontos) { return QByteArray::number(twips(pontos)); };
        if (f.leftMargin() != 0)
            out += "\\li" + num(f.leftMargin());
        if (f.rightMargin() != 0)
            out += "\\ri" + num(f.rightMargin());
        if (f.textIndent() != 0)
            out += "\\fi" + num(f.textIndent());
        if (f.topMargin() != 0)
            out += "\\sb" + num(f.topMargin());
        if (f.bottomMargin() != 0)
            out += "\\sa" + num(f.bottomMargin());
        switch (f.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            // With \slmult1 the value counts in 240ths of a single line, so 150 percent is written
            // as 360.
            out += "\\sl" + QByteArray::number(int(std::lround(f.lineHeight() * 240.0 / 100.0))) + "\\slmult1";
            break;
        case QTextBlockFormat::MinimumHeight: out += "\\sl" + num(f.lineHeight()) + "\\slmult0"; break;
        // A negative \sl asks for an exact height and a positive one for a minimum, so the sign is
        // all that tells this case from the one above. A fixed height of 12 gives \sl-240.
        case QTextBlockFormat::FixedHeight: out += "\\sl-" + num(f.lineHeight()) + "\\slmult0"; break;
        default: break;
        }
        // Qt counts list indents from 1 and \ilvl counts levels from 0. The lower bound keeps a
        // list with indent 0 at level 0.
        if (QTextList* l = b.textList())
            out += "\\ls" + QByteArray::number(m_listas.indexOf(l) + 1) + "\\ilvl"
                   + QByteArray::number(std::max(l->format().indent() - 1, 0));
        return out + " ";
    }

    // A picture as a \pict group with its PNG data in hexadecimal. When the document's resource
    // yields no image the result is empty, and the picture is left out.
    QByteArray figura(const QTextImageFormat& f)
    {
        // The picture as the document holds it: a file it names is read only through the
        // document's own rules (see FigurasTexto.h), never here.
        const QVariant recurso = m_doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
        const QImage imagem = recurso.value<QImage>();
        if (imagem.isNull())
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        imagem.save(&buffer, "PNG");
        // The size shown is the format's own or, where it sets none, that of the image in pixels.
        // The cap of a million keeps the product with 15 below within an int. A pixel counts as 15
        // twips, 96 to the inch, so a width of 100 gives \picwgoal1500.
        const int largura = f.width() > 0 ? int(std::lround(std::min(f.width(), 1.0e6))) : imagem.width();
        const int altura = f.height() > 0 ? int(std::lround(std::min(f.height(), 1.0e6))) : imagem.height();
        QByteArray out("{\\pict\\pngblip\\picw" + QByteArray::number(imagem.width()) + "\\pich"
                       + QByteArray::number(imagem.height()) + "\\picwgoal" + QByteArray::number(largura * 15)
                       + "\\pichgoal" + QByteArray::number(altura * 15) + "\n");
        const QByteArray hex = png.toHex();
        // Lines of 128 digits, 64 bytes each. Readers pass over line breaks within the data.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + "\n";
        return out + "}";
    }

    // Writes the paragraph's format and its fragments, without the mark that ends it: the caller
    // adds \par or \cell, depending on where the paragraph stands.
    void escreveBloco(const QTextBlock& b, bool emTabela, QByteArray& out)
    {
        out += formatoBloco(b, emTabela);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            for (const QString& marca : f.anchorNames())
                out += "{\\*\\bkmkstart " + escapa(marca) + "}{\\*\\bkmkend " + escapa(marca) + "}";
            QByteArray conteudo;
            if (f.isImageFormat()) {
                // Equal pictures side by side form one fragment with one character for each, so
                // the picture is written once per character.
                for (int i = 0; i < frag.length(); ++i)
                    conteudo += figura(f.toImageFormat());
            } else {
                // The braces confine the run's format to its own text.
                conteudo = "{" + formatoCaractere(f) + escapa(frag.text()) + "}";
            }
            if (f.isAnchor() && !f.anchorHref().isEmpty()) {
                QString href = f.anchorHref();
                // The target stands between quotes in the field instruction, so a quote within it
                // would end it early.
                href.replace(QLatin1Char('"'), QStringLiteral("%22"));
                out += "{\\field{\\*\\fldinst HYPERLINK \"" + escapa(href) + "\" }{\\fldrslt " + conteudo + "}}";
            } else {
                out += conteudo;
            }
        }
    }

    // Each row is written in two passes, first the definitions of its cells with their right
    // edges, then their contents. Both passes must yield one entry per column, as a reader matches
    // them by order.
    void escreveTabela(QTextTable* t, QByteArray& out)
    {
        const QTextTableFormat tf = t->format();
        const QList<QTextLength> larguras = tf.columnWidthConstraints();
        const QByteArray borda = tf.border() > 0 ? "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs" : "";
        for (int r = 0; r < t->rows(); ++r) {
            out += "\\trowd";
            int x = 0;
            for (int c = 0; c < t->columns(); ++c) {
                const QTextLength l = c < larguras.size() ? larguras[c] : QTextLength();
                // \cellx is the right edge of a cell measured from the start of the row, so widths
                // add up: fixed columns of 72 and 100 points give 1440 and 3440. A column without
                // a fixed width counts as 1440 twips, one inch.
                x += l.type() == QTextLength::FixedLength ? twips(l.rawValue()) : 1440;
                // A merged cell: its first column and row, and the columns and rows that
                // continue it.
                const QTextTableCell cell = t->cellAt(r, c);
                // cellAt gives the same merged cell for every position it covers, so comparing its
                // first column and row with the current ones tells the start of a merge from its
                // continuation. With a cell over columns 1 and 2, column 1 gets \clmgf and column
                // 2 \clmrg.
                if (cell.columnSpan() > 1)
                    out += cell.column() == c ? "\\clmgf" : "\\clmrg";
                if (cell.rowSpan() > 1)
                    out += cell.row() == r ? "\\clvmgf" : "\\clvmrg";
                out += borda + "\\cellx" + QByteArray::number(x);
            }
            out += "\n";
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                // A position covered by a merged cell still needs a \cell of its own, left empty,
                // or the later cells would move one column to the left. The text goes only where
                // the merged cell starts.
                if (cell.row() != r || cell.column() != c) {
                    out += "\\pard\\intbl\\cell\n";
                    continue;
                }
                // \par goes between the paragraphs of a cell and not after the last, which \cell
                // ends. One more would read back as an extra empty paragraph.
                bool primeiro = true;
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    if (!it.currentBlock().isValid())
                        continue;
                    if (!primeiro)
                        out += "\\par\n";
                    escreveBloco(it.currentBlock(), true, out);
                    primeiro = false;
                }
                out += "\\cell\n";
            }
            out += "\\row\n";
        }
    }

    // Walks a frame in document order. Tables get rows and cells, while the contents of other
    // frames flow into the text around them, since no frame is written as such.
    void escreveFrame(QTextFrame* frame, QByteArray& out)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* filho = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(filho))
                    escreveTabela(t, out);
                else
                    escreveFrame(filho, out);
                continue;
            }
            // A block of length 1 holds only its separator. It is skipped when it is also the last
            // of the frame and comes right after a table; an empty list item is still written.
            const QTextBlock b = it.currentBlock();
            // The empty block Qt keeps after a table at the end of a frame is no paragraph.
            if (b.length() == 1 && b == frame->lastCursorPosition().block() && b.previous().isValid()
                && QTextCursor(b.previous()).currentTable() && !b.textList())
                continue;
            escreveBloco(b, false, out);
            out += "\\par\n";
        }
    }

    const QTextDocument& m_doc;
    // Position is the \f number; entry 0 is the default font.
    QStringList m_fontes;
    // Position plus 1 is the \cf or \chcbpat number.
    QList<QColor> m_cores;
    // Position plus 1 is the \ls number. The lists belong to the document.
    QList<QTextList*> m_listas;
};

} // namespace

// A fresh writer for each call, so no font, colour or list numbers carry over between documents.
QByteArray escreveRtf(const QTextDocument& doc, const RtfPagina& pagina)
{
    return Escritor(doc).escreve(pagina);
}

} // namespace controls
