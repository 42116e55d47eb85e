/*
 * Turns the stored bytes of a text into a QString, the first two bytes alone deciding between
 * plain two-byte units and the marked, compressed form.
 */
#include "JetText.h"

namespace db {

QString decodeJetUnicode(const char* data, qsizetype size)
{
    const auto* b = reinterpret_cast<const unsigned char*>(data);
    QString text;
    if (size >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        text.reserve(size);
        bool compressed = true;
        qsizetype i = 2;
        while (i < size) {
            // Tested ahead of both modes: FF FE 41 00 42 30 00 43 gives "A", U+3042, "C".
            if (b[i] == 0x00) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                text.append(QChar(b[i]));
                ++i;
            } else if (i + 1 < size) {
                text.append(QChar(static_cast<char16_t>(b[i] | (b[i + 1] << 8))));
                i += 2;
            } else {
                break;   // a lone byte at the end belongs to no character
            }
        }
        return text;
    }
    // An odd last byte is dropped: 5 bytes give 2 characters.
    text.resize(size / 2);
    QChar* out = text.data();
    for (qsizetype i = 0; i + 1 < size; i += 2)
        out[i / 2] = QChar(static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
    return text;
}

} // namespace db
