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
    // Default: the Qt Widgets shared library in use.
    QString componentFile;
    // TROVOSTART_DPI: the display's logical DPI as a whole number, in place of the primary
    // screen's. A text that is not a whole number counts as an unreadable value.
    std::optional<QString> dpi;
    // TROVOSTART_INSTALACAO: the file whose existence means the player is installed.
    // Default: the system-wide settings file of the player (see defaultInstalledFile).
    QString installedFile;
    // TROVOSTART_TESTE_RESPOSTA (test hook only): when set, no message box opens; every box is
    // written to the standard error and the warning is answered Yes when the value is "sim"
    // or "yes", No otherwise.
    std::optional<bool> testAnswer;

    static Settings fromEnvironment(const QProcessEnvironment& environment);
};

// The Qt Widgets shared library this program runs with, as a canonical path (empty when it
// cannot be found).
QString defaultComponentFile();
// The system-wide settings file of organisation "Lumitrovo Visualizador", application "Mirelpa".
QString defaultInstalledFile();

// The machine: the NT branch of the display check, with the primary screen's logical DPI.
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

// The test hook's boxes: written to the standard error, the question answered from a setting.
class AnsweringDialogs : public Dialogs {
public:
    explicit AnsweringDialogs(bool answerYes);
    bool askYesNo(const QString& title, const QString& text) override;
    void report(const QString& title, const QString& text) override;

private:
    bool m_answerYes;
};

// Starts the program detached, by its absolute path, with no shell and no arguments.
class DetachedStarter : public Starter {
public:
    bool start(const QString& absoluteProgram) override;
};

}  // namespace launcher
