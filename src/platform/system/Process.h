#pragma once
// Starting other programs: always a program file and a list of arguments, never a shell.
// Started programs inherit the player's environment (but for the player's own Vulkan
// setting, see Vulkan.h), current folder, standard output and
// standard error; their standard input is empty. No other file descriptor of the player
// (the project database, the single-instance lock, ...) reaches them: every descriptor
// above 2 is marked close-on-exec in the child before the program starts.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace sys {

struct Command {
    QString program;
    QStringList arguments;
    QString workingDirectory; // empty: the player's own
};

// Splits a parameter text into words as a POSIX shell splits the words of a simple
// command, without running one: blanks, tabs and line breaks separate words; '...' keeps
// its text literally; "..." keeps its text, a backslash escaping only $ ` " \ and a line
// break; outside quotes a backslash makes the next character literal (a backslash and a
// line break vanish). Nothing is expanded ($, *, ~ stay as typed) and operators (; | &
// < >) are ordinary characters. nullopt for an unterminated quote.
std::optional<QStringList> splitWords(const QString& text);

// The program with the words of the parameter text; nullopt when the text does not split.
std::optional<Command> makeCommand(const QString& program, const QString& parameters);

// ExecutaEspera: starts the program and waits for it to start and then to end. limiteMs
// above 0 limits the whole wait, otherwise there is no limit. True when the program ended
// within the limit (whatever its exit code); false at once when it cannot be started, and
// false when the limit passes, the program then going on by itself. A wait for input idle
// has no equivalent here, so esperaOcioso also waits for the end; a started program opens
// its windows as it chooses, so oculta has no effect. Blocks the calling thread, with no
// event processing, as the original did.
bool ExecutaEspera(const Command& command, int32_t limiteMs, bool esperaOcioso, bool oculta);

// The platform's shell function: starts the program and goes on at once. True when it
// started.
bool startProgram(const Command& command);

} // namespace sys
