#pragma once
// One player per project folder: the first player started on a folder holds a lock for
// its whole run, and a second one started on the same folder finds it held. The lock is a
// file in the user's runtime folder (the player's folder may lie on a read-only disc),
// named after the folder's canonical path, so that players of two different folders do
// not see each other. A lock left behind by a player that died is taken over.
#include <QLockFile>
#include <QString>
#include <memory>

class InstanciaUnica {
public:
    // Takes the lock of the folder; nullptr when another running player holds it.
    static std::unique_ptr<InstanciaUnica> adquire(const QString& pasta);

    // The lock file of a folder.
    static QString arquivoTrava(const QString& pasta);

private:
    explicit InstanciaUnica(const QString& arquivo) : m_trava(arquivo) {}
    QLockFile m_trava;
};
