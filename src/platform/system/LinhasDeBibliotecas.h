#pragma once
// The English lines the libraries under the player write on the console when a lesson's file
// is cut or lies (libpng's "Read Error", libjpeg's "Premature end of JPEG file"), when the
// machine has no sound card (ALSA's "cannot find card", Qt Multimedia's "No audio device
// detected") or when a sound or a film cannot be played (Qt Multimedia's warnings). The
// player says each such fault once, in Portuguese, by its own line; the library's line is
// kept for the developer under the logging category "trovo.bibliotecas", off unless
// QT_LOGGING_RULES turns it on ("trovo.bibliotecas.debug=true"). libpng's errors, which it
// writes itself on the standard error, go under that category in any program this file is
// linked into (its png_set_error_fn comes before libpng's).
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcBibliotecas)

// The message `texto` of the category in `contexto` is a library's English line about a
// lesson's file or the machine's sound, said otherwise by the player.
bool linhaDeBiblioteca(const QMessageLogContext& contexto, const QString& texto);

// ALSA's own lines (written on the standard error, not through Qt) go under the same category
// from now on, when ALSA is on the machine: its sinks are loaded later by the sound system,
// into this same copy of the library. Once per process.
void calaAlsa();

// OpenAL's own lines (a sound sink the sound system may choose without PulseAudio), written on
// the standard error, are off unless the developer asked for them. It changes the environment:
// called while the process has one thread only.
void calaOpenAl();
