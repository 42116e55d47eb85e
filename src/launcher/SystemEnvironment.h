#pragma once
// The launcher's view of this machine: the settings that name what it checks, and the real
// environment, message boxes and program start behind the interfaces of trovostart.h.
#include "trovostart.h"

#include <QProcessEnvironment>
#include <QString>
#include <optional>

namespace launcher {

// Settings, read from environment variables; an unset or empty variable gives the default.
struct Settings {
    // TROVOSTART_COMPONENTE: a file that must be openable for the player to run.
    // Default: the Qt Multimedia library beside the Qt Core library in use (see
    // defaultComponentFile).
    QString componentFile;
    // TROVOSTART_DPI: the display's logical DPI as a whole number, in place of the primary
    // screen's. A text that is not a whole number counts as an unreadable value.
    std::optional<QString> dpi;
    // TROVOSTART_INSTALACAO: the file whose existence means the player is installed.
    // Default: the player's settings file of the launcher's installation, else the
    // system-wide one (see defaultInstalledFile).
    QString installedFile;
#ifdef TROVOSTART_TEST_HOOK
    // TROVOSTART_TESTE_RESPOSTA (only in the tests' build of the launcher): when set, no
    // message box opens; every box is written to the standard error and the warning is
    // answered Yes when the value is "sim" or "yes", No otherwise.
    std::optional<bool> testAnswer;
#endif

    // launcherFolder: the folder of the launcher program.
    static Settings fromEnvironment(const QProcessEnvironment& environment, const QString& launcherFolder);
};

// The component the player needs and the launcher itself never loads: the Qt Multimedia
// library (libQt6Multimedia.so.6) in the folder of the Qt Core library this program runs
// with, the folder the player's libraries are loaded from as well. Empty when the Qt Core
// library cannot be found.
QString defaultComponentFile();
// The settings file of organisation "Lumitrovo Visualizador", application "Mirelpa", whose
// existence marks an installed player. An installation under a prefix (scripts/install.sh
// PREFIX: the programs in PREFIX/bin, the file in PREFIX/etc/xdg) keeps it beside the
// launcher's folder: <launcherFolder>/../etc/xdg/Lumitrovo Visualizador/Mirelpa.conf, taken
// when it exists. Otherwise the system-wide file (/etc/xdg/Lumitrovo Visualizador/Mirelpa.conf),
// which is also the one of the prefix "/".
QString defaultInstalledFile(const QString& launcherFolder);
// The system-wide file alone.
QString systemInstalledFile();

// The lesson the launcher was started on: its own folder when it holds the project database
// "trovo.mdb" (a CD carrying the programs beside the lesson), else the current folder when it
// holds one (an installed launcher started from the lesson's folder); the name's letter case
// does not matter. Empty when neither holds a lesson.
QString lessonFolder(const QString& launcherFolder, const QString& currentFolder);
// The folder to name in TROVO_PASTA for the programs the launcher starts: that lesson, unless
// the variable already names a folder in `environment`. Empty when nothing is to be set.
QString lessonToPass(const QProcessEnvironment& environment, const QString& launcherFolder,
                     const QString& currentFolder);

// The machine: the NT branch of the display check, with the primary screen's logical DPI
// (the desktop's Xft.dpi when it sets one, else the X screen's resolution).
class SystemEnvironment : public Environment {
public:
    explicit SystemEnvironment(Settings settings);
    bool componentPresent() override;
    bool platformNT() override;
    DisplayDpi displayDpi() override;
    bool playerInstalled() override;

private:
    Settings m_settings;
};

// Real message boxes without an owner window.
class MessageBoxDialogs : public Dialogs {
public:
    bool askYesNo(const QString& title, const QString& text) override;
    void report(const QString& title, const QString& text) override;
};

#ifdef TROVOSTART_TEST_HOOK
// The test hook's boxes: written to the standard error, the question answered from a setting.
class AnsweringDialogs : public Dialogs {
public:
    explicit AnsweringDialogs(bool answerYes);
    bool askYesNo(const QString& title, const QString& text) override;
    void report(const QString& title, const QString& text) override;

private:
    bool m_answerYes;
};
#endif

// Starts the program detached, by its absolute path, with no shell and no arguments.
class DetachedStarter : public Starter {
public:
    bool start(const QString& absoluteProgram) override;
    bool present(const QString& absoluteProgram) override;
};

}  // namespace launcher
