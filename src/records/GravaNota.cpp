/*
 * Writes one grade, with its answers when the project asks for them, into a grades database. The
 * user's earlier grade is looked up and the question asked before the transaction begins, so a
 * refusal changes nothing. The deletions, the new grade row and the answer rows then share one
 * transaction. The caller gets false both for a refusal and for a database failure; only the
 * failure is logged.
 */
#include "GravaNota.h"

#include "BancoNotas.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Dates.h"
#include "platform/vb/VbError.h"

#include <QDebug>

bool gravaNota(const ContextoGravaNota& c, const QString& arquivo, const QString& senha, const QString& codigoUsuario,
               float nota, int32_t acertos, int32_t erros, int32_t minutos)
{
    const LTprojeto& p = c.projeto;
    // Any word but "individual" means a pair, an empty one included.
    const bool dupla = c.sModoTrabalho != QLatin1String("individual");
    // A pair's grade and answers are filed under its first code; codigoUsuario is then not used.
    const QString aluno = dupla ? c.sCodigoAluno1 : codigoUsuario;
    // The user's rows: in pair mode, the rows whose first user is either of the pair.
    const QString doUsuario = dupla ? QStringLiteral("codigo_aula = ? AND codigo_aluno IN (?, ?)")
                                    : QStringLiteral("codigo_aula = ? AND codigo_aluno = ?");
    // The values follow the order of the "?" marks in doUsuario, three for a pair and two
    // otherwise; change both together.
    const db::Values chaves = dupla ? db::Values{p.codigo, c.sCodigoAluno1, c.sCodigoAluno2}
                                    : db::Values{p.codigo, codigoUsuario};
    try {
        auto bd = AbreBancoNotas(arquivo, senha);
        // With several earlier grades, the one with the lowest rowid is taken.
        const vb::Value anterior =
            bd->scalar(QStringLiteral("SELECT rowid FROM PROJ_USU WHERE ") + doUsuario + QStringLiteral(" ORDER BY rowid"),
                       chaves);
        // Without a perguntaSimNao function the answer counts as no, so an earlier grade is never
        // replaced unasked.
        if (!anterior.isNull() && !(c.perguntaSimNao && c.perguntaSimNao(kPerguntaSubstituiNota)))
            return false;

        db::Transaction t(*bd);
        // Touches the rows of all users and projects, so that after the commit the new row alone
        // carries atualizar = 1.
        bd->execute(QStringLiteral("UPDATE PROJ_USU SET atualizar = 0"));
        if (!anterior.isNull()) {
            // Answers are found by project and user, not by grade row; for a pair, those filed
            // under either code go.
            bd->execute(QStringLiteral("DELETE FROM TESTE_PROJ_USU WHERE ") + doUsuario, chaves);
            // Only the first earlier grade is replaced.
            bd->execute(QStringLiteral("DELETE FROM PROJ_USU WHERE rowid = ?"), {anterior});
        }
        const QDate hoje = c.hoje ? c.hoje() : QDate::currentDate();
        bd->insertRow(QStringLiteral("PROJ_USU"),
                      {{QStringLiteral("codigo_aula"), textoOuNulo(p.codigo)},
                       {QStringLiteral("codigo_aluno"), textoOuNulo(aluno)},
                       {QStringLiteral("codigo_aluno2"), dupla ? vb::Value(c.sCodigoAluno2) : vb::Value::null()},
                       {QStringLiteral("atualizar"), vb::Value::byte(1)},
                       {QStringLiteral("data"), vb::Value::date(vb::fromDate(hoje))},
                       {QStringLiteral("materia"), vb::Value(p.materia)},
                       {QStringLiteral("nome"), textoOuNulo(p.nome)},
                       {QStringLiteral("assunto"), vb::Value(p.assunto)},
                       {QStringLiteral("alvo"), vb::Value(p.alvo)},
                       {QStringLiteral("nota"), vb::Value(nota)},
                       {QStringLiteral("erros"), vb::Value(erros)},
                       {QStringLiteral("acertos"), vb::Value(acertos)},
                       {QStringLiteral("total_minutos"), vb::Value(minutos)},
                       {QStringLiteral("pendente"), vb::Value::byte(c.lRespostaPendente ? 1 : 0)},
                       {QStringLiteral("grava_teste_detalhe"), vb::Value::byte(p.grava_teste_detalhe)}});
        // Only the value 1 stores the answers, though the grade row keeps whatever value the
        // project has. They carry the same codigo_aula and codigo_aluno as the grade row, which is
        // how a later replacement finds them.
        if (p.grava_teste_detalhe == 1 && c.colExeTela) {
            for (const auto& tela : *c.colExeTela) {
                if (!tela || !tela->temRespostas())
                    continue;
                for (const auto& resposta : *tela->ColExeObjetos.get()) {
                    if (resposta)
                        insereResposta(*bd, TipoBancoNotas::Notas, p.codigo, aluno, tela->codigo, *resposta);
                }
            }
        }
        // The grade counts as recorded from here on; an exception before this line leaves the
        // transaction uncommitted.
        t.commit();
        bd->close();
        return true;
    } catch (const vb::VbError& e) {
        // Failures to open the file arrive here too, as the opening is inside the try. Exceptions
        // of other types pass on to the caller.
        qWarning().noquote() << "A nota não pôde ser gravada em" << arquivo << ":" << e.description;
        return false;
    }
}
