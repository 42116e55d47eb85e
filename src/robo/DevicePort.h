#pragma once
// Port access through a device file in which the byte at offset N is I/O port N (/dev/port).
// The library never asks for wider rights: when the device cannot be opened for reading and
// writing (absent, permission refused), every read gives 0xFF, as an absent port reads, and
// every write does nothing.
#include "robo/PortIo.h"

namespace robo {

// The device file that stands for the port space, and whether the caller chose it.
struct PortDevice {
    const char* path;
    // Named by ROBO_PORT_DEVICE: any file the caller chose (a test board's file). Otherwise
    // the default, which is only used when it is a character device.
    bool named;
};

inline constexpr const char* defaultPortDevice = "/dev/port";

// The device named by the environment variable ROBO_PORT_DEVICE, or `defaultPath` when it is
// unset or empty. The variable is read with secure_getenv: a set-user-id or
// capability-holding program ignores it, so a user cannot aim its port writes at a file.
PortDevice portDevice(const char* defaultPath = defaultPortDevice);

// True when the open file is a character device.
bool isCharacterDevice(int fd);

// The device open for reading and writing. A device the caller did not name that is not a
// character device (a regular file, a pipe, a folder put in its place) is closed again at
// once and counts as no access.
class DevicePort final : public PortIo {
public:
    explicit DevicePort(const PortDevice& device);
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
