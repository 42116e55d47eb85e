#pragma once
// The one thing the library needs of the machine: read and write one byte at an I/O port.
#include <cstdint>

namespace robo {

class PortIo {
public:
    virtual ~PortIo() = default;
    virtual std::uint8_t read(std::uint16_t port) = 0;
    virtual void write(std::uint16_t port, std::uint8_t value) = 0;
};

} // namespace robo
