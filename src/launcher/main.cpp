// trovostart: the autorun launcher. Starts the player, or the installer when the player is not
// installed or a component it needs is missing, after warning about the display's resolution.
#include "SystemEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const launcher::Settings settings =
        launcher::Settings::fromEnvironment(QProcessEnvironment::systemEnvironment(),
                                            QCoreApplication::applicationDirPath());
    launcher::SystemEnvironment environment(settings);
    std::unique_ptr<launcher::Dialogs> dialogs = std::make_unique<launcher::MessageBoxDialogs>();
#ifdef TROVOSTART_TEST_HOOK
    // The tests' build answers its boxes from a setting instead of showing them.
    if (settings.testAnswer)
        dialogs = std::make_unique<launcher::AnsweringDialogs>(*settings.testAnswer);
#endif
    // The started program inherits this environment: the player is told the lesson's folder
    // (its own folder is the installation's, which holds no lesson).
    const QString lesson = launcher::lessonToPass(QProcessEnvironment::systemEnvironment(),
                                                  QCoreApplication::applicationDirPath(), QDir::currentPath());
    if (!lesson.isEmpty())
        qputenv("TROVO_PASTA", QFile::encodeName(lesson));
    launcher::DetachedStarter starter;
    return launcher::run(environment, *dialogs, starter, QCoreApplication::applicationDirPath());
}
