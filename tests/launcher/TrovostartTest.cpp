// The tests' build of the trovostart program, copied beside fake player and installer
// scripts; the detached start it uses; and the shipped program's lack of the test hook.
#include "launcher/SystemEnvironment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>
#include <xcb/xcb.h>
#include <map>

namespace {

// A folder holding programs that note their start in the file "iniciado" of `markerDir`.
class ProgramFolder {
public:
    ProgramFolder() { EXPECT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // A shell script that appends `tag` to the marker file.
    void addScript(const QString& name, const QString& tag, const QString& markerDir,
                   bool executable = true) const
    {
        QFile file(filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho " + tag.toUtf8() + " >> '" + markerDir.toUtf8() + "/iniciado'\n");
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        ASSERT_TRUE(file.setPermissions(permissions));
    }

    // The tags written to the marker file: waits for one when `expectOne`, else a short while.
    QStringList started(bool expectOne) const
    {
        QDeadlineTimer deadline(expectOne ? 10000 : 500);
        QFile marker(filePath(QStringLiteral("iniciado")));
        while (!deadline.hasExpired()) {
            if (expectOne && marker.exists() && marker.size() > 0)
                break;
            QThread::msleep(20);
        }
        if (!marker.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(marker.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_dir;
};

TEST(LauncherDetachedStart, StartsAnAbsoluteProgramAndRefusesOthers)
{
    ProgramFolder folder;
    folder.addScript(QStringLiteral("trovoview"), QStringLiteral("trovoview"), folder.path());
    folder.addScript(QStringLiteral("parado"), QStringLiteral("parado"), folder.path(), false);
    launcher::DetachedStarter starter;

    {
        // Never looked up by name, even when the search path would find it.
        const QByteArray searchPath = qgetenv("PATH");
        qputenv("PATH", folder.path().toLocal8Bit() + ':' + searchPath);
        EXPECT_FALSE(starter.start(QStringLiteral("trovoview")));
        qputenv("PATH", searchPath);
    }
    EXPECT_FALSE(starter.start(folder.filePath(QStringLiteral("parado"))));
    EXPECT_FALSE(starter.start(folder.filePath(QStringLiteral("ausente"))));
    EXPECT_TRUE(starter.start(folder.filePath(QStringLiteral("trovoview"))));
    EXPECT_EQ(folder.started(true), QStringList{QStringLiteral("trovoview")});
}

struct Outcome {
    int exitCode = -1;
    QString errors;
};

// The launcher copied into a folder of its own, run with the given settings.
class TrovostartProgram : public ::testing::Test {
protected:
    ProgramFolder cd;
    QTemporaryDir runtime;

    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TROVOSTART_TEST_PROGRAM), cd.filePath(QStringLiteral("trovostart"))));
        cd.addScript(QStringLiteral("trovoview"), QStringLiteral("trovoview"), cd.path());
        cd.addScript(QStringLiteral("setup"), QStringLiteral("setup"), cd.path());
        writeFile(cd.filePath(QStringLiteral("componente")));
        writeFile(cd.filePath(QStringLiteral("Mirelpa.conf")));
    }

    static void writeFile(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Runs the copy with the settings given (name → value; a null value leaves it unset).
    Outcome run(const std::map<QString, QString>& settings, const QString& workingDir = {},
                const QString& searchPath = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("TROVOSTART_COMPONENTE"), cd.filePath(QStringLiteral("componente")));
        env.insert(QStringLiteral("TROVOSTART_DPI"), QStringLiteral("96"));
        env.insert(QStringLiteral("TROVOSTART_INSTALACAO"), cd.filePath(QStringLiteral("Mirelpa.conf")));
        env.insert(QStringLiteral("TROVOSTART_TESTE_RESPOSTA"), QStringLiteral("sim"));
        for (const auto& [name, value] : settings) {
            if (value.isNull())
                env.remove(name);
            else
                env.insert(name, value);
        }
        if (!searchPath.isEmpty())
            env.insert(QStringLiteral("PATH"), searchPath + QLatin1Char(':') + env.value(QStringLiteral("PATH")));

        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workingDir.isEmpty() ? runtime.path() : workingDir);
        process.start(cd.filePath(QStringLiteral("trovostart")), {});
        Outcome outcome;
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        outcome.exitCode = process.exitCode();
        outcome.errors = QString::fromUtf8(process.readAllStandardError());
        return outcome;
    }
};

struct RunCase {
    const char* name;
    std::map<QString, QString> settings;
    const char* started;  // tag of the program expected to start, or "" for none
    bool warned;
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.name;
}

class TrovostartRuns : public TrovostartProgram, public ::testing::WithParamInterface<RunCase> {};

TEST_P(TrovostartRuns, StartsTheExpectedProgramBesideIt)
{
    const RunCase& c = GetParam();
    std::map<QString, QString> settings;
    for (const auto& [name, value] : c.settings) {
        // "<cd>/" stands for the launcher's folder.
        QString v = value;
        settings[name] = v.isNull() ? v : v.replace(QStringLiteral("<cd>"), cd.path());
    }
    const Outcome outcome = run(settings);

    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    const QString tag = QString::fromUtf8(c.started);
    EXPECT_EQ(cd.started(!tag.isEmpty()), tag.isEmpty() ? QStringList{} : QStringList{tag});
    EXPECT_EQ(outcome.errors.contains(launcher::avisoVideo()), c.warned) << outcome.errors.toStdString();
    EXPECT_FALSE(outcome.errors.contains(launcher::falhaInicio()));
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, TrovostartRuns,
    ::testing::Values(
        RunCase{"InstalledSmallFonts", {}, "trovoview", false},
        RunCase{"NotInstalled", {{"TROVOSTART_INSTALACAO", "<cd>/ausente.conf"}}, "setup", false},
        RunCase{"ComponentAbsentLargeFonts",
                {{"TROVOSTART_COMPONENTE", "<cd>/ausente"}, {"TROVOSTART_DPI", "120"}}, "setup", false},
        RunCase{"DefaultComponent", {{"TROVOSTART_COMPONENTE", QString()}}, "trovoview", false},
        RunCase{"LargeFontsYes", {{"TROVOSTART_DPI", "120"}}, "trovoview", true},
        RunCase{"LargeFontsNo", {{"TROVOSTART_DPI", "120"}, {"TROVOSTART_TESTE_RESPOSTA", "nao"}}, "", true},
        RunCase{"UnreadableDpiYesNotInstalled",
                {{"TROVOSTART_DPI", "alto"}, {"TROVOSTART_INSTALACAO", "<cd>/ausente.conf"}}, "setup", true}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// An X server of its own at the given resolution; the display's name, empty when it did
// not start.
class ServidorX {
public:
    explicit ServidorX(int dpi)
    {
        // The server picks a free display and writes its number on its output.
        m_processo.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                   QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-dpi"),
                                                   QString::number(dpi), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_processo.waitForStarted(10000))
            return;
        QDeadlineTimer limite(20000);
        while (!m_processo.canReadLine() && !limite.hasExpired() && m_processo.state() == QProcess::Running)
            m_processo.waitForReadyRead(200);
        const QString numero = QString::fromLatin1(m_processo.readLine()).trimmed();
        if (!numero.isEmpty())
            m_display = QLatin1Char(':') + numero;
    }
    ~ServidorX()
    {
        m_processo.terminate();
        if (!m_processo.waitForFinished(10000))
            m_processo.kill();
        m_processo.waitForFinished(10000);
    }
    const QString& display() const { return m_display; }

private:
    QProcess m_processo;
    QString m_display;
};

// The desktop's resources on an X display, as xrdb loads them: the root window's
// RESOURCE_MANAGER. The connection stays open while they serve (an X server left by its
// last client starts afresh, resources gone).
class RecursosX {
public:
    RecursosX(const QString& display, const QByteArray& recursos)
    {
        m_conexao = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        if (xcb_connection_has_error(m_conexao))
            return;
        xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(m_conexao)).data;
        static constexpr char kNome[] = "RESOURCE_MANAGER";
        xcb_intern_atom_reply_t* atomo =
            xcb_intern_atom_reply(m_conexao, xcb_intern_atom(m_conexao, 0, sizeof kNome - 1, kNome), nullptr);
        if (atomo == nullptr)
            return;
        const xcb_void_cookie_t escrita =
            xcb_change_property_checked(m_conexao, XCB_PROP_MODE_REPLACE, tela->root, atomo->atom, XCB_ATOM_STRING, 8,
                                        static_cast<uint32_t>(recursos.size()), recursos.constData());
        std::free(atomo);
        xcb_generic_error_t* erro = xcb_request_check(m_conexao, escrita);
        m_pronto = erro == nullptr && xcb_connection_has_error(m_conexao) == 0;
        std::free(erro);
    }
    ~RecursosX() { xcb_disconnect(m_conexao); }
    bool pronto() const { return m_pronto; }

private:
    xcb_connection_t* m_conexao = nullptr;
    bool m_pronto = false;
};

// On X11 the launcher reads the desktop's logical resolution (Xft.dpi), else the one the
// X screen was set to: only a resolution other than 96 is warned about.
TEST_F(TrovostartProgram, OnAnXScreenTheLauncherReadsItsResolution)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "Xvfb is not installed";
        GTEST_SKIP() << "Xvfb is not installed";
    }
    struct Caso {
        int dpiTela;
        QByteArray recursos; // the desktop's resources, none when empty
        bool avisa;
    };
    const Caso casos[] = {
        {96, {}, false},
        {144, {}, true},
        {144, "Xft.dpi:\t96\n", false},
        {144, "Xcursor.size:\t24\nXft.dpi:\t96.0\nXft.antialias:\t1\n", false},
        {96, "Xft.dpi:\t120\n", true},
        {144, "Xft.antialias:\t1\n", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dpiTela);
        SCOPED_TRACE(c.recursos.toStdString());
        ServidorX x(c.dpiTela);
        ASSERT_FALSE(x.display().isEmpty());
        std::optional<RecursosX> recursos;
        if (!c.recursos.isEmpty()) {
            recursos.emplace(x.display(), c.recursos);
            ASSERT_TRUE(recursos->pronto());
        }
        QFile::remove(cd.filePath(QStringLiteral("iniciado")));
        const Outcome outcome = run({{QStringLiteral("TROVOSTART_DPI"), QString()},
                                     {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                     {QStringLiteral("DISPLAY"), x.display()},
                                     {QStringLiteral("TROVOSTART_TESTE_RESPOSTA"), QStringLiteral("nao")}});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
        const bool avisou = outcome.errors.contains(launcher::avisoVideo());
        EXPECT_EQ(avisou, c.avisa) << outcome.errors.toStdString();
        // Answered "Não", the warning starts nothing; without it the player starts.
        EXPECT_EQ(cd.started(!c.avisa), c.avisa ? QStringList{} : QStringList{QStringLiteral("trovoview")});
    }
}

TEST_F(TrovostartProgram, ProgramsPlantedInTheCurrentFolderOrSearchPathNeverRun)
{
    ProgramFolder planted;
    planted.addScript(QStringLiteral("trovoview"), QStringLiteral("plantado"), planted.path());
    planted.addScript(QStringLiteral("setup"), QStringLiteral("plantado"), planted.path());
    planted.addScript(QStringLiteral("trovoview.exe"), QStringLiteral("plantado"), planted.path());

    const Outcome outcome = run({}, planted.path(), planted.path());

    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_EQ(cd.started(true), QStringList{QStringLiteral("trovoview")});
    EXPECT_TRUE(planted.started(false).isEmpty());
}

TEST_F(TrovostartProgram, ThePlayerIsToldTheLessonTheLauncherWasStartedOn)
{
    // A player that notes the lesson folder it was given.
    {
        QFile player(cd.filePath(QStringLiteral("trovoview")));
        ASSERT_TRUE(player.open(QIODevice::WriteOnly | QIODevice::Truncate));
        player.write("#!/bin/sh\necho \"trovoview $TROVO_PASTA\" >> '" + cd.path().toUtf8() + "/iniciado'\n");
    }
    QTemporaryDir lesson;
    ASSERT_TRUE(QFile(lesson.filePath(QStringLiteral("trovo.mdb"))).open(QIODevice::WriteOnly));
    const std::map<QString, QString> unset = {{QStringLiteral("TROVO_PASTA"), QString()}};

    // Started from the lesson's folder: that folder.
    Outcome outcome = run(unset, lesson.path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_EQ(cd.started(true), QStringList{"trovoview " + lesson.path()});

    // A folder named by whoever started it stays the player's.
    ASSERT_TRUE(QFile::remove(cd.filePath(QStringLiteral("iniciado"))));
    outcome = run({{QStringLiteral("TROVO_PASTA"), QStringLiteral("/media/outra")}}, lesson.path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_EQ(cd.started(true), QStringList{QStringLiteral("trovoview /media/outra")});

    // The lesson beside the launcher, as on a CD, comes first.
    ASSERT_TRUE(QFile::remove(cd.filePath(QStringLiteral("iniciado"))));
    ASSERT_TRUE(QFile(cd.filePath(QStringLiteral("trovo.mdb"))).open(QIODevice::WriteOnly));
    outcome = run(unset, lesson.path());
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_EQ(cd.started(true), QStringList{"trovoview " + cd.path()});
}

TEST_F(TrovostartProgram, TheDefaultComponentIsLookedForBesideTheQtCoreInUse)
{
    // Qt Core loaded from a folder without the Qt Multimedia library: the component is
    // missing and the installer starts; with the library beside it the player starts.
    QTemporaryDir libraries;
    ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral(QT_CORE_LIBRARY)).canonicalFilePath(),
                            libraries.filePath(QStringLiteral("libQt6Core.so.6"))));
    const std::map<QString, QString> settings = {{QStringLiteral("TROVOSTART_COMPONENTE"), QString()},
                                                 {QStringLiteral("LD_LIBRARY_PATH"), libraries.path()}};

    Outcome outcome = run(settings);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_EQ(cd.started(true), QStringList{QStringLiteral("setup")});

    ASSERT_TRUE(QFile::remove(cd.filePath(QStringLiteral("iniciado"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(QT_MULTIMEDIA_LIBRARY), libraries.filePath(QStringLiteral("libQt6Multimedia.so.6"))));
    outcome = run(settings);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_EQ(cd.started(true), QStringList{QStringLiteral("trovoview")});
}

TEST(ShippedTrovostart, HasNoTestHook)
{
    // The hook's variable name, as the program would hold it (UTF-16 for a Qt string
    // literal, or plain bytes).
    const QString name = QStringLiteral("TROVOSTART_TESTE_RESPOSTA");
    const QByteArray utf16(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    const auto holdsName = [&](const char* program) {
        QFile file(QString::fromUtf8(program));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << program;
        const QByteArray bytes = file.readAll();
        return bytes.contains(utf16) || bytes.contains(name.toLatin1());
    };
    EXPECT_TRUE(holdsName(TROVOSTART_TEST_PROGRAM));
    EXPECT_FALSE(holdsName(TROVOSTART_PROGRAM));
}

TEST_F(TrovostartProgram, FailedStartIsReportedWithANonZeroExit)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"NotExecutable",
         [this] { cd.addScript(QStringLiteral("setup"), QStringLiteral("setup"), cd.path(), false); }},
    };
    for (const Case& c : cases) {
        c.spoil();
        const Outcome outcome = run({{QStringLiteral("TROVOSTART_INSTALACAO"), cd.filePath(QStringLiteral("nada"))}});
        EXPECT_NE(outcome.exitCode, 0) << c.name;
        EXPECT_TRUE(outcome.errors.contains(QStringLiteral("Erro: Não foi possível iniciar ") +
                                            cd.filePath(QStringLiteral("setup"))))
            << c.name << ": " << outcome.errors.toStdString();
        EXPECT_TRUE(cd.started(false).isEmpty()) << c.name;
    }
}

// A lesson copied with the launcher and the player but no installer: the player starts; with
// neither the player nor an installer beside it, the launcher says what is missing.
TEST_F(TrovostartProgram, WithoutAnInstallerThePlayerBesideStartsElseWhatIsMissingIsSaid)
{
    const std::map<QString, QString> naoInstalado = {
        {QStringLiteral("TROVOSTART_INSTALACAO"), cd.filePath(QStringLiteral("nada"))}};
    ASSERT_TRUE(QFile::remove(cd.filePath(QStringLiteral("setup"))));
    Outcome outcome = run(naoInstalado);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_EQ(cd.started(true), QStringList{QStringLiteral("trovoview")});
    EXPECT_TRUE(outcome.errors.isEmpty()) << outcome.errors.toStdString();

    ASSERT_TRUE(QFile::remove(cd.filePath(QStringLiteral("iniciado"))));
    ASSERT_TRUE(QFile::remove(cd.filePath(QStringLiteral("trovoview"))));
    outcome = run(naoInstalado);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.errors.contains(QStringLiteral("Erro: ") + launcher::faltaVisualizador(cd.path(), true)))
        << outcome.errors.toStdString();
    EXPECT_FALSE(outcome.errors.contains(launcher::falhaInicio()));
    EXPECT_TRUE(cd.started(false).isEmpty());
}

}  // namespace
