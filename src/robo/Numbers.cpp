/*
 * Pure 16-bit and 32-bit integer arithmetic without any shared state.
 */
#include "robo/Numbers.h"

namespace robo {

std::int16_t nextNumber(std::int16_t n)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(n) + 1u);
}

std::int32_t reverseBits(std::int16_t value, std::int16_t count)
{
    if (count < 1)
        return 0;
    std::uint32_t result = 0;
    for (int i = 0; i < count; ++i) {
        // The lowest bit enters first and ends highest: value 6 with count 3 gives 3.
        result = (result << 1) | (static_cast<std::uint16_t>(value) & 1u);
        value = static_cast<std::int16_t>(value >> 1);
    }
    return static_cast<std::int32_t>(result);
}

} // namespace robo
