// Posting a grade to the project's web page, against a local server: the exact request,
// encoded values, each reply word's message, and the transfers that fail.
#include "records/PostaNota.h"
#include "support/ServidorHttp.h"

#include <gtest/gtest.h>

namespace {

// The code holds a space, an ampersand and a plus, and the grade a fraction, so each kind of
// encoding has something to act on. The last three numbers are sent as acertos 5, erros 3 and
// tempo 12.
const NotaPostada kNota{"ANA & BIA+1", "P 01", 62.5, 5, 3, 12};
// A space becomes %20, & becomes %26 and + becomes %2B, so none of them can end or alter a value.
// 62.5 is sent with a decimal comma, itself encoded: 62%2C5.
const QByteArray kCaminho = "/aulas/AtualizaAula.asp?aluno=ANA%20%26%20BIA%2B1&aula=P%2001&nota=62%2C5&acertos=5&erros=3&tempo=12";

net::TransferLimits limites(int ms = 5000)
{
    net::TransferLimits l;
    l.timeout = std::chrono::milliseconds(ms);
    return l;
}

TEST(PostaNota, TheAddressJoinsTheBaseAndTheEncodedValues)
{
    // kCaminho already begins with /aulas, so that prefix is cut before the rest is joined to a
    // base that ends in it.
    const QString esperado = "http://escola.br/aulas" + QString::fromLatin1(kCaminho.mid(QByteArray("/aulas").size()));
    // Blanks around the base are dropped, and a final slash on it must not give a double one.
    EXPECT_EQ(enderecoPostagemNota("  http://escola.br/aulas  ", kNota), esperado);
    EXPECT_EQ(enderecoPostagemNota("http://escola.br/aulas/", kNota), esperado);
    // A whole grade is sent without decimals, 75.0 as 75, and zero counts are still sent.
    NotaPostada inteira{"U1", "P1", 75.0, 0, 0, 0};
    EXPECT_EQ(enderecoPostagemNota("http://x/", inteira),
              "http://x/AtualizaAula.asp?aluno=U1&aula=P1&nota=75&acertos=0&erros=0&tempo=0");
}

TEST(PostaNota, EachReplyWordHasItsMessage)
{
    // Spaces around a word are ignored, but letter case and a line end are not: "ok" and "OK\r\n"
    // match no word and get the connection message, as an empty reply does.
    const struct {
        QByteArray resposta;
        const char* mensagem;
    } casos[] = {
        {"OK", "Dados atualizados com sucesso"},
        {"  OK  ", "Dados atualizados com sucesso"},
        {"projeto nao cadastrado", "Projeto não foi cadastrado neste servidor"},
        {"excluido", "Aula não está associada a este aluno neste servidor"},
        {"feito", "Aula já foi registrada no servidor. Exclua do servidor se quiser atualizá-la"},
        {"erros diversos", "Não foi possível atualizar esta nota"},
        {"ok", "Problemas na conexão. Endereço pode estar indisponível."},
        {"OK\r\n", "Problemas na conexão. Endereço pode estar indisponível."},
        {"", "Problemas na conexão. Endereço pode estar indisponível."},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mensagemRespostaPostagem(c.resposta), QString::fromUtf8(c.mensagem)) << c.resposta.toStdString();
}

TEST(PostaNota, TheServerGetsTheRequestAndItsReplyIsShown)
{
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    servidor.responde(kCaminho, {200, "feito"});
    EXPECT_EQ(postaNota(servidor.url("/aulas"), kNota, limites()),
              "Aula já foi registrada no servidor. Exclua do servidor se quiser atualizá-la");
    // The count is kept for the full path with its query, so 1 proves both the exact request and
    // that it was sent once.
    EXPECT_EQ(servidor.pedidos(kCaminho), 1);
    // An error page is a reply too, though no word of the five.
    servidor.responde(kCaminho, {500, "<html>erro</html>"});
    EXPECT_EQ(postaNota(servidor.url("/aulas/"), kNota, limites()),
              "Problemas na conexão. Endereço pode estar indisponível.");
}

TEST(PostaNota, EachReplyWordOfTheServerGivesItsMessage)
{
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    // The expected text comes from mensagemRespostaPostagem, whose wording the table above pins
    // down; this loop checks that the word arrives unchanged.
    for (const QByteArray palavra : {"OK", "projeto nao cadastrado", "excluido", "feito", "erros diversos", "ok"}) {
        servidor.responde(kCaminho, {200, palavra});
        EXPECT_EQ(postaNota(servidor.url("/aulas"), kNota, limites()), mensagemRespostaPostagem(palavra))
            << palavra.toStdString();
    }
    // Setting a new reply does not restart the count: six words, six requests.
    EXPECT_EQ(servidor.pedidos(kCaminho), 6);
}

TEST(PostaNota, AFailedTransferIsNoReply)
{
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    // The body starts with a word that means success, so a broken transfer read as a reply could
    // report a grade as saved.
    servidor.responde(kCaminho, {200, "OK que nunca termina", ServidorHttp::Modo::Corta, 2});
    EXPECT_EQ(postaNota(servidor.url("/aulas"), kNota, limites()), std::nullopt);
    // The limit of 300 ms ends the wait for a silent server quickly; the default would hold the
    // test for five seconds.
    servidor.responde(kCaminho, {200, "OK", ServidorHttp::Modo::Mudo});
    EXPECT_EQ(postaNota(servidor.url("/aulas"), kNota, limites(300)), std::nullopt);
    // Only web addresses are posted to.
    for (const char* base : {"ftp://127.0.0.1/aulas", "file:///tmp", "aulas", ""})
        EXPECT_EQ(postaNota(base, kNota, limites()), std::nullopt) << base;
}

} // namespace
