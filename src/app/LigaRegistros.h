#pragma once
// The learner's records in the run: the progress file of a learner named on the command
// line or chosen in the identification window, opened at the start and read back, and the hooks through which the screen
// loaders, the activation exits and the end of the lesson reach it.
#include <QString>
#include <functional>

struct EstadoPlayer;
namespace forms { class Dialogs; }

// How a refused progress file is reported: the message, the file or code it concerns and
// the reason for the console.
using FalhaProgresso = std::function<void(const QString& mensagem, const QString& local, const QString& motivo)>;

// Connects the progress hooks of the screen loading, the activation and the navigation;
// called once they are made. At the end of a lesson whose grades folder and learner are
// known, the grade is recorded in his grades file.
void preparaRegistros(EstadoPlayer& p, forms::Dialogs& dialogs);

// The progress file of the learner the command line names, in the project's grades
// folder: checked when it exists, else created; then opened for the run and read back
// into the register and the saved object states. False, after its message, when the
// file cannot be used: the player then ends.
bool abreProgressoDaLinha(EstadoPlayer& p, forms::Dialogs& dialogs);

// The progress file of a user in a grades folder (a name the lesson gives, or a folder the
// user chose): checked when it exists, else created; then opened for the run and read back
// into the register and the saved object states. False after `falha` when the file cannot
// be used; nothing is left open then.
bool abreProgressoUsuario(EstadoPlayer& p, const QString& pasta, const QString& codigoUsuario, const FalhaProgresso& falha);

// The identification window of a project that asks who the user is: the user and his
// folder chosen there, his progress file opened. False when nobody identified (Cancel, a
// close of the window): the player ends.
bool identificaUsuario(EstadoPlayer& p, forms::Dialogs& dialogs);
