#pragma once
// One reading of the board's 12-bit serial analogue-to-digital converter: an 8-bit control word
// is clocked out through the control register (bit 0 select, bit 1 clock, bit 2 data out,
// least significant bit first), one further clock follows, and 12 result bits are clocked in
// through status register bit 7 (inverted, most significant bit first).
#include "robo/ParallelPort.h"

namespace robo {

enum class ConverterInput {
    BipolarSingleEnded,   // channels 0 to 7, result -2048 to 2047
    UnipolarSingleEnded,  // channels 0 to 7, result 0 to 4095
    BipolarDifferential,  // channel pairs 0 to 3, result -2048 to 2047
    UnipolarDifferential, // channel pairs 0 to 3, result 0 to 4095
};

// The control word that selects the channel (or pair). Only the low three bits of a channel
// (two of a pair) count, so a number outside the range still selects a real input.
std::uint8_t converterControlWord(ConverterInput input, std::int16_t channel);

std::int16_t readConverter(ParallelPort& port, ConverterInput input, std::int16_t channel);

} // namespace robo
