/*
 * Runs net::downloadToFile against a local HTTP server whose answers each test sets by path before
 * asking. A result is judged twice: by the returned status, code and message, and by what the
 * target folder holds afterwards, so a leftover partial file fails a test as surely as a wrong
 * status. The server's request counts show how far a transfer got, which tells a refusal before
 * asking from one after it.
 */
#include "platform/net/Transfer.h"

#include "support/EnvGuard.h"
#include "support/ServidorHttp.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using net::TransferLimits;
using net::TransferStatus;
using Modo = ServidorHttp::Modo;

namespace {

// A new fixture is built for each test, so answers, request counts, folder and limits never carry
// over. The limits start at 20 seconds and 1,048,576 bytes, and a test may change them before its
// transfers.
class Transfer : public ::testing::Test {
protected:
    Transfer()
    {
        limites.timeout = 20s;
        limites.maxBytes = 1024 * 1024;
    }

    QString alvo() const { return pasta.filePath("copia.bin"); }
    // Hidden entries are listed too, so a temporary file with a leading dot cannot go unnoticed.
    QStringList conteudo() const { return QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    static ServidorHttp::Resposta resposta(int status, const QByteArray& corpo, Modo modo = Modo::Completo, qint64 enviar = 0)
    {
        ServidorHttp::Resposta r;
        r.status = status;
        r.corpo = corpo;
        r.modo = modo;
        r.enviar = enviar;
        return r;
    }

    // The target goes into the header as given: tests pass a bare path, a full URL and a file:
    // URL.
    static ServidorHttp::Resposta redireciona(const QByteArray& destino)
    {
        ServidorHttp::Resposta r = resposta(302, "");
        r.cabecalhos.append({"Location", destino});
        return r;
    }

    // Keeps a proxy set in the environment away from requests to the local server. Declared before
    // the server, it is in place first and restored last.
    EnvGuard semProxy{"no_proxy", "127.0.0.1,localhost"};
    ServidorHttp servidor;
    QTemporaryDir pasta;
    TransferLimits limites;
};

TEST_F(Transfer, TheWholeBodyBecomesTheFileAndNothingElseIsLeft)
{
    ASSERT_TRUE(servidor.ativo());
    const QByteArray corpo(300 * 1024, 'x');
    servidor.responde("/midia/casa.jpg", resposta(200, corpo));
    servidor.responde("/vazio.txt", resposta(200, ""));
    // The limit is inclusive: a body of exactly maxBytes must arrive whole, while one byte more is
    // refused in the next test.
    servidor.responde("/limite.bin", resposta(200, QByteArray(limites.maxBytes, 'L'), Modo::SemTamanho));

    struct Caso {
        QString url;
        QByteArray esperado;
    };
    const Caso casos[] = {
        {servidor.url("/midia/casa.jpg"), corpo},
        {servidor.url("/midia/casa.jpg").replace("http:", "HTTP:"), corpo},   // the scheme in any case
        {servidor.url("/vazio.txt"), ""},
        {servidor.url("/limite.bin"), QByteArray(limites.maxBytes, 'L')},     // exactly the size limit
    };
    for (const Caso& c : casos) {
        // Without this, the second case, which expects the same body as the first, could pass on
        // the file left by the first.
        QFile::remove(alvo());
        const auto r = net::downloadToFile(c.url, alvo(), limites);
        ASSERT_TRUE(r.ok()) << c.url.toStdString() << ": " << r.message.toStdString();
        EXPECT_EQ(r.responseCode, 200);
        QFile f(alvo());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.url.toStdString();
        EXPECT_EQ(f.readAll(), c.esperado) << c.url.toStdString();
        EXPECT_EQ(conteudo(), QStringList{"copia.bin"}) << c.url.toStdString();
    }
}

TEST_F(Transfer, ABrokenOrRefusedTransferLeavesNoFile)
{
    ASSERT_TRUE(servidor.ativo());
    const QByteArray corpo(200 * 1024, 'c');
    servidor.responde("/erro", resposta(500, "falhou"));
    servidor.responde("/para", resposta(200, corpo, Modo::Para, 1000));
    servidor.responde("/corta", resposta(200, corpo, Modo::Corta, 50 * 1024));
    // One byte over the limit, 1,048,577 in all: the smallest body that must be refused.
    servidor.responde("/grande", resposta(200, QByteArray(limites.maxBytes + 1, 'g')));
    servidor.responde("/grande-sem-tamanho", resposta(200, QByteArray(3 * limites.maxBytes, 'g'), Modo::SemTamanho));
    servidor.responde("/sem-destino", resposta(302, "para onde?"));
    servidor.responde("/ciclo", redireciona("/ciclo"));
    servidor.responde("/arquivo-local", redireciona("file:///etc/hostname"));

    struct Caso {
        QString url;
        TransferStatus esperado;
        long codigo;
    };
    // The code is that of the last answer received, so a redirect to a refused scheme still
    // reports 302, and a URL refused at the outset reports 0 because no answer came.
    const Caso casos[] = {
        {servidor.url("/nao-existe"), TransferStatus::HttpError, 404},
        {servidor.url("/erro"), TransferStatus::HttpError, 500},
        {servidor.url("/para"), TransferStatus::TimedOut, 200},
        {servidor.url("/corta"), TransferStatus::Failed, 200},
        {servidor.url("/grande"), TransferStatus::TooLarge, 200},
        {servidor.url("/grande-sem-tamanho"), TransferStatus::TooLarge, 200},
        {servidor.url("/sem-destino"), TransferStatus::HttpError, 302},
        {servidor.url("/ciclo"), TransferStatus::Failed, 302},
        {servidor.url("/arquivo-local"), TransferStatus::Refused, 302},
        {"file:///etc/hostname", TransferStatus::Refused, 0},
        {"scp://127.0.0.1/etc/hostname", TransferStatus::Refused, 0},
    };
    // Shortened from 20 seconds because the stalled answer uses up the whole limit. The 15-second
    // bound below leaves ample room for a slow machine.
    limites.timeout = 1500ms;
    for (const Caso& c : casos) {
        QElapsedTimer relogio;
        relogio.start();
        const auto r = net::downloadToFile(c.url, alvo(), limites);
        EXPECT_EQ(r.status, c.esperado) << c.url.toStdString() << ": " << r.message.toStdString();
        EXPECT_EQ(r.responseCode, c.codigo) << c.url.toStdString();
        EXPECT_FALSE(r.message.isEmpty()) << c.url.toStdString();
        // Nothing was in the folder beforehand, so it must be empty after every case, whether the
        // transfer failed before or after body bytes arrived.
        EXPECT_TRUE(conteudo().isEmpty()) << c.url.toStdString() << ": " << conteudo().join(",").toStdString();
        EXPECT_LT(relogio.elapsed(), 15000) << c.url.toStdString();   // the time limit ends a stall
    }
    // The first request plus one for each redirect followed: with a limit of 5 the server would
    // see 6. The redirect past the limit is not requested.
    EXPECT_EQ(servidor.pedidos("/ciclo"), static_cast<int>(limites.maxRedirects) + 1);
}

TEST_F(Transfer, AFailedTransferKeepsTheFileThatWasThere)
{
    ASSERT_TRUE(servidor.ativo());
    servidor.responde("/corta", resposta(200, QByteArray(100 * 1024, 'n'), Modo::Corta, 10 * 1024));
    // The old content is put at the target path first. The cut transfer must neither shorten nor
    // replace it, nor leave a second file beside it.
    ASSERT_TRUE(testfiles::write(alvo(), "antigo"));

    EXPECT_EQ(net::downloadToFile(servidor.url("/corta"), alvo(), limites).status, TransferStatus::Failed);
    EXPECT_EQ(testfiles::readText(alvo()), "antigo");
    EXPECT_EQ(conteudo(), QStringList{"copia.bin"});
}

TEST_F(Transfer, RedirectsAreFollowed)
{
    ASSERT_TRUE(servidor.ativo());
    // Two hops, one with a path relative to the server and one with a full URL, so both forms of
    // Location are resolved.
    servidor.responde("/velho", redireciona("/meio"));
    servidor.responde("/meio", redireciona(servidor.url("/novo").toUtf8()));
    servidor.responde("/novo", resposta(200, "chegou"));

    const auto r = net::downloadToFile(servidor.url("/velho"), alvo(), limites);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(testfiles::readText(alvo()), "chegou");
    EXPECT_EQ(servidor.pedidos("/novo"), 1);
}

TEST_F(Transfer, AFolderThatCannotTakeTheFileFailsBeforeAsking)
{
    ASSERT_TRUE(servidor.ativo());
    servidor.responde("/a.txt", resposta(200, "a"));
    // The parent folders do not exist. The zero request count shows the target is tried before the
    // network, and the empty listing shows the missing folders are not created on the way.
    const auto r = net::downloadToFile(servidor.url("/a.txt"), pasta.filePath("nao/existe/a.txt"), limites);
    EXPECT_EQ(r.status, TransferStatus::WriteFailed);
    EXPECT_EQ(servidor.pedidos(), 0);
    EXPECT_TRUE(conteudo().isEmpty());
}

} // namespace
