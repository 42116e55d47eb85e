// The player's voice on the demo: a click on the label whose function code speaks it makes
// the window's voice say the word, heard on the sound output (the null sink's monitor,
// recorded to a WAV file beside the build's other results) whole: as long as the voice's
// synthesis of it.
#include "support/DemoIniciada.h"
#include "support/MensagensGravadas.h"
#include "support/TesteFilho.h"

#include "platform/controls/FxLabel.h"
#include "platform/speech/Sintetizador.h"

#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr qsizetype kCabecalhoWav = 44;
constexpr qsizetype kJanela = 1600; // a tenth of a second at 16 kHz

// The samples of a 16 kHz mono WAV file from byte `desde` on.
QByteArray amostras(const QString& wav, qint64 desde)
{
    QFile f(wav);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().mid(std::max<qint64>(desde, kCabecalhoWav));
}

double rms(const int16_t* s, qsizetype n)
{
    double soma = 0;
    for (qsizetype k = 0; k < n; ++k)
        soma += double(s[k]) * s[k];
    return std::sqrt(soma / n);
}

// The loudest tenth of a second recorded from byte `desde` on, as an RMS amplitude.
double picoRms(const QString& wav, qint64 desde = kCabecalhoWav)
{
    const QByteArray dados = amostras(wav, desde);
    const auto* s = reinterpret_cast<const int16_t*>(dados.constData());
    const qsizetype n = dados.size() / 2;
    double pico = 0;
    for (qsizetype i = 0; i + kJanela <= n; i += kJanela)
        pico = std::max(pico, rms(s + i, kJanela));
    return pico;
}

// The last tenth of a second recorded is silent.
bool ultimoSilencioso(const QString& wav)
{
    const QByteArray dados = amostras(wav, kCabecalhoWav);
    const qsizetype n = dados.size() / 2;
    if (n < kJanela)
        return false;
    const auto* s = reinterpret_cast<const int16_t*>(dados.constData());
    return rms(s + n - kJanela, kJanela) < 100;
}

// The time from the first to the last hundredth of a second whose RMS amplitude passes
// `limiar`, in seconds: the length of what is said, without the silence around it.
double duracaoFalada(const int16_t* s, qsizetype n, int taxa, double limiar = 300)
{
    const qsizetype janela = taxa / 100;
    qsizetype primeira = -1;
    qsizetype ultima = -1;
    for (qsizetype i = 0; i + janela <= n; i += janela) {
        if (rms(s + i, janela) > limiar) {
            if (primeira < 0)
                primeira = i;
            ultima = i + janela;
        }
    }
    return primeira < 0 ? 0.0 : double(ultima - primeira) / taxa;
}

} // namespace

TEST(VozDemo, TheSpeakCodeOfALabelSaysItsWordOnTheSoundOutput)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "no audio output (start a PulseAudio null sink, see scripts/audio-sink.sh)";
    if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        GTEST_SKIP() << "parec is not installed (pulseaudio-utils)";
    DemoIniciada demo;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    EstadoPlayer& p = demo.p;
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    ASSERT_TRUE(p.execucao.lExisteSpeech) << "espeak-ng's voice is installed with the player";
    controle& janela = *p.objJanelaBase;
    p.modelo.sProximaTela = QStringLiteral("cores");
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela(QStringLiteral("cores"), true);
    ASSERT_TRUE(janela.rotulo.IsLoaded(2));
    ASSERT_EQ(janela.rotulo[2]->caption(), "Vermelho");

    // The screens' own sounds are stopped: the opening screen's tone may still be starting.
    p.nav->servicos.ParaMp3();
    p.nav->servicos.ParaTego();
    QTest::qWait(300);

    // What the sound output plays, recorded from the null sink's monitor.
    const QString wav = QStringLiteral(TROVO_BINARY_DIR "/voz-demo.wav");
    QFile::remove(wav);
    QProcess gravador;
    gravador.start(QStringLiteral("parec"), {"--device=nullsink.monitor", "--file-format=wav", "--format=s16le",
                                             "--rate=16000", "--channels=1", wav});
    ASSERT_TRUE(gravador.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(wav).size() > kCabecalhoWav + 4 * kJanela; }, 10000))
        << "the recorder records";
    // The null sink is shared with the suite's other sound tests: the click waits for a
    // silent moment, and only what is heard after it counts.
    const bool silencio = QTest::qWaitFor([&] { return ultimoSilencioso(wav); }, 60000);
    const qint64 desde = QFile(wav).size();

    // The window's voice, made at its load; it tells when it has said a text to its end.
    ASSERT_TRUE(p.falas.count(&janela) && p.falas[&janela] && p.falas[&janela]->objVoz());
    auto* voz = dynamic_cast<speech::VozEspeak*>(p.falas[&janela]->objVoz());
    ASSERT_NE(voz, nullptr);
    QSignalSpy dito(voz, &speech::VozEspeak::terminou);

    QTest::mouseClick(janela.rotulo[2], Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(dito.wait(20000)) << "the voice said the label's word";
    const bool ouvido = QTest::qWaitFor([&] { return picoRms(wav, desde) > 1000; }, 20000);
    // Recorded until the sink is silent again: the whole word is in the file.
    const bool depois = QTest::qWaitFor([&] { return ultimoSilencioso(wav); }, 20000);
    gravador.terminate();
    gravador.waitForFinished(5000);
    EXPECT_TRUE(silencio) << "silence before the click";
    EXPECT_TRUE(ouvido) << "loudest tenth of a second after the click: " << picoRms(wav, desde);
    EXPECT_TRUE(depois) << "silence after the word";

    // The word is heard to its end: at least as long as the voice's own synthesis of it,
    // within a few hundredths (an output stopped when it had handed the sound over lost the
    // end).
    const QByteArray gravado = amostras(wav, desde);
    const double ouvida = duracaoFalada(reinterpret_cast<const int16_t*>(gravado.constData()), gravado.size() / 2, 16000);
    const speech::Audio sintese = speech::sintetiza(QStringLiteral("Vermelho"));
    ASSERT_GT(sintese.taxa, 0);
    const double dita = duracaoFalada(sintese.amostras.data(), qsizetype(sintese.amostras.size()), sintese.taxa);
    std::printf("  \"Vermelho\": %.3f s heard, %.3f s synthesised\n", ouvida, dita);
    ASSERT_GT(dita, 0.3);
    // Never cut short: an output stopped when it had handed the sound over lost a quarter of
    // the word. Another test's sound on the shared sink can only make what is heard longer;
    // on a loaded machine the recorder itself may drop up to a tenth of a second (0.50 s heard
    // of 0.58 s seen with every core busy), still well above the three quarters of the fault.
    EXPECT_GE(ouvida, 0.80 * dita);
}

// Run by the test below in a process of its own, whose sound server cannot be reached: the
// demo, with the command grammar in its folder, starts listening as its window loads.
TEST(VozDemo, SemCaptura)
{
    if (!qEnvironmentVariableIsSet("TROVO_TESTE_SEM_CAPTURA"))
        GTEST_SKIP() << "run by WithoutACaptureDeviceVoiceCommandsAreOffWithOneWarningAndTheLessonGoesOn";
    MensagensGravadas<QtWarningMsg> avisos;
    DemoIniciada demo;
    ASSERT_TRUE(QFile::copy(QStringLiteral(TROVO_SOURCE_DIR "/src/app/comandos.xml"),
                            demo.pasta.filePath(QStringLiteral("comandos.xml"))));
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    EstadoPlayer& p = demo.p;
    ASSERT_TRUE(p.execucao.lExisteSpeech) << "PocketSphinx and its model are installed with the player";
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
    EXPECT_NE(p.modelo.objTelaAtual, nullptr);
    // Recognition is off for the rest of the run, said once.
    EXPECT_EQ(p.entradaVoz, nullptr);
    EXPECT_EQ(p.motorVoz, nullptr);
    const QStringList ditos =
        avisos.linhas.filter(QStringLiteral("Comandos de voz e leitura acompanhada desligados: esta máquina não tem dispositivo de captura de som"));
    EXPECT_EQ(ditos.size(), 1) << avisos.linhas.join('\n').toStdString();
    // The lesson goes on: the next screen shows.
    controle& janela = *p.objJanelaBase;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));
    const QString primeira = p.modelo.objTelaAtual->codigo;
    janela.servicos().mnuavancar_Click(janela);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.modelo.objTelaAtual && p.modelo.objTelaAtual->codigo != primeira; }, 20000));
}

TEST(VozDemo, WithoutACaptureDeviceVoiceCommandsAreOffWithOneWarningAndTheLessonGoesOn)
{
    // No sound server to ask: the machine has no capture device (nor any output).
    const TesteFilho filho =
        executaTesteFilho(QStringLiteral("VozDemo.SemCaptura"),
                          {{QStringLiteral("TROVO_TESTE_SEM_CAPTURA"), QStringLiteral("1")},
                           {QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/pulse/native")}});
    EXPECT_TRUE(filho.passou()) << filho.saida.toStdString();
}
