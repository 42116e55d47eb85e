/*
 * Maps port reads and writes to one-byte transfers at the matching offset of a device file held
 * open for the object's lifetime.
 */
#include "robo/DevicePort.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace robo {

namespace {
constexpr std::uint8_t absentPortValue = 0xFF;
}

PortDevice portDevice(const char* defaultPath)
{
    const char* path = secure_getenv("ROBO_PORT_DEVICE");
    if (path && *path)
        return {path, true};
    return {defaultPath, false};
}

bool isCharacterDevice(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISCHR(info.st_mode);
}

DevicePort::DevicePort(const PortDevice& device)
{
    // A signal can interrupt the open, so only EINTR is retried; other errors leave the descriptor
    // negative.
    do {
        fd_ = ::open(device.path, O_RDWR | O_CLOEXEC | O_NOCTTY);
    } while (fd_ < 0 && errno == EINTR);
    // The check is made on the open descriptor, not the path, so it concerns the very file that
    // will be used.
    if (fd_ >= 0 && !device.named && !isCharacterDevice(fd_)) {
        ::close(fd_);
        fd_ = -1;
    }
}

DevicePort::~DevicePort()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::uint8_t DevicePort::read(std::uint16_t port)
{
    if (fd_ < 0)
        return absentPortValue;
    std::uint8_t value = 0;
    ssize_t n;
    do {
        n = ::pread(fd_, &value, 1, static_cast<off_t>(port));
    } while (n < 0 && errno == EINTR);
    // Reading past the end of a short named file returns 0 bytes and so also gives 0xFF.
    return n == 1 ? value : absentPortValue;
}

void DevicePort::write(std::uint16_t port, std::uint8_t value)
{
    if (fd_ < 0)
        return;
    ssize_t n;
    do {
        n = ::pwrite(fd_, &value, 1, static_cast<off_t>(port));
    } while (n < 0 && errno == EINTR);
}

} // namespace robo
