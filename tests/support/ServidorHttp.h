#pragma once
// A small HTTP server on 127.0.0.1 for tests of downloads: it serves canned answers by
// request path and counts the requests. It runs its own thread, so a client that blocks
// the test's thread (libcurl does) still gets its answers. It can answer with any status,
// leave out the body's length, stall after part of the body, close the connection in
// the middle of the body, or never answer at all. A path without an answer gets 404. It stops when destroyed, or
// by itself once its lifetime has passed.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>

#include <chrono>
#include <memory>

class ServidorHttp {
public:
    enum class Modo {
        Completo,     // status line, Content-Length and the whole body, then closes
        SemTamanho,   // no Content-Length: the body ends when the connection closes
        Para,         // announces the whole body, sends `enviar` bytes of it, then nothing
        Corta,        // announces the whole body, sends `enviar` bytes of it and closes
        Mudo,         // reads the request and never answers, keeping the connection open
    };

    struct Resposta {
        int status = 200;
        QByteArray corpo;
        Modo modo = Modo::Completo;
        qint64 enviar = 0;                               // bytes of the body sent by Para and Corta
        QList<QPair<QByteArray, QByteArray>> cabecalhos{}; // further header lines (Location, ...)
    };

    explicit ServidorHttp(std::chrono::milliseconds vida = std::chrono::seconds(120));
    ~ServidorHttp();
    ServidorHttp(const ServidorHttp&) = delete;
    ServidorHttp& operator=(const ServidorHttp&) = delete;

    // False when it could not listen.
    bool ativo() const { return m_porta != 0; }
    quint16 porta() const { return m_porta; }
    // "http://127.0.0.1:<port>" followed by the path.
    QString url(const QString& caminho) const;

    // The answer to requests of that path (request target as sent, query included).
    void responde(const QByteArray& caminho, const Resposta& resposta);
    // How many requests asked for that path so far; all of them when no path is given.
    int pedidos(const QByteArray& caminho) const;
    int pedidos() const;

private:
    class Linha;
    friend class Linha;

    Resposta respostaPara(const QByteArray& caminho);

    mutable QMutex m_mutex;
    QHash<QByteArray, Resposta> m_respostas;
    QHash<QByteArray, int> m_pedidos;
    int m_total = 0;
    quint16 m_porta = 0;
    std::unique_ptr<Linha> m_linha;
};
