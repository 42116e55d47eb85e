#pragma once
// Whether a PDF file that a print job wrote is whole. Qt's PDF output reports no failure of
// its own: a file that cannot be made leaves the painter inactive, but a disk that fills up
// while the pages are written leaves a file cut short, which only its missing end marker
// gives away.
#include <QString>

namespace sys {

// True when the file exists and ends with the PDF end marker "%%EOF".
bool pdfCompleto(const QString& arquivo);

} // namespace sys
