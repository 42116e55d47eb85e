#pragma once
// Test bench of the robot interface: pseudo-terminals stand in for the serial ports (the
// test keeps the master side; the player opens the slave device by its path), a recorded
// sleeper and a monotonic clock the test drives.
#include "activation/InterfaceRobo.h"
#include "loading/TabelasProjeto.h"
#include "model/Modelo.h"
#include "platform/paths/PathMapper.h"
#include "platform/serial/SerialPort.h"
#include "window/EstadoExecucao.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

// One pseudo-terminal: master kept here, the slave's path handed to the player.
struct Pty {
    int master = -1;
    int slave = -1;   // held open so that the line stays up between the player's opens
    QString caminho;
    Pty();
    ~Pty();
    // Everything the player has written so far; waits up to `primeiroMs` for a first
    // byte, then reads on while bytes keep coming.
    QByteArray le(int primeiroMs);
    void escreve(const QByteArray& bytes);
};

// Ports 1 and 2 are pseudo-terminals; any other number has no device.
struct BancadaRobo {
    Pty pty1;
    Pty pty2;
    serial::SerialPort porta;
    EstadoExecucao estado;
    EstadoModelo modelo;
    TabelasProjeto tabelas;
    paths::PathMapper mapa;
    // The line as the interface sees it: "1:<hex>" for bytes on port 1, "2:<hex>" on port
    // 2, "p<ms>" for each pause, in order.
    QStringList linha;
    std::chrono::milliseconds relogio{0};
    std::chrono::milliseconds passoRelogio{100}; // each look at the clock moves it on
    int leiturasRelogio = 0;
    std::function<void()> aoProcessarEventos;
    std::unique_ptr<InterfaceRobo> robo;

    explicit BancadaRobo(ServicosRobo servicos = {}, OpcoesRobo opcoes = {});
    // Collects what reached the two ports since the last look.
    void coleta(int primeiroMs);
    // Ends the record: what is still on its way, then the record, which starts afresh.
    QStringList fim();
};

QString hex(const QByteArray& b);
