// The demo lesson played in this process and walked through with the navigation: forward,
// back, a link, a second link, Retornar, Origem, and past the last screen for each way a
// lesson can end. The timers' ticks are fired by hand, so the 1500 ms guards are tested
// without waiting.
#include "DemoNavegacao.h"
#include "navigation/Navegacao.h"
#include "platform/forms/Tag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PasseioDemo, ForwardBackLinksReturnAndOrigin)
{
    Demo d;
    controle& j = d.janela();
    EstadoModelo& m = d.p.modelo;
    EXPECT_EQ(d.tela(), "abertura");
    EXPECT_EQ(m.nModoNavegacao, 1);
    d.menusSequencia(true);
    // Printing and the screen list are there.
    EXPECT_TRUE(j.mnuimprimir->isEnabled());
    EXPECT_TRUE(j.mnudefinir->isEnabled());
    EXPECT_TRUE(j.mnulista->isEnabled());

    // Forward: the guard refuses a second advance until Timer2 ticks.
    d.clica(j.mnuavancar);
    EXPECT_EQ(d.tela(), "cores");
    EXPECT_EQ(m.nTelaAtual, 2);
    EXPECT_FALSE(j.mnuavancar->isEnabled());
    EXPECT_TRUE(j.Timer2->enabled());
    EXPECT_EQ(forms::tag(j.Timer2), QStringLiteral("avançar"));
    mnuavancar_Click(*d.p.nav, j);
    EXPECT_EQ(d.tela(), "cores");
    j.Timer2_Timer();
    EXPECT_TRUE(j.mnuavancar->isEnabled());
    EXPECT_FALSE(j.Timer2->enabled());
    d.menusSequencia(true);

    // Back, and back again at the first screen: it stays.
    d.clica(j.mnuvoltar);
    EXPECT_EQ(d.tela(), "abertura");
    EXPECT_EQ(m.nTelaAtual, 1);
    EXPECT_FALSE(j.mnuvoltar->isEnabled());
    j.Timer2_Timer();
    EXPECT_TRUE(j.mnuvoltar->isEnabled());
    d.clica(j.mnuvoltar);
    EXPECT_EQ(m.nTelaAtual, 1);
    EXPECT_EQ(d.tela(), "abertura");
    j.Timer2_Timer();

    // Page Up goes back through the command word, as the first screen's keys say.
    d.avanca();
    d.avanca();
    EXPECT_EQ(d.tela(), "formas");
    executaComandoNavegacao(*d.p.nav, j, QStringLiteral("cmd_recuar"));
    j.Timer2_Timer();
    EXPECT_EQ(d.tela(), "cores");
    EXPECT_EQ(m.nTelaAtual, 2);
    m.atual.colRotulos->Item(2)->clicadas = 4;
    m.nErrosTela = 3;

    // The link of the label "Azul", followed as its click follows it.
    const QString link = m.atual.colRotulos->Item(4)->link->link;
    ASSERT_EQ(link, "formas");
    CarregaTelaLinkObj(*d.p.nav, j, link, true, 0);
    EXPECT_EQ(d.tela(), "formas");
    EXPECT_EQ(d.pilha(), std::vector<QString>{"formas"});
    EXPECT_EQ(m.nModoNavegacao, 2);
    EXPECT_EQ(j.Tag(), "cores");
    d.menusSequencia(false);
    // A second object link within 1500 ms is refused.
    CarregaTelaLinkObj(*d.p.nav, j, "fim", true, 0);
    EXPECT_EQ(d.tela(), "formas");
    j.TimerDelayLink_Timer();

    // A jump by code from inside the chain pushes; the origin stays.
    LinkTela(*d.p.nav, j, "fim");
    EXPECT_EQ(d.tela(), "fim");
    EXPECT_EQ(d.pilha(), (std::vector<QString>{"formas", "fim"}));
    EXPECT_EQ(j.Tag(), "cores");
    d.menusSequencia(false);

    // Retornar: one step back along the chain.
    d.clica(j.mnuretornar);
    EXPECT_EQ(d.tela(), "formas");
    EXPECT_EQ(d.pilha(), std::vector<QString>{"formas"});
    EXPECT_EQ(m.nModoNavegacao, 2);
    d.menusSequencia(false);

    // Origem: the origin screen again, in the sequence, with its saved clicks and errors.
    d.clica(j.mnuorigem);
    EXPECT_EQ(d.tela(), "cores");
    EXPECT_EQ(m.nPilhaLinks, 0);
    EXPECT_EQ(m.nModoNavegacao, 1);
    EXPECT_EQ(m.atual.colRotulos->Item(2)->clicadas, 4);
    EXPECT_EQ(m.nErrosTela, 3);
    d.menusSequencia(true);
    // The saved answers were used up: Origem with no chain open shows the first screen.
    d.clica(j.mnuorigem);
    EXPECT_EQ(d.tela(), "abertura");
    EXPECT_EQ(m.nTelaAtual, 1);
    EXPECT_EQ(m.atual.colRotulos->Item(2)->clicadas, 0);
    EXPECT_TRUE(d.dialogs.asked().empty());
}

// A link stack deeper than a 16-bit counter holds keeps taking links and stepping back.
TEST(PasseioDemo, LinksGoOnPastThirtyTwoThousandLinkLoads)
{
    Demo d;
    controle& j = d.janela();
    EstadoModelo& m = d.p.modelo;
    d.avanca();
    ASSERT_EQ(d.tela(), "cores");
    LinkTela(*d.p.nav, j, "formas");
    ASSERT_EQ(m.nPilhaLinks, 1);
    // As after 32,767 links from screen to screen.
    m.vetPilhaLinks.assign(32768, QStringLiteral("formas"));
    m.vetPilhaLinks[0].clear();
    m.nPilhaLinks = 32767;

    LinkTela(*d.p.nav, j, "fim");
    EXPECT_EQ(d.tela(), "fim");
    EXPECT_EQ(m.nPilhaLinks, 32768);
    LinkTela(*d.p.nav, j, "formas");
    EXPECT_EQ(d.tela(), "formas");
    EXPECT_EQ(m.nPilhaLinks, 32769);
    d.clica(j.mnuretornar);
    EXPECT_EQ(d.tela(), "fim");
    EXPECT_EQ(m.nPilhaLinks, 32768);
}

TEST(PasseioDemo, SavedAnswersGoBackOnlyToTheScreenTheyWereSavedOn)
{
    Demo d;
    controle& j = d.janela();
    EstadoModelo& m = d.p.modelo;
    d.avanca();
    m.atual.colRotulos->Item(1)->clicadas = 2;
    LinkTela(*d.p.nav, j, "formas");
    EXPECT_EQ(d.p.navegacao.salvas.origem, "cores");
    // The chain ends otherwise than by Origem: a new sequence screen is shown.
    j.setTag("abertura");
    d.clica(j.mnuorigem);
    EXPECT_EQ(d.tela(), "abertura");
    EXPECT_EQ(m.atual.colRotulos->Item(1)->clicadas, 0);
    EXPECT_EQ(d.p.navegacao.salvas.origem, "cores");
}

TEST(PasseioDemo, PastTheLastScreenEachWayALessonCanEnd)
{
    Demo d;
    controle& j = d.janela();
    EstadoModelo& m = d.p.modelo;
    LTprojeto& projeto = *m.objProjetoAtual;
    d.avancaAte("fim");
    ASSERT_EQ(d.tela(), "fim");
    ASSERT_EQ(m.nTelaAtual, m.nTotalTelas);

    // A timed last screen: the lesson runs again from its first screen.
    m.objTelaAtual->tempo_tela = 30;
    d.avanca();
    EXPECT_EQ(d.tela(), "abertura");
    EXPECT_EQ(m.nTelaAtual, 1);

    // A ballot starts again at its origin screen.
    projeto.voto_entrada = 1;
    projeto.voto_tela_origem = "cores";
    d.avancaAte("fim");
    ASSERT_EQ(d.tela(), "fim");
    j.sIdentEleitor = "E1";
    d.avanca();
    EXPECT_EQ(d.tela(), "cores");
    EXPECT_EQ(m.nTelaAtual, 2);
    EXPECT_TRUE(j.sIdentEleitor.isEmpty());
    projeto.voto_entrada = 0;

    // An exam-style project with a pending screen: "Rever" shows it in the sequence.
    projeto.teste_vest = 1;
    d.p.nav->servicos.primeiraTelaPendente = [] { return QStringLiteral("cores"); };
    d.avancaAte("fim");
    ASSERT_EQ(d.tela(), "fim");
    d.dialogs.answer(0);
    d.avanca();
    EXPECT_EQ(d.dialogs.asked().back().title, "Mensagem");
    EXPECT_EQ(d.dialogs.asked().back().text, kMsgPendentes);
    EXPECT_EQ(d.tela(), "cores");
    EXPECT_EQ(m.nTelaAtual, 2);
    EXPECT_TRUE(d.p.navegacao.sTelaRever.isEmpty());
    d.p.nav->servicos.primeiraTelaPendente = nullptr;
    projeto.teste_vest = 0;

    // The end: an aim not met, and the grade summary file at the grade path.
    d.avancaAte("fim");
    ASSERT_EQ(d.tela(), "fim");
    QTemporaryDir notas;
    d.p.mapa.setGradesRoot(notas.path());
    const QString arquivo = QDir(notas.path()).filePath("turma.txt");
    projeto.grava_nota = arquivo;
    projeto.acertos = 70;
    m.nTotalAcertos = 2;
    m.nTotalErros = 1;
    d.dialogs.answer(0);
    d.dialogs.answer(0);
    const size_t antes = d.dialogs.asked().size();
    d.avanca();
    ASSERT_EQ(d.dialogs.asked().size(), antes + 2);
    EXPECT_EQ(d.dialogs.asked()[antes].text,
              "Número de acertos: 2\nNúmero de erros: 1\nNOTA FINAL: 66%\nMETA PARA O PROJETO: 70%\n"
              "*** NÃO CUMPRIU META - DEVERÁ SER REFEITO ***\n");
    EXPECT_EQ(d.dialogs.asked()[antes + 1].text, kMsgAvaliacaoGravada + arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"Usu\xE1rio\"\r\n\"DEMO\"\r\n\" 66%\"\r\n"));
    EXPECT_TRUE(j.descarregada());
}

TEST(PasseioDemo, AFailedWriteOfTheSummaryFileIsReportedAsAFailure)
{
    Demo d;
    EstadoModelo& m = d.p.modelo;
    LTprojeto& projeto = *m.objProjetoAtual;
    d.avancaAte("fim");
    d.p.mapa.setGradesRoot(d.pasta.path());
    const QString arquivo = QDir(d.pasta.path()).filePath("sem-pasta/nota.txt");
    projeto.grava_nota = arquivo;
    projeto.oculta_avaliacao = 1;
    m.nTotalAcertos = 1;
    d.dialogs.answer(0);
    const size_t antes = d.dialogs.asked().size();
    d.avanca();
    ASSERT_EQ(d.dialogs.asked().size(), antes + 1);
    EXPECT_EQ(d.dialogs.asked()[antes].text, kMsgAvaliacaoNaoGravada + arquivo);
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(d.janela().descarregada());
}

// A lesson chooses nothing the player writes: a grades path that climbs out of the grades
// root, an absolute one outside it, or one through a link leaves the file it aims at as
// it was; a drive letter lands inside the root.
TEST(PasseioDemo, TheSummaryFileIsWrittenOnlyBelowTheGradesRoot)
{
    struct Caso {
        const char* gravaNota;   // "@" stands for the test's folder
        const char* gravado;     // the file written below the root, or "" for a refusal
        const char* escrito = nullptr; // a name refused for its hidden characters, written out
    };
    const Caso casos[] = {
        {"..\\..\\x", ""},
        {"C:\\..\\..\\x", ""},
        {"@/x", ""},
        {"ligacao\\x", ""},
        {"C:\\turma\\*", "C/turma/usuario.usu"},
        {"\\turma.txt", "turma.txt"},
        {"nota\u202Etxt.exe", "", "nota<U+202E>txt.exe"},
        {"nota\n.dat", "", "nota<U+000A>.dat"},
        {"nota\t.dat", "", "nota<U+0009>.dat"},
        {"nota\x7F.dat", "", "nota<U+007F>.dat"},
        {"C:\\turma\u2067\\*", "", "C:\\turma<U+2067>\\usuario.usu"},
        {"x\u2028y.txt", "", "x<U+2028>y.txt"},
        {"x\u2029y.txt", "", "x<U+2029>y.txt"},
        {"no\uFEFFta.txt", "", "no<U+FEFF>ta.txt"},
        {"no\u200Bta.txt", "", "no<U+200B>ta.txt"},
        {"\u3164.txt", "", "<U+3164>.txt"},
        {"\u0301.txt", "", "<U+0301>.txt"},
        {"...", "", "..."},
        {"C:\\turma\\ .\\nota.txt", "", "C:\\turma\\ .\\nota.txt"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.gravaNota);
        Demo d;
        QTemporaryDir fora;
        const QString raiz = fora.filePath("notas");
        ASSERT_TRUE(QDir().mkpath(raiz + "/C/turma"));
        ASSERT_TRUE(QFile::link(fora.path(), raiz + "/ligacao"));
        const QByteArray original = "echo ola\n";
        {
            QFile x(fora.filePath("x"));
            ASSERT_TRUE(x.open(QIODevice::WriteOnly));
            x.write(original);
        }
        d.p.mapa.setGradesRoot(raiz);
        LTprojeto& projeto = *d.p.modelo.objProjetoAtual;
        d.avancaAte("fim");
        const QString gravaNota = QString::fromUtf8(c.gravaNota).replace("@", fora.path());
        projeto.grava_nota = gravaNota;
        projeto.oculta_avaliacao = 1;
        d.p.modelo.nTotalAcertos = 1;
        d.dialogs.answer(0);
        const size_t antes = d.dialogs.asked().size();
        d.avanca();
        ASSERT_EQ(d.dialogs.asked().size(), antes + 1);
        const QString destino = destinoArquivoNota(gravaNota);
        QFile x(fora.filePath("x"));
        ASSERT_TRUE(x.open(QIODevice::ReadOnly));
        EXPECT_EQ(x.readAll(), original);
        if (*c.gravado) {
            EXPECT_EQ(d.dialogs.asked()[antes].text, kMsgAvaliacaoGravada + destino);
            EXPECT_TRUE(QFileInfo(raiz + "/" + c.gravado).isFile());
        } else if (c.escrito) {
            EXPECT_EQ(d.dialogs.asked()[antes].text, kMsgNomeNotaRecusado + QString::fromUtf8(c.escrito));
            EXPECT_TRUE(QDir(raiz).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
        } else {
            EXPECT_EQ(d.dialogs.asked()[antes].text, kMsgCaminhoNotaRecusado + destino);
        }
    }
}

TEST(PasseioDemo, DemoAsksForSecondsAndStepsThroughTheLesson)
{
    Demo d;
    controle& j = d.janela();
    defineDemo(*d.p.nav, j, QStringLiteral("3"));
    EXPECT_TRUE(j.Timer1->enabled());
    EXPECT_EQ(j.Timer1->interval(), 3000);
    for (qsizetype i = 0; i < telasDemo().size(); ++i)
        Timer1_Timer(*d.p.nav, j);
    EXPECT_EQ(d.tela(), "abertura");   // wrapped from the last screen to the first
    d.dialogs.answer(0);
    defineDemo(*d.p.nav, j, QStringLiteral("1.5"));
    EXPECT_EQ(d.dialogs.asked().back().text, kMsgTempoPequeno);
    defineDemo(*d.p.nav, j, std::nullopt);
    EXPECT_FALSE(j.Timer1->enabled());
}

} // namespace
