// A PDF file is whole only when it ends with its end marker.
#include "platform/system/ArquivoPdf.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ArquivoPdf, OnlyAFileEndingWithTheEndMarkerIsWhole)
{
    QTemporaryDir pasta;
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        bool completo;
    };
    const Caso casos[] = {
        {"whole", "%PDF-1.4\n1 0 obj\n<<>>\nendobj\nstartxref\n9\n%%EOF\n", true},
        {"whole without a last line end", "%PDF-1.4\nstartxref\n9\n%%EOF", true},
        {"cut short", "%PDF-1.4\n1 0 obj\n<<>>\nendo", false},
        {"empty", "", false},
    };
    for (const Caso& c : casos) {
        const QString arquivo = pasta.filePath(QString::fromUtf8(c.nome) + QStringLiteral(".pdf"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.conteudo);
        // Closing flushes what QFile still holds in its buffer; without it the check below could
        // open the path and find an empty file.
        f.close();
        EXPECT_EQ(sys::pdfCompleto(arquivo), c.completo) << c.nome;
    }
    EXPECT_FALSE(sys::pdfCompleto(pasta.filePath(QStringLiteral("nenhum.pdf"))));
    // On Linux this device opens and reads as endless zero bytes, so a path that exists and opens
    // must still get false, and the call must return.
    EXPECT_FALSE(sys::pdfCompleto(QStringLiteral("/dev/full")));
}
