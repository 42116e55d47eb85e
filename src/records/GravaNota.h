#pragma once
// Recording a project's grade in the learner's grades database: one PROJ_USU row with the
// grade, the counts, the minutes and the project's description, and (when the project
// records answer details) one TESTE_PROJ_USU row per answer of the exercise register.
#include "model/ExeTela.h"
#include "model/Projeto.h"

#include <QDate>
#include <QString>
#include <functional>

// Who is recorded and what the recording reads of the run.
struct ContextoGravaNota {
    const LTprojeto& projeto;
    // "individual", or a pair ("dupla": anything else), with the pair's two codes.
    QString sModoTrabalho{};
    QString sCodigoAluno1{};
    QString sCodigoAluno2{};
    bool lRespostaPendente = false;     // an answer awaits the teacher's evaluation
    const ColExeTela* colExeTela = nullptr;
    // The yes/no question before an earlier grade is replaced: true for yes.
    std::function<bool(const QString& pergunta)> perguntaSimNao{};
    std::function<QDate()> hoje{};      // today's date (the system's when empty)
};

inline const QString kPerguntaSubstituiNota = QStringLiteral("Usuário já executou este projeto. Substitui a nota anterior ?");
inline const QString kMsgAvaliacaoGravada = QStringLiteral("Avaliação foi gravada no arquivo ");
inline const QString kMsgNaoAtualizou = QStringLiteral("Não foi possível atualizar ");

// gravaNota: records the grade in `arquivo` (a checked grades database, key `senha`) for
// the user `codigoUsuario` (in pair mode the pair's codes instead). When the file holds
// an earlier grade of the user (of either user of a pair) for the project, asks first
// whether to replace it: no changes nothing and gives false. The whole recording (the
// send marks of the other rows reset, the earlier grade and its answers replaced, the
// new rows) is one transaction: true once it is on disk; any failure leaves the file as
// it was and gives false.
bool gravaNota(const ContextoGravaNota& c, const QString& arquivo, const QString& senha, const QString& codigoUsuario,
               float nota, int32_t acertos, int32_t erros, int32_t minutos);
