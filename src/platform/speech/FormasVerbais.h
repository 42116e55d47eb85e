#pragma once
// The forms of a Portuguese word that sound nearly as it does and mean something else: for
// a verb in its infinitive, its conjugated forms, participles, gerund, the infinitive with a
// pronoun, and the nouns and adjectives made from it ("abandonar": "abandono", "abandonou",
// "abandonai", "abandoná-lo", "abandonável", ...).
#include <QString>
#include <QStringList>

namespace speech {

// The regular forms of the word when it is an infinitive ("-ar", "-er" or "-ir" after a stem
// of at least two letters), written with their accents; none otherwise. The infinitive itself
// is not among them.
QStringList formasVerbais(const QString& palavra);

// Of those forms, the ones that tell someone to do it (the imperative, with the present and
// subjunctive forms it borrows: "recua", "recue", "recuai", "recuem", "recuemos"): said to
// the player they ask what the infinitive asks.
QStringList formasImperativas(const QString& palavra);

} // namespace speech
