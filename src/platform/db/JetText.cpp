#include "JetText.h"

namespace db {

QString decodeCp1252(const char* data, qsizetype size)
{
    // The characters 0x80 to 0x9F of code page 1252 (the five it leaves undefined keep
    // their own value); every other byte is the character of the same number.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    QString text;
    text.resize(size);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(high[b - 0x80]) : QChar(b);
    }
    return text;
}

QString decodeJetUnicode(const char* data, qsizetype size)
{
    const auto* b = reinterpret_cast<const unsigned char*>(data);
    QString text;
    if (size >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        text.reserve(size);
        bool compressed = true;
        qsizetype i = 2;
        while (i < size) {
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
    text.resize(size / 2);
    QChar* out = text.data();
    for (qsizetype i = 0; i + 1 < size; i += 2)
        out[i / 2] = QChar(static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
    return text;
}

} // namespace db
