#pragma once
// Whether a PDF file that a print job wrote is whole. Qt's PDF output reports no failure of
// its own: a file that cannot be made leaves the painter inactive, but a disk that fills up
// while the pages are written leaves a file cut short, which only its missing end marker
// gives away.
#include <QString>

#include <functional>

class QPrinter;

namespace sys {

// True when the file exists and ends with the PDF end marker "%%EOF".
bool pdfCompleto(const QString& arquivo);

// Prints into the PDF file `arquivo` through the safe write (see paths::SafeNamedFile):
// `imprime` draws onto `impressora`, whose output is a new file beside `arquivo`, and that
// file takes the place of `arquivo` only when `imprime` succeeded and the file is whole.
// Otherwise (a full disk, a folder that takes no file) `arquivo` stays as it was, no other
// file is left, and the answer is false.
bool imprimePdf(QPrinter& impressora, const QString& arquivo, const std::function<bool(QPrinter&)>& imprime);

} // namespace sys
