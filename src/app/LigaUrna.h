#pragma once
// The ballot box in the run: its files per screen, the voter keypad, the counting of a
// clicked vote, the recording, cancelling and restoring of an identified voter's vote,
// the time-out note and the votes report, connected to the screen loading, the
// activation, the function codes, the navigation and the window.
struct EstadoPlayer;
struct ControleServicos;
namespace forms { class Dialogs; }

// Makes the ballot of the run and connects its hooks; called once the loading, the
// navigation and the activation are made.
void preparaUrna(EstadoPlayer& p, forms::Dialogs& dialogs);

// The window's ballot hooks: the keypad with its cancel button hidden, closing the files.
void ligaUrnaJanela(EstadoPlayer& p, ControleServicos& s);
