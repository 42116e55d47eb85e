#pragma once
// Folder services of the player: the folder texts end in the folder separator.
#include <QString>

namespace sys {

// BarraFinal: makes a folder text end in a separator. Trailing blanks are removed for the
// test; a text that then ends in "/" (or in the "\" of a stored Windows name) is left as
// it was, blanks included; any other text loses its trailing blanks and gets "/".
void BarraFinal(QString& text);

// CortaNulo: the text up to its first NUL character.
QString CortaNulo(const QString& text);

// PastaWindows: the folder that stands for the original's Windows folder, the player's
// configuration folder (see configFolder()), ending in "/".
QString PastaWindows();

// PastaTemporaria: the system's temporary folder, ending in "/".
QString PastaTemporaria();

} // namespace sys
