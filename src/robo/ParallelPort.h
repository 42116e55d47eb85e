#pragma once
// The three registers of a PC parallel port at base address B: data (B), status (B+1, read
// only) and control (B+2). Addresses wrap within the 16-bit port space.
#include "robo/PortIo.h"

namespace robo {

class ParallelPort {
public:
    ParallelPort(PortIo& io, std::uint16_t base);

    std::uint8_t readData();
    void writeData(std::uint8_t value);
    std::uint8_t readStatus();
    std::uint8_t readControl();
    void writeControl(std::uint8_t value);

    // Read-modify-write of the control register: the bits of `set` are set, those of `clear`
    // cleared, every other bit is written back as read.
    void changeControl(std::uint8_t set, std::uint8_t clear);

private:
    PortIo& io_;
    std::uint16_t data_;
    std::uint16_t status_;
    std::uint16_t control_;
};

} // namespace robo
