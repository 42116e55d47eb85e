#include "platform/paths/BibliotecaTardia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QtGlobal>

namespace paths {

namespace {

bool ehArquivo(const QString& caminho)
{
    return QFileInfo(caminho).isFile();
}

// The file that the loader's cache gives for `soname`, if it holds it and the file is
// still there. The cache stores each library's full path as a string ending in a NUL byte.
bool noCacheDoCarregador(const QString& soname)
{
    QFile cache(QStringLiteral("/etc/ld.so.cache"));
    if (!cache.open(QIODevice::ReadOnly) || cache.size() <= 0)
        return false;
    // Mapped, not copied: the start asks it for two libraries.
    const uchar* mapa = cache.map(0, cache.size());
    if (!mapa)
        return false;
    const QByteArrayView conteudo(mapa, cache.size());
    const QByteArray fim = '/' + QFile::encodeName(soname) + '\0';
    for (qsizetype em = conteudo.indexOf(fim); em >= 0; em = conteudo.indexOf(fim, em + 1)) {
        const qsizetype inicio = conteudo.lastIndexOf('\0', em) + 1;
        const QByteArrayView caminho = conteudo.sliced(inicio, em + fim.size() - 1 - inicio);
        if (caminho.startsWith('/') && ehArquivo(QFile::decodeName(caminho.toByteArray())))
            return true;
    }
    return false;
}

} // namespace

void (*BibliotecaTardia::Resolvedor::busca(const char* nome))()
{
    QFunctionPointer f = m_biblioteca.resolve(nome);
    if (!f)
        m_faltam << QString::fromLatin1(nome);
    return f;
}

BibliotecaTardia::BibliotecaTardia(QString rotulo, QString nome, int versao)
    : m_rotulo(std::move(rotulo)), m_nome(std::move(nome)), m_versao(versao)
{
}

QString BibliotecaTardia::soname() const
{
    if (m_nome.contains(QLatin1Char('/')))
        return m_nome;
    return QStringLiteral("lib%1.so.%2").arg(m_nome).arg(m_versao);
}

bool BibliotecaTardia::encontrada() const
{
    const QString arquivo = soname();
    if (arquivo.contains(QLatin1Char('/')))
        return ehArquivo(arquivo);
    // The loader's own order: LD_LIBRARY_PATH, its cache, then the system's folders.
    const QStringList pastas = qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& pasta : pastas)
        if (ehArquivo(QDir(pasta).filePath(arquivo)))
            return true;
    if (noCacheDoCarregador(arquivo))
        return true;
    for (const char* pasta : {"/lib64", "/usr/lib64", "/lib", "/usr/lib"})
        if (ehArquivo(QDir(QString::fromLatin1(pasta)).filePath(arquivo)))
            return true;
    return false;
}

bool BibliotecaTardia::abre(const std::function<void(Resolvedor&)>& resolve)
{
    std::call_once(m_uma, [&] {
        QLibrary biblioteca;
        if (m_nome.contains(QLatin1Char('/')))
            biblioteca.setFileName(m_nome);
        else
            biblioteca.setFileNameAndVersion(m_nome, m_versao);
        if (!biblioteca.load()) {
            m_erro = QStringLiteral("%1 cannot be opened (%2)").arg(soname(), biblioteca.errorString());
        } else {
            // Never unloaded: what the library made may live to the end of the process.
            Resolvedor r(biblioteca);
            resolve(r);
            if (!r.m_faltam.isEmpty())
                m_erro = QStringLiteral("%1 lacks %2").arg(soname(), r.m_faltam.join(QStringLiteral(", ")));
        }
        if (!m_erro.isEmpty())
            qWarning("%s: %s", qPrintable(m_rotulo), qPrintable(m_erro));
        m_aberta = m_erro.isEmpty();
    });
    return m_aberta;
}

QString BibliotecaTardia::erro() const
{
    return m_erro;
}

} // namespace paths
