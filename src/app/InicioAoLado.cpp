#include "app/InicioAoLado.h"

#include "platform/db/ProjectDatabase.h"
#include "platform/paths/PathMapper.h"
#include "platform/system/ConfigFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

InicioAoLado::InicioAoLado(const QString& pasta)
    : m_pasta(QDir::cleanPath(QDir(pasta).absolutePath())), m_tarefa([this] { prepara(); })
{
}

void InicioAoLado::prepara()
{
    InstanciaUnica::Tentativa trava = InstanciaUnica::adquire(m_pasta);
    if (trava.estado != InstanciaUnica::Estado::Tomada)
        return;
    m_preparado.instancia = std::move(trava.instancia);
    m_preparado.downloads = net::DownloadFolder::create(sys::cacheFolder());
    // The database is opened only once the lock is held, as the start opens it.
    const QString banco = paths::PathMapper(m_pasta).toLocal(QStringLiteral("trovo.mdb"));
    if (!QFileInfo(banco).isFile())
        return;
    try {
        m_preparado.banco = db::openProjectDatabase(banco);
        m_preparado.arquivoBanco = banco;
    } catch (...) {
        // The start opens it again and reports why it cannot.
    }
}

InicioAoLado::Preparado InicioAoLado::toma(const QString& pasta)
{
    m_tarefa.espera();
    if (pasta != m_pasta) {
        // Another folder's lock, database and download folder are not held a moment longer.
        m_preparado = {};
        return {};
    }
    return std::move(m_preparado);
}

QString pastaPrevistaDoPlayer()
{
    const QString pasta = qEnvironmentVariable("TROVO_PASTA");
    if (!pasta.isEmpty())
        return QFileInfo(pasta).absoluteFilePath();
    // The link Qt reads for the application's own file.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}
