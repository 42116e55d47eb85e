#pragma once
// The serial port of the robot interface: one owner for the whole player, whatever the
// number of presentation windows. Port numbers are those the project stores (1 = first
// serial port); the settings file maps each to a device, so a USB adapter or any other
// device path can stand in for a numbered port. The line is always 9600 baud, 8 data
// bits, no parity, 1 stop bit, no flow control, raw (no character translation).
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QSerialPort;

namespace serial {

// The device of port n when the settings name none: /dev/ttyS<n-1>; "" for n below 1.
QString defaultDevice(int port);

// The device of port n: key porta<n> of section [serial] of the settings file (blanks
// around it removed), else defaultDevice(n). "" for n below 1, whatever the file says.
QString deviceFromSettings(const QString& iniPath, int port);

class SerialPort {
public:
    // Gives the device path of a port number ("" when there is none).
    using DeviceResolver = std::function<QString(int port)>;

    explicit SerialPort(DeviceResolver resolver);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    bool isOpen() const;
    // The number of the open port; 0 while closed.
    int portNumber() const { return m_portNumber; }

    // Opens port n with the line settings above. False (and the port closed) when the
    // number has no device, the device is missing or busy, or the settings are refused;
    // an open port is closed first.
    bool open(int port);
    void close();

    // Puts the bytes on the line and returns once they have left the driver's queue, so
    // that a pause after the call separates them from the next write on the wire.
    bool write(const QByteArray& bytes);

    // True when received bytes are ready to be taken, waiting up to `milliseconds`
    // (0: only looks).
    bool waitForData(int milliseconds);
    // Takes everything received so far.
    QByteArray readAll();

private:
    DeviceResolver m_resolver;
    std::unique_ptr<QSerialPort> m_port;
    int m_portNumber = 0;
};

} // namespace serial
