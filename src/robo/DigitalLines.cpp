#include "robo/DigitalLines.h"

namespace robo {

namespace {
constexpr std::uint8_t line6ControlBit = 0x08;
constexpr std::int16_t lastDataLine = 5;
constexpr std::int16_t controlLine = 6;
constexpr std::int16_t lastPortBLine = 3;

bool isDataLine(std::int16_t line) { return line >= 0 && line <= lastDataLine; }
// Callers check the line range first, since a negative shift would be undefined.
std::uint8_t bit(int n) { return static_cast<std::uint8_t>(1u << n); }
}

std::int16_t readPortA(ParallelPort& port, std::int16_t line)
{
    const std::uint8_t data = port.readData();
    const std::uint8_t control = port.readControl();
    if (isDataLine(line))
        return (data & bit(line)) ? 1 : 0;
    if (line == controlLine)
        return (control & line6ControlBit) ? 0 : 1;
    return 0;
}

std::int16_t readPortB(ParallelPort& port, std::int16_t line)
{
    const std::uint8_t status = port.readStatus();
    if (line >= 0 && line <= lastPortBLine)
        return (status & bit(line + 3)) ? 1 : 0;
    return 0;
}

void drivePortA(ParallelPort& port, std::int16_t line, bool high)
{
    const std::uint8_t data = port.readData();
    const std::uint8_t control = port.readControl();
    if (isDataLine(line)) {
        port.writeData(static_cast<std::uint8_t>(high ? (data | bit(line)) : (data & ~bit(line))));
    } else if (line == controlLine) {
        port.writeControl(static_cast<std::uint8_t>(high ? (control & ~line6ControlBit)
                                                          : (control | line6ControlBit)));
    }
}

} // namespace robo
