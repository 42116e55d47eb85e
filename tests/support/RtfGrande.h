#pragma once
// Large RTF documents made to a given size, for the reader's time and memory tests and
// its benchmark: a lesson-like text (formatted paragraphs, a numbered list, links and a
// small table, over and over), one huge table, a run of unreadable pictures, and the
// lesson text damaged by seeded random byte changes.
#include <QByteArray>
#include <QRandomGenerator>

namespace rtfgrande {

enum class Tipo { Licao, Tabela, Figuras, Danificado };

inline QByteArray cabecalho()
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
           "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0}\\listid7}}"
           "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}\n";
}

// One piece of the lesson text, numbered `n` so that no two pieces are alike.
inline QByteArray trechoLicao(int n)
{
    const QByteArray k = QByteArray::number(n);
    return "\\pard\\plain\\qj\\sa120 {\\b Li\\'e7\\'e3o " + k + ".} Texto {\\i corrido} com {\\cf1 cor} e "
           "{\\field{\\*\\fldinst HYPERLINK \"T" + k + ".LTTROVO\"}{\\fldrslt liga\\'e7\\'e3o}}.\\par\n"
           "\\pard\\ls1\\ilvl0 primeiro item " + k + "\\par\n\\pard\\ls1\\ilvl0 segundo item\\par\n"
           "\\trowd\\clbrdrt\\brdrs\\cellx2000\\clbrdrt\\brdrs\\cellx4000\\pard\\intbl A" + k + "\\cell B\\cell\\row\n"
           "\\trowd\\clbrdrt\\brdrs\\cellx4000\\pard\\intbl largura toda\\cell\\row\n"
           "\\pard\\plain depois da tabela\\par\n";
}

inline QByteArray trechoTabela(int n)
{
    const QByteArray k = QByteArray::number(n);
    return "\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000\\pard\\intbl " + k + "\\cell a\\cell b\\cell c\\cell\\row\n";
}

// A metafile picture: it is never decoded, it keeps its place as a grey box.
inline QByteArray trechoFigura(int n)
{
    return "{\\pict\\wmetafile8\\picw" + QByteArray::number(100 + n % 50) + "\\pich80 0100090000033a00000000000000}\n";
}

// A document of about `bytes` bytes (never less) of the kind `tipo`; `semente` drives the
// damage of Danificado.
inline QByteArray documento(qsizetype bytes, Tipo tipo, quint32 semente = 1)
{
    QByteArray rtf = cabecalho();
    rtf.reserve(bytes + 1024);
    for (int n = 0; rtf.size() < bytes; ++n) {
        switch (tipo) {
        case Tipo::Licao:
        case Tipo::Danificado: rtf += trechoLicao(n); break;
        case Tipo::Tabela: rtf += trechoTabela(n); break;
        case Tipo::Figuras: rtf += trechoFigura(n); break;
        }
    }
    if (tipo == Tipo::Tabela)
        rtf += "\\pard fim da tabela\\par\n";
    rtf += "}";
    if (tipo == Tipo::Danificado) {
        // One byte in a hundred becomes a random byte or one that RTF gives meaning to.
        const char especiais[] = "{}\\\\'*0123456789- ;abcdefghijklmnopqrstuvwxyz";
        QRandomGenerator aleatorio(semente);
        for (qsizetype i = 6; i < rtf.size(); i += 1 + qsizetype(aleatorio.bounded(200)))
            rtf[i] = aleatorio.bounded(2) ? char(aleatorio.bounded(256)) : especiais[aleatorio.bounded(quint32(sizeof especiais - 1))];
    }
    return rtf;
}

} // namespace rtfgrande
