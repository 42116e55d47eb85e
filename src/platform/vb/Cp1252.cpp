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

bool encodeCp1252(const QString& text, QByteArray& bytes)
{
    bytes.resize(text.size());
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out[i] = static_cast<char>(c);
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32 && found < 0; ++k) {
            if (kHigh[k] == c)
                found = k;
        }
        if (found < 0)
            return false;
        out[i] = static_cast<char>(0x80 + found);
    }
    return true;
}

QByteArray encodeCp1252Lossy(const QString& text)
{
    QByteArray bytes;
    if (encodeCp1252(text, bytes))
        return bytes;
    bytes.clear();
    for (const QChar c : text) {
        QByteArray um;
        bytes += encodeCp1252(QString(c), um) ? um : QByteArrayLiteral("?");
    }
    return bytes;
}

} // namespace vb
