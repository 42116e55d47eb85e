#pragma once
// What a text document read from a lesson may hold, so that Qt lays it out at once. A text
// is untrusted: its bytes are bounded (LeituraTexto.h), and so is the work its layout
// takes. Every reader (plain text, HTML, RTF) stays within these bounds, and every read
// document passes through limitaDocumento, which cuts what would still hold the window:
// the rest of a text past them is left out (a text is cut, never refused for its length;
// only an HTML text that nests too deep is refused, see TextoRico.h), and a text whose
// tables would take too long to lay out is cut before the table that passes the bound.
#include <QString>
#include <QTextFormat>
#include <QtGlobal>

#include <algorithm>
#include <memory>

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;
class QTextDocument;
class QWidget;

namespace controls {

// Qt reads a text of many paragraphs in time that grows with their number (a hundred
// thousand take over a second) and lays out a million characters in about a second, one
// paragraph of them in several: a document holds this many paragraphs (and table cells)
// and this many characters, and a paragraph longer than this goes on as a new paragraph, at
// the last place before it where a line may end (kParagrafoDoLimite).
inline constexpr int kBlocosMaximos = 10000;
inline constexpr int kCaracteresMaximos = 500000;
inline constexpr int kCaracteresPorParagrafo = 50000;
// At a large size a paragraph takes as many more lines (a letter of 100 points is a line of
// its own in a box of 150 pixels), and Qt's layout of each line of a paragraph goes over the
// paragraph again where its script breaks by dictionary and finds no word (36,000 of one
// Thai letter at 100 points took two seconds in one paragraph, a tenth of it in paragraphs
// of 1,300): a paragraph also goes on as a new one after as many characters as this many
// pixels hold at one character a line spacing of its largest font wide (some 14,000 at the
// text's usual sizes, a dozen pages; 1,300 at 100 points), and never after fewer than the
// least here.
inline constexpr qreal kLarguraParagrafo = 200000;
inline constexpr int kCaracteresPorParagrafoMinimos = 1000;
// Qt breaks a line where the text allows it, and it looks for that place from the line's
// start to the end of the word: one word of 256 KiB takes it minutes (the time grows with
// the square of the word's length). A run of more characters than this without a place
// to break gets one (an invisible zero-width space) after each such stretch.
inline constexpr int kCaracteresSemQuebra = 200;
// Qt's HTML reader takes about five microseconds for each element: an HTML text is read up
// to this many elements (tags that open one), the rest left out.
inline constexpr int kElementosHtmlMaximos = 30000;
// Qt's HTML reader matches every element against every selector of the style sheets read
// before it (a hundred nanoseconds or more where a selector matches), and a selector with
// a descendant combinator ("p b") walks up every element above the one it tests, in time
// that grows with the square of the nesting. An HTML text's style work is counted as it is
// read: each element costs 8 units for each style sheet and for each selector and, for each
// selector with a descendant combinator, the square of its nesting. The text is read up to
// the element that passes this bound (about a quarter of a second of reading): a
// word processor's style sheet of 150 selectors holds ten thousand elements.
inline constexpr qint64 kTrabalhoEstilosMaximo = 12000000;
// Each declaration that a matching selector brings to an element costs Qt's reader about a
// microsecond more for that element (it goes over every declaration for each property it
// takes): an element costs this many units more for each declaration of the rules whose
// selectors may match it (by their last part: any element, its name, its class or id).
inline constexpr qint64 kTrabalhoDeclaracao = 48;
// Qt reads a style sheet in time that grows with its text (a hundred thousand selectors take
// a second): an HTML text is read up to the selector or character of its style sheets that
// passes these bounds.
inline constexpr qint64 kSeletoresMaximos = 10000;
inline constexpr qint64 kCaracteresEstiloMaximos = 100000;
// The declarations of the elements' own style attributes take Qt's reader about twenty
// microseconds an element: a text is read up to the attribute that passes this many
// characters of them (a word processor gives each paragraph a few dozen).
inline constexpr qint64 kCaracteresEstiloProprioMaximos = 400000;
// Qt's reader places each picture of a paragraph after walking over what the paragraph
// holds before it, so a paragraph of thousands of pictures takes seconds: each picture
// costs as many units as the characters and pictures before it in its paragraph, and a
// text is read up to the picture that passes this bound (a quarter of a second of reading,
// a thousand pictures in one paragraph).
inline constexpr qint64 kTrabalhoFigurasMaximo = 1000000;
// Qt lays out each picture or table that floats beside the text against the ones before
// it, in time that grows faster than their square (eight hundred floating pictures in one
// paragraph take half a second): a text holds this many, cut before the one that passes.
inline constexpr int kFlutuantesMaximos = 200;
// Qt's reader adds each item of a list after going over the items before it (ten thousand
// items of one list take two seconds): an HTML text is read up to the item that passes
// this many in one list (or outside any list).
inline constexpr int kItensListaMaximos = 2000;
// Qt lays out each run of text in a format of its own apart, and each run of one script
// (of letters of one writing system: Thai then Lao then Latin are three), which costs it
// about three times as much (it looks for a font for each): a document holds as many runs
// as an HTML text may hold elements, each run of one script counting as three, and a plain
// text a third as many runs of one script.
inline constexpr int kTrechosMaximos = kElementosHtmlMaximos;
inline constexpr int kPesoEscrita = 3;
// Qt breaks the lines of Thai by a dictionary (libthai), which costs it about four times
// what letters of any other script cost, at each layout: a Thai letter takes this many of
// the characters a text may hold (a text of 160,000 Thai letters still shows whole).
inline constexpr int kPesoDicionario = 3;
// Qt lays out a paragraph in time that grows faster than the runs of one script it holds
// (twenty thousand letters of Thai and Lao in turn take it two seconds in one paragraph, a
// fifth of a second in paragraphs of a thousand): a paragraph of more runs of one script
// than this goes on as a new paragraph.
inline constexpr int kEscritasPorParagrafo = 1000;
// Qt looks for a font for each script other than Latin a font of the text shows, once for
// each size, weight and family. For a script some installed font has, it looks only among
// the fonts of that script and finds one at once; for a script no installed font has, it
// opens and drops every font of the machine (ten to forty milliseconds each time; a text of
// 26 sizes in 45 scripts took three seconds, one of thousands of style attributes in
// Malayalam two), and the text shows only empty boxes for its letters anyway. Qt keeps what
// it found for the next texts, so a text may show at most this many pairs of a font and a
// script no installed font has that Qt has not looked for before (a screen's texts
// together; finding whether a font has a script Qt gives no writing system counts as one),
// and this many times four such pairs in all; the rest of the text is cut at the run that
// passes. The scripts some installed font has are never cut by these bounds.
inline constexpr int kFontesEscritasNovas = 12;
inline constexpr int kFontesEscritasMaximas = 4 * kFontesEscritasNovas;
// Qt shapes the scripts of India and Sri Lanka, Syriac, Thaana, Khmer and N'Ko only with a
// font's tables for them: for such a script no installed font has, it opens every font of
// the machine, finds none with its tables, keeps none and so opens them all again for the
// next size or weight (a hundred milliseconds each; a Kannada text of a dozen sizes took a
// second). Each new pair of a font and such a script counts as this many of the pairs above,
// in the text and in its screen's share: a text alone shows three of them.
inline constexpr int kPesoFonteSemTabelas = 4;
// A letter carries at most this many marks in a row (accents, vowel signs), as Unicode's
// stream-safe text allows: the shaper goes over a letter's marks again for each one, and a
// letter under tens of thousands of them held the window seconds in each box that showed
// it. No writing system stacks more than a handful; a text is cut before a mark past them.
inline constexpr int kMarcasSeguidas = 30;
// The largest text size in points (a letter taller than a screen takes the layout minutes).
inline constexpr int kTamanhoFonteMaximo = 400;
// The longest length a text may give a margin, an indent, a line's height, a border, a
// padding or a table's width: 22 inches in pixels (31680 twips), the largest page.
inline constexpr int kComprimentoMaximo = 2112;
// The largest side of a picture in a text, in pixels.
inline constexpr int kLadoFiguraMaximo = 4000;
// Qt lays a text out on pages of 8,388,607 pixels, and a text that runs past the first one
// is laid out without end. The height a text can take is estimated without knowing the
// width of its box (each character may be a line of its own, at its font's line spacing,
// with every margin, padding and picture), and a text is cut where the estimate passes
// three quarters of that page: about 350,000 characters of the default font.
inline constexpr qint64 kAlturaMaxima = 6000000;
// Qt lays out a table inside a table twice for each level of nesting, so each cell and
// character costs twice as much one level deeper. A document's tables may cost this much
// in all: each cell counts 32 units times 2 to the power of its nesting (1 for a table in
// the text), each character in it 1 unit times the same. Nineteen chains of eight nested
// tables, or 2,000 cells of a flat table with a few letters each, stay within it; at the
// bound the layout takes about a third of a second.
inline constexpr qint64 kTrabalhoTabelasMaximo = 320000;
inline constexpr qint64 trabalhoCelula(int nivel) { return qint64(32) << std::min(nivel, 40); }
inline constexpr qint64 trabalhoCaracteres(int nivel, qint64 caracteres) { return caracteres << std::min(nivel, 40); }

// The zero-width spaces the bounds insert are the layout's, not the text's: each carries
// this character property, and a copy or a save of the text leaves them out.
inline constexpr int kQuebraDoLimite = QTextFormat::UserProperty + 0x200B;
// So are the paragraphs they begin where a paragraph is too long to be laid out at once (at
// a place where a line may end): each carries this paragraph property, a number of its own,
// and a copy or a save of the text joins it to the paragraph before it, as the text's file
// had it. A paragraph the user begins inside or after one (the editor) takes its number with
// its format and stays a paragraph: only a paragraph whose number is not the one of the
// paragraph before it was begun by the bounds. (A number rides with the paragraph's format,
// which is kept when two paragraphs become one.)
inline constexpr int kParagrafoDoLimite = QTextFormat::UserProperty + 0x2029;
// Marks the paragraph of `cursor` as begun by the bounds.
void marcaParagrafoDoLimite(QTextCursor& cursor);
// Whether the bounds began `bloco`.
bool paragrafoDoLimite(const QTextBlock& bloco);

// A copy of `doc` without the zero-width spaces and the paragraphs the bounds inserted (the
// copy's parent is `doc`'s, which reads the pictures its text names); null when `doc` holds
// none.
std::unique_ptr<QTextDocument> semQuebrasDoLimite(const QTextDocument& doc);
// A copy of what `selecao` selects, without the zero-width spaces and the paragraphs the
// bounds inserted in it (a copy to the clipboard).
std::unique_ptr<QTextDocument> selecaoSemQuebrasDoLimite(const QTextCursor& selecao);

// Whether `doc` holds only part of the text it was read from: a reader or the bounds left
// the rest out. A reader that cuts marks the document it fills.
bool textoCortado(const QTextDocument& doc);
void marcaTextoCortado(QTextDocument& doc);

// How the console names the text being read, for the lines that say it was cut or left
// out: its file, or the start of a text of the lesson's database in quotes. Set for the
// time of one reading (on the reading's thread); a reading inside it keeps the outer name.
class NomeDoTextoLido {
public:
    explicit NomeDoTextoLido(const QString& nome);
    ~NomeDoTextoLido();
    NomeDoTextoLido(const NomeDoTextoLido&) = delete;
    NomeDoTextoLido& operator=(const NomeDoTextoLido&) = delete;
    // The name of a text held in memory: its first letters, its markup left out.
    static QString doInicio(const QByteArray& dados);
    // `linha` followed by the name of the text being read, when one is set.
    static QString nomeando(const QString& linha);
    // The name of the text being read; "" when none is set.
    static QString atual();

private:
    bool m_pos = false;
};

// How the console names a text of the lesson's database, which has no file: its first
// letters in quotes, its hidden characters written out.
QString inicioDoTexto(const QString& texto);

// Why a box shows nothing of its text: the boxes beside it took the screen's share.
QString recusaTelaCheia();

// The texts of one screen together take at most this many times the bounds of one text (a
// text of half a million characters, or a few hundred pages):
// thirty texts each within the bounds would hold the window for half a minute, and a text
// at the bound of its characters takes half a second to lay out in a small box. Every box
// that shows a text of the lesson (a text box, a choice test's alternative, a label, a
// hint) takes its text within the part of them the boxes beside it left (cotaDaTela).
inline constexpr double kTextosPorTela = 1.0;
// However much the boxes beside it took, a box still shows a text that fits whole in this
// part of the bounds of a text (some two thousand characters, 16 KB read): a short
// alternative or title never vanishes because a long text came before it on its screen.
// A longer text is then not read at all, so that a floor costs no more than a short text.
// The floors are bounded too: once the texts of a screen took twice the bounds of a text,
// a box left gets nothing.
inline constexpr double kPisoPorTexto = 1.0 / 256;

// A picture's bytes in an RTF text (its hex digits or binary data) are read and decoded, not
// laid out as letters: they take their part of the bound of bytes as if it were this many
// times larger (the reader goes over the most a text may hold of them, 128 MB of digits, the
// largest picture's, in about four tenths of a second), and the picture its pixels against
// the reader's bound of decoded pictures. The groups the reader skips (the same photo again
// as a metafile) take nothing of it (PesoTexto.h). A word processor's text with a phone
// photo of 3 MB so takes a twentieth of its screen's share, whatever the size of its file,
// and one with a phone's photo of 48 million pixels saved as PNG (40 MB) under two thirds.
inline constexpr int kBytesPorByteDeFigura = 32;

// What a text of `dados` takes of the bound of bytes: its weight (PesoTexto.h).
double parteDosBytes(const QByteArray& dados);

// What a box shows in place of the rest of a text it cut (a plain text's last line), and in
// place of a text it left out whole, so that a learner never takes a cut text for a whole one.
QString avisoTextoCortado();
QString avisoTextoNaoMostrado();

// The pixels the readers of the pictures of one screen's RTF texts may go through together
// on the window's thread: about half a second of PNG decoding, as much as one text may read.
// They are charged apart from the texts' letters, in the order the texts are read: a text
// read first keeps every picture it showed, and one read after the screen's pixels are spent
// shows its pictures as the grey box, never fewer pictures nor a blank text.
inline constexpr qint64 kPixelsFigurasPorTela = 96LL * 1024 * 1024;

// The part of the bounds of a text that a reader may take (1 all of them, less for a text
// that shares its screen), and, once read, how much of them the text took: its largest
// part of any one of them (of bytes, elements, paragraphs, characters, runs, the work of
// tables, style sheets and pictures, and floating pictures).
struct Cota {
    double parte = 1.0;
    double usada = 0;
    // The pixels the readers of the pictures of the RTF texts read before this one on its
    // screen went through, and then this one's.
    qint64 pixelsFigurasAntes = 0;
    qint64 pixelsFiguras = 0;
    bool soInteiro = false; // a text that does not fit whole in its part is not read at all
    // Why the text was not read at all, in Portuguese, for a line naming its file; "" when
    // it was read (whole or cut).
    QString recusa;

    // Whether a text of `bytes` bytes (or characters) is left out whole: past the part of
    // the bound of bytes read when only a whole text may be read, or nothing left.
    bool naoCabe(qint64 bytes) const;
};

// The part of the bounds of a text that the boxes beside `caixa` left it: kTextosPorTela
// less what the texts of the other boxes of its parent took (a box unloaded, its signals
// blocked, takes no more), or, past it, a floor for a text that fits whole while the floors
// last; all of them for a box without a parent.
Cota cotaDaTela(const QWidget& caixa);
// Charges `caixa` with the part of the bounds its text took, in place of what it held.
void cobraDaTela(QWidget& caixa, double usada);
// The same with what its text's pictures took (Cota::pixelsFiguras).
void cobraDaTela(QWidget& caixa, const Cota& cota);
// The part of the bounds of a text that a box gets once the texts before it on its screen
// took `outras` of them (cotaDaTela's rule).
Cota cotaApos(double outras);

// How much of a screen's texts its loaders read from the lesson's database: never more than
// its boxes can still show. The loaders go through the screen's texts as they read them,
// each read within the part of the bounds the texts read before it left (cotaApos), up to
// the length past which a box given that part shows no more of it (a longer text is cut, or
// left out at a floor, as if whole); each text is then charged no more than a box will
// charge it (its characters against the bound of characters, its bytes against that of
// bytes), so that no text is read shorter than its box would show it. A text within the
// floor of a screen is always read whole.
class LeituraNaTela {
public:
    // The characters of a plain text to read (code points: each is one or two of a box's).
    qint64 caracteresALer() const;
    // The same at a floor: what is read of every text before any is charged.
    static qint64 caracteresNoPiso();
    // The bytes of a text a box reads as a document (RTF, HTML or plain bytes) to read.
    qint64 bytesALer() const;
    // A plain text of `caracteres` characters (or the document `dados`) was read: a document
    // is charged for its bytes as a box charges them (parteDosBytes).
    void cobraCaracteres(qint64 caracteres);
    void cobraDocumento(const QByteArray& dados);
    double usada() const { return m_usada; }

private:
    double parte() const;
    // `lido` of a text read, against the bound `limite` of its kind (characters or bytes).
    void cobra(qint64 lido, qint64 limite);
    double m_usada = 0;
};

// The bytes of a document in memory that a box reads with `cota`: what weighs something of
// them within its bounds' part of the weight of a text, as a text file is read within them
// (bytesNoPeso: cut back to the end of their last line when they weigh more). Whether it was cut.
bool limitaBytesNaCota(QByteArray& dados, const Cota& cota);

// A plain text within the bounds of paragraphs and characters (the rest left out), before
// Qt reads it; with a cota, within its part of them, and the cota tells how much it took
// (all of its part when it was cut). A text cut is named on the console, unless `dizCorte` is
// false (its caller names it).
QString limitaTextoSimples(const QString& texto, Cota* cota = nullptr, bool dizCorte = true);
// A plain text for a box of plain text, which lays out each paragraph as it shows it: within
// the bounds of paragraphs and characters, with a new paragraph after each stretch of the
// longest paragraph and a zero-width space after each stretch of the longest run without a
// place to break, as limitaDocumento gives a document.
QString limitaTextoCorrido(const QString& texto);
// The same for a box of the screen that shows it (an alternative, a label, a hint): within
// the part of the bounds its screen left the box, which is charged with what the text took.
QString limitaTextoCorrido(const QString& texto, QWidget& caixa);

// The same for a choice test's alternative, which the learner reads whole to choose it: a
// text cut (here, or `lidaEmParte`: only its start was read from the lesson) ends with
// avisoTextoCortado on a line of its own, and one left out shows avisoTextoNaoMostrado. Each
// cut alternative is named on the console (the first ten of a screen; the rest counted).
QString limitaAlternativa(const QString& texto, QWidget& caixa, bool lidaEmParte);
// limitaAlternativa's text put in `caixa`, the places to break the bounds inserted marked as
// theirs (kQuebraDoLimite, kParagrafoDoLimite), so that a copy of it leaves them out.
void mostraAlternativa(QPlainTextEdit& caixa, const QString& texto, bool lidaEmParte);

// Brings the document a reader built within every bound: lengths, text sizes and pictures
// larger than the bounds are taken as them, over-long paragraphs and runs without a place
// to break get one, and the text is cut where its paragraphs, characters, estimated height,
// table work or floating pictures and tables pass the bounds. Pictures the text names are measured through the
// document's resources, so the document's parent must answer for them while this runs.
// Returns whether anything was cut (and then marks the document cut).
// With a cota, the bounds are its part of them, and the cota tells how much the document took.
bool limitaDocumento(QTextDocument& doc, Cota* cota = nullptr);

} // namespace controls
