#pragma once
// Speech for the recogniser's tests: espeak-ng says a text into a file, sox makes it the
// recogniser's audio (16 kHz mono 16-bit samples, with silence around it), and the audio
// goes through the same path as the microphone's (the engine's audio in, a tenth of a
// second at a time).
#include "platform/speech/MotorSphinx.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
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

class FalaSintetizada {
public:
    // The text as the Brazilian Portuguese voice says it; empty when a program failed.
    QByteArray operator()(const QString& texto) const
    {
        const QString wav = m_pasta.filePath(QStringLiteral("fala.wav"));
        const QString raw = m_pasta.filePath(QStringLiteral("fala.raw"));
        if (QProcess::execute(QStringLiteral("espeak-ng"), {"-v", "pt-br", "-w", wav, texto}) != 0)
            return {};
        if (QProcess::execute(QStringLiteral("sox"), {"-D", wav, "-r", "16000", "-c", "1", "-b", "16", "-e",
                                                      "signed-integer", "-t", "raw", raw, "pad", "0.5", "1.0"})
            != 0)
            return {};
        QFile f(raw);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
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
