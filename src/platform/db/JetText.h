#pragma once
// Text as Access files store it: Jet 3 files in the Windows code page 1252 (decoded by the
// value layer), Jet 4 and later files in UTF-16 (little-endian), optionally "compressed":
// after the marker FF FE, runs of one-byte characters and of two-byte characters
// alternate, each 00 byte switching between them.
#include "platform/vb/Cp1252.h"

#include <QByteArray>
#include <QString>

namespace db {

using vb::decodeCp1252;
QString decodeJetUnicode(const char* data, qsizetype size);

inline QString decodeJetUnicode(const QByteArray& bytes) { return decodeJetUnicode(bytes.constData(), bytes.size()); }

} // namespace db
