#pragma once
// The check of the shown screen's exercises before the learner may leave it
// (testaExerciciosTela): completeness of every kind, correction of the fill-in blanks and
// rotating pictures, the tests and links, the score against the screen's aim, the
// attempts and the verdict.
#include <QString>

struct ContextoExercicios;
class controle;

// The built-in texts of the check.
inline const QString kMsgFaltaSelecionar = QStringLiteral("Falta selecionar alternativa correta !");
inline const QString kMsgFaltaLiga = QStringLiteral("Falta completar o exercício de ligar os pontos !");
inline const QString kMsgFaltaDissertativa = QStringLiteral("Falta preencher questão dissertativa !");
inline const QString kMsgFaltaPreenche = QStringLiteral("Existe preenchimento em branco ! Preencha antes de prosseguir");
inline const QString kMsgFaltaGira = QStringLiteral("Você não escolheu uma figura no objeto Dora Zurora !");
inline const QString kMsgFaltaArrastar = QStringLiteral("Você não completou  Arrastar-Soltar !");
inline const QString kMsgFaltaArrastarN = QStringLiteral("Você não completou  Arrastar#Soltar !");
inline const QString kMsgParabens = QStringLiteral("Parabéns !");
inline const QString kMsgAbaixoMeta =
    QStringLiteral("O seu acerto foi inferior à meta estabelecida pelo professor. Tente de novo");
inline const QString kMsgTentativasEsgotadas = QStringLiteral("Número de Tentativas Esgotadas !");
inline const QString kMsgErrosNaTela = QStringLiteral("Ainda existem erros na tela");
inline const QString kMsgAlternativasIncorretas =
    QStringLiteral("Existem alternativas incorretas. Refaça os exercícios");

// An essay holds no text when its box is empty or holds blanks alone: it is no answer yet,
// never recorded on any road, and waits for the learner like every exercise not answered.
inline bool dissertativaSemTexto(const QString& texto)
{
    return texto.trimmed().isEmpty();
}

// testaExerciciosTela: -1 keeps the learner on the screen; any other value (0, or the
// screen's score in percent) lets the move go on. Runs on `janela`, the window of the
// shown screen; every message goes through the message box with its sound handed over
// first. A step that fails is passed over; a condition that cannot be read counts as not
// met. A screen with nothing to weigh (essays only) reaches no aim and is never retried.
// In an exam-style lesson the answers given are recorded and an exercise not answered yet
// is left out, so that his later answer is the one that counts.
double testaExerciciosTela(ContextoExercicios& ctx, controle& janela);

// registraRespostasAoFechar: the lesson is closed on the shown screen (Alt+F4, "Sair",
// the close box). In register mode the answers the learner gave on it go into the register
// as leaving the screen takes them: each judged as the check judges it, silently (no
// message, no retry, nothing that blocks the close); an exercise he has not answered is
// not taken, so that it waits for his answer at the next start.
void registraRespostasAoFechar(ContextoExercicios& ctx, controle& janela);

// tiraBrancos: the text without its spaces (other characters, tabs included, stay).
QString tiraBrancos(const QString& texto);
