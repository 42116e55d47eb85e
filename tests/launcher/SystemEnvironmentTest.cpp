// The launcher's settings, its view of this machine and its real message boxes.
#include "launcher/SystemEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using launcher::Settings;
using launcher::SystemEnvironment;

// Builds an environment holding nothing but the given variables. Nothing comes from the
// environment the tests run in, so a variable set in the shell cannot change a result.
QProcessEnvironment environmentWith(std::initializer_list<std::pair<const char*, const char*>> vars)
{
    QProcessEnvironment env;
    for (const auto& [name, value] : vars)
        env.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    return env;
}

// Creates or overwrites a file, empty by default; its folder must already exist. The ASSERT needs
// a void function and leaves only this helper, so the calling test goes on after a failure.
void writeFile(const QString& path, const QByteArray& content = {})
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

TEST(LauncherSettings, DefaultsNameTheMultimediaLibraryAndTheSystemSettingsFile)
{
    // A variable set to an empty text must count as unset, so both environments are held to the
    // same defaults.
    for (const QProcessEnvironment& env :
         {environmentWith({}), environmentWith({{"TROVOSTART_COMPONENTE", ""},
                                                {"TROVOSTART_DPI", ""},
                                                {"TROVOSTART_INSTALACAO", ""},
                                                {"TROVOSTART_TESTE_RESPOSTA", ""}})}) {
        const Settings settings = Settings::fromEnvironment(env, QStringLiteral("/opt/trovo/bin"));
        // Canonical paths on both sides, so that two links to the same library file compare equal.
        EXPECT_EQ(QFileInfo(settings.componentFile).canonicalFilePath(),
                  QFileInfo(QStringLiteral(QT_MULTIMEDIA_LIBRARY)).canonicalFilePath());
        // No value means the resolution is asked of the screen.
        EXPECT_FALSE(settings.dpi.has_value());
        EXPECT_EQ(settings.installedFile, QStringLiteral("/etc/xdg/Lumitrovo Visualizador/Mirelpa.conf"));
        EXPECT_FALSE(settings.testAnswer.has_value());
    }
}

TEST(LauncherSettings, VariablesReplaceTheDefaults)
{
    // The variable wins even over an installation beside the launcher.
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("etc/xdg/Lumitrovo Visualizador")));
    // This marker would be chosen if the variable were not set, so the last check below shows
    // which of the two wins.
    writeFile(prefix.filePath("etc/xdg/Lumitrovo Visualizador/Mirelpa.conf"));
    const Settings settings = Settings::fromEnvironment(environmentWith({
        {"TROVOSTART_COMPONENTE", "/opt/trovo/componente"},
        {"TROVOSTART_DPI", "120"},
        {"TROVOSTART_INSTALACAO", "/opt/trovo/instalado"},
    }), prefix.filePath("bin"));
    EXPECT_EQ(settings.componentFile, QStringLiteral("/opt/trovo/componente"));
    EXPECT_EQ(settings.dpi, QStringLiteral("120"));
    EXPECT_EQ(settings.installedFile, QStringLiteral("/opt/trovo/instalado"));
}

TEST(LauncherSettings, TestAnswerIsYesOnlyForSimOrYes)
{
    struct Case {
        const char* value;
        bool yes;
    };
    // Letter case and surrounding spaces do not matter. Other text, "1" included, is an answer of
    // No and not the same as no answer.
    for (const Case& c : {Case{"sim", true}, Case{"YES", true}, Case{" Sim ", true}, Case{"nao", false},
                          Case{"no", false}, Case{"1", false}}) {
        const Settings settings =
            Settings::fromEnvironment(environmentWith({{"TROVOSTART_TESTE_RESPOSTA", c.value}}), QString());
        // Must hold before the value is read below; an unset variable would leave it empty.
        ASSERT_TRUE(settings.testAnswer.has_value()) << c.value;
        EXPECT_EQ(*settings.testAnswer, c.yes) << c.value;
    }
}

TEST(LauncherSettings, AnInstallationUnderAPrefixIsMarkedBesideTheLauncher)
{
    // The launcher in PREFIX/bin finds PREFIX/etc/xdg/...; without that file, the system's.
    QTemporaryDir prefix;
    // The paths are compared as text, so the expected one is brought to its clean form first.
    const QString marker = QDir::cleanPath(prefix.filePath("etc/xdg/Lumitrovo Visualizador/Mirelpa.conf"));
    const QString bin = prefix.filePath("bin");
    // Has to come before the marker is written: it checks the fallback to the system's file while
    // the prefix has none.
    EXPECT_EQ(Settings::fromEnvironment(environmentWith({}), bin).installedFile,
              QStringLiteral("/etc/xdg/Lumitrovo Visualizador/Mirelpa.conf"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(marker).path()));
    writeFile(marker);
    EXPECT_EQ(Settings::fromEnvironment(environmentWith({}), bin).installedFile, marker);
    // An unknown launcher folder gives the system's file even though the marker exists by now.
    EXPECT_EQ(Settings::fromEnvironment(environmentWith({}), QString()).installedFile,
              QStringLiteral("/etc/xdg/Lumitrovo Visualizador/Mirelpa.conf"));
}

TEST(LauncherLesson, TheLessonIsTheLaunchersFolderElseTheCurrentOneElseNone)
{
    QTemporaryDir root;
    const QString cd = root.filePath("cd");
    const QString here = root.filePath("aqui");
    const QString empty = root.filePath("vazia");
    const QString asFolder = root.filePath("pasta");
    // Four folders: two get a lesson file, one stays empty and one gets a folder with the lesson
    // file's name.
    for (const QString& folder : {cd, here, empty, asFolder})
        ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(cd + "/TROVO.MDB");              // written on Windows: the letter case differs
    writeFile(here + "/trovo.mdb");
    ASSERT_TRUE(QDir().mkpath(asFolder + "/trovo.mdb"));   // a folder of that name is no lesson

    struct Case {
        QString launcher;
        QString current;
        QString expected;
    };
    // In the first case both folders hold a lesson and the launcher's wins. The third has no
    // launcher folder and still finds the current one. The last two find nothing and expect an
    // empty text.
    const Case cases[] = {
        {cd, here, cd},
        {empty, here, here},
        {QString(), here, here},
        {asFolder, empty, QString()},
        {empty, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.launcher + " | " + c.current).toStdString());
        // The result is the folder as it was given, not the path of the file found in it.
        EXPECT_EQ(launcher::lessonFolder(c.launcher, c.current), c.expected);
        // With TROVO_PASTA unset, or empty as on the next line, the folder found is passed on
        // unchanged.
        EXPECT_EQ(launcher::lessonToPass(environmentWith({}), c.launcher, c.current), c.expected);
        EXPECT_EQ(launcher::lessonToPass(environmentWith({{"TROVO_PASTA", ""}}), c.launcher, c.current), c.expected);
        // A folder already named is kept: nothing to set.
        EXPECT_EQ(launcher::lessonToPass(environmentWith({{"TROVO_PASTA", "/media/outra"}}), c.launcher, c.current),
                  QString());
    }
}

// Points the settings at a temporary folder of the test's own, so the real machine's library and
// installation play no part.
class LauncherMachine : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Settings settings;

    // Only the paths are set. Neither file exists yet, so each test starts from "absent" and
    // creates what it needs.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        settings.componentFile = dir.filePath(QStringLiteral("componente"));
        settings.installedFile = dir.filePath(QStringLiteral("Mirelpa.conf"));
    }
};

TEST_F(LauncherMachine, ComponentMustBeAnOpenableFile)
{
    // A new SystemEnvironment is built for each check, so it works from the files and settings of
    // that moment.
    EXPECT_FALSE(SystemEnvironment(settings).componentPresent());  // absent
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("componente")));
    // Testing only that the path exists would accept the folder.
    EXPECT_FALSE(SystemEnvironment(settings).componentPresent());  // a folder of that name
    // The folder must go first, or the file of the same name could not be created.
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("componente")));
    writeFile(settings.componentFile);
    EXPECT_TRUE(SystemEnvironment(settings).componentPresent());
    // An empty path counts as an absent component.
    settings.componentFile.clear();
    EXPECT_FALSE(SystemEnvironment(settings).componentPresent());
}

// The canonical paths of the shared libraries the program loads, as the dynamic loader
// resolves them.
QStringList loadedLibraries(const QString& program)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {program});
    // Failure gives an empty list, which the caller must tell apart from a program that does not
    // load the library.
    if (!ldd.waitForFinished(30000) || ldd.exitCode() != 0)
        return {};
    QStringList libraries;
    // From a line such as "libx.so => /usr/lib/libx.so (0x...)" this takes /usr/lib/libx.so. Lines
    // without a path after the arrow, such as "not found", are skipped.
    static const QRegularExpression resolved(QStringLiteral("=> (/\\S+)"));
    for (const QString& line : QString::fromLocal8Bit(ldd.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = resolved.match(line);
        if (match.hasMatch())
            libraries << QFileInfo(match.captured(1)).canonicalFilePath();
    }
    return libraries;
}

TEST_F(LauncherMachine, DefaultComponentIsALibraryThePlayerNeedsAndTheLauncherDoesNotLoad)
{
    // Replaces the fixture's temporary path with the real default, so this test depends on the Qt
    // installed here.
    settings.componentFile = launcher::defaultComponentFile();
    EXPECT_TRUE(SystemEnvironment(settings).componentPresent()) << settings.componentFile.toStdString();
    const QString component = QFileInfo(settings.componentFile).canonicalFilePath();
    EXPECT_EQ(component, QFileInfo(QStringLiteral(QT_MULTIMEDIA_LIBRARY)).canonicalFilePath());

    // Neither build of the launcher loads it, so its absence cannot keep the launcher from
    // running and it can really be found missing.
    for (const char* program : {TROVOSTART_PROGRAM, TROVOSTART_TEST_PROGRAM}) {
        const QStringList loaded = loadedLibraries(QString::fromUtf8(program));
        // Proves that the list was really read: an empty one would let the next check pass without
        // meaning anything.
        ASSERT_TRUE(loaded.contains(QFileInfo(QStringLiteral(QT_CORE_LIBRARY)).canonicalFilePath()))
            << program << ": " << loaded.join(' ').toStdString();
        EXPECT_FALSE(loaded.contains(component)) << program;
    }
}

// The file serves as a marker: its existence is enough and its content is not needed.
TEST_F(LauncherMachine, InstalledWhenTheSettingsFileExistsEvenEmpty)
{
    EXPECT_FALSE(SystemEnvironment(settings).playerInstalled());
    writeFile(settings.installedFile);
    EXPECT_TRUE(SystemEnvironment(settings).playerInstalled());
}

TEST_F(LauncherMachine, DpiSettingGivesTheNumberOrAnUnreadableValue)
{
    struct Case {
        const char* text;
        std::optional<quint32> expected;
    };
    // Spaces around the number are allowed, but the rest must be a whole number without a sign.
    // "96dpi" is therefore unreadable here, although the older platforms' text conversion would
    // take it as 96.
    for (const Case& c : {Case{"96", 96u}, Case{" 120 ", 120u}, Case{"abc", std::nullopt},
                          Case{"96dpi", std::nullopt}, Case{"-96", std::nullopt}}) {
        settings.dpi = QString::fromUtf8(c.text);
        const launcher::DisplayDpi dpi = SystemEnvironment(settings).displayDpi();
        // The key counts as present even when the text is unreadable; that combination makes the
        // launcher warn instead of passing in silence.
        EXPECT_TRUE(dpi.keyPresent) << c.text;
        EXPECT_EQ(dpi.logPixels, c.expected) << c.text;
        // The setting fills only the number, the field read on the NT platform.
        EXPECT_FALSE(dpi.dpiLogicalX.has_value());
    }
}

TEST_F(LauncherMachine, DpiWithoutSettingIsThePrimaryScreens)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The screen is used further down, so the test cannot go on without one.
    ASSERT_NE(screen, nullptr);
    const launcher::DisplayDpi dpi = SystemEnvironment(settings).displayDpi();
    EXPECT_TRUE(dpi.keyPresent);
    ASSERT_TRUE(dpi.logPixels.has_value());
    // The screen gives a fractional resolution and the launcher a whole number, so 95.6 would
    // count as 96.
    EXPECT_EQ(*dpi.logPixels, static_cast<quint32>(qRound(screen->logicalDotsPerInch())));
}

// Runs `act` on the message box once it is open; the box is closed by `act`.
void whenBoxOpens(std::function<void(QMessageBox*)> act)
{
    // On the heap because it outlives this function; it is released once the box has been found.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        // Null until a modal message box is open, in which case the next tick looks again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        // Stopped before `act` runs, so a further tick cannot call it a second time.
        poll->stop();
        poll->deleteLater();
        act(box);
    });
    poll->start();
}

TEST(LauncherMessageBox, WarningIsAYesNoBoxWithoutIconDefaultingToYes)
{
    const QString text = launcher::avisoVideo();
    struct Case {
        const char* name;
        std::function<void(QMessageBox*)> close;
        bool expected;
    };
    // Escape must count as No although Yes is the default button, and Enter presses that default.
    const Case cases[] = {
        {"Yes", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, true},
        {"No", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, false},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, true},
    };
    for (const Case& c : cases) {
        // Shows that the checks inside the lambda ran; if no box were found they would be skipped
        // unnoticed.
        bool seen = false;
        // Capturing by reference works because askYesNo returns only after the box is closed,
        // while these variables still exist.
        whenBoxOpens([&](QMessageBox* box) {
            seen = true;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Erro"));
            EXPECT_EQ(box->text(), text);
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            // defaultButton() returns a QPushButton and button() a QAbstractButton, so one is cast
            // to compare the two pointers as the same type.
            EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
            EXPECT_EQ(box->parentWidget(), nullptr);
            // The launcher speaks Portuguese, its buttons too, whatever the system's language.
            EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("Sim"));
            EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("Não"));
            // Last, since it ends the box that the checks above look at.
            c.close(box);
        });
        launcher::MessageBoxDialogs dialogs;
        EXPECT_EQ(dialogs.askYesNo(launcher::tituloErro(), text), c.expected) << c.name;
        EXPECT_TRUE(seen) << c.name;
    }
}

TEST(LauncherMessageBox, ReportShowsTheTextWithAnOkButton)
{
    // The text holds "<cd>", which looks like a markup tag, so a box that guessed the format could
    // swallow it.
    const QString text = QStringLiteral("Não foi possível iniciar /media/<cd>/setup");
    bool seen = false;
    whenBoxOpens([&](QMessageBox* box) {
        seen = true;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Erro"));
        EXPECT_EQ(box->text(), text);
        // Plain text is what keeps the "<cd>" in the path visible to the user.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        // report() blocks until the box is closed, so without this click the test would not end.
        box->button(QMessageBox::Ok)->click();
    });
    launcher::MessageBoxDialogs dialogs;
    dialogs.report(launcher::tituloErro(), text);
    EXPECT_TRUE(seen);
}

}  // namespace
