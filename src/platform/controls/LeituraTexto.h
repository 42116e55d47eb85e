#pragma once
// Reading the file of a text document, within the size a text may have.
#include <QByteArray>
#include <QString>

namespace controls {

// The most bytes of a text document file the player reads. A lesson's texts are a few
// hundred kilobytes at most, and Qt takes about a second to lay out this much text on a
// slow machine; a longer file counts as a text that cannot be read, so that no lesson can
// hold the player reading a huge file.
inline constexpr qint64 kBytesTextoMaximos = 4LL * 1024 * 1024;

// The bytes of the text document `arquivo` into `dados`; false when it is not a regular
// file that can be read or holds more than kBytesTextoMaximos bytes, with `erro` (when
// given) saying why to the user, in Portuguese, naming the file.
bool leArquivoTexto(const QString& arquivo, QByteArray& dados, QString* erro = nullptr);

// The beginning of the text document `arquivo` into `dados`: the whole file when it holds
// at most kBytesTextoMaximos bytes; otherwise that many from its start, taken back to the
// end of their last line where they hold one (so that no character or word of the document's
// language is cut in two), and `cortado` set. Nothing past the bound is read, whatever
// size the file has. False when it is not a regular file that can be read, with `erro`
// (when given) saying why to the user, in Portuguese, naming the file.
bool leInicioArquivoTexto(const QString& arquivo, QByteArray& dados, bool& cortado, QString* erro = nullptr);

// `dados` cut to its first `limite` bytes, taken back to the end of their last line where
// they hold one (so that no character or word of the text's language is cut in two), when
// it holds more. Whether it was cut.
bool cortaNoFimDeLinha(QByteArray& dados, qint64 limite);

} // namespace controls
