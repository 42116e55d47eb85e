/*
 * Turns a grade into one web request and the server's reply into a message. postaNota drives the
 * work: it checks the scheme, has enderecoPostagemNota build the address, fetches the page under a
 * tightened size limit and hands the body to mensagemRespostaPostagem. No state is kept between
 * calls. A refused address or failed transfer gives nullopt, while a reply that arrives but is not
 * recognised still gives a message.
 */
#include "PostaNota.h"

#include <QDebug>
#include <QLocale>
#include <QUrl>

#include <optional>

namespace {

// Reserved characters are escaped, so "a&b" becomes "a%26b" and cannot start another parameter;
// the result is pure ASCII, so fromLatin1 loses nothing.
QString codificado(const QString& valor) { return QString::fromLatin1(QUrl::toPercentEncoding(valor)); }

bool enderecoWeb(const QString& base)
{
    const QString esquema = QUrl(base).scheme().toLower();
    return esquema == QLatin1String("http") || esquema == QLatin1String("https");
}

} // namespace

QString enderecoPostagemNota(const QString& base, const NotaPostada& n)
{
    const QString inicio = base.trimmed();
    // 'g' with 7 significant digits drops trailing zeros: 62.5 gives "62,5", which codificado then
    // turns into "62%2C5".
    const QString nota = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n.nota, 'g', 7);
    return inicio + (inicio.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) +
           QStringLiteral("AtualizaAula.asp?aluno=") + codificado(n.aluno) + QStringLiteral("&aula=") +
           codificado(n.aula) + QStringLiteral("&nota=") + codificado(nota) + QStringLiteral("&acertos=") +
           QString::number(n.acertos) + QStringLiteral("&erros=") + QString::number(n.erros) +
           QStringLiteral("&tempo=") + QString::number(n.minutos);
}

QString mensagemRespostaPostagem(const QByteArray& resposta)
{
    // Only blanks are removed: a line break after the word is another reply.
    QByteArray palavra = resposta;
    while (palavra.startsWith(' '))
        palavra.remove(0, 1);
    while (palavra.endsWith(' '))
        palavra.chop(1);
    const struct {
        const char* resposta;
        const char* mensagem;
    } respostas[] = {
        {"OK", "Dados atualizados com sucesso"},
        {"projeto nao cadastrado", "Projeto não foi cadastrado neste servidor"},
        {"excluido", "Aula não está associada a este aluno neste servidor"},
        {"feito", "Aula já foi registrada no servidor. Exclua do servidor se quiser atualizá-la"},
        {"erros diversos", "Não foi possível atualizar esta nota"},
    };
    for (const auto& r : respostas) {
        // Letter case counts: "ok" matches no entry and falls through to the connection message.
        if (palavra == r.resposta)
            return QString::fromUtf8(r.mensagem);
    }
    return QStringLiteral("Problemas na conexão. Endereço pode estar indisponível.");
}

std::optional<QString> postaNota(const QString& base, const NotaPostada& nota, const net::TransferLimits& limites)
{
    if (!enderecoWeb(base.trimmed())) {
        qWarning().noquote() << "A nota não foi enviada: o endereço do projeto não é um endereço HTTP nem HTTPS";
        return std::nullopt;
    }
    QByteArray resposta;
    // A page of one word: a few kilobytes are plenty.
    net::TransferLimits limitesPagina = limites;
    // This can only lower the caller's limit: 1000000 becomes 65536, while 10000 stays as it is.
    limitesPagina.maxBytes = std::min<qint64>(limites.maxBytes, 64 * 1024);
    const net::TransferResult r = net::fetchWebPage(enderecoPostagemNota(base, nota), resposta, limitesPagina);
    if (!r.ok()) {
        qWarning().noquote() << "A nota não pôde ser enviada:" << r.message;
        return std::nullopt;
    }
    return mensagemRespostaPostagem(resposta);
}
