#pragma once
// The forms of a Portuguese word that sound nearly as it does and mean something else: for
// a verb in its infinitive, its conjugated forms, participles, gerund and the nouns made
// from it ("abandonar": "abandono", "abandonou", "abandonaram", "abandonado", ...).
#include <QString>
#include <QStringList>

namespace speech {

// The regular forms of the word when it is an infinitive ("-ar", "-er" or "-ir" after a stem
// of at least two letters), written with their accents; none otherwise. The infinitive itself
// is not among them.
QStringList formasVerbais(const QString& palavra);

} // namespace speech
