#pragma once
// A port that keeps a register byte per address and logs every access in order. Reads of an
// address can be scripted (a queue of values, e.g. converter result bits on the status
// register); without a script a read gives the last value written or set.
#include "robo/PortIo.h"

#include <cstdint>
#include <deque>
#include <map>
#include <ostream>
#include <vector>

struct PortAccess {
    enum Kind { Read, Write };
    Kind kind;
    std::uint16_t port;
    std::uint8_t value;
    bool operator==(const PortAccess&) const = default;
};

inline void PrintTo(const PortAccess& a, std::ostream* os)
{
    *os << (a.kind == PortAccess::Read ? "read " : "write ") << std::hex << "0x" << a.port << " = 0x"
        << int(a.value) << std::dec;
}

class RecordingPort : public robo::PortIo {
public:
    std::map<std::uint16_t, std::uint8_t> registers;
    std::map<std::uint16_t, std::deque<std::uint8_t>> scriptedReads;
    std::vector<PortAccess> log;

    std::uint8_t read(std::uint16_t port) override
    {
        std::uint8_t value = registers[port];
        auto& script = scriptedReads[port];
        if (!script.empty()) {
            value = script.front();
            script.pop_front();
        }
        log.push_back({PortAccess::Read, port, value});
        return value;
    }

    void write(std::uint16_t port, std::uint8_t value) override
    {
        registers[port] = value;
        log.push_back({PortAccess::Write, port, value});
    }
};
