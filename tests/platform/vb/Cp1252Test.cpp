// Text written back in code page 1252: the characters it has go in as their bytes, each
// other one as "?", in one pass however many of them a lesson's text holds.
#include "platform/vb/Cp1252.h"

#include "support/TempoDaThread.h"

#include <gtest/gtest.h>

TEST(Cp1252, ALossyEncodingWritesEachCharacterTheCodePageLacksAsAQuestionMarkAtOnce)
{
    const struct {
        const char* nome;
        QString texto;
        QByteArray bytes;
    } casos[] = {
        {"Latin and the Windows characters", QString::fromUtf8("Início € “aspas”"),
         QByteArray("In\xED" "cio \x80 \x93" "aspas\x94")},
        {"Thai among Latin", QString::fromUtf8("a\u0E01b"), QByteArray("a?b")},
        {"a letter past the basic plane", QString::fromUtf8("x\U0001F600"), QByteArray("x??")},
        {"empty", QString(), QByteArray()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(vb::encodeCp1252Lossy(c.texto), c.bytes);
    }
    // A mebibyte of Thai, as an alternative of a lesson may hold: each character made a
    // string and a byte array of its own, which took over a second for the thirty tests of
    // one screen.
    const QString thai(1 << 20, QChar(0x0E01));
    const double antes = segundosDaThread();
    const QByteArray bytes = vb::encodeCp1252Lossy(thai);
    EXPECT_LT(segundosDaThread() - antes, 0.05);
    EXPECT_EQ(bytes, QByteArray(1 << 20, '?'));
}
