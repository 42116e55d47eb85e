#pragma once
// The optional components the player checks at start, before the project database is
// opened: the speech recogniser, the Flash control and the web browser. No check shows a
// message or stops the player, and no installer is ever run.

// Flags the rest of the player consults for the whole run.
struct Componentes {
    bool lExisteSpeech = false;   // voice commands and the speech object functions
    bool lExisteIE = false;       // presentation windows with the web browser box
    bool lExisteFlash = false;    // Flash movies play (else they show a placeholder)
};

// VerificaReconhecimentoVoz: whether the player's speech can be used: the voice that
// speaks texts; voice commands and read-along need the recogniser besides.
bool VerificaReconhecimentoVoz();

// VerificaFlash: whether Flash movies can play: the web browser can be used (they play in
// its pages, through the Ruffle emulator) and the Ruffle files are there. When they
// cannot, the reason goes to the error output once and Flash objects show a placeholder;
// the Windows installer of the Flash control is never run.
bool VerificaFlash();

// VerificaExplorer: whether the embedded web browser can be used: the browser's library, Qt
// WebEngine's helper program and its resources are there, and its helper process can start
// here (controls::motivoMotorWebIndisponivel says why not).
bool VerificaExplorer();

// True when the browser's library (libtrovoweb.so, on Qt WebEngine) is there: the player was
// built with Qt WebEngine and the library is beside it. It is not loaded by this check.
bool construidoComNavegador();

// The three checks in the start-up's order: speech, Flash, browser.
Componentes VerificaComponentes();
