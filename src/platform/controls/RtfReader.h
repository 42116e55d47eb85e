#pragma once
// Rich Text Format to QTextDocument. Reads what word processors write: fonts, sizes,
// bold/italic/strike-through, the underline kinds, colours and highlight, super- and
// subscript, alignment, indents, spacing, line height, lists, tables (columns from the
// cell edges of all their rows, with merged cells), pictures (PNG, JPEG and
// device-independent bitmaps; a metafile or other picture becomes a grey placeholder of
// its size), page size and margins, HYPERLINK fields (an anchor with the field's target
// as href, "#mark" for a link to a bookmark), bookmarks (anchor names), `\'xx` in code
// page 1252 and `\uN` with `\ucN` skipping. Unknown destinations are skipped. Any input,
// truncated or random, is read in time linear in its size, within limits on a document's
// paragraphs, characters, table cells, merges, lists and pictures (those past them named on
// the console), and never fails other than by not being RTF. Groups nested deeper than the
// reader gives states to keep their text in the state of the deepest one. A picture the
// document repeats is decoded and held once.
#include <QByteArray>
#include <QByteArrayView>
#include <QTextFormat>

class QTextDocument;

namespace controls {

// Page size and margins in twips; 0 where the document names none.
struct RtfPagina {
    int largura = 0;
    int altura = 0;
    int margemEsquerda = 0;
    int margemDireita = 0;
    int margemSuperior = 0;
    int margemInferior = 0;
    bool operator==(const RtfPagina&) const = default;
};

// Character properties a document keeps beyond Qt's own: the kind of underline (2 double,
// 4 words only; plain single underline carries none) and the baseline shift in twips
// (positive raises). RTF writes them as \uldb, \ulw, \upN and \dnN (N in half points).
constexpr int kPropriedadeTipoSublinhado = QTextFormat::UserProperty + 41;
constexpr int kPropriedadeDeslocamento = QTextFormat::UserProperty + 42;

// Whether a group whose first control word is `palavra` (after "\*" when `asterisco`) is one
// whose contents the reader skips: a document's properties, headers and footers, notes, a
// picture's fallback for older readers (a word processor's uncompressed metafile), an
// object's or a font's embedded data, and any destination it does not know that is marked
// as one it may skip.
bool grupoPuladoRtf(QByteArrayView palavra, bool asterisco);

// True when the bytes begin as an RTF document ("{\rtf", after blanks).
bool pareceRtf(const QByteArray& dados);

struct Cota;

// Replaces the contents of `doc` with the RTF document `dados`; false (and `doc`
// untouched) when the bytes are not RTF. `pagina`, when given, receives the page setup.
// With a cota (a text that shares its screen), the document's paragraphs and cells,
// characters and table cells are read within its part of their bounds, and the cota tells
// how much of them the reading took: a text whose reading costs more than its bytes (tens of
// thousands of groups) is charged for it, and the boxes beside it do not read it whole again
// each. Its pictures are placed within its part of those a screen places (a placed picture
// costs its layout), and decoded within the pixels the pictures of the texts read before it
// on its screen left (Cota::pixelsFiguras tells what it read); past them they show as the
// grey box, named on the console.
bool leRtf(const QByteArray& dados, QTextDocument& doc, RtfPagina* pagina = nullptr, Cota* cota = nullptr);

} // namespace controls
