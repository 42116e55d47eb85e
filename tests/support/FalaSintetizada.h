#pragma once
// Speech for the recogniser's tests: espeak-ng says a text into a file (in one of its voices,
// at a speed and pitch), sox makes it the recogniser's audio (16 kHz mono 16-bit samples,
// with quiet around it, and noise under it if asked), and the audio
// goes through the same path as the microphone's (the engine's audio in, a tenth of a
// second at a time).
#include "platform/speech/MotorSphinx.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

// Why speech cannot be made here (a program of the two is missing); empty when both are
// installed.
inline std::string faltaProgramaDeFala()
{
    for (const char* programa : {"espeak-ng", "sox"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty())
            return std::string(programa) + " is not installed (scripts/install-deps.sh installs it for the tests)";
    return {};
}

// The engine of a test of real speech, in `motor`: the test is skipped where speech cannot
// be made, and fails where the engine cannot be made (the caller checks IsSkipped() and
// HasFatalFailure() after).
inline void criaMotorDeTeste(std::unique_ptr<speech::MotorSphinx>& motor)
{
    if (const std::string falta = faltaProgramaDeFala(); !falta.empty())
        GTEST_SKIP() << falta;
    QString erro;
    motor = speech::MotorSphinx::cria(speech::pastaModeloPadrao(), &erro);
    ASSERT_TRUE(motor) << erro.toStdString();
}

// Who says a text: an espeak-ng voice ("pt-br", or a variant of it such as "pt-br+f3"), its
// speed in words per minute (-s), its pitch (-p, 0 to 99), white noise mixed under the
// speech at a signal-to-noise ratio in dB (0: none), and the quiet before the speech in
// seconds (a learner pauses before speaking to the player, the microphone still open).
struct Locutor {
    QString voz = QStringLiteral("pt-br");
    int velocidade = 175;
    int tom = 50;
    int snr = 0;
    double pausa = 0.5;
};

// "pt-br+f3 s130 p70 20dB": the speaker in a line of figures.
inline std::string descricao(const Locutor& l)
{
    std::string d = l.voz.toStdString() + " s" + std::to_string(l.velocidade) + " p" + std::to_string(l.tom);
    if (l.snr)
        d += " " + std::to_string(l.snr) + "dB";
    return l.pausa > 0.5 ? d + " after " + QString::number(l.pausa).toStdString() + " s" : d;
}

class FalaSintetizada {
public:
    // The text as the speaker says it (by default the Brazilian Portuguese voice as it
    // stands); empty when a program failed.
    QByteArray operator()(const QString& texto, const Locutor& l = {}) const
    {
        const QString wav = m_pasta.filePath(QStringLiteral("fala.wav"));
        const QString raw = m_pasta.filePath(QStringLiteral("fala.raw"));
        if (QProcess::execute(QStringLiteral("espeak-ng"), {"-v", l.voz, "-s", QString::number(l.velocidade), "-p",
                                                            QString::number(l.tom), "-w", wav, texto})
            != 0)
            return {};
        if (QProcess::execute(QStringLiteral("sox"), {"-D", wav, "-r", "16000", "-c", "1", "-b", "16", "-e",
                                                      "signed-integer", "-t", "raw", raw, "pad", QString::number(l.pausa), "1.0"})
            != 0)
            return {};
        QByteArray fala = le(raw);
        if (l.snr && !fala.isEmpty())
            fala = comRuido(fala, l.snr);
        return fala;
    }

private:
    static QByteArray le(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static double rms(const int16_t* s, qsizetype n)
    {
        double soma = 0;
        for (qsizetype i = 0; i < n; ++i)
            soma += double(s[i]) * s[i];
        return n ? std::sqrt(soma / double(n)) : 0.0;
    }

    // White noise from sox (the same on every run), as long as the audio, mixed under it at
    // `snr` dB below the speech's level (measured over the hundredths of a second that
    // carry speech, so that the silence around a word does not lower it).
    QByteArray comRuido(const QByteArray& fala, int snr) const
    {
        const QString raw = m_pasta.filePath(QStringLiteral("ruido.raw"));
        const qsizetype n = fala.size() / 2;
        if (QProcess::execute(QStringLiteral("sox"),
                              {"-R", "-r", "16000", "-n", "-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer", "-t", "raw",
                               raw, "synth", QStringLiteral("%1s").arg(n), "whitenoise", "vol", "0.5"})
            != 0)
            return {};
        const QByteArray ruido = le(raw);
        if (ruido.size() < fala.size())
            return {};
        const auto* s = reinterpret_cast<const int16_t*>(fala.constData());
        const auto* r = reinterpret_cast<const int16_t*>(ruido.constData());
        constexpr qsizetype kCentesimo = 160;
        double soma = 0;
        qsizetype partes = 0;
        for (qsizetype i = 0; i + kCentesimo <= n; i += kCentesimo) {
            const double v = rms(s + i, kCentesimo);
            if (v > 100) {
                soma += v * v;
                ++partes;
            }
        }
        const double nivelFala = partes ? std::sqrt(soma / double(partes)) : 0.0;
        const double nivelRuido = rms(r, n);
        if (nivelFala <= 0 || nivelRuido <= 0)
            return {};
        const double ganho = nivelFala / std::pow(10.0, snr / 20.0) / nivelRuido;
        QByteArray saida(fala.size(), Qt::Uninitialized);
        auto* o = reinterpret_cast<int16_t*>(saida.data());
        for (qsizetype i = 0; i < n; ++i)
            o[i] = int16_t(std::clamp(std::lround(s[i] + ganho * r[i]), -32768L, 32767L));
        return saida;
    }

    QTemporaryDir m_pasta;
};

// Fed as a capture device would, a tenth of a second at a time, then the audio's end.
inline void alimentaComoCaptura(speech::MotorSphinx& motor, const QByteArray& audio)
{
    constexpr qsizetype kBloco = speech::kTaxaReconhecimento / 10 * 2;
    for (qsizetype i = 0; i < audio.size(); i += kBloco)
        motor.alimenta(audio.mid(i, kBloco));
    motor.fimDoAudio();
}
