#pragma once
// The sound tests need the machine's audio output; in the suite a PulseAudio null sink
// stands in for one (scripts/audio-sink.sh). Without it a test skips, and fails under CI,
// where the sink must be there.
#include <QString>
#include <gtest/gtest.h>

inline bool emCi()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// In a test body or SetUp: skips the test (fails it under CI) when `semSaida` holds.
#define EXIGE_SAIDA_AUDIO(semSaida)                                                                    \
    do {                                                                                               \
        if (semSaida) {                                                                                \
            if (emCi())                                                                                \
                FAIL() << "no audio output: the suite starts a PulseAudio null sink (scripts/audio-sink.sh)"; \
            GTEST_SKIP() << "no audio output (start a PulseAudio null sink, see scripts/audio-sink.sh)"; \
        }                                                                                              \
    } while (0)
