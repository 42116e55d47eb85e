#include "loading/ArquivoWeb.h"

#include "platform/fios/FioTrabalho.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUrl>

#include <limits>

namespace {

constexpr int kLarguraCodigoTela = 20;
constexpr qsizetype kDigitosResumo = 8;

// A short fingerprint of the address: different addresses with the same last part get
// different copies.
QString resumoEndereco(const QString& endereco)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(endereco.toUtf8(), QCryptographicHash::Sha1).toHex().left(kDigitosResumo));
}

// The server of an address, as the failed ones are remembered: host and port.
QString servidorDe(const QString& endereco)
{
    const QUrl url(endereco);
    return url.host().toLower() + QLatin1Char(':') + QString::number(url.port(-1));
}

// Runs the transfer on the player's worker and waits for it with the events of this thread
// going on, except the user's input, which waits for the end.
net::TransferResult transfereForaDaJanela(const QString& endereco, const QString& local,
                                          const net::TransferLimits& limites)
{
    net::TransferResult resultado;
    QEventLoop espera;
    std::future<void> fim = fios::FioTrabalho::instancia().executa([&] {
        // Queued, and whatever the transfer ends in: the loop ends even when this comes
        // before it runs.
        const auto acaba = qScopeGuard([&] { QMetaObject::invokeMethod(&espera, &QEventLoop::quit, Qt::QueuedConnection); });
        resultado = net::downloadToFile(endereco, local, limites);
    });
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    fim.get();
    return resultado;
}

bool falhaDoServidor(net::TransferStatus status)
{
    return status == net::TransferStatus::TimedOut || status == net::TransferStatus::Failed;
}

} // namespace

std::chrono::milliseconds TransferenciasTela::restante()
{
    if (!m_relogio.isValid())
        m_relogio.start();
    return std::max(std::chrono::milliseconds(0), m_orcamento - std::chrono::milliseconds(m_relogio.elapsed()));
}

QString NomeLocalArquivoWeb(const QString& pasta, const vb::Value& nome, const QString& letra,
                            const vb::Value& tela, const QString& prefixo, const vb::Value& indice)
{
    // Without a download folder there is no copy: never the current folder.
    if (pasta.isEmpty())
        return QString();
    try {
        const QString endereco = nome.toString();
        const qsizetype barra = endereco.lastIndexOf(QLatin1Char('/'));
        if (barra < 0)
            return QString();
        const qsizetype sublinhados = kLarguraCodigoTela - vb::Trim(tela.toString()).size();
        if (sublinhados < 0)
            return QString();
        const QString cauda = endereco.mid(barra + 1);

        QString arquivo = letra + QString(sublinhados, QLatin1Char('_')) + prefixo
                        + vb::Trim(vb::Format(indice, QString())) + QLatin1Char('_')
                        + resumoEndereco(vb::Trim(endereco));
        if (!cauda.isEmpty())
            arquivo += QLatin1Char('_') + cauda;

        const QString local = paths::downloadPath(pasta, arquivo);
        const QString dentro = QDir::cleanPath(QDir::current().absoluteFilePath(pasta));
        if (QFileInfo(local).absolutePath() != dentro)
            return QString();
        return local;
    } catch (const vb::VbError&) {
        return QString();
    }
}

QString ObtemArquivoWeb(ContextoDownload& ctx, const vb::Value& nome, const QString& letra, const vb::Value& tela,
                        const QString& prefixo, const vb::Value& indice)
{
    const QString local = NomeLocalArquivoWeb(ctx.pasta, nome, letra, tela, prefixo, indice);
    if (local.isEmpty())
        return QString();
    if (QFileInfo(local).isFile())
        return local;
    // A file that could not be listed would never be deleted: a full list downloads nothing.
    if (ctx.nArqBaixados >= std::numeric_limits<int16_t>::max())
        return QString();

    // Only the address is trimmed; the blanks at the end of the name stay in the file's name.
    const QString endereco = vb::Trim(nome.toString());
    net::TransferLimits limites = ctx.limites;
    const QString servidor = servidorDe(endereco);
    if (ctx.transferencias) {
        if (ctx.transferencias->falhou(servidor))
            return QString();
        const std::chrono::milliseconds resta = ctx.transferencias->restante();
        if (resta.count() <= 0)
            return QString();
        limites.timeout = std::min(limites.timeout, resta);
    }
    const net::TransferResult resultado = transfereForaDaJanela(endereco, local, limites);
    if (!resultado.ok()) {
        if (ctx.transferencias && falhaDoServidor(resultado.status))
            ctx.transferencias->marcaFalha(servidor);
        return QString();
    }

    ++ctx.nArqBaixados;
    ctx.vetArqBaixados.resize(static_cast<size_t>(ctx.nArqBaixados) + 1);
    ctx.vetArqBaixados[static_cast<size_t>(ctx.nArqBaixados)] = local;
    return local;
}
