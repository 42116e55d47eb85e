/*
 * Checks reading and driving single digital lines, chosen by number, through a parallel port's
 * data, status and control registers. The table tests preset a RecordingPort, make one call
 * through a ParallelPort and compare the exact access log, so a superfluous read or write fails as
 * well as a wrong bit. Presets go straight into the register map and therefore leave no entry in
 * the log.
 */
#include "RecordingPort.h"
#include "robo/DigitalLines.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint16_t base = 0x378;
constexpr std::uint16_t dataReg = base, statusReg = base + 1, controlReg = base + 2;

PortAccess readOf(std::uint16_t port, std::uint8_t value) { return {PortAccess::Read, port, value}; }
PortAccess writeOf(std::uint16_t port, std::uint8_t value) { return {PortAccess::Write, port, value}; }

struct ReadCase {
    std::uint8_t data;
    std::uint8_t control;
    std::int16_t line;
    std::int16_t expected;
};

TEST(DigitalLines, PortAReadsDataThenControlAndLooksAtTheLine)
{
    const ReadCase cases[] = {
        {0x04, 0x00, 2, 1},
        {0xFB, 0x00, 2, 0},
        {0x01, 0x00, 0, 1},
        {0x20, 0x00, 5, 1},
        {0x1F, 0xFF, 5, 0},
        {0x00, 0x00, 6, 1},  // line 6 is high while control bit 3 is clear
        {0xFF, 0x08, 6, 0},
        {0x40, 0xF7, 6, 1},  // data bit 6 belongs to the converter, not to line 6
        {0xFF, 0x00, 7, 0},  // out of range
        {0xFF, 0x00, -1, 0},
        {0xFF, 0x00, 32767, 0},
        {0xFF, 0x00, -32768, 0},
    };
    for (const auto& c : cases) {
        // The int casts make the register bytes print as numbers; a std::uint8_t would be streamed
        // as a character.
        SCOPED_TRACE(testing::Message() << "line " << c.line << " data " << int(c.data) << " control " << int(c.control));
        RecordingPort io;
        io.registers = {{dataReg, c.data}, {controlReg, c.control}};
        robo::ParallelPort port(io, base);
        EXPECT_EQ(robo::readPortA(port, c.line), c.expected);
        EXPECT_EQ(io.log, (std::vector<PortAccess>{readOf(dataReg, c.data), readOf(controlReg, c.control)}));
    }
}

TEST(DigitalLines, PortBReadsStatusBitsThreeToSix)
{
    const struct {
        std::uint8_t status;
        std::int16_t line;
        std::int16_t expected;
    } cases[] = {
        {0x08, 0, 1}, {0xF7, 0, 0}, {0x10, 1, 1}, {0x20, 2, 1}, {0x40, 3, 1}, {0xBF, 3, 0},
        {0x87, 0, 0},  // bits 0-2 and 7 are no port B line
        {0xFF, 4, 0}, {0xFF, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " status " << int(c.status));
        RecordingPort io;
        io.registers[statusReg] = c.status;
        robo::ParallelPort port(io, base);
        EXPECT_EQ(robo::readPortB(port, c.line), c.expected);
        EXPECT_EQ(io.log, std::vector<PortAccess>{readOf(statusReg, c.status)});
    }
}

TEST(DigitalLines, DrivingPortAReadsBothRegistersThenRewritesOnlyTheLinesRegister)
{
    const struct {
        std::int16_t line;
        bool high;
        std::uint8_t data;
        std::uint8_t control;
        // What must follow the two reads; empty for an out-of-range line, which is read for but
        // never written.
        std::vector<PortAccess> writes;
    } cases[] = {
        {2, true, 0x00, 0x00, {writeOf(dataReg, 0x04)}},
        {2, false, 0xFF, 0x00, {writeOf(dataReg, 0xFB)}},
        {0, true, 0xC0, 0x08, {writeOf(dataReg, 0xC1)}},
        {5, false, 0x3F, 0x08, {writeOf(dataReg, 0x1F)}},
        {4, true, 0x10, 0x00, {writeOf(dataReg, 0x10)}},  // already high: written back unchanged
        {6, true, 0x00, 0x0F, {writeOf(controlReg, 0x07)}},  // high clears control bit 3
        {6, false, 0x00, 0xF0, {writeOf(controlReg, 0xF8)}},
        {7, true, 0x00, 0x00, {}},
        {9, false, 0xFF, 0xFF, {}},
        {-1, true, 0x00, 0x00, {}},
        {-3, true, 0x00, 0x00, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << (c.high ? " high" : " low"));
        RecordingPort io;
        io.registers = {{dataReg, c.data}, {controlReg, c.control}};
        robo::ParallelPort port(io, base);
        robo::drivePortA(port, c.line, c.high);
        std::vector<PortAccess> expected{readOf(dataReg, c.data), readOf(controlReg, c.control)};
        expected.insert(expected.end(), c.writes.begin(), c.writes.end());
        EXPECT_EQ(io.log, expected);
    }
}

// Addresses are kept to 16 bits: from base 0xFFFF, control is 0x10001 cut to 0x0001 and status is
// 0x0000. The registers are unset, so each read logs 0.
TEST(DigitalLines, RegisterAddressesWrapAtTheTopOfThePortSpace)
{
    RecordingPort io;
    robo::ParallelPort port(io, 0xFFFF);
    robo::readPortA(port, 0);
    robo::readPortB(port, 0);
    EXPECT_EQ(io.log, (std::vector<PortAccess>{readOf(0xFFFF, 0), readOf(0x0001, 0), readOf(0x0000, 0)}));
}

} // namespace
