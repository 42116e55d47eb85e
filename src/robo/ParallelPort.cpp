/*
 * Turns register names into port numbers fixed at construction and passes each access straight to
 * the PortIo, which must outlive this object.
 */
#include "robo/ParallelPort.h"

namespace robo {

ParallelPort::ParallelPort(PortIo& io, std::uint16_t base)
    : io_(io)
    , data_(base)
    , status_(static_cast<std::uint16_t>(base + 1))
    , control_(static_cast<std::uint16_t>(base + 2))
{
}

std::uint8_t ParallelPort::readData() { return io_.read(data_); }
void ParallelPort::writeData(std::uint8_t value) { io_.write(data_, value); }
std::uint8_t ParallelPort::readStatus() { return io_.read(status_); }
std::uint8_t ParallelPort::readControl() { return io_.read(control_); }
void ParallelPort::writeControl(std::uint8_t value) { io_.write(control_, value); }

void ParallelPort::changeControl(std::uint8_t set, std::uint8_t clear)
{
    const std::uint8_t value = readControl();
    // Clearing comes last, so a bit in both masks ends cleared: 0x0C with set 0x03 and clear 0x04
    // gives 0x0B.
    writeControl(static_cast<std::uint8_t>((value | set) & ~clear));
}

} // namespace robo
