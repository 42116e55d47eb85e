#pragma once
// Text as Access files store it: Jet 3 files in the Windows code page 1252, Jet 4 and
// later files in UTF-16 (little-endian), optionally "compressed": after the marker
// FF FE, runs of one-byte characters and of two-byte characters alternate, each 00 byte
// switching between them.
#include <QByteArray>
#include <QString>

namespace db {

QString decodeCp1252(const char* data, qsizetype size);
QString decodeJetUnicode(const char* data, qsizetype size);

inline QString decodeCp1252(const QByteArray& bytes) { return decodeCp1252(bytes.constData(), bytes.size()); }
inline QString decodeJetUnicode(const QByteArray& bytes) { return decodeJetUnicode(bytes.constData(), bytes.size()); }

} // namespace db
