#pragma once
// The board's digital lines. Port A: lines 0 to 5 are data register bits 0 to 5 (set = high);
// line 6 is control register bit 3 with the opposite sense (set = low). Port B: input lines
// 0 to 3 are status register bits 3 to 6. Line numbers outside the range select nothing.
#include "robo/ParallelPort.h"

namespace robo {

// 1 when the port A line is high, 0 when it is low or out of range. Always reads the data
// register, then the control register.
std::int16_t readPortA(ParallelPort& port, std::int16_t line);

// 1 when the port B line's status bit is set, 0 when clear or out of range.
std::int16_t readPortB(ParallelPort& port, std::int16_t line);

// Drives a port A line: reads the data register and the control register (always), then sets
// or clears the line's one bit and writes that register back. Out of range: writes nothing.
void drivePortA(ParallelPort& port, std::int16_t line, bool high);

} // namespace robo
