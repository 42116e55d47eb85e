// The console lines of a lesson's faults passed over: in Portuguese, naming the step and the
// screen, the same fault once a screen with its repeats counted; the developer's English
// note stays off unless its logging category is turned on.
#include "platform/vb/FalhasDaAula.h"
#include "platform/vb/VbError.h"

#include <QLoggingCategory>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Every message written while it lives, of any kind.
struct Console {
    static inline QStringList linhas;
    QtMessageHandler anterior;
    Console()
    {
        linhas.clear();
        anterior = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& texto) { linhas << texto; });
    }
    ~Console() { qInstallMessageHandler(anterior); }
};

} // namespace

// A lesson's 2,050 broken rows on one screen: one line for each kind of fault, and one for
// its repeats when the screen changes; every line in Portuguese.
TEST(FalhasDaAula, AFloodOfTheSameFaultIsSaidOnceAScreenWithItsCount)
{
    vb::novaTelaDasFalhas(QStringLiteral("T1"));
    Console console;
    for (int linha = 0; linha < 2050; ++linha) {
        vb::resumeNext([] { vb::raise(94); }, "label loader");
        vb::resumeNext([] { vb::raise(vb::ErrTypeMismatch); }, "label loader");
    }
    const QStringList naTela = console.linhas;
    vb::novaTelaDasFalhas(QStringLiteral("T2"));
    const QStringList nulo = {
        QStringLiteral("Passo da aula deixado de lado na tela \"T1\", carregando os rótulos: campo vazio (Null) onde se espera "
                       "um valor (94)"),
        QStringLiteral("Passo da aula deixado de lado na tela \"T1\", carregando os rótulos: valor de tipo incompatível (13)"),
    };
    EXPECT_EQ(naTela, nulo);
    const QStringList repeticoes = {nulo[0] + " (mais 2049 vezes nessa tela)", nulo[1] + " (mais 2049 vezes nessa tela)"};
    EXPECT_EQ(console.linhas, nulo + repeticoes);
    // On the next screen the same fault is said again, once.
    vb::resumeNext([] { vb::raise(94); }, "label loader");
    vb::resumeNext([] { vb::raise(94); }, "label loader");
    EXPECT_EQ(console.linhas.size(), 5);
    EXPECT_TRUE(console.linhas.last().contains(QStringLiteral("na tela \"T2\"")));
}

// The developer's note of each step passed over is written only with "trovo.passos" on.
TEST(FalhasDaAula, TheDevelopersNoteIsBehindItsLoggingCategory)
{
    for (const bool ligada : {false, true}) {
        SCOPED_TRACE(ligada);
        vb::novaTelaDasFalhas(QStringLiteral("T3"));
        QLoggingCategory::setFilterRules(ligada ? QStringLiteral("trovo.passos.debug=true") : QString());
        Console console;
        vb::resumeNext([] { vb::raise(vb::ErrSubscript); }, "showing objects");
        QLoggingCategory::setFilterRules(QString());
        EXPECT_EQ(console.linhas.filter(QStringLiteral("step skipped")).size(), ligada ? 1 : 0);
        // The line for the lesson is written either way.
        EXPECT_EQ(console.linhas.filter(QStringLiteral("mostrando os objetos: índice fora do intervalo (9)")).size(), 1);
    }
}
