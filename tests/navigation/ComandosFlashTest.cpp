// Commands sent by Flash movies: which ones the window accepts and queues on its command
// timer, and what a queued screen link does.
#include "DemoNavegacao.h"

#include "platform/forms/Tag.h"

namespace {

struct CasoComando {
    const char* comando;
    const char* argumento;
    const char* fila; // the word queued on timerCommand; null when nothing is queued
};

} // namespace

TEST(ComandosFlash, OnlyTheExactCommandWordsAndANonBlankLinkAreQueued)
{
    Demo demo;
    controle& janela = demo.janela();
    const CasoComando casos[] = {
        {"cmd_avançar", "", "cmd_avançar"},
        {"cmd_recuar", "x", "cmd_recuar"},
        {"cmd_abandonar", "", "cmd_abandonar"},
        {"cmd_origem", "", "cmd_origem"},
        {"cmd_lista", "", "cmd_lista"},
        {"cmd_recarregar", "", "cmd_recarregar"},
        {"cmd_silencio", "", "cmd_silencio"},
        {"cmd_busca", "", "cmd_busca"},
        {"cmd_demo", "", "cmd_demo"},
        {"cmd_situacao", "", "cmd_situacao"},
        {"cmd_imprimir", "", "cmd_imprimir"},
        {"cmd_finalizar", "", "cmd_finalizar"},
        {"cmd_finalizarorigem", "", "cmd_finalizarorigem"},
        // Letter case, accents and length must match.
        {"CMD_AVANÇAR", "", nullptr},
        {"cmd_avancar", "", nullptr},
        {"cmd_avançar ", "", nullptr},
        {" cmd_avançar", "", nullptr},
        {"lnk_cores", "", nullptr},
        {"", "", nullptr},
        // A link keeps its argument as received, blanks included; a blank one is dropped.
        {"cmd_link", "cores", "lnk_cores"},
        {"cmd_link", "  cores ", "lnk_  cores "},
        {"cmd_link", "   ", nullptr},
        {"cmd_link", "", nullptr},
        {"CMD_LINK", "cores", nullptr},
    };
    for (const CasoComando& caso : casos) {
        SCOPED_TRACE(std::string(caso.comando) + "|" + caso.argumento);
        janela.timerCommand->setEnabled(false);
        forms::setTag(janela.timerCommand, QStringLiteral("antes"));
        janela.Flash_Command(1, QString::fromUtf8(caso.comando), QString::fromUtf8(caso.argumento));
        if (caso.fila) {
            EXPECT_TRUE(janela.timerCommand->enabled());
            EXPECT_EQ(janela.timerCommand->interval(), 10);
            EXPECT_EQ(forms::tag(janela.timerCommand), QString::fromUtf8(caso.fila));
        } else {
            EXPECT_FALSE(janela.timerCommand->enabled());
            EXPECT_EQ(forms::tag(janela.timerCommand), "antes");
        }
    }
    janela.timerCommand->setEnabled(false);
}

TEST(ComandosFlash, ASecondCommandReplacesOneNotYetRunAndAnotherLevelsWindowIgnoresThem)
{
    Demo demo;
    controle& janela = demo.janela();
    janela.Flash_Command(1, QStringLiteral("cmd_situacao"), QString());
    janela.Flash_Command(1, QStringLiteral("cmd_link"), QStringLiteral("formas"));
    EXPECT_EQ(forms::tag(janela.timerCommand), "lnk_formas");
    janela.timerCommand->setEnabled(false);

    // While a child screen's level is current, the main window drops the command.
    demo.p.modelo.nNivelAtual = 1;
    janela.Flash_Command(1, QStringLiteral("cmd_avançar"), QString());
    EXPECT_FALSE(janela.timerCommand->enabled());
    EXPECT_EQ(forms::tag(janela.timerCommand), "lnk_formas");
    demo.p.modelo.nNivelAtual = 0;
}

TEST(ComandosFlash, ALinkGoesOnlyToAScreenOfTheProjectAndCutsTheStackBackToIt)
{
    Demo demo;
    controle& janela = demo.janela();
    const auto envia = [&](const QString& codigo) {
        janela.Flash_Command(1, QStringLiteral("cmd_link"), codigo);
        ASSERT_TRUE(janela.timerCommand->enabled());
        janela.timerCommand_Timer();
        EXPECT_FALSE(janela.timerCommand->enabled());
    };
    ASSERT_EQ(demo.tela(), "abertura");

    // Codes the project does not have, one of them built to change a query that would be
    // made of text: nothing changes.
    for (const QString& codigo : {QStringLiteral("nenhuma"), QStringLiteral("x' or '1'='1"),
                                  QStringLiteral("cores'"), QStringLiteral("' or codigo like '%")}) {
        SCOPED_TRACE(codigo.toStdString());
        envia(codigo);
        EXPECT_EQ(demo.tela(), "abertura");
        EXPECT_EQ(demo.p.modelo.nModoNavegacao, 1);
        EXPECT_TRUE(demo.pilha().empty());
    }

    // From the lesson's sequence: the screen that was left is the chain's origin.
    envia(QStringLiteral("cores"));
    EXPECT_EQ(demo.tela(), "cores");
    EXPECT_EQ(demo.p.modelo.nModoNavegacao, 2);
    EXPECT_EQ(demo.pilha(), std::vector<QString>{"cores"});
    EXPECT_EQ(janela.Tag(), "abertura");
    demo.menusSequencia(false);

    envia(QStringLiteral("formas"));
    EXPECT_EQ(demo.tela(), "formas");
    EXPECT_EQ(demo.pilha(), (std::vector<QString>{"cores", "formas"}));

    // A screen already in the stack: the stack is cut back to it.
    envia(QStringLiteral("cores"));
    EXPECT_EQ(demo.tela(), "cores");
    EXPECT_EQ(demo.pilha(), std::vector<QString>{"cores"});
    EXPECT_EQ(janela.Tag(), "abertura");
}

// A movie that sends a word on every frame (60 a second here) has it taken once a second,
// the ones between dropped; the movie's other commands cost nothing of that.
TEST(ComandosFlash, AMovieThatSendsAWordOnEveryFrameHasItTakenOnceASecond)
{
    Demo demo;
    controle& janela = demo.janela();
    ASSERT_TRUE(janela.Flash.Load(1));
    controls::FilmeFlash* filme = janela.Flash[1];
    int64_t agora = 5000;
    int64_t passo = 16;
    const auto quadros = [&](int n, const char* comando, const char* argumento) {
        int tomadas = 0;
        for (int i = 0; i < n; ++i, agora += passo) {
            emit filme->FSCommand(QString::fromUtf8(comando), QString::fromUtf8(argumento));
            if (janela.timerCommand->enabled()) {
                ++tomadas;
                janela.timerCommand->setEnabled(false);
            }
        }
        return tomadas;
    };
    // Sixty words at once, on the player's own clock: the first is taken.
    EXPECT_EQ(quadros(60, "cmd_recarregar", ""), 1);

    janela.relogioComandosFilme = [&agora] { return agora; };
    // 3 s of frames: the first word and one more each second.
    EXPECT_EQ(quadros(3 * 1000 / 16, "cmd_recarregar", ""), 3);
    // A second later, a link on every frame likewise; commands that are no word never count.
    agora += 1000;
    EXPECT_EQ(quadros(10, "fscommand_qualquer", ""), 0);
    EXPECT_EQ(quadros(10, "cmd_link", "cores"), 1);
    EXPECT_EQ(forms::tag(janela.timerCommand), "lnk_cores");
    // Another level's window takes none and counts none.
    agora += 1000;
    demo.p.modelo.nNivelAtual = 1;
    EXPECT_EQ(quadros(5, "cmd_recarregar", ""), 0);
    demo.p.modelo.nNivelAtual = 0;
    EXPECT_EQ(quadros(5, "cmd_recarregar", ""), 1);
}
