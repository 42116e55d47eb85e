/*
 * Checks how readConverter clocks a word out to a serial converter and a result back in through a
 * parallel port's data, status and control registers. The tests put a ParallelPort over a
 * RecordingPort, make one reading per case, and judge it by the value returned, the log of
 * accesses or the registers left behind. clockedBits turns the log back into the bits sent, while
 * statusForResult prepares the status reads that stand for a chosen answer. Presets and scripted
 * reads have to be in place before the reading, because that call is what uses them.
 */
#include "RecordingPort.h"
#include "robo/Converter.h"

#include <gtest/gtest.h>

namespace {

using robo::ConverterInput;

constexpr std::uint16_t base = 0x378;
constexpr std::uint16_t dataReg = base, statusReg = base + 1, controlReg = base + 2;
constexpr std::uint8_t selectBit = 0x01, clockBit = 0x02, dataOutBit = 0x04;

// What the converter sees on the control register: the data bit present while the clock is
// high, one entry per clock pulse (taken at the write that ends the pulse).
struct ClockedBits {
    std::vector<int> bits;
    // Starts true and is only ever cleared, so one pulse without select is enough to fail. With no
    // pulses it stays true, so it means little unless the bits are counted too.
    bool selectHeldDuringPulses = true;
};

// Replays the control writes in order and looks for falling clock edges: 0x0F then 0x0D yields a
// 1, 0x0B then 0x09 a 0. initialControl must be what the register held before the first logged
// write, or an edge there could be missed or invented.
ClockedBits clockedBits(const std::vector<PortAccess>& log, std::uint8_t initialControl)
{
    ClockedBits result;
    std::uint8_t control = initialControl;
    for (const auto& access : log) {
        if (access.kind != PortAccess::Write || access.port != controlReg)
            continue;
        if ((control & clockBit) && !(access.value & clockBit)) {
            result.bits.push_back((control & dataOutBit) ? 1 : 0);
            if (!(control & selectBit))
                result.selectHeldDuringPulses = false;
        }
        // Updated on writes without a falling edge too, so a data change made while the clock is
        // high is the one sampled.
        control = access.value;
    }
    return result;
}

// Status register values that make the converter answer `raw`, most significant bit first; a
// result bit of 1 is status bit 7 clear. The other status bits are noise the reading ignores.
std::deque<std::uint8_t> statusForResult(int raw)
{
    std::deque<std::uint8_t> reads;
    // Queues twelve values, bit 11 first: 0xA5C begins 1, 0, 1, 0 and so gives 0x7F, 0xFF, 0x7F,
    // 0xFF.
    for (int bit = 11; bit >= 0; --bit)
        reads.push_back(((raw >> bit) & 1) ? 0x7F : 0xFF);
    return reads;
}

const char* nameOf(ConverterInput input)
{
    switch (input) {
    case ConverterInput::BipolarSingleEnded: return "bpse12";
    case ConverterInput::UnipolarSingleEnded: return "unise12";
    case ConverterInput::BipolarDifferential: return "bpdf12";
    case ConverterInput::UnipolarDifferential: return "unidf12";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}

// Channel bits do not land in the word in order: bit 0 goes to word bit 1, bit 1 to word bit 3 and
// bit 2 to word bit 2, so channel 6 adds 0x0C to 0x61 and gives 0x6D. Unipolar adds 0x10.
// Differential inputs use two channel bits, sent to word bits 3 and 2, over 0x43 or 0x53; channel
// 5 is 5 & 3 = 1, hence 0x4B.
TEST(Converter, SendsTheControlWordOfEveryChannelLeastSignificantBitFirst)
{
    const struct {
        ConverterInput input;
        std::int16_t channel;
        int word;
    } cases[] = {
        {ConverterInput::BipolarSingleEnded, 0, 0x61}, {ConverterInput::BipolarSingleEnded, 1, 0x63},
        {ConverterInput::BipolarSingleEnded, 2, 0x69}, {ConverterInput::BipolarSingleEnded, 3, 0x6B},
        {ConverterInput::BipolarSingleEnded, 4, 0x65}, {ConverterInput::BipolarSingleEnded, 5, 0x67},
        {ConverterInput::BipolarSingleEnded, 6, 0x6D}, {ConverterInput::BipolarSingleEnded, 7, 0x6F},
        {ConverterInput::UnipolarSingleEnded, 0, 0x71}, {ConverterInput::UnipolarSingleEnded, 1, 0x73},
        {ConverterInput::UnipolarSingleEnded, 2, 0x79}, {ConverterInput::UnipolarSingleEnded, 3, 0x7B},
        {ConverterInput::UnipolarSingleEnded, 4, 0x75}, {ConverterInput::UnipolarSingleEnded, 5, 0x77},
        {ConverterInput::UnipolarSingleEnded, 6, 0x7D}, {ConverterInput::UnipolarSingleEnded, 7, 0x7F},
        {ConverterInput::BipolarDifferential, 0, 0x43}, {ConverterInput::BipolarDifferential, 1, 0x4B},
        {ConverterInput::BipolarDifferential, 2, 0x47}, {ConverterInput::BipolarDifferential, 3, 0x4F},
        {ConverterInput::UnipolarDifferential, 0, 0x53}, {ConverterInput::UnipolarDifferential, 1, 0x5B},
        {ConverterInput::UnipolarDifferential, 2, 0x57}, {ConverterInput::UnipolarDifferential, 3, 0x5F},
        // Out of range: only the low bits of the number choose the input.
        {ConverterInput::BipolarSingleEnded, 10, 0x69}, {ConverterInput::UnipolarSingleEnded, -1, 0x7F},
        {ConverterInput::BipolarDifferential, 5, 0x4B}, {ConverterInput::UnipolarDifferential, -4, 0x53},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << nameOf(c.input) << " channel " << c.channel);
        RecordingPort io;
        robo::ParallelPort port(io, base);
        robo::readConverter(port, c.input, c.channel);

        // 0x00 matches the fresh RecordingPort, whose unset registers read as 0.
        const ClockedBits sent = clockedBits(io.log, 0x00);
        // 8 pulses for the word, 1 extra and 12 for the result. Asserting the count first keeps
        // the indexing below within the vector.
        ASSERT_EQ(sent.bits.size(), 21u);
        EXPECT_TRUE(sent.selectHeldDuringPulses);
        int word = 0;
        for (int i = 0; i < 8; ++i)
            word |= sent.bits[i] << i;
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(sent.bits[8], 0) << "the extra clock keeps the word's last bit, 0";
    }
}

// Compares the whole log, so an added, missing or reordered access fails even when the value
// returned is right. The sequence has 116 accesses: 2 on data, 48 for the word, 4 for the extra
// clock, 60 for the result and 2 to deselect.
TEST(Converter, OneReadingAccessesTheRegistersInTheDocumentedOrder)
{
    RecordingPort io;
    io.registers = {{dataReg, 0x15}, {controlReg, 0x08}};
    io.scriptedReads[statusReg] = statusForResult(0xA5C);
    robo::ParallelPort port(io, base);

    EXPECT_EQ(robo::readConverter(port, ConverterInput::UnipolarSingleEnded, 0), 0xA5C);

    // 0xD5 is 0x15 | 0xC0: bits 6 and 7 are set and the other data bits kept.
    std::vector<PortAccess> expected{{PortAccess::Read, dataReg, 0x15}, {PortAccess::Write, dataReg, 0xD5}};
    // Every control change is a read and then a write, so each step's before value has to equal
    // the previous step's after value.
    auto change = [&](std::uint8_t before, std::uint8_t after) {
        expected.push_back({PortAccess::Read, controlReg, before});
        expected.push_back({PortAccess::Write, controlReg, after});
    };
    // Control word 0x71 = bits 1,0,0,0,1,1,1,0 from bit 0 up; each pulse raises select and
    // clock, puts the bit on control bit 2, lowers the clock. Line 6 (control bit 3) stays low.
    const std::uint8_t wordPulses[8][6] = {
        {0x08, 0x0B, 0x0B, 0x0F, 0x0F, 0x0D},
        {0x0D, 0x0F, 0x0F, 0x0B, 0x0B, 0x09},
        {0x09, 0x0B, 0x0B, 0x0B, 0x0B, 0x09},
        {0x09, 0x0B, 0x0B, 0x0B, 0x0B, 0x09},
        {0x09, 0x0B, 0x0B, 0x0F, 0x0F, 0x0D},
        {0x0D, 0x0F, 0x0F, 0x0F, 0x0F, 0x0D},
        {0x0D, 0x0F, 0x0F, 0x0F, 0x0F, 0x0D},
        {0x0D, 0x0F, 0x0F, 0x0B, 0x0B, 0x09},
    };
    for (const auto& pulse : wordPulses)
        for (int i = 0; i < 6; i += 2)
            change(pulse[i], pulse[i + 1]);
    change(0x09, 0x0B); // the extra clock
    change(0x0B, 0x09);
    // Built afresh because the reading has already emptied the port's own queue.
    const std::deque<std::uint8_t> status = statusForResult(0xA5C);
    for (std::uint8_t s : status) {
        change(0x09, 0x0B);
        // Status is read while the clock is high, between its rise and its fall.
        expected.push_back({PortAccess::Read, statusReg, s});
        change(0x0B, 0x09);
    }
    change(0x09, 0x08); // select off

    ASSERT_EQ(io.log.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(io.log[i], expected[i]) << "access " << i;
}

// Bipolar inputs take 4096 off raw values from 0x800 up: 0xA5C is 2652 and becomes -1444. Unipolar
// inputs return the raw value unchanged.
TEST(Converter, BipolarReadingsAreTwelveBitTwosComplement)
{
    const struct {
        int raw;
        std::int16_t bipolar;
        std::int16_t unipolar;
    } cases[] = {
        {0x000, 0, 0}, {0x001, 1, 1}, {0x7FF, 2047, 2047}, {0x800, -2048, 2048},
        {0xA5C, 0xA5C - 4096, 0xA5C}, {0xFFF, -1, 4095},
    };
    for (const auto& c : cases) {
        for (auto input : {ConverterInput::BipolarSingleEnded, ConverterInput::UnipolarSingleEnded,
                 ConverterInput::BipolarDifferential, ConverterInput::UnipolarDifferential}) {
            SCOPED_TRACE(testing::Message() << nameOf(input) << " raw " << c.raw);
            // A new port for each input, since one reading uses up all twelve scripted values.
            RecordingPort io;
            io.scriptedReads[statusReg] = statusForResult(c.raw);
            robo::ParallelPort port(io, base);
            const bool bipolar = input == ConverterInput::BipolarSingleEnded
                || input == ConverterInput::BipolarDifferential;
            EXPECT_EQ(robo::readConverter(port, input, 1), bipolar ? c.bipolar : c.unipolar);
        }
    }
}

TEST(Converter, LeavesTheLinesAsTheyWereAndTheConverterBitsSetAndIdle)
{
    const struct {
        std::uint8_t dataBefore, controlBefore, dataAfter, controlAfter;
    } cases[] = {
        {0x2A, 0x08, 0xEA, 0x08},
        {0x00, 0xF0, 0xC0, 0xF0},
        {0xFF, 0xFF, 0xFF, 0xF8},  // select, clock and data bits end clear
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "data " << int(c.dataBefore) << " control " << int(c.controlBefore));
        RecordingPort io;
        io.registers = {{dataReg, c.dataBefore}, {controlReg, c.controlBefore}};
        robo::ParallelPort port(io, base);
        // The value returned does not matter here, so status is left unscripted. The word for this
        // input is 0x4F, whose last bit is 0, which leaves the data line low at the end.
        robo::readConverter(port, ConverterInput::BipolarDifferential, 3);
        EXPECT_EQ(io.registers[dataReg], c.dataAfter);
        EXPECT_EQ(io.registers[controlReg], c.controlAfter);
    }
}

} // namespace
