#pragma once
// Posting a lesson's grade to the project's web page: one GET of AtualizaAula.asp under the
// project's address with the learner, the project, the grade, the counts and the minutes,
// and the page's one-word reply turned into a message.
#include "platform/net/Transfer.h"

#include <QByteArray>
#include <optional>
#include <QString>

inline const QString kPerguntaEnviaNota = QStringLiteral("Envia nota final via Internet ?");
inline const QString kMsgErroEnviandoNota = QStringLiteral("Erro enviando os dados. O provedor pode estar indisponível.");

// What is posted.
struct NotaPostada {
    QString aluno;   // the learner's code as typed
    QString aula;    // the project's code
    double nota = 0; // the grade in percent
    int32_t acertos = 0;
    int32_t erros = 0;
    int32_t minutos = 0;
};

// The address: the base trimmed of blanks, "/AtualizaAula.asp?aluno=" ("AtualizaAula.asp?..."
// after a base ending in "/") and the values, each percent-encoded so that no value can
// change what is sent; the grade written as pt-BR writes it (62,5; 75).
QString enderecoPostagemNota(const QString& base, const NotaPostada& nota);

// The message of the page's reply, compared exactly once blanks around it are removed.
QString mensagemRespostaPostagem(const QByteArray& resposta);

// Posts the grade. nullopt when the transfer failed (the base is no HTTP or HTTPS
// address, no connection, the time limit passed): the caller then says
// kMsgErroEnviandoNota; else the reply's message.
std::optional<QString> postaNota(const QString& base, const NotaPostada& nota, const net::TransferLimits& limites);
