/*
 * Checks how a web address becomes a local file name and how the file behind it is fetched,
 * reused, listed and finally deleted. The name tests call NomeLocalArquivoWeb alone; the others
 * run ObtemArquivoWeb through a fixture with a local HTTP server and a temporary folder. Each
 * download leaves three traces that the tests compare: the returned path, the folder's contents
 * and the list with its counter in the start-up state. The server's request count tells a real
 * transfer from a reused copy or an early refusal. The last tests add a per-screen time budget,
 * which novaTela must open before the screen's downloads begin.
 */
#include "loading/ArquivoWeb.h"

#include "startup/estadoInicio.h"
#include "startup/parametrosProjeto.h"

#include "support/EnvGuard.h"
#include "support/Medida.h"
#include "support/ServidorHttp.h"
#include "support/TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using vb::Value;
using Modo = ServidorHttp::Modo;

namespace {

// The first 8 hex digits of the SHA-1 of an address.
QString resumo(const QString& endereco)
{
    // Hashes the UTF-8 bytes and computes the digits apart from the code under test, so the
    // expected names do not depend on it.
    return QString::fromLatin1(QCryptographicHash::hash(endereco.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
}

// With only a body given, the reply is a complete one; enviar is set only by the cases that stop
// partway through the body.
ServidorHttp::Resposta resposta(const QByteArray& corpo, Modo modo = Modo::Completo, qint64 enviar = 0)
{
    ServidorHttp::Resposta r;
    r.corpo = corpo;
    r.modo = modo;
    r.enviar = enviar;
    return r;
}

// Gives each test its own server, folder and list, so request counts and folder contents start
// from zero.
class ArquivoWeb : public ::testing::Test {
protected:
    ArquivoWeb()
    {
        // Long enough that ordinary local transfers never meet it; the test of stalled transfers
        // lowers it. The 1 MiB size limit is what its 2 MiB body exceeds.
        ctx.limites.timeout = 20s;
        ctx.limites.maxBytes = 1024 * 1024;
    }

    // The defaults matter to the tests that work out a name beforehand: they must pass the same
    // "I", "A12", "Img" and 3 to arrive at the same file.
    QString obtem(const QString& nome, const Value& tela = "A12", const Value& indice = int16_t(3))
    {
        return ObtemArquivoWeb(ctx, nome, "I", tela, "Img", indice);
    }
    // Hidden entries are included so that a leftover partial file shows up even under a dotted
    // name.
    QStringList conteudo() const
    {
        return QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // The marker text keeps a file that cannot be opened apart from an empty one, so a comparison
    // fails with a readable message.
    static QByteArray le(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
    // Slot 0 of the list is an empty placeholder and downloads start at slot 1. The list must
    // never be wholly empty, or begin() + 1 would pass its end.
    std::vector<QString> listados() const
    {
        return std::vector<QString>(estado.vetArqBaixados.begin() + 1, estado.vetArqBaixados.end());
    }

    // Members are built in this order. The proxy exemption comes first so that loopback requests
    // go straight to the test server, and pasta and estado must precede ctx, which is built from
    // them.
    EnvGuard semProxy{"no_proxy", "127.0.0.1,localhost"};
    ServidorHttp servidor;
    QTemporaryDir pasta;
    EstadoInicio estado;
    // Works on the list and counter inside estado, so the tests read the effects of a download
    // there and not in ctx.
    ContextoDownload ctx{pasta.path() + "/", estado.vetArqBaixados, estado.nArqBaixados, {}};
};

// The screen code adds only its length to the name: it is trimmed and taken from 20, and the rest
// is filled with underscores. "A12" gives 20 - 3 = 17 of them, an empty code gives 20 and a
// 20-character code none.
TEST(NomeLocalArquivoWeb, KeepsTheShapeWithAFingerprintOfTheAddress)
{
    const QString p = "/baixar/";
    const QString casa = "HTTP://srv/pics/casa.jpg";
    const QString u17(17, '_');
    struct Caso {
        Value nome;
        QString letra;
        Value tela;
        QString prefixo;
        Value indice;
        QString esperado;
    };
    // An empty expected name means refusal. The address ending in "/" loses the last underscore
    // along with the tail, and the one with trailing blanks is fingerprinted without them although
    // the tail keeps them.
    const Caso casos[] = {
        {casa, "I", "A12", "Img", int16_t(3), p + "I" + u17 + "Img3_" + resumo(casa) + "_casa.jpg"},
        {casa, "I", "  A12  ", "Img", 3.0, p + "I" + u17 + "Img3_" + resumo(casa) + "_casa.jpg"},   // trimmed code
        {casa, "I", "", "Fun", int16_t(0), p + "I" + QString(20, '_') + "Fun0_" + resumo(casa) + "_casa.jpg"},
        {casa, "F", "12345678901234567890", "Tmp", int32_t(12), p + "FTmp12_" + resumo(casa) + "_casa.jpg"},
        {casa, "I", "123456789012345678901", "Img", 1, ""},   // longer than 20: fails
        {"HTTP:casa.jpg", "I", "A12", "Img", 1, ""},           // no "/"
        {"ftp://srv/pasta/", "S", "A12", "Fun", 0, p + "S" + u17 + "Fun0_" + resumo("ftp://srv/pasta/")},   // no tail
        {casa + "  ", "I", "A12", "AN2", 7, p + "I" + u17 + "AN27_" + resumo(casa) + "_casa.jpg  "},   // blanks kept
        {Value::null(), "I", "A12", "Img", 1, ""},
        {casa, "I", Value::null(), "Img", 1, ""},
    };
    for (const Caso& c : casos) {
        // A null name gets its own label here, so toString is not called on it just for the
        // failure message.
        const QString nome = c.nome.isNull() ? "Null" : c.nome.toString();
        EXPECT_EQ(NomeLocalArquivoWeb(p, c.nome, c.letra, c.tela, c.prefixo, c.indice), c.esperado)
            << nome.toStdString();
    }
    // Two addresses with the same last part: two names.
    EXPECT_NE(NomeLocalArquivoWeb(p, "http://a/casa.jpg", "I", "A12", "Img", 1),
              NomeLocalArquivoWeb(p, "http://b/casa.jpg", "I", "A12", "Img", 1));
}

TEST(NomeLocalArquivoWeb, AHostileLastPartStaysInsideTheFolder)
{
    QTemporaryDir pasta;
    // Canonical on both sides, because the temporary folder may be reached through a symbolic
    // link. A name that led into a missing subfolder would give an empty canonical path and fail
    // the comparison.
    const QString dentro = QDir(pasta.path()).canonicalPath();
    const QStringList caudas = {"..", ".", "...", "..\\..\\etc\\passwd", "c:\\windows\\x.exe", "a:b", "x\x01y",
                                QString(400, 'n') + ".jpg"};
    for (const QString& cauda : caudas) {
        const QString local = NomeLocalArquivoWeb(pasta.path() + "/", "http://srv/d/" + cauda, "I", "", "", 0);
        ASSERT_FALSE(local.isEmpty()) << cauda.toStdString();
        const QFileInfo info(local);
        EXPECT_EQ(QDir(info.absolutePath()).canonicalPath(), dentro) << cauda.toStdString();
        EXPECT_FALSE(info.fileName().contains('\\') || info.fileName().contains(':') || info.fileName().contains('\x01'))
            << info.fileName().toStdString();
        // Counted in bytes, as common file systems do. The fixed part takes 1 + 20 + 1 + 1 + 8 + 1
        // = 32, so the 404-character tail has to be shortened to 223 or less.
        EXPECT_LE(info.fileName().toUtf8().size(), 255) << cauda.toStdString();
    }
}

TEST_F(ArquivoWeb, TwoAddressesWithTheSameLastPartGetTwoCopies)
{
    ASSERT_TRUE(servidor.ativo());
    servidor.responde("/a/casa.jpg", resposta("casa A"));
    servidor.responde("/b/casa.jpg", resposta("casa B"));

    const QString a = obtem(servidor.url("/a/casa.jpg"));
    // "B77" gives the same 17 underscores as "A12", and the index is 3 both times, so the
    // fingerprint alone separates the two names.
    const QString b = obtem(servidor.url("/b/casa.jpg"), "B77");   // another screen, code of the same length
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_EQ(le(a), "casa A");
    EXPECT_EQ(le(b), "casa B");
    EXPECT_EQ(estado.nArqBaixados, 2);
    // The list keeps download order, and the counter does not include the placeholder.
    EXPECT_EQ(listados(), (std::vector<QString>{a, b}));
    EXPECT_EQ(conteudo().size(), 2);
}

TEST_F(ArquivoWeb, TheSameNameAgainUsesTheCopyWithoutAnotherTransfer)
{
    ASSERT_TRUE(servidor.ativo());
    servidor.responde("/midia/som.wav", resposta("RIFF"));
    const QString nome = servidor.url("/midia/som.wav");

    const QString primeira = obtem(nome);
    ASSERT_FALSE(primeira.isEmpty());
    EXPECT_EQ(obtem(nome), primeira);
    // The name holds the code's length and not its text, so "X99" leads to the file fetched for
    // "A12".
    EXPECT_EQ(obtem(nome, "X99"), primeira);   // a later screen with a code of the same length
    EXPECT_EQ(servidor.pedidos("/midia/som.wav"), 1);
    EXPECT_EQ(listados(), std::vector<QString>{primeira});
}

TEST_F(ArquivoWeb, AFileAlreadyThereIsUsedAsItIsAndNotListed)
{
    ASSERT_TRUE(servidor.ativo());
    servidor.responde("/x/velho.jpg", resposta("novo"));
    const QString nome = servidor.url("/x/velho.jpg");
    // Built with the defaults of obtem, so the file is planted exactly where the call will look.
    const QString local = NomeLocalArquivoWeb(ctx.pasta, nome, "I", "A12", "Img", int16_t(3));
    ASSERT_TRUE(testfiles::write(local, "de antes"));
    ASSERT_TRUE(QFile::setPermissions(local, QFileDevice::ReadOwner));   // read-only ones too

    EXPECT_EQ(obtem(nome), local);
    EXPECT_EQ(le(local), "de antes");
    // Existence alone decides: the old content is returned without asking the server. Staying off
    // the list is what spares the file from the final deletion.
    EXPECT_EQ(servidor.pedidos(), 0);
    EXPECT_EQ(estado.nArqBaixados, 0);
}

TEST_F(ArquivoWeb, TrailingBlanksStayInTheNameButAreNotSent)
{
    ASSERT_TRUE(servidor.ativo());
    servidor.responde("/t/casa.txt", resposta("texto"));

    const QString local = obtem(servidor.url("/t/casa.txt") + "   ");
    ASSERT_FALSE(local.isEmpty());
    EXPECT_TRUE(local.endsWith("_casa.txt   "));
    EXPECT_EQ(le(local), "texto");
    // The count is kept by path, so a request that carried the blanks would not be found under
    // this one.
    EXPECT_EQ(servidor.pedidos("/t/casa.txt"), 1);
}

TEST_F(ArquivoWeb, AnAddressWithAQueryIsStoredUnderItsLastPart)
{
    ASSERT_TRUE(servidor.ativo());
    servidor.responde("/q/foto.jpg?v=2", resposta("foto"));

    const QString local = obtem(servidor.url("/q/foto.jpg?v=2"));
    ASSERT_FALSE(local.isEmpty());
    EXPECT_TRUE(local.endsWith("_foto.jpg?v=2"));
    EXPECT_EQ(le(local), "foto");
}

TEST_F(ArquivoWeb, AHostileLastPartIsDownloadedInsideTheFolder)
{
    ASSERT_TRUE(servidor.ativo());
    servidor.responde("/d/..\\..\\fora:x", resposta("dentro"));

    // Only "/" divides the address, so the whole of ..\..\fora:x is the last part and must end up
    // as a single file name.
    const QString local = obtem(servidor.url("/d/..\\..\\fora:x"));
    ASSERT_FALSE(local.isEmpty());
    EXPECT_EQ(QFileInfo(local).absolutePath(), QDir(pasta.path()).absolutePath());
    EXPECT_EQ(le(local), "dentro");
    EXPECT_EQ(conteudo(), QStringList{QFileInfo(local).fileName()});
}

TEST_F(ArquivoWeb, AFailureGivesNothingListsNothingAndLeavesNoFile)
{
    ASSERT_TRUE(servidor.ativo());
    const QByteArray corpo(200 * 1024, 'f');
    servidor.responde("/f/para.avi", resposta(corpo, Modo::Para, 1000));
    servidor.responde("/f/corta.avi", resposta(corpo, Modo::Corta, 100 * 1024));
    servidor.responde("/f/grande.avi", resposta(QByteArray(2 * 1024 * 1024, 'g'), Modo::SemTamanho));
    servidor.responde("/f/ok.avi", resposta(corpo));
    // Set before the calls so that the stalled reply gives up after 1.5 s instead of 20.
    ctx.limites.timeout = 1500ms;

    struct Caso {
        QString nome;
        Value tela;
        int pedidos;   // transfers asked of the server
    };
    // The first four rows fail during or after a request; the last two are refused while the name
    // is built, before any request. The last code has 21 characters, one over the limit.
    const Caso casos[] = {
        {servidor.url("/f/nao-existe.avi"), "A12", 1},
        {servidor.url("/f/para.avi"), "A12", 1},
        {servidor.url("/f/corta.avi"), "A12", 1},
        {servidor.url("/f/grande.avi"), "A12", 1},
        {"HTTP:ok.avi", "A12", 0},                              // no "/"
        {servidor.url("/f/ok.avi"), "A1234567890123456789Z", 0},   // screen code too long
    };
    for (const Caso& c : casos) {
        // The server's count runs on across the rows, so each is judged by the difference.
        const int antes = servidor.pedidos();
        EXPECT_EQ(obtem(c.nome, c.tela), "") << c.nome.toStdString();
        EXPECT_EQ(servidor.pedidos() - antes, c.pedidos) << c.nome.toStdString();
        EXPECT_EQ(estado.nArqBaixados, 0) << c.nome.toStdString();
        // Compares the whole list, placeholder included, so an entry added without raising the
        // counter is also caught.
        EXPECT_EQ(estado.vetArqBaixados, std::vector<QString>{QString()}) << c.nome.toStdString();
        EXPECT_TRUE(conteudo().isEmpty()) << c.nome.toStdString() << ": " << conteudo().join(",").toStdString();
    }

    // A cut transfer left nothing that a later call takes as the copy: it downloads again.
    servidor.responde("/f/corta.avi", resposta(corpo));
    const QString local = obtem(servidor.url("/f/corta.avi"));
    ASSERT_FALSE(local.isEmpty());
    EXPECT_EQ(le(local), corpo);
    // One request for the cut transfer and one for the complete one.
    EXPECT_EQ(servidor.pedidos("/f/corta.avi"), 2);
}

TEST_F(ArquivoWeb, AFolderThatCannotTakeTheFileOrAFullListGiveNothing)
{
    ASSERT_TRUE(servidor.ativo());
    servidor.responde("/g/a.jpg", resposta("a"));

    ctx.pasta = pasta.filePath("nao-existe") + "/";
    EXPECT_EQ(obtem(servidor.url("/g/a.jpg")), "");

    ctx.pasta = pasta.path() + "/";
    // At 32767 the 16-bit counter has no room for another entry. The download is refused
    // beforehand, since a file that cannot be listed would not be deleted at the end.
    estado.nArqBaixados = std::numeric_limits<int16_t>::max();
    EXPECT_EQ(obtem(servidor.url("/g/a.jpg")), "");
    // Covers both calls: neither the missing folder nor the full list lets a request go out.
    EXPECT_EQ(servidor.pedidos(), 0);
    EXPECT_TRUE(conteudo().isEmpty());
}

TEST_F(ArquivoWeb, EveryListedFileIsDeletedAtTheEndAndAnEarlierOneIsKept)
{
    ASSERT_TRUE(servidor.ativo());
    servidor.responde("/h/1.jpg", resposta("1"));
    servidor.responde("/h/2.mp3", resposta("2"));
    // The letter, screen code, prefix and index must match the later call for this address, or it
    // would download a new copy instead of finding this one.
    const QString anterior = NomeLocalArquivoWeb(ctx.pasta, servidor.url("/h/3.gif"), "I", "A12", "GIF", 1);
    ASSERT_TRUE(testfiles::write(anterior, "de uma execucao anterior"));

    const QString um = obtem(servidor.url("/h/1.jpg"));
    const QString dois = ObtemArquivoWeb(ctx, servidor.url("/h/2.mp3"), "S", "A12", "Fun", 0);
    EXPECT_EQ(ObtemArquivoWeb(ctx, servidor.url("/h/3.gif"), "I", "A12", "GIF", 1), anterior);
    ASSERT_TRUE(QFileInfo::exists(um));
    ASSERT_TRUE(QFileInfo::exists(dois));
    EXPECT_EQ(estado.nArqBaixados, 2);

    // Deletion follows the list and not the folder's contents, then sets the counter back to 0.
    ApagaArquivosBaixados(estado);
    EXPECT_FALSE(QFileInfo::exists(um));
    EXPECT_FALSE(QFileInfo::exists(dois));
    EXPECT_TRUE(QFileInfo::exists(anterior));
    EXPECT_EQ(estado.nArqBaixados, 0);
    EXPECT_EQ(conteudo(), QStringList{QFileInfo(anterior).fileName()});
}

} // namespace

namespace {

// Five objects of one screen on five servers that never answer: the screen's transfers
// together take one budget, the window's timers run meanwhile, and the servers are not
// asked again on the next screen; a live server still gives its file there.
TEST_F(ArquivoWeb, ServersThatNeverAnswerCostOneBudgetPerScreenAndAreNotAskedAgain)
{
    // Far below the fixture's 20 s per transfer, so the budget is what ends the wait.
    TransferenciasTela transferencias(1500ms);
    ctx.transferencias = &transferencias;
    std::vector<std::unique_ptr<ServidorHttp>> mudos;
    for (int i = 0; i < 5; ++i) {
        // Separate servers, so that a mark left by one failure cannot explain why the other four
        // are not asked.
        mudos.push_back(std::make_unique<ServidorHttp>());
        ASSERT_TRUE(mudos.back()->ativo());
        mudos.back()->responde("/m/f.jpg", resposta("nunca", Modo::Mudo));
    }
    ASSERT_TRUE(servidor.ativo());
    servidor.responde("/v/viva.jpg", resposta("viva"));

    int tiques = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&tiques] { ++tiques; });
    relogio.start(50);

    // Opens the budget. The first silent server uses up its 1.5 s, and the other four calls then
    // return empty without a request.
    transferencias.novaTela();
    const Medida medida;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(obtem(mudos[i]->url("/m/f.jpg"), "A12", int16_t(i + 1)), "") << i;
    EXPECT_LT(medida.ms(), 4000);     // one budget, not five transfer limits of 20 s
    EXPECT_GE(medida.ms(), 1400);
    // A 50 ms timer could fire about 30 times in 1.5 s; 10 leaves room for a slow machine, while a
    // wait that blocked the event loop would give almost none.
    EXPECT_GE(tiques, 10);            // the window's timers ran while it waited
    EXPECT_EQ(mudos[0]->pedidos(), 1);
    int pedidos = 0;
    for (const auto& m : mudos)
        pedidos += m->pedidos();
    EXPECT_EQ(pedidos, 1);            // the budget was spent on the first
    EXPECT_EQ(estado.nArqBaixados, 0);
    EXPECT_TRUE(conteudo().isEmpty());

    // The next screen: the server that failed is not asked again, the others are asked
    // within the new budget, a live server gives its file.
    transferencias.novaTela();
    QElapsedTimer segunda;
    segunda.start();
    EXPECT_EQ(obtem(mudos[0]->url("/m/f.jpg"), "B12", int16_t(1)), "");
    // The new budget is again 1.5 s, so an answer within 0.5 s shows that the mark outlives the
    // screen change and the server is skipped rather than waited for.
    EXPECT_LT(segunda.elapsed(), 500);
    EXPECT_EQ(mudos[0]->pedidos(), 1);
    const QString local = obtem(servidor.url("/v/viva.jpg"), "B12", int16_t(2));
    ASSERT_FALSE(local.isEmpty());
    EXPECT_EQ(le(local), "viva");
    EXPECT_EQ(estado.nArqBaixados, 1);
}

// An error answer is the file's failure, not the server's: the server is asked again.
TEST_F(ArquivoWeb, AnErrorAnswerDoesNotMarkTheServer)
{
    // No novaTela call comes between the two downloads, so both belong to the same screen; the
    // second succeeds only if the first failure neither marked the server nor used up the budget.
    TransferenciasTela transferencias(10s);
    ctx.transferencias = &transferencias;
    ASSERT_TRUE(servidor.ativo());
    servidor.responde("/e/boa.jpg", resposta("boa"));
    EXPECT_EQ(obtem(servidor.url("/e/falta.jpg")), "");
    const QString local = obtem(servidor.url("/e/boa.jpg"));
    ASSERT_FALSE(local.isEmpty());
    EXPECT_EQ(le(local), "boa");
}

} // namespace
