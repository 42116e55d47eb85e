#pragma once
// The library's two calculations that touch no port.
#include <cstdint>

namespace robo {

// n + 1 in 16-bit arithmetic: 32767 gives -32768.
std::int16_t nextNumber(std::int16_t n);

// The low `count` bits of value in reverse order, built in 32 bits: bits shifted past bit 31
// are lost, and beyond bit 15 the value's sign bit keeps coming in (the value is shifted as a
// signed 16-bit number). A count below 1 gives 0.
std::int32_t reverseBits(std::int16_t value, std::int16_t count);

} // namespace robo
