#pragma once
// How deep an HTML text nests, judged the way Qt's HTML reader will build it, before the
// reader sees it. Qt's reader takes time that grows with the nesting of each element
// (twenty thousand nested lists take half a minute), and its layout of a table inside a
// table doubles in time with each level and runs out of stack after a few thousand, so a
// text is measured first and refused when it nests too deep.
//
// The scan reads tags as Qt's reader does: a tag name or attribute is a word, quoted
// ('…' or "…") or up to a blank, "=", "<", ">" or "/>", with character references
// (`&#116;`) taken as their characters; names compare without letter case; an attribute
// value holding "</table>" is no tag; "<!-- … -->" and other "<!…>" declarations hold no
// tags; a close tag closes the nearest open element of its name and is ignored when there
// is none ("</table-x>" closes nothing); a tag ending in "/>" and the empty elements
// (br, hr, img, meta) hold nothing; a new p or li closes the p or li it would sit in; and
// table parts (tr, td, th, thead, tbody, tfoot, caption) and list terms (dt, dd) close the
// elements they cannot sit in.
#include <QStringView>
#include <QtGlobal>

class QTextDocument;

namespace controls {

struct ProfundidadeHtml {
    int elementos = 0; // the deepest nesting of elements
    int tabelas = 0;   // the deepest nesting of tables (each one a frame of the document)
    // Where the text passes the bounds of a text (LimitesTexto.h) in elements, paragraphs,
    // characters, the work of its tables, of its style sheets or of its pictures, as Qt would
    // build it (the start of the tag or character that passes); -1 when it stays within them.
    qsizetype corte = -1;
    // How much of the bounds of a text it took: its largest part of any one of them.
    double usada = 0;
};

// The nesting of `html`; the scan stops once the elements nest deeper than `teto`,
// or where the text passes the bounds of a text; with `parte` below 1, that part of them.
ProfundidadeHtml medeProfundidadeHtml(QStringView html, int teto, double parte = 1.0);

// The deepest nesting of frames (tables) that a read document holds, found without laying
// it out.
int profundidadeQuadros(QTextDocument& doc);

} // namespace controls
