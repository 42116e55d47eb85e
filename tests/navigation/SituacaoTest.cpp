// The grade situation's arithmetic and the grade summary file.
#include "navigation/Navegacao.h"

#include <QDateTime>
#include <gtest/gtest.h>

// Pins down exact results of the navigation helpers: a whole-number percentage, a minute count,
// and the bytes and destination path of the summary file. Each test calls free functions with
// literal inputs, so no state or order links them.
TEST(Situacao, ThePercentageIsComputedInWholeNumbers)
{
    struct Caso {
        int acertos, respostas;
        float antes, esperado;
    };
    // Division truncates: 2 of 3 gives 66, not 67. Zero answers count as 100, while a negative
    // count keeps the earlier value, here 40.
    for (const Caso& k : {Caso{29, 100, 0, 29}, Caso{2, 3, 0, 66}, Caso{0, 0, 40, 100}, Caso{5, -1, 40, 40},
                          Caso{70, 100, 0, 70}, Caso{1, 1, 0, 100}, Caso{0, 4, 50, 0}}) {
        SCOPED_TRACE(testing::Message() << k.acertos << " of " << k.respostas);
        EXPECT_EQ(porcentagemAcertos(k.acertos, k.respostas, k.antes), k.esperado);
    }
}

TEST(Situacao, TheLessonsMinutesCountFromFullDateTimes)
{
    const QDateTime inicio(QDate(2024, 3, 1), QTime(10, 0, 50));
    EXPECT_EQ(minutosDecorridos(inicio, QDateTime(QDate(2024, 3, 1), QTime(10, 0, 59))), 1);
    // Twelve seconds give 2 because the count is minute boundaries crossed plus one, not elapsed
    // time.
    EXPECT_EQ(minutosDecorridos(inicio, QDateTime(QDate(2024, 3, 1), QTime(10, 1, 2))), 2);
    // Across midnight: 23:58 to 00:03 crosses five minute boundaries.
    EXPECT_EQ(minutosDecorridos(QDateTime(QDate(2024, 3, 1), QTime(23, 58)), QDateTime(QDate(2024, 3, 2), QTime(0, 3))),
              6);
}

TEST(Situacao, TheSummaryFileHoldsThreeQuotedCp1252LinesEndingInCrLf)
{
    // Spelled in hex so that á stays the single byte E1, whatever the source encoding.
    const QByteArray esperado = QByteArray::fromHex("22557375E172696F220D0A2247454F3031220D0A222038352522"
                                                    "0D0A");
    EXPECT_EQ(conteudoArquivoNota("GEO01", 85.0f), esperado);
    // Offset 20 skips the first two lines, 11 and 9 bytes with their CRLFs.
    EXPECT_EQ(conteudoArquivoNota("GEO01", 100.0f).mid(20), QByteArray("\" 100%\"\r\n"));
    EXPECT_EQ(conteudoArquivoNota("GEO01", 0.0f).mid(20), QByteArray("\" 0%\"\r\n"));
}

TEST(Situacao, AFolderEndingInAStarReceivesUsuarioUsu)
{
    // Only the star is replaced; the folder before it stays.
    EXPECT_EQ(destinoArquivoNota("C:\\notas\\*"), "C:\\notas\\usuario.usu");
    EXPECT_EQ(destinoArquivoNota("C:\\notas\\turma.txt"), "C:\\notas\\turma.txt");
}
