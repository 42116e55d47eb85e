#pragma once
// Everyday Brazilian Portuguese words: the rivals of a grammar's phrases in the recogniser
// (the filler model), so that ordinary speech is heard as what it is rather than as the
// nearest command.
#include <QStringList>

namespace speech {

const QStringList& palavrasComuns();
// Rivals of the phrases of a command grammar only (one whose phrases say values), beside
// those above: a text read aloud keeps the shorter list, so that a reader's own words,
// said as the voice says them, are not outscored by a word of the many more.
const QStringList& palavrasRivaisDeComandos();

} // namespace speech
