#pragma once
// The autorun launcher's decision: start the player, the installer, or nothing, after checking
// the installation and warning when the display does not run with small fonts.
//
// Everything the launcher looks at or shows comes through the interfaces below, so the whole
// decision runs against scripted answers in tests and against the machine in the program.
#include <QByteArray>
#include <QString>
#include <optional>

namespace launcher {

// What the display-resolution source gave.
struct DisplayDpi {
    bool keyPresent = false;                // the source could be opened
    std::optional<quint32> logPixels;       // NT platform: the number, when it could be read
    std::optional<QByteArray> dpiLogicalX;  // Windows 95/98/Me: the text, when it could be read
};

// The machine as the launcher sees it.
class Environment {
public:
    virtual ~Environment() = default;
    // True when the component the player needs can be opened for reading.
    virtual bool componentPresent() = 0;
    virtual bool platformNT() = 0;
    virtual DisplayDpi displayDpi() = 0;
    // True when the installed player's settings exist (VerificaInstalacao).
    virtual bool playerInstalled() = 0;
};

// The message boxes the launcher may show.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A Yes/No question with Yes as the default; true when the answer is Yes.
    virtual bool askYesNo(const QString& title, const QString& text) = 0;
    // An error with an OK button.
    virtual void report(const QString& title, const QString& text) = 0;
};

// Starts a program given by its absolute path, without arguments and without waiting.
class Starter {
public:
    virtual ~Starter() = default;
    // True when the program was started.
    virtual bool start(const QString& absoluteProgram) = 0;
    // True when a file of that name is there (whether it starts is another matter).
    virtual bool present(const QString& absoluteProgram) = 0;
};

enum class Program { None, Player, Installer };

struct Decision {
    Program program = Program::None;
    bool warned = false;  // the display warning was shown
    bool componentPresent = true;  // false: the installer was chosen for the missing component
};

// Title of the launcher's message boxes.
QString tituloErro();
// Text of the warning about a display that does not run with small fonts.
QString avisoVideo();
// Start of the message shown when a program cannot be started; the program's path follows.
QString falhaInicio();
// What to say when the player is not in `folder` (the launcher's own) and, when
// `semInstalador`, no installer either: what is missing and how to install it.
QString faltaVisualizador(const QString& folder, bool semInstalador);
// What to say when the component the player needs is missing and `folder` holds no
// installer: what is missing and how to install it.
QString faltaComponente(const QString& folder);

// File name of each program, looked up only in the launcher's own folder.
QString programFileName(Program program);

// Decides what to start. The component is checked first: when it is missing the installer is
// chosen at once, without looking at the display or asking anything.
Decision decide(Environment& environment, Dialogs& dialogs);

// Decides, then starts the chosen program from launcherFolder. A copied lesson carries the
// player beside the launcher but no installer: where the installer was chosen only because
// the player is not installed and is not there, the player beside the launcher starts
// instead. Returns the process exit code: 0, or 1 when nothing could be started (a program
// that is missing, said with what is missing and how to install it, or one that does not
// start, reported with its path).
int run(Environment& environment, Dialogs& dialogs, Starter& starter, const QString& launcherFolder);

}  // namespace launcher

// True when the display counts as running with small fonts (exactly 96 dots per inch).
// On the NT platform a missing source passes and an unreadable value fails; on the older
// platforms both fail. The older platforms' text is read like strtol in base 10.
bool VerificaFontes(bool lPlataformaNT, const launcher::DisplayDpi& dpi);
