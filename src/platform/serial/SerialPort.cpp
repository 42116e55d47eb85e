/*
 * Turns a port number into a device path and drives that device through a QSerialPort with
 * blocking calls. The resolver is asked again at each open, and one QSerialPort object is closed
 * and reused from port to port. While it is closed, writes fail and reads give nothing.
 */
#include "SerialPort.h"

#include "platform/system/Ini.h"

#include <QSerialPort>
#include <termios.h>

namespace serial {

QString defaultDevice(int port)
{
    if (port < 1)
        return QString();
    // Ports count from 1 but ttyS devices from 0: port 3 is /dev/ttyS2.
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

QString deviceFromSettings(const QString& iniPath, int port)
{
    if (port < 1)
        return QString();
    const QString device = sys::readProfileString(iniPath, QStringLiteral("serial"),
                                                  QStringLiteral("porta%1").arg(port), 1024)
                               .trimmed();
    // A key holding only blanks trims to empty and falls back as a missing one does.
    return device.isEmpty() ? defaultDevice(port) : device;
}

SerialPort::SerialPort(DeviceResolver resolver)
    : m_resolver(std::move(resolver)), m_port(std::make_unique<QSerialPort>())
{
}

SerialPort::~SerialPort()
{
    close();
}

bool SerialPort::isOpen() const
{
    return m_port->isOpen();
}

bool SerialPort::open(int port)
{
    close();
    // Calling an empty std::function throws, so a missing resolver counts as no device.
    const QString device = m_resolver ? m_resolver(port) : QString();
    if (device.isEmpty())
        return false;
    m_port->setPortName(device);
    if (!m_port->open(QIODevice::ReadWrite))
        return false;
    const bool ok = m_port->setBaudRate(QSerialPort::Baud9600) && m_port->setDataBits(QSerialPort::Data8)
        && m_port->setParity(QSerialPort::NoParity) && m_port->setStopBits(QSerialPort::OneStop)
        && m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        m_port->close();
        return false;
    }
    // Drops bytes already buffered, so the first read does not return stale input.
    m_port->clear();
    m_portNumber = port;
    return true;
}

void SerialPort::close()
{
    if (m_port->isOpen())
        m_port->close();
    m_portNumber = 0;
}

bool SerialPort::write(const QByteArray& bytes)
{
    if (!m_port->isOpen())
        return false;
    if (m_port->write(bytes) != bytes.size())
        return false;
    // The second limits each wait, not the whole write: a long message may take longer while bytes
    // keep leaving.
    while (m_port->bytesToWrite() > 0) {
        if (!m_port->waitForBytesWritten(1000))
            return false;
    }
    // The bytes have left Qt's buffer; wait until the driver has sent them as well.
    return ::tcdrain(static_cast<int>(m_port->handle())) == 0;
}

bool SerialPort::waitForData(int milliseconds)
{
    if (!m_port->isOpen())
        return false;
    // waitForReadyRead waits for new bytes, so those already buffered must be reported first.
    if (m_port->bytesAvailable() > 0)
        return true;
    return m_port->waitForReadyRead(milliseconds);
}

QByteArray SerialPort::readAll()
{
    if (!m_port->isOpen())
        return QByteArray();
    return m_port->readAll();
}

} // namespace serial
