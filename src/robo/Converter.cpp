/*
 * Bit-bangs a 12-bit converter through the parallel port registers. A control word is chosen from
 * the input mode and channel, shifted out through the control register, and the answer is then
 * gathered bit by bit from the status register. The select bit stays set from the first clock to
 * the last, so the steps of a reading must run unbroken and in this order.
 */
#include "robo/Converter.h"

namespace robo {

namespace {
constexpr std::uint8_t selectBit = 0x01;
constexpr std::uint8_t clockBit = 0x02;
constexpr std::uint8_t dataOutBit = 0x04;
constexpr std::uint8_t dataInBit = 0x80; // status register; a result bit is 1 when it reads 0
constexpr std::uint8_t converterDataBits = 0xC0; // data register bits 6 and 7
constexpr int resultBits = 12;

// Bit 0 start, bits 1-3 input, bit 4 unipolar, bit 5 single-ended, bits 6-7 = 1, 0.
constexpr std::uint8_t singleEndedWords[8] = {0x61, 0x63, 0x69, 0x6B, 0x65, 0x67, 0x6D, 0x6F};
constexpr std::uint8_t differentialWords[4] = {0x43, 0x4B, 0x47, 0x4F};
constexpr std::uint8_t unipolarBit = 0x10;

bool isBipolar(ConverterInput input)
{
    return input == ConverterInput::BipolarSingleEnded || input == ConverterInput::BipolarDifferential;
}
}

std::uint8_t converterControlWord(ConverterInput input, std::int16_t channel)
{
    const bool singleEnded = input == ConverterInput::BipolarSingleEnded
        || input == ConverterInput::UnipolarSingleEnded;
    // The masks keep the index inside the table for negative numbers too: channel 9 uses entry 1
    // (0x63), channel -1 uses entry 7.
    const std::uint8_t word = singleEnded ? singleEndedWords[channel & 7] : differentialWords[channel & 3];
    return isBipolar(input) ? word : static_cast<std::uint8_t>(word | unipolarBit);
}

std::int16_t readConverter(ParallelPort& port, ConverterInput input, std::int16_t channel)
{
    // The lower six bits are written back as read, because they are the port A lines that
    // drivePortA sets.
    port.writeData(static_cast<std::uint8_t>(port.readData() | converterDataBits));

    std::uint8_t word = converterControlWord(input, channel);
    for (int i = 0; i < 8; ++i) {
        port.changeControl(selectBit | clockBit, 0);
        // The data bit is settled while the clock bit is set, before the clock bit is cleared.
        if (word & 1)
            port.changeControl(dataOutBit, 0);
        else
            port.changeControl(0, dataOutBit);
        word = static_cast<std::uint8_t>(word >> 1);
        port.changeControl(0, clockBit);
    }

    // One clock without data before the result comes out.
    port.changeControl(selectBit | clockBit, 0);
    port.changeControl(0, clockBit);

    // Each new bit doubles what came before, so 1, 0, 1 gives 5. With no device every status reads
    // 0xFF, so the result is 0.
    int reading = 0;
    for (int i = 0; i < resultBits; ++i) {
        port.changeControl(selectBit | clockBit, 0);
        const std::uint8_t status = port.readStatus();
        reading = 2 * reading + ((status & dataInBit) ? 0 : 1);
        port.changeControl(0, clockBit);
    }
    port.changeControl(0, selectBit);

    // Bipolar readings are 12-bit two's-complement numbers.
    if (isBipolar(input) && reading >= 2048)
        reading -= 4096;
    return static_cast<std::int16_t>(reading);
}

} // namespace robo
