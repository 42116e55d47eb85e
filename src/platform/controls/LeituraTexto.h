#pragma once
// Reading the file of a text document, within the size a text may have.
#include <QByteArray>
#include <QString>

namespace controls {

// The most a text document may weigh (PesoTexto.h: its letters and markup, a quarter of its
// pictures' bytes, nothing of what its reader skips). A lesson's texts are a few hundred
// kilobytes at most, and Qt takes about a second to lay out this much text on a slow
// machine; a heavier file counts as a text that cannot be read, so that no lesson can hold
// the player reading a huge file.
inline constexpr qint64 kBytesTextoMaximos = 4LL * 1024 * 1024;
// The most bytes of a text document file the player reads at all, what its reader skips
// included: a word processor saves a short text with one phone photo in some 55 MB, most
// of it the photo again as an uncompressed metafile for older readers, and a text with
// three photos in over 160 MB. A file this large is gone over in about a tenth of a second.
inline constexpr qint64 kBytesArquivoTextoMaximos = 256LL * 1024 * 1024;

// What weighs something of the text document `arquivo` (PesoTexto.h) into `dados`; false
// when it is not a regular file that can be read, holds more than kBytesArquivoTextoMaximos
// bytes or weighs more than kBytesTextoMaximos, with `erro` (when given) saying why to the
// user, in Portuguese, naming the file, and `motivo` (when given) the bound passed, without
// the file's name.
bool leArquivoTexto(const QString& arquivo, QByteArray& dados, QString* erro = nullptr, QString* motivo = nullptr);

// The beginning of the text document `arquivo` into `dados`: what weighs something of the
// whole file when it weighs at most kBytesTextoMaximos; otherwise as much as that weighs
// from its start, taken back to the end of their last line where they hold one (so that no
// character or word of the document's language is cut in two), and `cortado` set. Nothing
// past the bounds is read, whatever size the file has. False when it is not a regular file
// that can be read, with `erro` (when given) saying why to the user, in Portuguese, naming
// the file.
bool leInicioArquivoTexto(const QString& arquivo, QByteArray& dados, bool& cortado, QString* erro = nullptr);

} // namespace controls
