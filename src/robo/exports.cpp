// The library's exported C functions: each call opens the port device once, runs its short
// sequence of register accesses and closes it again, so the library keeps no state.
#include "robo/robo.h"

#include "robo/Converter.h"
#include "robo/DevicePort.h"
#include "robo/DigitalLines.h"
#include "robo/Numbers.h"

namespace {

// Runs the action on a port that exists only for this call and returns its result, which may be
// void. The action must not keep the reference, as the device closes on return.
template <typename Action>
auto onParallelPort(std::uint16_t base, Action action)
{
    // The environment variable is looked up anew here, so a changed value counts from the next
    // call.
    robo::DevicePort device(robo::portDevice());
    robo::ParallelPort port(device, base);
    return action(port);
}

// The whole conversion runs within one opening of the device.
std::int16_t converterReading(robo::ConverterInput input, std::int16_t channel, std::uint16_t base)
{
    return onParallelPort(base, [&](robo::ParallelPort& port) { return robo::readConverter(port, input, channel); });
}

// The read and the write back of the register share one opening.
void driveLine(std::int16_t line, std::uint16_t base, bool high)
{
    onParallelPort(base, [&](robo::ParallelPort& port) { robo::drivePortA(port, line, high); });
}

} // namespace

extern "C" {

int16_t test(int16_t n)
{
    return robo::nextNumber(n);
}

void outbyte(uint16_t port, int16_t value)
{
    robo::DevicePort device(robo::portDevice());
    // Only the low byte is sent: -1 writes 0xFF and 256 writes 0.
    device.write(port, static_cast<std::uint8_t>(value & 0xFF));
}

int16_t inbyte(uint16_t port)
{
    robo::DevicePort device(robo::portDevice());
    // The byte is widened without sign, so the result is 0 to 255; 255 is also what a failed
    // access gives.
    return device.read(port);
}

int16_t bpse12(int16_t channel, uint16_t base)
{
    return converterReading(robo::ConverterInput::BipolarSingleEnded, channel, base);
}

int16_t unise12(int16_t channel, uint16_t base)
{
    return converterReading(robo::ConverterInput::UnipolarSingleEnded, channel, base);
}

int16_t bpdf12(int16_t pair, uint16_t base)
{
    return converterReading(robo::ConverterInput::BipolarDifferential, pair, base);
}

int16_t unidf12(int16_t pair, uint16_t base)
{
    return converterReading(robo::ConverterInput::UnipolarDifferential, pair, base);
}

int16_t readpa(int16_t line, uint16_t base)
{
    return onParallelPort(base, [&](robo::ParallelPort& port) { return robo::readPortA(port, line); });
}

int16_t readpb(int16_t line, uint16_t base)
{
    return onParallelPort(base, [&](robo::ParallelPort& port) { return robo::readPortB(port, line); });
}

void outpahi(int16_t line, uint16_t base)
{
    driveLine(line, base, true);
}

void outpalow(int16_t line, uint16_t base)
{
    driveLine(line, base, false);
}

// Any nonzero value, negative ones included, drives the line high.
void outpa(int16_t value, int16_t line, uint16_t base)
{
    driveLine(line, base, value != 0);
}

int32_t bitrev(int16_t value, int16_t count)
{
    return robo::reverseBits(value, count);
}

} // extern "C"
