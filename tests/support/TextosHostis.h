#pragma once
// Texts from a lesson that stay within every bound of size and nesting and still took Qt's
// layout half a minute or for ever, each in its smallest form: a word of hundreds of
// kilobytes, megabytes on one line, pictures, margins and line spacing of millions of
// pixels, a tree of tens of thousands of tables. For the layout tests and benchmark.
#include "support/GeradorTextos.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <algorithm>
#include <vector>

namespace textoshostis {

// What the player makes of each: all of its text shown, the text cut, or refused.
enum class Fim { Inteiro, Cortado, Recusado };

struct Texto {
    const char* nome;
    QByteArray dados;
    int formato;      // the document format code (2 plain, 4 HTML, 5 RTF)
    Fim fim;
    qsizetype letras; // the letters "x" of the text as written
};

// Words "palavr " (no "x") filling about `bytes`.
inline QByteArray palavras(qsizetype bytes) { return QByteArray("palavr ").repeated(bytes / 7); }

inline QByteArray html(const QByteArray& corpo) { return "<html><body>" + corpo + "</body></html>"; }

// A run without a space of about `bytes` bytes in UTF-8, the letters `letras` over and over.
inline QByteArray corrida(const QString& letras, qsizetype bytes)
{
    const QByteArray uma = letras.toUtf8();
    return uma.repeated(std::max<qsizetype>(1, bytes / uma.size()));
}

// An HTML text in UTF-8.
inline QByteArray htmlUtf8(const QByteArray& corpo)
{
    return "<html><head><meta charset=\"utf-8\"></head><body>" + corpo + "</body></html>";
}

// A tree of tables: each cell of each level holds a table of `ramos` cells, `niveis` deep,
// and each cell of the last level an "x".
inline QByteArray arvoreTabelas(int niveis, int ramos)
{
    if (niveis == 0)
        return "x";
    const QByteArray celula = "<td>" + arvoreTabelas(niveis - 1, ramos) + "</td>";
    return "<table><tr>" + celula.repeated(ramos) + "</tr></table>";
}

// `tamanhos` spans, each in a size of its own, each an "x" and a letter of every script of
// the generator: Qt looks for a font for each script in each size.
inline QByteArray escritasEmTamanhos(int tamanhos)
{
    QString letras;
    for (const geradortextos::Escrita& e : geradortextos::kEscritas)
        letras += QString::fromUcs4(&e.de, 1);
    QByteArray corpo;
    for (int i = 0; i < tamanhos; ++i)
        corpo += "<span style=\"font-size:" + QByteArray::number(10 + i) + "px\">x" + letras.toUtf8() + "</span> ";
    return corpo;
}

// Writes the picture the texts name, "figura.png", into the folder `pasta`.
inline bool gravaFigura(const QString& pasta)
{
    QImage figura(40, 30, QImage::Format_RGB32);
    figura.fill(Qt::darkGreen);
    return figura.save(pasta + QStringLiteral("/figura.png"), "PNG");
}

// The texts; pictures are named "figura.png", a picture of the lesson.
inline std::vector<Texto> textos()
{
    constexpr int simples = 2, htm = 4, rtf = 5;
    return {
        {"a plain text of 256 KiB without a break", QByteArray(256 * 1024, 'x'), simples, Fim::Inteiro, 256 * 1024},
        {"a plain text of 4 MiB on one line", palavras(4 << 20) + "x", simples, Fim::Cortado, 1},
        {"an HTML text of 1 MiB on one line", html(palavras(1 << 20) + "x"), htm, Fim::Cortado, 1},
        {"an HTML text of 1 MiB without a break", html(QByteArray(1 << 20, 'x')), htm, Fim::Cortado, 1 << 20},
        {"three pictures three million pixels high",
         html(QByteArray("x<img src=\"figura.png\" width=10 height=3000000>").repeated(3)), htm, Fim::Inteiro, 3},
        {"20 paragraphs under margins of three million pixels",
         html(QByteArray("<p style=\"margin-top:3000000px\">x</p>").repeated(20)), htm, Fim::Inteiro, 20},
        {"3,000 paragraphs under margins of three million pixels, past the height",
         html(QByteArray("<p style=\"margin-top:3000000px\">x</p>").repeated(3000)), htm, Fim::Cortado, 3000},
        {"20 letters and lines three million pixels tall",
         html(QByteArray("<p style=\"font-size:3000000px; line-height:3000000px\">x</p>").repeated(20)), htm, Fim::Inteiro,
         20},
        {"an RTF text of 10,000 paragraphs at the largest spacing",
         "{\\rtf1 " + QByteArray("\\pard\\sb31680\\sa31680\\sl31680 x\\par ").repeated(10000) + "}", rtf, Fim::Cortado,
         10000},
        {"an RTF paragraph of 50,000 characters without a break", "{\\rtf1 " + QByteArray(50000, 'x') + "}", rtf,
         Fim::Inteiro, 50000},
        {"a tree of 65,536 tables eight deep", html(arvoreTabelas(8, 4)), htm, Fim::Cortado, 65536},
        {"a table whose lines pass the height, after a paragraph",
         html("<p>x</p><table><tr><td style=\"line-height:2000px\">" + QByteArray("x ").repeated(5000) + "</td></tr></table>"),
         htm, Fim::Cortado, 5001},
        // Style sheets whose selectors multiply the reading of every element after them.
        {"50,000 class selectors before 3,000 elements, after a paragraph",
         html("<p>x</p><style>" + QByteArray(".a,").repeated(50000) + ".a{color:red}</style>"
              + QByteArray("<b>x</b>").repeated(3000)),
         htm, Fim::Cortado, 3001},
        {"9,000 selectors matching each of 3,000 elements by name, after a paragraph",
         html("<p>x</p><style>" + QByteArray("b,").repeated(9000) + "b{color:red}</style>"
              + QByteArray("<b>x</b>").repeated(3000)),
         htm, Fim::Cortado, 3001},
        {"10,000 empty style sheets before 3,000 elements, after a paragraph",
         html("<p>x</p>" + QByteArray("<style></style>").repeated(10000) + QByteArray("<b>x</b>").repeated(3000)), htm,
         Fim::Cortado, 3001},
        {"100 descendant selectors over 300 elements 120 deep, after a paragraph",
         html("<p>x</p><style>" + QByteArray(".b .a,").repeated(100) + ".a{color:red}</style>"
              + QByteArray("<span class=a>").repeated(120) + QByteArray("<b class=a>x</b>").repeated(300)),
         htm, Fim::Cortado, 301},
        // Selectors that match every element, each bringing its rule's declarations to it.
        {"1,000 selectors of every element of three declarations before 3,000 elements, after a paragraph",
         html("<p>x</p><style>" + QByteArray("*{color:red;font-weight:bold;font-size:14pt}").repeated(1000) + "</style>"
              + QByteArray("<b>x</b>").repeated(3000)),
         htm, Fim::Cortado, 3001},
        {"1,000 class selectors of four declarations before 3,000 elements of that class, after a paragraph",
         html("<p>x</p><style>" + QByteArray("b.c{color:red;font-weight:bold;font-size:14pt;line-height:200%}").repeated(1000)
              + "</style>" + QByteArray("<b class=\"a c\">x</b>").repeated(3000)),
         htm, Fim::Cortado, 3001},
        // Qt gathers the declarations that match each element again for each element it
        // sits in, for what it inherits.
        {"300 selectors of every element of three declarations over 400 elements 50 deep, after a paragraph",
         html("<p>x</p><style>" + QByteArray("*{color:red;font-weight:bold;font-size:14pt}").repeated(300) + "</style>"
              + QByteArray("<ul><ol>").repeated(24) + QByteArray("<b>x</b>").repeated(400)),
         htm, Fim::Cortado, 401},
        {"100 descendant selectors inside a media block, after a paragraph",
         html("<p>x</p><style>@media screen { " + QByteArray(".b .a,").repeated(100) + ".a{color:red} }</style>"
              + QByteArray("<span class=a>").repeated(120) + QByteArray("<b class=a>x</b>").repeated(300)),
         htm, Fim::Cortado, 301},
        // The items of one list, each added after going over the ones before it.
        {"a list of 10,000 items", html("<ul>" + QByteArray("<li>x").repeated(10000) + "</ul>"), htm, Fim::Cortado, 10000},
        {"10,000 items outside any list", html(QByteArray("<li>x").repeated(10000)), htm, Fim::Cortado, 10000},
        // Pictures that Qt places one by one over their paragraph, or floats against each other.
        {"20,000 pictures in one paragraph", html("<p>" + QByteArray("x<img width=10 height=10>").repeated(20000)), htm,
         Fim::Cortado, 20000},
        {"1,400 floating pictures in one paragraph",
         html("<p>" + QByteArray("x<img align=left width=20 height=20>").repeated(1400)), htm, Fim::Cortado, 1400},
        {"1,000 pictures floating by their style, a paragraph each",
         html(QByteArray("<p>x<img style=\"float:right\" width=20 height=20></p>").repeated(1000)), htm, Fim::Cortado,
         1000},
        // Scripts written without spaces, whose places to break Qt looks for by dictionary or
        // by syllable, and ideographs: a mebibyte of one letter or of a word (a third of a
        // million letters, all shown; of Thai, whose letters each weigh three, the first
        // sixth of a million), of scripts mixed letter by letter (cut at the runs of one
        // script a text may hold).
        {"an HTML text of 1 MiB of one Thai letter", htmlUtf8(corrida(QString(QChar(0x0E01)), 1 << 20) + "x"), htm,
         Fim::Cortado, 1},
        {"an HTML text of 1 MiB of a Thai word", htmlUtf8(corrida(QString::fromUtf8("ภาษาไทย"), 1 << 20) + "x"), htm,
         Fim::Cortado, 1},
        {"an HTML text of 1 MiB of one Lao letter", htmlUtf8(corrida(QString(QChar(0x0E81)), 1 << 20) + "x"), htm,
         Fim::Inteiro, 1},
        {"an HTML text of 1 MiB of one Khmer letter", htmlUtf8(corrida(QString(QChar(0x1780)), 1 << 20) + "x"), htm,
         Fim::Inteiro, 1},
        {"an HTML text of 1 MiB of a Burmese syllable", htmlUtf8(corrida(QString::fromUtf8("\u1000\u103A"), 1 << 20) + "x"),
         htm, Fim::Inteiro, 1},
        {"an HTML text of 1 MiB of ideographs", htmlUtf8(corrida(QString::fromUtf8("\u4E2D\u6587"), 1 << 20) + "x"), htm,
         Fim::Inteiro, 1},
        {"an HTML text of 1 MiB of Thai, Lao, Khmer and Tibetan mixed",
         htmlUtf8(corrida(QString::fromUtf8("\u0E01\u0E81\u1780\u0F40"), 1 << 20) + "x"), htm, Fim::Cortado, 1},
        // A word at a large size, a letter or a few a line: Qt's layout of each line of a
        // Thai paragraph goes over the paragraph again.
        {"a run of 36,000 of one Thai letter at 100 points",
         htmlUtf8("<p style=\"font-size:100pt\">" + corrida(QString(QChar(0x0E06)), 36000 * 3) + "x</p>"), htm,
         Fim::Inteiro, 1},
        {"an RTF text of 150,000 Thai letters", "{\\rtf1 " + QByteArray("\\u3585?").repeated(150000) + "x}", rtf,
         Fim::Inteiro, 1},
        // Letters of every script in one size after another.
        {"a letter of every script in 12 sizes", htmlUtf8(escritasEmTamanhos(12)), htm, Fim::Cortado, 12},
        {"an RTF paragraph of 20,000 pictures",
         "{\\rtf1 " + QByteArray("x{\\pict\\pngblip\\picw10\\pich10 00}").repeated(20000) + "}", rtf, Fim::Inteiro, 20000},
    };
}

} // namespace textoshostis
