#include "app/InstanciaUnica.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString InstanciaUnica::arquivoTrava(const QString& pasta)
{
    const QFileInfo info(pasta);
    const QString canonico = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QByteArray chave = QCryptographicHash::hash(canonico.toUtf8(), QCryptographicHash::Sha1).toHex();
    QString lugar = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (lugar.isEmpty())
        lugar = QDir::tempPath();
    return QDir(lugar).filePath(QStringLiteral("trovoview-%1.lock").arg(QString::fromLatin1(chave)));
}

std::unique_ptr<InstanciaUnica> InstanciaUnica::adquire(const QString& pasta)
{
    std::unique_ptr<InstanciaUnica> instancia(new InstanciaUnica(arquivoTrava(pasta)));
    // A lock never goes stale by age: a presentation runs for hours. Only a lock whose
    // process is gone counts as abandoned.
    instancia->m_trava.setStaleLockTime(0);
    if (!instancia->m_trava.tryLock(0))
        return nullptr;
    return instancia;
}
