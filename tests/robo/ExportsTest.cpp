// The library as programs call it: its exported C functions on the device-file backend, with
// ROBO_PORT_DEVICE pointing at a 64 KiB file that stands in for the I/O port space.
#include "robo/DevicePort.h"
#include "robo/robo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint16_t base = 0x378;
constexpr uint16_t dataReg = base, statusReg = base + 1, controlReg = base + 2;
constexpr std::size_t portSpace = 0x10000;

using Bytes = std::vector<unsigned char>;

void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets ROBO_PORT_DEVICE for one test and puts the previous value back afterwards.
class DeviceSetting {
public:
    explicit DeviceSetting(const char* value)
    {
        if (const char* old = std::getenv("ROBO_PORT_DEVICE"))
            previous_ = old;
        set(value);
    }
    ~DeviceSetting() { set(previous_ ? previous_->c_str() : nullptr); }
    void set(const char* value)
    {
        if (value)
            setenv("ROBO_PORT_DEVICE", value, 1);
        else
            unsetenv("ROBO_PORT_DEVICE");
    }

private:
    std::optional<std::string> previous_;
};

class PortFile : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("ports").toStdString();
        ports = Bytes(portSpace, 0x00);
        writeFile(path, ports);
        setting.set(path.c_str());
    }

    // Puts register values into the file before a call.
    void preset(std::initializer_list<std::pair<uint16_t, unsigned char>> values)
    {
        for (auto [port, value] : values)
            ports[port] = value;
        writeFile(path, ports);
    }

    QTemporaryDir dir;
    std::string path;
    Bytes ports;
    DeviceSetting setting{nullptr};
};

TEST(PortDevice, IsDevPortUnlessTheSettingNamesAnother)
{
    DeviceSetting setting(nullptr);
    struct Case {
        const char* setting;
        const char* path;
        bool named;
    };
    for (const Case& c : {Case{nullptr, "/dev/port", false}, Case{"", "/dev/port", false},
                          Case{"/tmp/board", "/tmp/board", true}}) {
        setting.set(c.setting);
        const robo::PortDevice device = robo::portDevice();
        EXPECT_STREQ(device.path, c.path);
        EXPECT_EQ(device.named, c.named) << device.path;
    }
}

TEST(PortDevice, TheDefaultDeviceMustBeACharacterDevice)
{
    DeviceSetting setting(nullptr);
    QTemporaryDir dir;
    const std::string file = dir.filePath("ports").toStdString();
    writeFile(file, Bytes(portSpace, 0x00));

    // A regular file in the default's place is refused: nothing read from it, nothing written.
    robo::DevicePort planted(robo::portDevice(file.c_str()));
    EXPECT_FALSE(planted.isOpen());
    planted.write(base, 0x55);
    EXPECT_EQ(planted.read(base), 0xFF);
    EXPECT_EQ(readFile(file), Bytes(portSpace, 0x00));

    // A character device is taken (one that holds no ports reads as absent ones).
    robo::DevicePort device(robo::portDevice("/dev/null"));
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(device.read(base), 0xFF);

    // The same file named by the setting is the caller's choice and is used.
    setting.set(file.c_str());
    robo::DevicePort named(robo::portDevice(file.c_str()));
    ASSERT_TRUE(named.isOpen());
    named.write(base, 0x55);
    EXPECT_EQ(named.read(base), 0x55);
}

TEST_F(PortFile, OutbyteWritesTheLowByteAtThePortsOffsetAndInbyteReadsItBack)
{
    outbyte(base, 0x1AB);
    outbyte(0xFFFF, -1);
    Bytes expected(portSpace, 0x00);
    expected[base] = 0xAB;
    expected[0xFFFF] = 0xFF;
    EXPECT_EQ(readFile(path), expected);

    EXPECT_EQ(inbyte(base), 0xAB);
    EXPECT_EQ(inbyte(0xFFFF), 255) << "a byte 0xFF reads as 255, never -1";
    EXPECT_EQ(inbyte(0x0000), 0);
}

TEST_F(PortFile, PortALinesAreDrivenAndReadBack)
{
    preset({{dataReg, 0xC0}, {controlReg, 0xF4}});
    outpa(5, 2, base); // any value other than 0 is high
    EXPECT_EQ(readFile(path)[dataReg], 0xC4);
    EXPECT_EQ(readpa(2, base), 1);
    outpa(0, 2, base);
    outpahi(0, base);
    EXPECT_EQ(readFile(path)[dataReg], 0xC1);
    outpalow(0, base);
    EXPECT_EQ(readpa(0, base), 0);

    outpa(0, 6, base); // line 6 low sets control bit 3
    EXPECT_EQ(readFile(path)[controlReg], 0xFC);
    EXPECT_EQ(readpa(6, base), 0);
    outpahi(6, base);
    EXPECT_EQ(readFile(path)[controlReg], 0xF4) << "only control bit 3 changes";
    EXPECT_EQ(readpa(6, base), 1);
    outpalow(6, base);
    EXPECT_EQ(readpa(6, base), 0);

    const Bytes before = readFile(path);
    outpalow(9, base);
    outpa(1, -3, base);
    outpahi(7, base);
    EXPECT_EQ(readFile(path), before) << "out-of-range lines write nothing";
    EXPECT_EQ(readpa(7, base), 0);
    EXPECT_EQ(readpa(-1, base), 0);
}

TEST_F(PortFile, PortBLinesAreStatusBitsThreeToSix)
{
    preset({{statusReg, 0x28}}); // lines 0 and 2
    const int16_t expected[] = {1, 0, 1, 0};
    for (int16_t line = 0; line < 4; ++line)
        EXPECT_EQ(readpb(line, base), expected[line]) << "line " << line;
    EXPECT_EQ(readpb(4, base), 0);
}

TEST_F(PortFile, ConverterReadingsFollowAStuckDataLine)
{
    // A silent converter: status bit 7 stuck at 1 gives 0, stuck at 0 gives all ones.
    const struct {
        unsigned char status;
        int16_t bipolar, unipolar;
    } cases[] = {{0x80, 0, 0}, {0xFF, 0, 0}, {0x00, -1, 4095}, {0x7F, -1, 4095}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << int(c.status));
        preset({{dataReg, 0x15}, {statusReg, c.status}, {controlReg, 0x0F}});
        EXPECT_EQ(bpse12(2, base), c.bipolar);
        EXPECT_EQ(unise12(7, base), c.unipolar);
        EXPECT_EQ(bpdf12(1, base), c.bipolar);
        EXPECT_EQ(unidf12(3, base), c.unipolar);
        const Bytes after = readFile(path);
        EXPECT_EQ(after[dataReg], 0xD5) << "converter bits 6 and 7 set, lines kept";
        EXPECT_EQ(after[controlReg], 0x08) << "select, clock and data clear, line 6 kept";
        EXPECT_EQ(after[statusReg], c.status) << "the status register is never written";
    }
}

TEST(Calculations, TestAddsOneWrappingAt16Bits)
{
    const struct {
        int16_t n, expected;
    } cases[] = {{41, 42}, {0, 1}, {-1, 0}, {32767, -32768}, {-32768, -32767}};
    for (const auto& c : cases)
        EXPECT_EQ(test(c.n), c.expected) << "test(" << c.n << ")";
}

TEST(Calculations, BitrevReversesTheLowBitsIn32Bits)
{
    const struct {
        int16_t value, count;
        int32_t expected;
    } cases[] = {
        {6, 3, 3},
        {11, 4, 13},
        {1, 1, 1},
        {123, 0, 0},
        {123, -5, 0},
        {1, 16, 0x8000},             // results from 32768 up stay positive
        {-1, 16, 0xFFFF},
        {0x1234, 16, 0x2C48},
        {-32768, 17, 3},              // past bit 15 the sign bit keeps coming in
        {0x4000, 17, 4},
        {1, 32, INT32_MIN},           // bit 31 is the last one kept
        {1, 33, 0},
        {-1, 40, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bitrev(c.value, c.count), c.expected) << "bitrev(" << c.value << ", " << c.count << ")";
}

// Every call of the library without access to the ports: nothing written, every read 0xFF.
struct PortsAsAbsent {
    bool inbyteAll = true, portA = true, portB = true, converters = true;
    bool operator==(const PortsAsAbsent&) const = default;
};

PortsAsAbsent callEverythingWithoutPorts()
{
    PortsAsAbsent seen;
    outbyte(base, 0x55);
    outpahi(1, base);
    outpalow(6, base);
    outpa(1, 3, base);
    seen.inbyteAll = inbyte(base) == 255 && inbyte(statusReg) == 255 && inbyte(0) == 255;
    // Data and control read 0xFF: lines 0-5 high, line 6 (control bit 3 set) low.
    for (int16_t line = 0; line < 6; ++line)
        seen.portA = seen.portA && readpa(line, base) == 1;
    seen.portA = seen.portA && readpa(6, base) == 0;
    for (int16_t line = 0; line < 4; ++line)
        seen.portB = seen.portB && readpb(line, base) == 1;
    seen.converters = bpse12(0, base) == 0 && unise12(5, base) == 0 && bpdf12(2, base) == 0
        && unidf12(1, base) == 0;
    return seen;
}

TEST(WithoutPortAccess, AnAbsentDeviceReadsAsAbsentPortsAndCreatesNothing)
{
    QTemporaryDir dir;
    const std::string missing = dir.filePath("no-such-device").toStdString();
    DeviceSetting setting(missing.c_str());

    robo::DevicePort device({missing.c_str(), true});
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.read(base), 0xFF);

    EXPECT_EQ(callEverythingWithoutPorts(), PortsAsAbsent{});
    EXPECT_NE(access(missing.c_str(), F_OK), 0) << "a write must not create the device";
    EXPECT_EQ(test(1), 2) << "calculations still work";
}

TEST(WithoutPortAccess, ARefusedDeviceIsLeftUntouched)
{
    // A device the caller may read but not write: the library only opens it for reading and
    // writing, so it is refused as a whole. As root the refusal needs an unprivileged child.
    QTemporaryDir dir;
    ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
    const std::string path = dir.filePath("ports").toStdString();
    writeFile(path, Bytes(portSpace, 0x00));
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    DeviceSetting setting(path.c_str());

    if (geteuid() != 0) {
        EXPECT_EQ(callEverythingWithoutPorts(), PortsAsAbsent{});
    } else {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
            _exit(callEverythingWithoutPorts() == PortsAsAbsent{} ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 3)
            GTEST_SKIP() << "this machine does not let root switch to the user nobody";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a call did not read as absent ports";
    }
    EXPECT_EQ(readFile(path), Bytes(portSpace, 0x00));
}

} // namespace
