#pragma once
// espeak-ng's Brazilian Portuguese voice, in this process: texts become 16-bit mono PCM
// in memory and words become their phonemes. The library has one state for the whole
// process, so every call goes through one lock; the first text or word opens the library
// and loads the voice.
#include <QString>
#include <cstdint>
#include <vector>

namespace speech {

struct Audio {
    std::vector<int16_t> amostras;
    int taxa = 0; // samples per second
};

// Whether the library and its Brazilian Portuguese voice can be used here: the library can
// be found and its data holds the voice. Neither is loaded, so that asking at the player's
// start costs next to nothing; a library that fails to load later leaves speech silent.
bool sintetizadorDisponivel();

// The text spoken by the voice; empty when the library cannot be used.
Audio sintetiza(const QString& texto);

// The phonemes of a text in IPA, as the voice would say it; empty when the library cannot
// be used.
QString fonemasIpa(const QString& texto);

} // namespace speech
