// The service hooks of the running player: every hook that the start-up fills holds a
// function, but those of the subsystems the player does not have yet; and the hooks of the
// first film's commands, the essays and the missed minimum grade act in the running window.
#include "activation/CadeiaAtivacao.h"
#include "app/Inicio.h"
#include "editor/EditorRico.h"
#include "model/ExeTela.h"
#include "model/TiposObjeto.h"
#include "platform/controls/FxVideo.h"
#include "platform/controls/TextoRico.h"
#include "support/DemoIniciada.h"
#include "support/EnvGuard.h"
#include "support/ProjetoFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <string>

namespace {

// The names "Set.hook" of the empty hooks of a set.
template <typename S>
void juntaVazios(std::set<std::string>& vazios, const std::string& conjunto, const S& servicos)
{
    for (const Gancho& g : ganchos(servicos)) {
        if (!g.ligado)
            vazios.insert(conjunto + "." + g.nome);
    }
}

bool esperaAtivacao(EstadoPlayer& p)
{
    return QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000);
}

} // namespace

TEST(Ganchos, EveryHookOfTheRunningPlayerIsConnected)
{
    DemoIniciada demo;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(esperaAtivacao(demo.p));
    EstadoPlayer& p = demo.p;
    ASSERT_TRUE(p.objJanelaBase && p.codigos && p.robo && p.registroExe && p.ativacao && p.nav && p.apresentacao
                && p.exercicios && p.carga && p.hover && p.funcoes && p.filmes);

    std::set<std::string> vazios;
    juntaVazios(vazios, "ControleServicos", p.objJanelaBase->servicos());
    juntaVazios(vazios, "ServicosCodigos", p.codigos->servicos);
    juntaVazios(vazios, "ServicosRobo", p.robo->servicos());
    juntaVazios(vazios, "RelogioRobo", p.robo->relogio());
    juntaVazios(vazios, "ServicosRegistro", p.registroExe->servicos);
    juntaVazios(vazios, "RegistroExercicios", p.registro);
    juntaVazios(vazios, "ServicosAtivacao", p.ativacao->servicos);
    juntaVazios(vazios, "ServicosNavegacao", p.nav->servicos);
    juntaVazios(vazios, "ServicosApresentacao", p.apresentacao->servicos);
    juntaVazios(vazios, "ServicosFilmes", p.filmes->servicos);
    juntaVazios(vazios, "ServicosExercicios", p.exercicios->servicos);
    juntaVazios(vazios, "ServicosCarga", p.carga->servicos);
    juntaVazios(vazios, "ServicosHover", p.hover->servicos);
    juntaVazios(vazios, "ServicosFuncoes", p.funcoes->servicos);
    ASSERT_FALSE(p.animacoes.empty());
    for (const auto& [janela, animacao] : p.animacoes)
        juntaVazios(vazios, "ServicosAnimacao", animacao->motor.servicos());
    // The demo's first screen plays its sound: the window's players are there.
    ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.sons.empty(); }, 20000));
    for (const auto& [janela, sons] : p.sons)
        juntaVazios(vazios, "ServicosSons", sons->servicos());
    // Every menu of the window's table has its handler.
    for (const auto& [menu, handler] : p.objJanelaBase->servicos().menus)
        EXPECT_TRUE(handler) << menu.toStdString();

    EXPECT_EQ(vazios, std::set<std::string>{}) << "hooks left empty by the start-up";
}

TEST(Ganchos, TheFunctionCodesAndTheSensorReactionDriveTheFirstFilmOfTheShownScreen)
{
    DemoIniciada demo;
    ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(esperaAtivacao(demo.p));
    EstadoPlayer& p = demo.p;
    if (!QFileInfo(p.mapa.toLocal(kFilmeDemo)).isFile())
        GTEST_SKIP() << "the demo's film was not written on this machine";
    controle& janela = *p.objJanelaBase;
    p.modelo.sProximaTela = QStringLiteral("filme");
    janela.servicos().apagar_Tela();
    janela.servicos().carregar_tela(QStringLiteral("filme"), true);
    ASSERT_TRUE(janela.filme_tela.IsLoaded(1));
    controls::FxVideo& filme = *janela.filme_tela[1];
    ASSERT_TRUE(QTest::qWaitFor([&] { return filme.Length() == 180; }, 30000));

    // A click's function code reaches the film through the activation chain's last step;
    // a sensor's category through the robot interface.
    const auto porCodigo = [&](int16_t codigo) {
        p.ativacao->servicos.avaliaFuncao(janela, codigo, 0, QString(), false, 0, 0);
    };
    const auto porSensor = [&](int16_t codigo) { p.robo->servicos().comandoFilme1(codigo); };
    struct Caso {
        const char* nome;
        std::function<void(int16_t)> envia;
        int16_t codigo;
        std::function<bool()> feito;
        bool notifica;
    };
    const Caso casos[] = {
        {"313 stops at the start", porCodigo, 313,
         [&] { return filme.ModeText() == "paused" && filme.CurrentFrame() == 0; }, true},
        {"316 one frame forward", porCodigo, 316, [&] { return filme.CurrentFrame() == 1; }, false},
        {"315 one frame back, from a sensor", porSensor, 315, [&] { return filme.CurrentFrame() == 0; }, false},
        {"314 plays", porCodigo, 314, [&] { return filme.ModeText() == "playing"; }, true},
        {"312 pauses, from a sensor", porSensor, 312, [&] { return filme.ModeText() == "paused"; }, true},
        {"311 reloads and plays from the start", porCodigo, 311, [&] { return filme.ModeText() == "playing"; },
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        filme.Notify = false;
        c.envia(c.codigo);
        EXPECT_TRUE(QTest::qWaitFor(c.feito, 10000))
            << "mode " << filme.ModeText().toStdString() << ", frame " << filme.CurrentFrame();
        EXPECT_EQ(filme.Notify, c.notifica);
    }
    // A code that is no film command leaves the film as it is, its notification too.
    filme.Notify = false;
    porSensor(400);
    EXPECT_EQ(filme.ModeText(), "playing");
    EXPECT_FALSE(filme.Notify);
}

namespace {

// A project that records answer details and keeps essays as copies in a grades folder:
// its first screen holds two essays and a picture that activates a module from a grade
// of 50; the user comes from the command line.
struct ProjetoDissertativas {
    ProjetoFixture f;
    QTemporaryDir notas;
    QTemporaryDir config;
    EnvGuard configuracao{"XDG_CONFIG_HOME", config.path().toUtf8()};
    QString pastaAntes = QDir::currentPath();
    forms::ScriptedDialogs dialogs;
    ServicosInicio servicos{dialogs};
    EstadoPlayer p;

    ProjetoDissertativas()
    {
        f.addProject("P1", {{"grava_teste_detalhe", 1}, {"grava_dissert_ext", 1}});
        f.addScreen("T1");
        f.addScreen("T2");
        f.addLessonScreen("P1", "T1", 1);
        f.addLessonScreen("P1", "T2", 2);
        const auto lugar = [](int topo, ProjetoFixture::Columns extra) {
            extra.insert(extra.end(), {{"esquerdo", 10}, {"topo", topo}, {"largura", 300}, {"altura", 60}});
            return extra;
        };
        f.addObject("T1", "dissertativa", 1, 1, lugar(10, {}));
        f.addObject("T1", "dissertativa", 2, 2, lugar(100, {}));
        f.addObject("T1", "imagem", 1, 3, lugar(200, {{"funcaoativa", 1}}));
        // The activation row whole, as the authoring tool writes it: a Null in one of its
        // fields fails the screen's picture loader.
        f.addPayload("objativa", "T1", TipoObj::imagem, 1,
                     {{"nota", 50},
                      {"telaativa", ""},
                      {"tipoobjativa", 0},
                      {"indiceativa", 0},
                      {"tipoobjdesativa", 0},
                      {"indicedesativa", 0},
                      {"retornalink", 0}});
    }
    ~ProjetoDissertativas() { QDir::setCurrent(pastaAntes); }

    ResultadoInicio inicia()
    {
        OpcoesInicio opcoes{f.folder(), {notas.path(), QStringLiteral("individual"), QStringLiteral("ALU01")}, {}};
        opcoes.sorteio.pausa = [](std::chrono::milliseconds) {};
        return Main(p, opcoes, servicos);
    }

    QString texto(const QByteArray& documento) const
    {
        QTextDocument doc;
        return controls::carregaDocumento(documento, controls::formatoProprio, doc) ? doc.toPlainText().trimmed()
                                                                                      : QStringLiteral("<unreadable>");
    }
};

} // namespace

TEST(Ganchos, BeforeALinkEveryWrittenEssayIsRecordedWithItsTextAndAnEmptyOneWaits)
{
    ProjetoDissertativas t;
    ASSERT_EQ(t.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(esperaAtivacao(t.p));
    EstadoPlayer& p = t.p;
    controle& janela = *p.objJanelaBase;
    ASSERT_EQ(p.modelo.objTelaAtual->codigo, "T1");
    ASSERT_TRUE(janela.Dissertativa.IsLoaded(1) && janela.Dissertativa.IsLoaded(2));
    janela.Dissertativa[1]->setPlainText(QStringLiteral("A chuva cai das nuvens."));
    janela.Dissertativa[2]->setPlainText(QStringLiteral("  \n\t "));

    ASSERT_TRUE(p.ativacao->servicos.registraDissertativas);
    p.ativacao->servicos.registraDissertativas(janela);

    // The written essay is recorded; the one of blanks alone is no answer yet.
    const ExeTela& entrada = *p.modelo.objExeTelaAtual;
    ASSERT_EQ(entrada.ColExeObjetos->Count(), 1);
    const ExeObjeto& primeira = *entrada.ColExeObjetos->Item(1);
    EXPECT_EQ(primeira.tipoobj, TipoObj::dissertativa);
    EXPECT_EQ(primeira.indice, 1);
    EXPECT_EQ(t.texto(primeira.textotx), "A chuva cai das nuvens.");
    EXPECT_EQ(primeira.pendente, 1);
    EXPECT_TRUE(p.inicio.lRespostaPendente);

    // The written essay's copy lies in the grades folder; the empty one has none.
    const QDir notas(t.notas.path());
    QFile copia(notas.filePath("Q1_T1 ALU01.doc"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.texto(copia.readAll()), "A chuva cai das nuvens.");
    EXPECT_FALSE(QFileInfo::exists(notas.filePath("Q2_T1 ALU01.doc")));

    // Once written, the second essay is recorded with its text; the first follows its box's
    // new text in the same record.
    janela.Dissertativa[1]->setPlainText(QStringLiteral("A chuva cai das nuvens carregadas."));
    janela.Dissertativa[2]->setPlainText(QStringLiteral("Porque o vapor condensa."));
    p.ativacao->servicos.registraDissertativas(janela);
    ASSERT_EQ(entrada.ColExeObjetos->Count(), 2);
    EXPECT_EQ(t.texto(entrada.ColExeObjetos->Item(1)->textotx), "A chuva cai das nuvens carregadas.");
    const ExeObjeto& segunda = *entrada.ColExeObjetos->Item(2);
    EXPECT_EQ(segunda.indice, 2);
    EXPECT_EQ(t.texto(segunda.textotx), "Porque o vapor condensa.");
    QFile copiaSegunda(notas.filePath("Q2_T1 ALU01.doc"));
    ASSERT_TRUE(copiaSegunda.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.texto(copiaSegunda.readAll()), "Porque o vapor condensa.");
}

TEST(Ganchos, AMissedMinimumGradeMarksTheScreensEnteredAndResetsTheTotals)
{
    ProjetoDissertativas t;
    ASSERT_EQ(t.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(esperaAtivacao(t.p));
    EstadoPlayer& p = t.p;
    controle& janela = *p.objJanelaBase;
    ASSERT_TRUE(janela.imagem.IsLoaded(1));
    janela.Dissertativa[1]->setPlainText(QStringLiteral("Primeira resposta."));
    janela.Dissertativa[2]->setPlainText(QStringLiteral("Segunda resposta."));
    const ExeTela& entrada = *p.modelo.objExeTelaAtual;
    EXPECT_EQ(entrada.entrou_link, 1);

    // The register already holds a wrong answer; the click's check records the essays,
    // which wait for the teacher and do not count, so the share of right answers (0) stays
    // below the module's 50. Without any counted answer the share would be 100.
    ExeObjeto errada;
    errada.tipoobj = TipoObj::teste;
    errada.indice = 1;
    errada.peso = 1;
    errada.feito = 1;
    entrada.ColExeObjetos->Add(errada);
    // The screen's check congratulates (its exercises are done), then the grade is missed.
    t.dialogs.answer(0);
    t.dialogs.answer(0);
    QTest::mouseClick(janela.imagem[1], Qt::LeftButton);
    ASSERT_FALSE(t.dialogs.asked().empty());
    EXPECT_EQ(t.dialogs.asked().back().text, kMsgNotaMinima);
    EXPECT_FALSE(t.dialogs.pending());
    EXPECT_EQ(entrada.entrou_link, 2);
    EXPECT_EQ(p.navegacao.nPorcentagemAcertos, 0.0f);
    EXPECT_EQ(p.modelo.nTotalAcertos, 0);
    EXPECT_EQ(p.modelo.nTotalErros, 0);
}

TEST(Ganchos, TheRightButtonOnAnEssayOpensTheEssayEditorWhoseOkWritesTheAnswerBack)
{
    ProjetoDissertativas t;
    ASSERT_EQ(t.inicia(), ResultadoInicio::JanelaMostrada);
    ASSERT_TRUE(esperaAtivacao(t.p));
    EstadoPlayer& p = t.p;
    controle& janela = *p.objJanelaBase;
    ASSERT_TRUE(janela.Dissertativa.IsLoaded(2));
    controls::TextoRico* caixa = janela.Dissertativa[2];
    t.dialogs.answer([](forms::ModalForm& d) {
        auto& essay = dynamic_cast<editor::EditorRico&>(d);
        EXPECT_EQ(essay.windowTitle(), QStringLiteral("Dissertativa"));
        essay.TXTextControl1->setFocus();
        QTest::keyClicks(essay.TXTextControl1, QStringLiteral("O vapor condensa."));
        essay.TXTextControl1->setBackColorVb(0xCCFFFF);
        QTest::mouseClick(essay.btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(caixa->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(p.modelo.nIndiceObjAtual, 2);
    EXPECT_EQ(caixa->toPlainText(), QStringLiteral("O vapor condensa."));
    EXPECT_EQ(caixa->backColorVb(), 0xCCFFFF);
    EXPECT_EQ(janela.Dissertativa[1]->toPlainText(), QString());
    EXPECT_FALSE(t.dialogs.pending());
}
