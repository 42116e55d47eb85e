#pragma once
// The learner's records in the run: the progress file of a learner named on the command
// line, opened at the start and read back, and the hooks through which the screen
// loaders, the activation exits and the end of the lesson reach it.
struct EstadoPlayer;
namespace forms { class Dialogs; }

// Connects the progress hooks of the screen loading, the activation and the navigation;
// called once they are made. At the end of a lesson whose grades folder and learner are
// known, the grade is recorded in his grades file.
void preparaRegistros(EstadoPlayer& p, forms::Dialogs& dialogs);

// The progress file of the learner the command line names, in the project's grades
// folder: checked when it exists, else created; then opened for the run and read back
// into the register and the saved object states. False, after its message, when the
// file cannot be used: the player then ends.
bool abreProgressoDaLinha(EstadoPlayer& p, forms::Dialogs& dialogs);
