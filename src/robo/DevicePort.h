#pragma once
// Port access through a device file in which the byte at offset N is I/O port N (/dev/port).
// The library never asks for wider rights: when the device cannot be opened for reading and
// writing (absent, permission refused), every read gives 0xFF, as an absent port reads, and
// every write does nothing.
#include "robo/PortIo.h"

namespace robo {

// The device named by the environment variable ROBO_PORT_DEVICE, or /dev/port when it is
// unset or empty.
const char* portDevicePath();

class DevicePort final : public PortIo {
public:
    explicit DevicePort(const char* path);
    ~DevicePort() override;
    DevicePort(const DevicePort&) = delete;
    DevicePort& operator=(const DevicePort&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    std::uint8_t read(std::uint16_t port) override;
    void write(std::uint16_t port, std::uint8_t value) override;

private:
    int fd_ = -1;
};

} // namespace robo
