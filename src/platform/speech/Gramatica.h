#pragma once
// The command grammar of the voice navigation, an XML grammar in the form of the speech
// interface the lessons were made for: <GRAMMAR> holds <RULE ID="n"> elements; inside a
// rule, <P> (a phrase: its words, then its children in order), <L> (one of its children),
// <O> (its children or nothing) and <RULEREF REFID="n"/> (another rule of the file). A
// semantic property is a PROPNAME on a <P> or on the <L> around it; its value is the
// VALSTR, else the VAL, of the <P>. The recogniser takes the phrases of one rule.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace speech {

struct FraseComando {
    QStringList palavras;           // the words said, as written in the file
    std::optional<QString> valor;   // the value of the phrase's first property, if any
};

struct Gramatica {
    std::vector<FraseComando> frases;
    QString erro; // why the file could not be used (empty when it could)
};

// The grammar file comes with the lesson and is read as untrusted input, within bounds:
// larger files, deeper nesting (of elements, or of rules through their references), more
// phrases or words, and more work to expand than these are refused rather than read or
// expanded.
inline constexpr qint64 kTamanhoMaximoGramatica = 1024 * 1024; // bytes of the file
inline constexpr int kProfundidadeMaximaGramatica = 32;        // elements inside each other
inline constexpr int kMaximoFrasesGramatica = 5000;            // phrases of the rule
// Words of all its phrases: each word of each phrase takes the recogniser's search some
// kilobytes (a node for each sound that may come before or after it), 4.5 KB on average, so
// that 36,000 words took it 160 MB.
inline constexpr int kMaximoPalavrasGramatica = 10000;
// Letters of one word: a command is said in a breath, and every word is pronounced, copied
// into each phrase that holds it and spelt out to the recogniser (the longest Portuguese
// word has 46 letters).
inline constexpr qsizetype kMaximoLetrasPalavra = 64;
// Different words of the rule's phrases: each one is pronounced by the voice (a fraction of
// a millisecond apiece) while the window opens.
inline constexpr int kMaximoPalavrasDistintas = 1000;
// Elements visited and phrases built while the rule is expanded. A grammar may give few
// phrases and still take long to expand (rules that name the next one several times and end
// in nothing). A step is a few set look-ups, or one word copied into a phrase being joined;
// a grammar refused at this bound is refused in a few milliseconds.
inline constexpr qint64 kPassosMaximosGramatica = 1000000;

// The phrases of rule `regra` of the grammar in `xml`. A grammar whose phrases would be
// more than `maximo` is refused rather than expanded.
Gramatica leGramatica(const QByteArray& xml, int regra = 1, int maximo = kMaximoFrasesGramatica);
// The same, of a file: only a regular file no larger than kTamanhoMaximoGramatica is read.
Gramatica leArquivoGramatica(const QString& arquivo, int regra = 1);

// The grammar as text for the recogniser (JSGF): one of the alternatives (phrases spelt
// with the recogniser's word names), or a sequence of them when `repetida`.
QString jsgf(const QStringList& alternativas, bool repetida);
// Words read in their order, as a JSGF expression: the first word, optionally followed by
// the second, and so on ("w1 [ w2 [ w3 ] ]").
QString sequenciaJsgf(const QStringList& palavras);

} // namespace speech
