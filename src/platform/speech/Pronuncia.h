#pragma once
// Pronunciations for the recogniser: the recogniser's acoustic model knows the phones of
// American English, so the Portuguese words of a grammar are given the English phones
// nearest to what the Brazilian Portuguese voice says.
#include <QString>
#include <QStringList>

namespace speech {

// The recogniser's name of a word: in lower case, without accents, letters and digits
// only ("Avançar" -> "avancar"); empty when nothing is left.
QString chavePalavra(const QString& palavra);

// IPA phonemes (as the voice gives them) as phones of the acoustic model; symbols with no
// counterpart are left out.
QStringList fonesDoIpa(const QString& ipa);

// The phones of a word; empty when the voice cannot give its phonemes.
QStringList pronuncia(const QString& palavra);

// The phones of each word as the voice says it among the others, read in their order: a
// short word said alone is stressed or spelt ("o" as [ɔ], "é" as its letter's name), in a
// phrase it is not ("o gato": [ʊ]). Empty when the voice does not give one word of
// phonemes for each word.
QList<QStringList> pronunciaNaFrase(const QStringList& palavras);

} // namespace speech
