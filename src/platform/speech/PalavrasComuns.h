#pragma once
// Everyday Brazilian Portuguese words: the rivals of a grammar's phrases in the recogniser
// (the filler model), so that ordinary speech is heard as what it is rather than as the
// nearest command.
#include <QStringList>

namespace speech {

const QStringList& palavrasComuns();

} // namespace speech
