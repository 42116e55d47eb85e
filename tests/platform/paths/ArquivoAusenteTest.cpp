// The console lines of a lesson's files that are missing or refused: the first few files of
// each kind named on a screen, the rest counted in one line when the screen changes, each
// file named at most once in the run; and one fault, one line: a step that fails for a file
// already named writes nothing of its own.
#include "platform/paths/ArquivoAusente.h"
#include "platform/vb/FalhasDaAula.h"
#include "platform/vb/VbError.h"
#include "support/MensagensGravadas.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using paths::TipoArquivo;

QString figura(int i)
{
    return QStringLiteral("/aula/figuras/quebrada%1.png").arg(i);
}

} // namespace

// A screen of 2,000 broken picture rows and three refused texts: ten pictures named, the
// texts named, the other 1,990 pictures counted in one line when the screen changes. Shown
// again, the screen names ten more and no file a second time.
TEST(ArquivoAusente, AScreenOfThousandsOfBrokenFilesNamesAFewAndCountsTheRest)
{
    vb::novaTelaDasFalhas(QStringLiteral("T1"));
    MensagensGravadas<QtWarningMsg> console;
    for (int i = 0; i < 2000; ++i)
        paths::avisaArquivoAusente(TipoArquivo::Figura, figura(i));
    for (int i = 0; i < 3; ++i)
        paths::avisaTextoRecusado(QStringLiteral("/aula/texto%1.rtf").arg(i), QStringLiteral("grande demais"));
    vb::novaTelaDasFalhas(QStringLiteral("T1"));
    QStringList esperadas;
    for (int i = 0; i < 10; ++i)
        esperadas << QStringLiteral("Figura da aula não encontrada: ") + figura(i);
    for (int i = 0; i < 3; ++i)
        esperadas << QStringLiteral("Texto da aula não mostrado: /aula/texto%1.rtf (grande demais)").arg(i);
    esperadas << QStringLiteral("Figura da aula não encontrada: mais 1990 arquivos nessa tela");
    EXPECT_EQ(console.linhas, esperadas);

    console.linhas.clear();
    for (int i = 0; i < 2000; ++i)
        paths::avisaArquivoAusente(TipoArquivo::Figura, figura(i));
    vb::novaTelaDasFalhas(QStringLiteral("T2"));
    ASSERT_EQ(console.linhas.size(), 11);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(console.linhas[i], QStringLiteral("Figura da aula não encontrada: ") + figura(10 + i));
    EXPECT_EQ(console.linhas.last(), QStringLiteral("Figura da aula não encontrada: mais 1980 arquivos nessa tela"));
}

// A step that fails for a file (missing, unreadable, not a picture) after the file's own line
// was said, now or earlier in the run, writes nothing more; a step's other faults, or a file
// failure with no file line, are said as before.
TEST(ArquivoAusente, OneFaultOfAFileIsOneLine)
{
    struct Caso {
        const char* nome;
        bool arquivoDito;  // the step says the file's fault before it fails
        int falha;
        bool linhaDoPasso;  // the step's own line is written
    };
    const Caso casos[] = {
        {"invalid picture", true, 481, false},
        {"unreadable text", true, 75, false},
        {"missing file", true, vb::ErrFileNotFound, false},
        {"no file line", false, 481, true},
        {"another fault", true, 94, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        vb::novaTelaDasFalhas(QString::fromLatin1(c.nome));
        const QString arquivo = QStringLiteral("/aula/%1.png").arg(QString::fromLatin1(c.nome));
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            // The second time on another screen: the file's line is not written again, nor the step's.
            vb::novaTelaDasFalhas(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.nome)).arg(vez));
            MensagensGravadas<QtWarningMsg> console;
            vb::resumeNext(
                [&] {
                    if (c.arquivoDito)
                        paths::avisaFiguraRecusada(arquivo, QStringLiteral("sem os pontos que declara"));
                    vb::raise(c.falha);
                },
                "showing objects");
            const QStringList linhasDoPasso = console.linhas.filter(QStringLiteral("Passo da aula deixado de lado"));
            EXPECT_EQ(linhasDoPasso.size(), c.linhaDoPasso ? 1 : 0) << console.linhas.join(u'\n').toStdString();
            EXPECT_EQ(console.linhas.filter(arquivo).size(), c.arquivoDito && vez == 0 ? 1 : 0);
        }
    }
}
