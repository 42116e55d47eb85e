#pragma once
// The single-player lock, the project database and the run's download folder need no
// application. The player's program takes them on a thread of its own while the GUI thread
// makes the application (some 25 ms), for the folder the start is going to find, and the
// start then takes them as they are. Whatever was not made there (another player holds the lock, the database
// is missing or cannot be opened, the folder differs) the start does itself, as before,
// with the same messages.
#include "app/InstanciaUnica.h"
#include "platform/db/Database.h"
#include "platform/net/DownloadFolder.h"
#include "platform/system/TarefaAoLado.h"

#include <QString>

#include <memory>

class InicioAoLado {
public:
    struct Preparado {
        std::unique_ptr<InstanciaUnica> instancia;   // the lock of the folder, when taken
        std::unique_ptr<db::Database> banco;         // with it, the project database, when opened
        QString arquivoBanco;                        // the database's file
        std::unique_ptr<net::DownloadFolder> downloads;   // with the lock, the run's download folder
    };

    // Starts taking the lock of `pasta` and, once it is held, opening the folder's project
    // database and making the run's download folder. Destroyed, it waits for the thread
    // and lets go of what was not taken.
    explicit InicioAoLado(const QString& pasta);

    // Waits for the thread and hands over what it made for `pasta` (absolute and clean);
    // nothing for another folder, nor a second time.
    Preparado toma(const QString& pasta);

private:
    void prepara();   // the thread's work

    QString m_pasta;
    Preparado m_preparado;
    TarefaAoLado m_tarefa;   // last: started once what it fills exists, ended first
};

// The folder PastaDoPlayer() will give once the application exists, found without it:
// $TROVO_PASTA, or the folder of the running program.
QString pastaPrevistaDoPlayer();
