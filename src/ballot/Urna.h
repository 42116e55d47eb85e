#pragma once
// The ballot box: the vote-counting databases of a ballot screen (a main file and its
// copy, encrypted with the ballot key setting), counting a clicked vote, recording and
// cancelling the vote of an identified voter, and restoring that vote when a screen is
// shown again. Everything runs on the player's one thread.
//
// Files: for a screen whose arquivo_contagem names the folder F and whose code is C, the
// main file F + C + ".mdb" and the copy F + C + "_copia.mdb", both below the records root
// (see loading/ArquivoUrna.h). Tables, every field may be Null:
//   votos_urna        urna (20), zona (20), nomeurna (50)          created empty
//   votos_soma        projeto (20), tela (20), contador, consistencia   key (projeto, tela)
//   votos_objetos     projeto (20), tela (20), indice, contador     key (projeto, tela, indice)
//   votos_individuos  projeto (20), tela (20), indice, individuo (20), data, hora
//                     key (projeto, tela, individuo)
// Texts longer than their width are refused by the file, counters are 32-bit, and codes
// compare without letter case.
//
// Writing: each vote is one transaction in the main file, then one in the copy; a failure
// in the main file leaves it as it was and the copy untouched, a failure in the copy leaves
// the main file with the vote. Each has its own message.
#include "model/Modelo.h"
#include "platform/paths/PathMapper.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class Database;
}
namespace forms {
class ModalForm;
}
class controle;

inline const QString kMsgPastaVotos = QStringLiteral("Não foi possível criar a pasta %1 para contabilização de votos");
inline const QString kMsgCriaVotos =
    QStringLiteral("Não foi possível criar o arquivo de contabilização de votos em %1");
inline const QString kMsgAbreVotos =
    QStringLiteral("Não foi possível abrir o arquivo de contabilização de votos em %1");
inline const QString kMsgGravaVoto =
    QStringLiteral("Não foi possível gravar a informação no banco de dados. Registro anulado");
inline const QString kMsgGravaCopia = QStringLiteral(
    "Não foi possível gravar a informação na cópia do banco de dados. Registro foi registrado, mas o sistema não "
    "possui cópia de segurança confiável");
inline const QString kMsgErroVoto = QStringLiteral("Erro confirmando voto");
inline const QString kMsgErroVotoCopia = QStringLiteral(
    "Erro confirmando voto na cópia de segurança. Voto foi confirmado, mas sistema não possui cópia de segurança "
    "confiável");
inline const QString kMsgCopiaDesigual = QStringLiteral(
    "A cópia de segurança da contabilização de votos em %1 difere do arquivo principal e não pôde ser atualizada. "
    "O sistema não possui cópia de segurança confiável");
inline const QString kMsgVotoRealizado = QStringLiteral("Voto já realizado, portanto não será computado");
inline const QString kMsgVotoCancelado = QStringLiteral("Voto cancelado");

// What the ballot needs of the player around it.
struct ServicosUrna {
    // The program's message box, title "Lumitrovo - Apresentação", OK only.
    std::function<void(const QString& texto)> exibeMensagem;
    // The same box with "Sim" and "Não": true for "Sim".
    std::function<bool(const QString& texto)> perguntaSimNao;
    // Closes the start-up backdrop when it is still shown, so that a message is seen.
    std::function<void()> escondeFundo;
    // Shows one of the ballot's windows modally and returns when it has closed.
    std::function<void(forms::ModalForm&)> mostraModal;
    // The clock: date and time of a vote. Empty: the system's clock.
    std::function<QDateTime()> agora;
};

struct ContextoUrna {
    ContextoUrna(EstadoModelo& modelo, const paths::PathMapper& mapa) : modelo(modelo), mapa(mapa) {}
    ~ContextoUrna();

    EstadoModelo& modelo;
    const paths::PathMapper& mapa;
    db::Database* objBdProjeto = nullptr; // the lesson's screens and their ballot folders
    QString senhaUrna;      // the key of the ballot files; never logged or shown
    QString sSenhaFimVoto;  // the end-of-voting password; never logged or shown
    QString sVotoCancelado = QStringLiteral("999999");
    ServicosUrna servicos;

    // The shown screen's ballot: the main file and its copy.
    std::unique_ptr<db::Database> objBdVotos;
    std::unique_ptr<db::Database> objBdVotosCopia;

    QDateTime agora() const;
    void mensagem(const QString& texto) const;
};

// The screen being loaded gets its ballot: its folder made to end in "\", the folder and
// both files made when missing, both files opened into objBdVotos and objBdVotosCopia.
// Otherwise the failure is said and arquivo_contagem is emptied (no ballot on this showing).
// A copy that differs from the main file (the player ended between the two writes of a
// vote) is made again from the main file; when it cannot be, that is said and the ballot
// goes on.
void PreparaContagemVotos(ContextoUrna& u, LTtela& tela);

// Creates the main file `arquivo` with its tables and then its copy `copia` (a whole copy
// through the database's backup). An older copy at that name is first renamed aside with
// a time stamp, never replaced by an empty file. False on any failure, without a message.
bool CriaBancoVotos(ContextoUrna& u, const QString& arquivo, const QString& copia);

// Opens the main file and the copy of the screen and checks the main file's format
// (votos_soma with projeto, votos_urna with nomeurna). False, without a message, when a
// file cannot be opened or the format is wrong (both then closed).
bool AbreBancoVotos(ContextoUrna& u, const LTtela& tela);

// Closes both files of the shown screen's ballot.
void fechaBancosVoto(ContextoUrna& u);

// A click on counter animation Index of a ballot screen: counted at once in both files, or
// handed to the voter keypad when the screen asks for identification.
void ContaVoto(ContextoUrna& u, controle& janela, int32_t Index);

// The option Index recorded as the vote of the window's identified voter, in both files.
void AtualizaTelaVoto(ContextoUrna& u, controle& janela, int32_t n);

// The identified voter's vote taken back out of both files and the choice cleared.
void CancelaVoto(ContextoUrna& u, controle& janela);

// A screen shown in a project whose voters identify on entry: the identified voter's
// recorded vote on it restored (framed, confirmed, the vote timer armed), or the keypad
// for the next voter; then the screen time starts.
void votoNaEntrada(ContextoUrna& u, controle& janela, const LTtela& tela, const std::function<void()>& mostraTeclado);

// The pieces the ballot's writers share. Each runs inside the caller's transaction.
namespace votos {
// The voter's recorded option on the screen (0 for a Null option); nullopt when he has no
// row there.
std::optional<int32_t> opcaoDoEleitor(db::Database& bd, const QString& projeto, const QString& tela, const QString& individuo);
// The screen's total and option n's counter each one up (created at 1); the total takes
// `consistencia`.
void somaVoto(db::Database& bd, const QString& projeto, const QString& tela, int32_t n, int32_t consistencia);
// The screen's total and option n's counter each one down; a row that reaches 0 goes.
void retiraVoto(db::Database& bd, const QString& projeto, const QString& tela, int32_t n);
// The voter's row (option n at `quando`) and the counts up.
void registraVoto(db::Database& bd, const QString& projeto, const QString& tela, const QString& individuo,
                  int32_t n, int32_t consistencia, const QDateTime& quando);
// Deletes the voter's row; false when he had none.
bool apagaEleitor(db::Database& bd, const QString& projeto, const QString& tela, const QString& individuo);
} // namespace votos
