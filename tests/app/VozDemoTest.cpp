// The player's voice on the demo: a click on the label whose function code speaks it makes
// the window's voice say the word, heard on the sound output (the null sink's monitor,
// recorded to a WAV file beside the build's other results).
#include "support/DemoIniciada.h"

#include "platform/controls/FxLabel.h"

#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The loudest tenth of a second of a 16 kHz mono WAV file, as an RMS amplitude.
double picoRms(const QString& wav)
{
    QFile f(wav);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray dados = f.readAll().mid(44);
    const auto* s = reinterpret_cast<const int16_t*>(dados.constData());
    const qsizetype n = dados.size() / 2;
    constexpr qsizetype kJanela = 1600;
    double pico = 0;
    for (qsizetype i = 0; i + kJanela <= n; i += kJanela) {
        double soma = 0;
        for (qsizetype k = i; k < i + kJanela; ++k)
            soma += double(s[k]) * s[k];
        pico = std::max(pico, std::sqrt(soma / kJanela));
    }
    return pico;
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(wav).size() > 44 + 3200; }, 10000)) << "the recorder records";
    const double antes = picoRms(wav);

    // The window's voice, made at its load; it tells when it has said a text to its end.
    ASSERT_TRUE(p.falas.count(&janela) && p.falas[&janela] && p.falas[&janela]->objVoz());
    auto* voz = dynamic_cast<speech::VozEspeak*>(p.falas[&janela]->objVoz());
    ASSERT_NE(voz, nullptr);
    QSignalSpy dito(voz, &speech::VozEspeak::terminou);

    QTest::mouseClick(janela.rotulo[2], Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(dito.wait(20000)) << "the voice said the label's word";
    const bool ouvido = QTest::qWaitFor([&] { return picoRms(wav) > 1000; }, 20000);
    gravador.terminate();
    gravador.waitForFinished(5000);
    EXPECT_LT(antes, 100) << "silence before the click";
    EXPECT_TRUE(ouvido) << "loudest tenth of a second after the click: " << picoRms(wav);
}
