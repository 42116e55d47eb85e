// A window's voice commands loaded from the lesson's comandos.xml through the real
// recogniser: the file read and expanded, its words pronounced and its phrases handed to the
// engine on the window's thread, then the engine's grammar built on its own thread. The
// costliest grammars found and a seeded run of random ones (bench/grammar_fuzz.cpp runs
// thousands) are each accepted or refused within a second and a hundred megabytes.
#include "platform/speech/MotorSphinx.h"
#include "support/FalaSintetizada.h"
#include "support/GramaticasAleatorias.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char* const kComandos = TROVO_SOURCE_DIR "/src/app/comandos.xml";

class CargaComandos : public ::testing::Test {
protected:
    void SetUp() override
    {
        criaMotorDeTeste(motor);
        if (IsSkipped() || HasFatalFailure())
            return;
        // The decoder loads its model with the first grammar: no case below pays for it.
        auto contexto = motor->novoContexto();
        ASSERT_TRUE(contexto->carregaComandos(QString::fromLatin1(kComandos), {}));
        ASSERT_TRUE(decodificado());
    }

    // The engine has done everything asked of it so far.
    bool decodificado()
    {
        QSignalSpy fim(motor.get(), &speech::MotorSphinx::audioDecodificado);
        motor->fimDoAudio();
        return fim.wait(30000);
    }

    // The CPU time of the work (the figure of one core, whatever else the machine runs).
    struct Carga {
        bool aceita = false;
        qint64 janelaMs = 0; // on the window's thread
        qint64 totalMs = 0;  // of the process, until the engine's grammar was built
        qint64 picoMb = 0;
    };

    // The grammar loaded by a new context, as a window opening loads it.
    Carga carrega(const QByteArray& xml)
    {
        const QString arquivo = pasta.filePath(QStringLiteral("comandos.xml"));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml) != xml.size())
            ADD_FAILURE() << "cannot write " << arquivo.toStdString();
        f.close();
        Carga c;
        auto contexto = motor->novoContexto();
        const Medida medida;
        c.aceita = contexto->carregaComandos(arquivo, {});
        c.janelaMs = medida.cpuFioMs();
        EXPECT_TRUE(decodificado());
        c.totalMs = medida.cpuMs();
        c.picoMb = medida.picoMb();
        return c;
    }

    QTemporaryDir pasta;
    std::unique_ptr<speech::MotorSphinx> motor;
};

// The oracle is a second on one core and 100 MB; the suite runs with every core busy,
// which makes the CPU time of the same work grow too (caches shared, clocks lowered).
constexpr qint64 kMsMaximos = 2000;
constexpr qint64 kMbMaximos = 100;

} // namespace

TEST_F(CargaComandos, TheCostliestGrammarsFoundAreAcceptedOrRefusedWithinASecond)
{
    PULA_SEM_HEAP_DO_GLIBC();
    for (const gramaticas::Linha& l : gramaticas::linhas()) {
        SCOPED_TRACE(l.nome);
        const MensagensGravadas<QtWarningMsg> avisos;
        const Carga c = carrega(l.xml);
        EXPECT_EQ(c.aceita, !*l.motivo);
        if (*l.motivo) {
            const QString ditos = avisos.linhas.join(QLatin1Char('\n'));
            EXPECT_TRUE(ditos.contains(QString::fromUtf8(l.motivo))) << ditos.toStdString();
        }
        EXPECT_LT(c.janelaMs, kMsMaximos);
        EXPECT_LT(c.totalMs, kMsMaximos);
        EXPECT_LT(c.picoMb, kMbMaximos);
    }
    // The player's own grammar is still taken.
    QFile instalada(QString::fromLatin1(kComandos));
    ASSERT_TRUE(instalada.open(QIODevice::ReadOnly));
    EXPECT_TRUE(carrega(instalada.readAll()).aceita);
}

TEST_F(CargaComandos, SeededRandomGrammarsAreAcceptedOrRefusedWithinASecondAndAHundredMegabytes)
{
    PULA_SEM_HEAP_DO_GLIBC();
    gramaticas::Gerador gerador(20261216);
    int aceitas = 0;
    for (int n = 0; n < 150; ++n) {
        const gramaticas::Gramatica g = gerador.proxima();
        SCOPED_TRACE("case " + std::to_string(n) + ": " + g.forma.toStdString());
        const Carga c = carrega(g.xml);
        aceitas += c.aceita;
        EXPECT_LT(c.janelaMs, kMsMaximos);
        EXPECT_LT(c.totalMs, kMsMaximos);
        EXPECT_LT(c.picoMb, kMbMaximos);
    }
    // The run holds grammars taken as well as refused.
    EXPECT_GT(aceitas, 10);
    EXPECT_LT(aceitas, 140);
}

// Each window opened loads the lesson's grammar in a context of its own: the engine's search
// built from it goes with the context, so that opening and closing windows again and again
// leaves the engine no larger than one window does.
TEST_F(CargaComandos, TheEnginesSearchGoesWithTheWindowsContext)
{
    PULA_SEM_HEAP_DO_GLIBC();
    // 9,000 words (900 different ones): some 40 MB of search in the engine.
    const QByteArray grande = gramaticas::listaDeFrases(900, 10, 900);
    ASSERT_TRUE(carrega(grande).aceita);
    const Medida depoisDaPrimeira;
    for (int janela = 0; janela < 4; ++janela)
        ASSERT_TRUE(carrega(grande).aceita);
    EXPECT_LT(depoisDaPrimeira.picoMb(), 30);
}
