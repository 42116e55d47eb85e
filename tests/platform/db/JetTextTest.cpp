/*
 * Checks the decoders for Windows-1252 and for the Unicode text of Jet files against tables of raw
 * bytes and expected text. Each test runs through its whole table even after a mismatch, and the
 * name of the case tells which one failed.
 */
#include "platform/db/JetText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

TEST(JetText, Cp1252DecodesTheWindowsCharactersAndLatinOne)
{
    const TextCase cases[] = {
        {"ascii", QByteArray("Berlin 12209"), QStringLiteral("Berlin 12209")},
        {"latin accents", QByteArray("Constituci\xf3n M\xe9xico"), QStringLiteral("Constitución México")},
        {"euro and quotes", QByteArray("\x80 \x93ok\x94 \x85"), QString::fromUtf16(u"\u20ac \u201cok\u201d \u2026")},
        {"undefined places keep their value", QByteArray("\x81\x8d"), QString::fromUtf16(u"\u0081\u008d")},
        {"empty", QByteArray(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::decodeCp1252(c.bytes), c.text) << c.name;
}

TEST(JetText, UnicodeReadsPlainAndCompressedText)
{
    // Bytes holding a zero need their length stated, or the array would end there. After the
    // marker ff fe, a zero switches between one and two bytes per character: A, 00, ac 20, 00, B
    // gives "A€B".
    const TextCase cases[] = {
        {"plain UTF-16", QByteArray("A\0\xe7\0\xe3\0o\0", 8), QStringLiteral("Ação")},
        {"compressed", QByteArray("\xff\xfeHello", 7), QStringLiteral("Hello")},
        {"compressed with a wide run", QByteArray("\xff\xfe" "A\0\xac\x20\0B", 8), QString::fromUtf16(u"A\u20acB")},
        {"compressed accents", QByteArray("\xff\xfe" "S\xe3o", 5), QStringLiteral("São")},
        {"lone byte at the end of a wide run", QByteArray("\xff\xfe" "A\0\xac", 5), QStringLiteral("A")},
        {"marker only", QByteArray("\xff\xfe"), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::decodeJetUnicode(c.bytes), c.text) << c.name;
}

} // namespace
