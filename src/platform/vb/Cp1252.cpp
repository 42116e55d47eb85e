#include "Cp1252.h"

namespace vb {

namespace {

// The characters of the bytes 0x80 to 0x9F.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString decodeCp1252(const char* data, qsizetype size)
{
    QString text;
    text.resize(size);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return text;
}

namespace {

// The byte of `c` in code page 1252; -1 when it has none.
int byteCp1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // The characters of 0x80 to 0x9F lie from U+0081 to U+02DC and from U+2013 to U+2122.
    if (c < 0x0081 || c > 0x2122 || (c > 0x02DC && c < 0x2013))
        return -1;
    for (int k = 0; k < 32; ++k) {
        if (kHigh[k] == c)
            return 0x80 + k;
    }
    return -1;
}

} // namespace

bool encodeCp1252(const QString& text, QByteArray& bytes)
{
    bytes.resize(text.size());
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteCp1252(text.at(i).unicode());
        if (b < 0)
            return false;
        out[i] = static_cast<char>(b);
    }
    return true;
}

// One pass, whatever the text holds: a mebibyte of letters outside the code page is encoded
// in milliseconds.
QByteArray encodeCp1252Lossy(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteCp1252(text.at(i).unicode());
        out[i] = b < 0 ? '?' : static_cast<char>(b);
    }
    return bytes;
}

} // namespace vb
