// The launcher's decision against scripted machines and answers.
#include "launcher/trovostart.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using launcher::DisplayDpi;
using launcher::Program;

// A machine whose answers are set by the test; it notes which checks were made.
struct FakeEnvironment : launcher::Environment {
    // The defaults describe an NT machine with the component and the player in place, so a test
    // changes only what it is about. The default dpi has no key, which on NT passes without a
    // warning.
    bool component = true;
    bool nt = true;
    DisplayDpi dpi;
    bool installed = true;
    // Filled in call order, so one comparison of the whole list checks the order, a repeated check
    // and an early stop together.
    QStringList asked;

    bool componentPresent() override { asked << "component"; return component; }
    bool platformNT() override { asked << "platform"; return nt; }
    DisplayDpi displayDpi() override { asked << "dpi"; return dpi; }
    bool playerInstalled() override { asked << "installed"; return installed; }
};

// One message box as the launcher asked for it, kept so that the tests can compare its exact
// wording.
struct Box {
    QString title;
    QString text;
};

struct FakeDialogs : launcher::Dialogs {
    // The same answer serves every question; the number of questions is checked through the list
    // below.
    bool answerYes = true;
    std::vector<Box> questions;
    std::vector<Box> reports;

    bool askYesNo(const QString& title, const QString& text) override
    {
        // Noted before answering, so a question answered No is recorded as well.
        questions.push_back({title, text});
        return answerYes;
    }
    // Kept apart from the questions, so a test can tell an error message from the display warning.
    void report(const QString& title, const QString& text) override { reports.push_back({title, text}); }
};

struct FakeStarter : launcher::Starter {
    // What start() returns, whatever the program. It is independent of `absent`: a program can be
    // present and still fail to start.
    bool succeeds = true;
    QStringList started;
    QStringList absent;  // programs that are not there

    bool start(const QString& absoluteProgram) override
    {
        // The attempt is noted even when it fails, so `started` lists what was tried and not what
        // ran.
        started << absoluteProgram;
        return succeeds;
    }
    // Present unless listed, and compared as plain text: `absent` must hold the path exactly as
    // the launcher builds it, such as /media/cd/setup.
    bool present(const QString& absoluteProgram) override { return !absent.contains(absoluteProgram); }
};

// A display whose key exists. With std::nullopt the value is there but unreadable, which warns on
// NT; that differs from DisplayDpi{}, where the key itself is absent and NT does not warn.
DisplayDpi ntDpi(std::optional<quint32> logPixels)
{
    DisplayDpi dpi;
    dpi.keyPresent = true;
    dpi.logPixels = logPixels;
    return dpi;
}

// The same for the older platforms, which keep the value as text; the number stays unset.
DisplayDpi legacyDpi(std::optional<QByteArray> text)
{
    DisplayDpi dpi;
    dpi.keyPresent = true;
    dpi.dpiLogicalX = std::move(text);
    return dpi;
}

// Written out in full instead of being taken from launcher::avisoVideo(), so that a change of
// wording in the launcher fails here. It goes through fromUtf8 because of the accented letters.
const QString kWarningText = QString::fromUtf8(
    "O sistema pode não ser executado corretamente nesta configuração de vídeo. Altere clicando "
    "nos menus 'Iniciar', 'Configurações' e 'Painel de controle'. A seguir, clique no ícone "
    "'Vídeo'. Selecione a opção 'Configurações' no canto superior direito. Clique no botão "
    "'Avançadas...'. No ítem 'Geral' selecione para o tamanho de fonte a opção 'Fontes "
    "pequenas'. Clique no botão 'OK' para confirmar. Na tela de propriedades de vídeo clique em "
    "'OK' também. O sistema informará que a máquina deverá ser reiniciada. Após reiniciar, você "
    "poderá executar normalmente este programa. Em Windows 95, a opção do tamanho das fontes "
    "pode estar na própria janela de propriedades, não havendo o botão 'Avançadas'.\n"
    "Se você continuar, as imagens e textos podem aparecer deslocadas. Deseja continuar ?");

// One row of the table: the machine, the user's answer and what must follow. answerYes has an
// effect only in rows that expect the warning.
struct DecisionCase {
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    bool component;
    bool nt;
    DisplayDpi dpi;
    bool installed;
    bool answerYes;
    bool expectWarning;
    Program expectProgram;
    QStringList expectAsked;
};

// GoogleTest finds this by the argument's type when it prints a parameter; otherwise it would dump
// the struct's raw bytes.
void PrintTo(const DecisionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Holds no state: each row builds its own fakes in the test body, so rows cannot influence one
// another.
class DecisionTable : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(DecisionTable, StartsWhatTheMachineAndTheAnswerCallFor)
{
    // The case is copied into the fakes first and decide() is called once; everything after that
    // only compares.
    const DecisionCase& c = GetParam();
    FakeEnvironment env;
    env.component = c.component;
    env.nt = c.nt;
    env.dpi = c.dpi;
    env.installed = c.installed;
    FakeDialogs dialogs;
    dialogs.answerYes = c.answerYes;

    const launcher::Decision decision = launcher::decide(env, dialogs);

    EXPECT_EQ(decision.program, c.expectProgram);
    EXPECT_EQ(decision.warned, c.expectWarning);
    // An ASSERT, because the lines below index questions[0] and must not run on an empty list.
    ASSERT_EQ(dialogs.questions.size(), c.expectWarning ? 1u : 0u);
    if (c.expectWarning) {
        EXPECT_EQ(dialogs.questions[0].title, QStringLiteral("Erro"));
        EXPECT_EQ(dialogs.questions[0].text, kWarningText);
    }
    // Deciding shows no error message in these cases; messages about a start that failed or a
    // missing program are tested through launcher::run.
    EXPECT_TRUE(dialogs.reports.empty());
    // The checks run in this order, and stop where the decision is made.
    EXPECT_EQ(env.asked, c.expectAsked);
}

// The full path, taken when the display passes or the user answers Yes to the warning.
const QStringList kAllChecks{"component", "platform", "dpi", "installed"};
// The path cut short by a No: nothing will be started, so whether the player is installed is not
// asked.
const QStringList kUpToDpi{"component", "platform", "dpi"};

// The values follow the order of DecisionCase's fields. For example, Nt120NoStartsNothing has the
// component, NT and 120 dpi: 120 is not 96, so the warning is shown, the answer is No, the program
// is None and the checks end at "dpi". An absent key is accepted on NT but warns on the older
// platforms, as NtKeyAbsentInstalled and LegacyKeyAbsentWarns show. In the first row the 120 dpi
// draws no warning, because the missing component has already settled on the installer.
INSTANTIATE_TEST_SUITE_P(
    Launcher, DecisionTable,
    ::testing::Values(
        DecisionCase{"ComponentAbsentStartsInstallerWithoutLooking", false, true, ntDpi(120), true,
                     true, false, Program::Installer, {"component"}},
        DecisionCase{"NtKeyAbsentInstalled", true, true, DisplayDpi{}, true, true, false,
                     Program::Player, kAllChecks},
        DecisionCase{"NtKeyAbsentNotInstalled", true, true, DisplayDpi{}, false, true, false,
                     Program::Installer, kAllChecks},
        DecisionCase{"Nt96Installed", true, true, ntDpi(96), true, false, false, Program::Player,
                     kAllChecks},
        DecisionCase{"Nt96NotInstalled", true, true, ntDpi(96), false, false, false,
                     Program::Installer, kAllChecks},
        DecisionCase{"Nt120YesInstalled", true, true, ntDpi(120), true, true, true,
                     Program::Player, kAllChecks},
        DecisionCase{"Nt120YesNotInstalled", true, true, ntDpi(120), false, true, true,
                     Program::Installer, kAllChecks},
        DecisionCase{"Nt120NoStartsNothing", true, true, ntDpi(120), true, false, true,
                     Program::None, kUpToDpi},
        DecisionCase{"NtValueUnreadableWarns", true, true, ntDpi(std::nullopt), true, true, true,
                     Program::Player, kAllChecks},
        DecisionCase{"NtValueUnreadableNo", true, true, ntDpi(std::nullopt), true, false, true,
                     Program::None, kUpToDpi},
        DecisionCase{"LegacyKeyAbsentWarns", true, false, DisplayDpi{}, false, true, true,
                     Program::Installer, kAllChecks},
        DecisionCase{"Legacy96PassesNotInstalled", true, false, legacyDpi("96"), false, false,
                     false, Program::Installer, kAllChecks},
        DecisionCase{"LegacyValueUnreadableWarns", true, false, legacyDpi(std::nullopt), true,
                     false, true, Program::None, kUpToDpi}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return std::string(info.param.name); });

TEST(LauncherWarning, TextIsTwoParagraphsJoinedByOneLineFeed)
{
    const QString text = launcher::avisoVideo();
    EXPECT_EQ(text, kWarningText);
    // size() counts UTF-16 units, so an accented letter written as one character counts once
    // although it takes two bytes in UTF-8.
    EXPECT_EQ(text.size(), 779);
    EXPECT_EQ(text.count(QLatin1Char('\n')), 1);
    // The separator is a bare line feed, without the carriage return of a Windows line end.
    EXPECT_FALSE(text.contains(QLatin1Char('\r')));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Deseja continuar ?")));
}

// A resolution as text, and whether VerificaFontes accepts it, which means no warning.
struct TextCase {
    const char* text;
    bool passes;
};

// The quotes keep the empty text and leading spaces visible in a failure message.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class LegacyDpiText : public ::testing::TestWithParam<TextCase> {};

// The older platforms keep the resolution as text, converted like strtol in base 10.
TEST_P(LegacyDpiText, CountsAsSmallFontsOnlyWhenItConvertsTo96)
{
    const TextCase& c = GetParam();
    // False selects the older platforms, where the text is what counts.
    EXPECT_EQ(VerificaFontes(false, legacyDpi(QByteArray(c.text))), c.passes) << '"' << c.text << '"';
}

// Leading white space, a plus sign and leading zeros are accepted, and conversion ends at the
// first character that is not a digit. So "96.0x" gives 96 and passes, while "9 6" gives 9. "0x60"
// gives 0, since base 10 stops at the x, although 0x60 is 96 in hexadecimal. Text without leading
// digits gives 0 and fails.
INSTANTIATE_TEST_SUITE_P(Launcher, LegacyDpiText,
                         ::testing::Values(TextCase{"96", true}, TextCase{"   96", true},
                                           TextCase{"\t\n96", true}, TextCase{"96 dpi", true},
                                           TextCase{"96abc", true}, TextCase{"+96", true},
                                           TextCase{"0096", true}, TextCase{"", false},
                                           TextCase{"abc", false}, TextCase{"dpi 96", false},
                                           TextCase{"9 6", false}, TextCase{"-96", false},
                                           TextCase{"120", false}, TextCase{"96.0x", true},
                                           TextCase{"0x60", false}));

TEST(LauncherDisplayCheck, NtNumberMustBeExactly96)
{
    EXPECT_TRUE(VerificaFontes(true, ntDpi(96)));
    // Zero is a value that was read, not a missing key, so it fails like any other number but 96.
    EXPECT_FALSE(VerificaFontes(true, ntDpi(0)));
    EXPECT_FALSE(VerificaFontes(true, ntDpi(95)));
    EXPECT_FALSE(VerificaFontes(true, ntDpi(120)));
    // Only the NT platform reads the number, only the older ones the text.
    DisplayDpi both = ntDpi(96);
    // The two values now disagree, 96 as a number and "120" as text, so the result shows which one
    // was read: true on NT, false on the older platforms.
    both.dpiLogicalX = QByteArray("120");
    EXPECT_TRUE(VerificaFontes(true, both));
    EXPECT_FALSE(VerificaFontes(false, both));
}

TEST(LauncherRun, StartsTheChosenProgramFromTheLaunchersFolder)
{
    struct Case {
        bool installed;
        const char* expected;
    };
    // Only the installed answer differs between the two cases, so it alone explains the change of
    // program.
    for (const Case& c : {Case{true, "/media/cd/trovoview"}, Case{false, "/media/cd/setup"}}) {
        FakeEnvironment env;
        env.installed = c.installed;
        // 96 dpi keeps the warning out of the way; the checks below confirm that no question was
        // asked.
        env.dpi = ntDpi(96);
        FakeDialogs dialogs;
        FakeStarter starter;
        EXPECT_EQ(launcher::run(env, dialogs, starter, QStringLiteral("/media/cd")), 0);
        // Comparing the whole list also proves that exactly one program was started.
        EXPECT_EQ(starter.started, QStringList{QString::fromUtf8(c.expected)});
        EXPECT_TRUE(dialogs.questions.empty());
        EXPECT_TRUE(dialogs.reports.empty());
    }
}

TEST(LauncherRun, AnsweringNoStartsNothingAndEndsWithZero)
{
    FakeEnvironment env;
    // On the fake's default NT platform 120 dpi brings up the warning, which is then answered No.
    env.dpi = ntDpi(120);
    FakeDialogs dialogs;
    dialogs.answerYes = false;
    FakeStarter starter;
    // Declining is a normal end and not an error, so the exit code is 0 as after a successful
    // start.
    EXPECT_EQ(launcher::run(env, dialogs, starter, QStringLiteral("/media/cd")), 0);
    EXPECT_TRUE(starter.started.isEmpty());
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(dialogs.reports.empty());
}

TEST(LauncherRun, FailedStartIsReportedAndEndsNonZero)
{
    FakeEnvironment env;
    // Enough by itself to choose the installer, without looking at the display or asking a
    // question.
    env.component = false;
    FakeDialogs dialogs;
    FakeStarter starter;
    starter.succeeds = false;
    // The folder has a trailing slash here; the path below must still come out with a single one.
    EXPECT_EQ(launcher::run(env, dialogs, starter, QStringLiteral("/media/cd/")), 1);
    // One attempt only: when an installer that is present fails to start, the player is not tried
    // instead.
    EXPECT_EQ(starter.started, QStringList{QStringLiteral("/media/cd/setup")});
    ASSERT_EQ(dialogs.reports.size(), 1u);
    EXPECT_EQ(dialogs.reports[0].title, QStringLiteral("Erro"));
    EXPECT_EQ(dialogs.reports[0].text, QString::fromUtf8("Não foi possível iniciar /media/cd/setup"));
    EXPECT_TRUE(dialogs.questions.empty());
}

// A lesson copied with the launcher (a CD made without the installer, the build tree): the
// player beside the launcher starts where the installer is missing; where nothing can start,
// the message says what is missing and how to install it.
TEST(LauncherRun, AMissingProgramFallsBackToThePlayerBesideOrSaysWhatIsMissing)
{
    const QString player = QStringLiteral("/media/cd/trovoview");
    const QString setup = QStringLiteral("/media/cd/setup");
    // `absent` lists full paths, and a program not listed counts as present beside the launcher.
    struct Case {
        const char* name;
        bool component;
        bool installed;
        QStringList absent;
        QString expectStarted;  // "" for none
        QString expectReport;   // "" for none
    };
    // The fallback goes one way. When the player is not installed and setup is absent, the player
    // beside the launcher starts. An installed player whose file is absent is not replaced by
    // setup, and with the component missing the player is not started even though it is there:
    // both end in a message.
    const Case cases[] = {
        {"NotInstalledNoInstaller", true, false, {setup}, player, {}},
        {"NotInstalledNothingThere", true, false, {setup, player}, {},
         launcher::faltaVisualizador(QStringLiteral("/media/cd"), true)},
        {"InstalledPlayerMissing", true, true, {player}, {},
         launcher::faltaVisualizador(QStringLiteral("/media/cd"), false)},
        {"ComponentMissingNoInstaller", false, true, {setup}, {},
         launcher::faltaComponente(QStringLiteral("/media/cd"))},
        {"NotInstalledInstallerThere", true, false, {player}, setup, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEnvironment env;
        env.component = c.component;
        env.installed = c.installed;
        // Keeps the display from asking anything, so only the programs' presence decides.
        env.dpi = ntDpi(96);
        FakeDialogs dialogs;
        FakeStarter starter;
        starter.absent = c.absent;
        // The exit code follows from the start: 0 when a program was started, 1 when only a
        // message was shown.
        EXPECT_EQ(launcher::run(env, dialogs, starter, QStringLiteral("/media/cd/")), c.expectStarted.isEmpty() ? 1 : 0);
        EXPECT_EQ(starter.started, c.expectStarted.isEmpty() ? QStringList{} : QStringList{c.expectStarted});
        if (c.expectReport.isEmpty()) {
            // Falling back to the player is silent; the user is not told that the installer was
            // missing.
            EXPECT_TRUE(dialogs.reports.empty());
        } else {
            ASSERT_EQ(dialogs.reports.size(), 1u);
            EXPECT_EQ(dialogs.reports[0].title, QStringLiteral("Erro"));
            EXPECT_EQ(dialogs.reports[0].text, c.expectReport);
        }
        EXPECT_TRUE(dialogs.questions.empty());
    }
}

TEST(LauncherRun, TheMissingProgramMessagesNameTheFolderWhatIsMissingAndHowToInstall)
{
    const QString folder = QStringLiteral("/media/cd");
    // True means the installer is missing as well, which adds the second half of the first
    // sentence; with false that sentence ends after the folder.
    const QString semNada = launcher::faltaVisualizador(folder, true);
    EXPECT_TRUE(semNada.startsWith(QString::fromUtf8("O visualizador \"trovoview\" não está na pasta /media/cd, "
                                                     "e não há nela o instalador \"setup\".\n")))
        << semNada.toStdString();
    const QString semJogador = launcher::faltaVisualizador(folder, false);
    EXPECT_TRUE(semJogador.startsWith(QString::fromUtf8("O visualizador \"trovoview\" não está na pasta /media/cd.\n")))
        << semJogador.toStdString();
    // The instructions for installing are the same in both variants.
    for (const QString& texto : {semNada, semJogador}) {
        EXPECT_TRUE(texto.contains(QStringLiteral("bash scripts/install.sh /opt/lumitrovo"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8("copie o programa \"trovoview\" para junto deste \"trovostart\"")));
    }
    // This message is about a missing library, so it names the library file and the package that
    // brings it.
    const QString semComponente = launcher::faltaComponente(folder);
    EXPECT_TRUE(semComponente.contains(QStringLiteral("libQt6Multimedia.so.6")));
    EXPECT_TRUE(semComponente.contains(QStringLiteral("/media/cd")));
    EXPECT_TRUE(semComponente.contains(QStringLiteral("sudo apt-get install libqt6multimedia6")));
}

}  // namespace
