#pragma once
// Text in the Windows code page 1252, the code page of the files the original platform
// wrote in Portuguese (INI files, Jet 3 databases). The bytes 0x80 to 0x9F are the
// typographic characters of the code page (the five it leaves undefined keep their own
// value); every other byte is the character of the same number.
#include <QByteArray>
#include <QString>

namespace vb {

QString decodeCp1252(const char* data, qsizetype size);
inline QString decodeCp1252(const QByteArray& bytes) { return decodeCp1252(bytes.constData(), bytes.size()); }

// The bytes of a text in code page 1252; false (and `bytes` unspecified) when a character
// of the text has no byte in it.
bool encodeCp1252(const QString& text, QByteArray& bytes);

// The bytes of a text in code page 1252, a character that has no byte in it written as "?".
QByteArray encodeCp1252Lossy(const QString& text);

} // namespace vb
