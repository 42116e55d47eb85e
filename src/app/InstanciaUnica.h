#pragma once
// One player per project folder: the first player started on a folder holds a lock for
// its whole run, and a second one started on the same folder finds it held. The lock is a
// file named after the folder's canonical path (so that players of two different folders
// do not see each other) in a folder private to the user, never in a shared one: the
// player's folder may lie on a read-only disc, and in a folder that others can write to
// another user could plant or hold the lock. A lock left behind by a player that died is
// taken over.
#include <QLockFile>
#include <QString>
#include <memory>

class InstanciaUnica {
public:
    enum class Estado {
        Tomada,        // the lock is held for the run
        OutroPlayer,   // another running player holds it
        Falhou,        // the lock folder or file cannot be used
    };
    struct Tentativa {
        Estado estado = Estado::Falhou;
        std::unique_ptr<InstanciaUnica> instancia;   // the lock, when taken
        QString pastaTravas;                         // where the lock was sought
    };

    // Takes the lock of the folder.
    static Tentativa adquire(const QString& pasta);

    // The folder of the locks: the user's runtime folder ($XDG_RUNTIME_DIR) when it is set
    // and private to the user; otherwise the folder "lumitrovo" of the user's cache folder
    // ($XDG_CACHE_HOME, by default ~/.cache), which adquire creates with mode 0700.
    static QString pastaTravas();

    // The lock file of a folder.
    static QString arquivoTrava(const QString& pasta);

private:
    explicit InstanciaUnica(const QString& arquivo) : m_trava(arquivo) {}
    QLockFile m_trava;
};
