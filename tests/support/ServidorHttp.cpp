/*
 * Answers HTTP requests from a table of canned replies, on a thread with its own event loop. The
 * constructor starts that thread and waits for its port. Each connection gathers bytes until the
 * headers end, looks its reply up by request target, and writes as much of it as the mode asks.
 * Callers and the server thread share the table and the counters, so both reach them under one
 * mutex. A reply has to be registered before its request arrives, or the 404 goes out.
 */
#include "support/ServidorHttp.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <future>

namespace {

QByteArray textoStatus(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

QByteArray cabecalho(const ServidorHttp::Resposta& r)
{
    QByteArray h = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + textoStatus(r.status) + "\r\n";
    if (r.modo != ServidorHttp::Modo::SemTamanho)
        h += "Content-Length: " + QByteArray::number(r.corpo.size()) + "\r\n";
    h += "Connection: close\r\n";
    for (const auto& [nome, valor] : r.cabecalhos)
        h += nome + ": " + valor + "\r\n";
    return h + "\r\n";
}

} // namespace

class ServidorHttp::Linha : public QThread {
public:
    Linha(ServidorHttp& dono, std::chrono::milliseconds vida) : m_dono(dono), m_vida(vida) {}

    // Set exactly once by run(), also when listening fails (as 0); otherwise the constructor would
    // wait forever.
    std::promise<quint16> porta;

protected:
    void run() override
    {
        QTcpServer servidor;
        if (!servidor.listen(QHostAddress::LocalHost, 0)) {
            porta.set_value(0);
            return;
        }
        // The context is the server, made in this thread, and not `this`: the thread object lives
        // in its creator's thread, which may be blocked.
        QObject::connect(&servidor, &QTcpServer::newConnection, &servidor, [this, &servidor] {
            while (QTcpSocket* s = servidor.nextPendingConnection())
                atende(s);
        });
        // Bounded: a test that forgets the server does not leave it running.
        QTimer::singleShot(m_vida, &servidor, [this] { quit(); });
        porta.set_value(servidor.serverPort());
        exec();
        // The sockets are children of the server, which goes now with the stalled ones.
    }

private:
    void atende(QTcpSocket* s)
    {
        struct Pedido {
            QByteArray texto;
            bool respondido = false;
        };
        // One request may arrive over several readyRead signals, so its bytes are kept until the
        // connection goes.
        auto pedido = std::make_shared<Pedido>();
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, pedido] {
            if (pedido->respondido)
                return;
            pedido->texto.append(s->readAll());
            if (!pedido->texto.contains("\r\n\r\n"))
                return;
            // "GET /a?x=1 HTTP/1.1" gives "/a?x=1"; a line without a space gives an empty path,
            // which is still counted.
            const QList<QByteArray> linha = pedido->texto.left(pedido->texto.indexOf("\r\n")).split(' ');
            const QByteArray caminho = linha.size() >= 2 ? linha.at(1) : QByteArray();
            pedido->respondido = true;
            const Resposta r = m_dono.respostaPara(caminho);
            if (r.modo == Modo::Mudo)
                return;   // nothing, until the server stops
            s->write(cabecalho(r));
            switch (r.modo) {
            case Modo::Completo:
            case Modo::SemTamanho:
                s->write(r.corpo);
                s->disconnectFromHost();   // after what was written has gone out
                break;
            case Modo::Corta:
                // With a body of 1000 bytes and `enviar` 300, the headers announce 1000 and 300
                // follow.
                s->write(r.corpo.left(r.enviar));
                s->disconnectFromHost();
                break;
            case Modo::Para:
                s->write(r.corpo.left(r.enviar));
                break;   // and nothing more until the server stops
            case Modo::Mudo:
                break;
            }
        });
    }

    ServidorHttp& m_dono;
    std::chrono::milliseconds m_vida;
};

ServidorHttp::ServidorHttp(std::chrono::milliseconds vida) : m_linha(std::make_unique<Linha>(*this, vida))
{
    auto porta = m_linha->porta.get_future();
    m_linha->start();
    m_porta = porta.get();
}

ServidorHttp::~ServidorHttp()
{
    // The thread uses this object's table and mutex, so it must end before they are destroyed.
    m_linha->quit();
    m_linha->wait();
}

QString ServidorHttp::url(const QString& caminho) const
{
    // The path goes in last, so an escape in it such as %20 is not taken for a place marker.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_porta).arg(caminho);
}

void ServidorHttp::responde(const QByteArray& caminho, const Resposta& resposta)
{
    QMutexLocker trava(&m_mutex);
    m_respostas.insert(caminho, resposta);
}

int ServidorHttp::pedidos(const QByteArray& caminho) const
{
    QMutexLocker trava(&m_mutex);
    return m_pedidos.value(caminho);
}

int ServidorHttp::pedidos() const
{
    QMutexLocker trava(&m_mutex);
    return m_total;
}

ServidorHttp::Resposta ServidorHttp::respostaPara(const QByteArray& caminho)
{
    QMutexLocker trava(&m_mutex);
    // Counted before anything is sent: a client that has its answer is already in the count.
    ++m_pedidos[caminho];
    ++m_total;
    const auto it = m_respostas.constFind(caminho);
    if (it != m_respostas.constEnd())
        return *it;
    Resposta naoAchou;
    naoAchou.status = 404;
    naoAchou.corpo = "nao encontrado";
    return naoAchou;
}
