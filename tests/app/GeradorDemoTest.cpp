// The demo generator's command line: a help option prints the usage and an unknown option
// is refused, and neither writes anything.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CasoOpcao {
    const char* opcao;
    int saida;
    const char* naSaida;  // text expected on the standard output
    const char* noErro;   // text expected on the error output
};

TEST(GeradorDemo, AnOptionIsNeverTakenForTheFolderToWriteInto)
{
    for (const CasoOpcao& c : {CasoOpcao{"--help", 0, "usage: trovo_demo", ""},
                               CasoOpcao{"-h", 0, "usage: trovo_demo", ""},
                               CasoOpcao{"--ajuda", 2, "", "unknown option --ajuda"}}) {
        QTemporaryDir aqui;
        ASSERT_TRUE(aqui.isValid());
        QProcess gerador;
        gerador.setWorkingDirectory(aqui.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        gerador.setProcessEnvironment(env);
        gerador.start(QStringLiteral(TROVO_DEMO_PATH), {QString::fromLatin1(c.opcao)});
        ASSERT_TRUE(gerador.waitForFinished(60000)) << c.opcao;
        EXPECT_EQ(gerador.exitCode(), c.saida) << c.opcao;
        EXPECT_TRUE(QString::fromUtf8(gerador.readAllStandardOutput()).contains(QLatin1String(c.naSaida))) << c.opcao;
        EXPECT_TRUE(QString::fromUtf8(gerador.readAllStandardError()).contains(QLatin1String(c.noErro))) << c.opcao;
        EXPECT_TRUE(QDir(aqui.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << c.opcao << " wrote into the working folder";
    }
}

} // namespace
