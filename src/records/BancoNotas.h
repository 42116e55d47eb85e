#pragma once
// The learner's files: the grades database (one grade per project and learner, written at
// the end of a lesson) and the progress database (kept open while an identified learner
// works, read back at his next start). Both are encrypted SQLite files under one name
// rule, ending in ".mdb", each kind with its own key (a setting of the player).
//
// Tables, fields in order (every field may be Null):
//   PROJ_USU        codigo_aula, codigo_aluno, codigo_aluno2, atualizar, data, materia,
//                   nome, assunto, alvo, nota, pendente, erros, acertos, total_minutos,
//                   grava_teste_detalhe
//   TESTE_PROJ_USU  codigo_aula, codigo_aluno, tela, tipoobj, indice, indice_obj,
//                   indice_par, peso, pendente, certoerrado, indice_soltar, resposta,
//                   textopreenchido, alternativa_selecionada, preenchimento, unicode
//                   (+ pendente_arrl in the progress database)
//   OBJ_PROJ_USU    tela, tipoobj, indice, desativado                 (progress only)
//   LINK_PROJ_USU   tela, titulo, erros, acertos, total_minutos, nota (progress only)
// Codes and screen codes compare without letter case, as the searches of the files always
// did; field lengths are not enforced (a longer value is kept whole).
#include "model/ExeTela.h"
#include "platform/vb/Value.h"

#include <QString>
#include <functional>
#include <memory>

namespace db {
class Database;
}

enum class TipoBancoNotas {
    Notas,     // the grades database
    Progresso, // the progress database
};

// The messages of the callers that check or create a file.
inline const QString kMsgProgressoNaoCorresponde = QStringLiteral(
    "Já existe uma arquivo para este usuário e este arquivo não corresponde ao arquivo de notas. "
    "Selecione outro usuário ou pasta");
inline const QString kMsgNaoCriouArquivo = QStringLiteral(
    "Não foi possível criar o arquivo na pasta selecionada. Verifique se o drive está protegido ou "
    "selecione outra pasta");
// A file the earlier Windows version wrote (an Access database): %1 is the file.
inline const QString kMsgArquivoNotasAntigo = QStringLiteral(
    "O arquivo %1 foi gravado pela versão anterior do Lumitrovo para Windows e não pode ser atualizado. "
    "Selecione outro usuário ou pasta");
// A user or project code that cannot be part of a file name: %1 is the code, its hidden
// characters written out (paths::showHiddenCharacters).
inline const QString kMsgCodigoInvalidoArquivo = QStringLiteral(
    "O código \"%1\" não pode fazer parte do nome de um arquivo (contém \"..\", separadores de pasta, "
    "caracteres invisíveis, de controle, de quebra de linha ou de direção do texto, só pontos e espaços "
    "ou um destes: : * ? \" < > |)");

// The file name of a project's grade or progress file for a learner: the folder, the user
// code padded with blanks to 12 characters (a longer code whole), the project code and
// ".mdb", joined with nothing between them.
QString NomeArquivoNotas(const QString& pasta, const QString& codigoUsuario, const QString& codigoProjeto);

// Whether a code may become part of a file name: no path separator, no "..", not only dots
// and blanks, no hidden character or mark alone (paths::holdsHiddenCharacters) and none of
// : * ? " < > |.
bool CodigoSeguroParaArquivo(const QString& codigo);

// Whether a file starts like an Access database (written by the earlier Windows version).
bool ArquivoDeAccess(const QString& arquivo);

// A file whose key is not the configured one (or whose first page is damaged, which the
// engine cannot tell apart): %1 is the file.
inline const QString kMsgSenhaNaoAbre =
    QStringLiteral("Não foi possível abrir o arquivo %1: a senha configurada não abre este arquivo.");

// Creates a new file of the kind with its tables, encrypted with `senha` and readable by
// its owner only. The file is made whole under a hidden name in the same folder and only
// then takes its name, so a creation cut short at any moment leaves no file or the whole
// one. False on any failure (a file of that name holds something, the folder is missing,
// the disk refuses); a file that holds no table at all (see ConfereBancoNotas) is
// replaced.
bool CriaBancoNotas(const QString& arquivo, const QString& senha);
bool CriaBancoNotasCBT(const QString& arquivo, const QString& senha);

// What the check of an existing file found, with the reason for the console.
struct ConferenciaBanco {
    enum class Estado {
        Valido,         // a file of the kind
        NaoCriado,      // opens with the key but holds no table at all: not yet created
        SenhaErrada,    // an encrypted file the key does not open
        NaoCorresponde, // another kind, another layout, damaged, or holding objects not ours
    };
    using enum Estado;
    Estado estado = Estado::NaoCorresponde;
    QString motivo;
};

// The check of an existing file: it opens with `senha` (its triggers never run), holds no
// schema object that the player never makes (a trigger, a view, a virtual table, an index
// of its own), and has PROJ_USU with codigo_aluno2, TESTE_PROJ_USU with peso, pendente,
// indice_par, indice_obj, alternativa_selecionada, preenchimento and unicode, and
// (progress) OBJ_PROJ_USU; names compare without letter case, other tables and fields are
// allowed.
ConferenciaBanco ConfereBancoNotas(const QString& arquivo, const QString& senha, TipoBancoNotas tipo);
// A learner's file ready to be written: an existing one checked, a missing one (or one that
// holds nothing yet) created, `antesDeCriar` (when given) run first. Valido when the file is
// ready; NaoCriado when the creation failed; otherwise what the check found.
ConferenciaBanco PreparaBancoNotas(const QString& arquivo, const QString& senha, TipoBancoNotas tipo,
                                   const std::function<void()>& antesDeCriar = {});

// Whether the check finds a file of the kind.
bool ValidaBancoNotas(const QString& arquivo, const QString& senha);
bool ValidaBancoNotasCBT(const QString& arquivo, const QString& senha);

// Opens a checked file for reading and writing; every write waits for the disk, and the
// file's triggers never run.
std::unique_ptr<db::Database> AbreBancoNotas(const QString& arquivo, const QString& senha);

// A text for a field of these files: an empty text is stored as Null (a field that takes
// no empty text then still takes the row).
vb::Value textoOuNulo(const QString& texto);

// One answer of the register as a TESTE_PROJ_USU row of the file's kind: the grades
// database keeps an essay's document in textopreenchido and every other kind's typed text
// in preenchimento, and marks essays pending; the progress database keeps the typed text
// when there is one, else the essay's document, and the answer's own pending marks.
// Documents are stored as code-page 1252 text, one character per byte (unicode = 1).
void insereResposta(db::Database& bd, TipoBancoNotas tipo, const QString& codigoAula, const QString& codigoAluno,
                    const QString& tela, const ExeObjeto& r);

// The essay document back from a stored row: with unicode 1 the text's code-page 1252
// bytes, else the stored content as it is.
QByteArray documentoGravado(const QString& texto, const QByteArray& bruto, int unicode);
