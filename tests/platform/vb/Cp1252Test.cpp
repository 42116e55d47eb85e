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
    // Four mebibytes of Thai and of emoji, as long as a lesson's text may be: each character
    // made a string and a byte array of its own (0.28 s each on an idle machine), which
    // took seconds for the thirty tests of one screen; a few tens of milliseconds now.
    for (const QString& letras : {QString(QChar(0x0E01)), QString::fromUtf8("\U0001F600")}) {
        const QString texto = letras.repeated((4 << 20) / letras.size());
        const double antes = segundosDaThread();
        const QByteArray bytes = vb::encodeCp1252Lossy(texto);
        EXPECT_LT(segundosDaThread() - antes, 0.15);
        EXPECT_EQ(bytes, QByteArray(4 << 20, '?'));
    }
}
