/*
 * Checks how the robot interface reacts to sensor values, using a real presentation window, a
 * project database and the pseudo-terminal bench. The fixture writes category and command rows,
 * opens snapshots of them and records the sound and film calls, so that reage can give a whole
 * reaction as one string. The ChecaSeq tests pass the value in directly, while the first timer
 * tests let it arrive on port 1. The last two tests build their own windows and check only how
 * these are wired to the timer and port services.
 */
#include "PtyRobo.h"

#include "support/ProjetoFixture.h"
#include "window/controle.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A shown label 1 with its sensor categories: category 1 (value 0) plays a wave sound and
// category 2 (value 1) an MP3 sound with the film code `funcao2`; each category has one
// command row (servo 1 set to the category number).
struct SensorTela {
    QStringList chamadas;
    std::unique_ptr<BancadaRobo> b;
    ProjetoFixture projeto;
    std::unique_ptr<db::Database> banco;
    QTemporaryDir sons;
    std::unique_ptr<controle> janela;
    std::shared_ptr<LTrotulo> rot;

    SensorTela(int nvezes1, int nvezes2, const vb::Value& descricao2 = vb::Value::null(), int funcao2 = 0)
    {
        ServicosRobo s;
        s.TocaMp3Obj = [this](const QString& f) { chamadas << "TocaMp3Obj " + QFileInfo(f).fileName(); };
        s.TocaTegoObj = [this](const QString& f) { chamadas << "TocaTegoObj " + QFileInfo(f).fileName(); };
        s.ParaMp3Obj = [this] { chamadas << "ParaMp3Obj"; };
        s.ParaTegoObj = [this] { chamadas << "ParaTegoObj"; };
        s.comandoFilme1 = [this](int16_t codigo) { chamadas << QString("filme1 %1").arg(codigo); };
        b = std::make_unique<BancadaRobo>(s);

        // Both files must exist, because a missing one gives no sound. The upper-case extension
        // also shows that the choice between the two players ignores case.
        for (const char* nome : {"a.wav", "b.MP3"}) {
            QFile f(sons.filePath(nome));
            f.open(QIODevice::WriteOnly);
            f.write("x");
        }
        // The path is stored with a blank on each side. The expected "TocaTegoObj a.wav" therefore
        // also requires the path to be trimmed, or the recorded name would end in a blank.
        projeto.insert("robo_sensor", {{"tela", "T01"}, {"tipoobj", 3}, {"indice", 1}, {"classe", 1},
                                       {"nvezes", nvezes1}, {"som", " " + sons.filePath("a.wav") + " "}});
        projeto.insert("robo_sensor", {{"tela", "T01"}, {"tipoobj", 3}, {"indice", 1}, {"classe", 2},
                                       {"nvezes", nvezes2}, {"som", sons.filePath("b.MP3")},
                                       {"descricao", descricao2}, {"funcao", funcao2}});
        // Category 3 has a row and an existing sound, so when value 2 gives no reaction, the
        // reason is the value itself and not a missing row.
        projeto.insert("robo_sensor", {{"tela", "T01"}, {"tipoobj", 3}, {"indice", 1}, {"classe", 3}, {"nvezes", 0},
                                       {"som", sons.filePath("a.wav")}});
        for (int classe : {1, 2})
            projeto.insert("robo_sequencia", {{"tela", "T01"}, {"tipoobj", 3}, {"indice", 1}, {"classe", classe},
                                              {"indice_sequencia", 1}, {"robo_direcao", 1},
                                              {"robo_servomotor", 1}, {"robo_passo", classe},
                                              {"robo_tempointer", 0}});
        banco = projeto.openProject();
        b->tabelas.objRsRoboSensor = banco->openSnapshot(
            "SELECT * FROM robo_sensor WHERE tela = ? ORDER BY tipoobj, indice, classe", {vb::Value("T01")});
        b->tabelas.objRsRoboSequencia = banco->openSnapshot(
            "SELECT * FROM robo_sequencia WHERE tela = ? ORDER BY tipoobj, indice, classe, indice_sequencia",
            {vb::Value("T01")});

        janela = std::make_unique<controle>(b->modelo, b->estado, ControleServicos{});
        // The label control and its data object are separate things joined by index: both must be
        // number 1, the index that ChecaSeq and the timer are given.
        janela->rotulo.Load(1);
        ColRotulos::Campos c;
        c.rotulo = "rótulo";
        b->modelo.atual.colRotulos->AddNew(c);
        rot = b->modelo.atual.colRotulos->Item(1);
        rot->robo_porta = 1;
        rot->robo_sensor = 4;
        rot->robo_sequencia = 1;
    }

    // One reaction to a value: the sounds and film commands, then the category values
    // sent by the command rows, each with its 200 ms pause.
    QString reage(uint8_t valor)
    {
        chamadas.clear();
        // The sounds and film calls land in chamadas during this call, while the command bytes
        // wait on the pseudo-terminal until fim collects them. The result thus lists calls first
        // and robot values last, whatever their real order was.
        b->robo->ChecaSeq(*janela, 1, valor);
        QStringList r = chamadas;
        const QStringList linha = b->fim();
        // A command row's value is the entry just before its "p0", "p200" pair: "1:02", "p0",
        // "p200" becomes "robo 02", with mid(2) cutting off the port prefix. Other bytes sent for
        // the row are left out.
        for (int i = 0; i + 1 < linha.size(); ++i)
            if (linha[i] == "p0" && linha[i + 1] == "p200")
                r << "robo " + linha[i - 1].mid(2);
        return r.join("; ");
    }

    QString caption() { return janela->rotulo[1]->caption(); }
};

const QString kReacao1 = "ParaMp3Obj; TocaTegoObj a.wav; robo 01";
const QString kReacao2 = "ParaTegoObj; TocaMp3Obj b.MP3; robo 02";

TEST(ChecaSeqTest, Value0FallsIntoCategory1Value1IntoCategory2OtherValuesIntoNone)
{
    SensorTela t(0, 0);
    EXPECT_EQ(t.reage(0), kReacao1);
    EXPECT_EQ(t.rot->robo_ultimaclasse, 1);
    EXPECT_EQ(t.janela->mnusom->caption(), QString("Silêncio"));
    EXPECT_EQ(t.reage(1), kReacao2);
    EXPECT_EQ(t.rot->robo_ultimaclasse, 2);
    // Value 255 is the top of the uint8_t range, where adding 1 to get a category in the same type
    // would wrap to 0.
    for (uint8_t outro : {2, 3, 7, 255})
        EXPECT_EQ(t.reage(outro), "") << int(outro);
    EXPECT_EQ(t.rot->robo_ultimaclasse, 2) << "a value without a category keeps the last one";
}

TEST(ChecaSeqTest, RepetitionsFollowNvezesWhileTheCategoryStays)
{
    struct Caso {
        int nvezes1, nvezes2;
        std::vector<uint8_t> leituras;
        QStringList reacoes;
    };
    // An nvezes of 0 sets no limit, and 3 lets the readings 1, 1, 1, 1 react three times. A change
    // of category starts the count again, so 1, 0, 1 reacts each time even with a limit of 1. A
    // value without a category does not: in 1, 7, 1 the last reading stays silent.
    const std::vector<Caso> casos = {
        {0, 0, {1, 1}, {kReacao2, kReacao2}},
        {0, 1, {1, 1}, {kReacao2, ""}},
        {0, 3, {1, 1, 1, 1}, {kReacao2, kReacao2, kReacao2, ""}},
        {1, 1, {1, 0, 1}, {kReacao2, kReacao1, kReacao2}},
        {0, 1, {1, 7, 1}, {kReacao2, "", ""}},
    };
    for (const Caso& c : casos) {
        // Each case needs a fresh fixture, since the last category and the repetition count carry
        // over from one reading to the next.
        SensorTela t(c.nvezes1, c.nvezes2);
        QStringList reacoes;
        for (uint8_t v : c.leituras)
            reacoes << t.reage(v);
        EXPECT_EQ(reacoes, c.reacoes) << "nvezes " << c.nvezes2 << " readings " << c.leituras.size();
    }
}

TEST(ChecaSeqTest, TheDescriptionReplacesTheNumberAtEveryReadingOfItsCategory)
{
    SensorTela t(0, 1, "aceso");
    // ChecaSeq does not write the number itself, so the test sets the caption that a timer tick
    // would have shown before the reaction.
    t.janela->rotulo[1]->setCaption("1");
    t.reage(1);
    EXPECT_EQ(t.caption(), "aceso");
    t.janela->rotulo[1]->setCaption("1");
    EXPECT_EQ(t.reage(1), "");
    EXPECT_EQ(t.caption(), "aceso") << "also when the reaction does not repeat";
    t.janela->rotulo[1]->setCaption("0");
    t.reage(0);
    EXPECT_EQ(t.caption(), "0") << "a category without a description leaves the number";
}

TEST(ChecaSeqTest, TheFilmCommandRunsAtANewCategoryOnlyAndOnlyWithAFilmOnTheScreen)
{
    SensorTela sem(0, 0, vb::Value::null(), 312);
    EXPECT_EQ(sem.reage(1), kReacao2);

    SensorTela com(0, 0, vb::Value::null(), 312);
    // An entry with default fields is enough: what counts is that the screen's film collection is
    // not empty.
    com.b->modelo.atual.colFilmesTela->AddNew(ColFilmesTela::Campos{});
    EXPECT_EQ(com.reage(1), "ParaTegoObj; TocaMp3Obj b.MP3; filme1 312; robo 02");
    // With nvezes 0 the sound and the command row repeat at the second reading, but the film
    // command does not, as the category is unchanged.
    EXPECT_EQ(com.reage(1), kReacao2);
}

TEST(ChecaSeqTest, AMissingSoundFileOrMissingRowsLeaveTheRestOfTheReaction)
{
    SensorTela t(0, 0);
    QFile::remove(t.sons.filePath("b.MP3"));
    const QString legenda = t.janela->mnusom->caption();
    // The missing file also leaves out the call that stops the other player, so a sound already
    // playing goes on.
    EXPECT_EQ(t.reage(1), "robo 02");
    EXPECT_EQ(t.janela->mnusom->caption(), legenda) << "no sound, no caption change";

    SensorTela sem(0, 0);
    // The two tables fail differently: without the sensor rows nothing reacts at all, while a
    // closed sequence snapshot costs only the robot commands and leaves the sounds.
    sem.b->tabelas.objRsRoboSensor.reset();
    EXPECT_EQ(sem.reage(1), "");
    sem.b->tabelas.objRsRoboSequencia->close();
    sem.b->tabelas.objRsRoboSensor = sem.banco->openSnapshot("SELECT * FROM robo_sensor", {});
    EXPECT_EQ(sem.reage(1), "ParaTegoObj; TocaMp3Obj b.MP3");
}

TEST(TimerSensorTest, TheTickShowsTheValueAndReactsOnlyOnTheCurrentLevel)
{
    SensorTela t(0, 0);
    // The digit is written from the event hook, so it reaches the line while the interface is
    // processing events during its reading.
    t.b->aoProcessarEventos = [&] { t.b->pty1.escreve("1"); };
    t.b->robo->TimerSensor_Timer(*t.janela, 1);
    EXPECT_EQ(t.caption(), "1");
    const QStringList linha = t.b->fim();
    // The request goes out one byte at a time with a 200 ms pause after each. Only the first eight
    // entries are compared, because the reaction's commands follow in the same record.
    EXPECT_EQ(linha.mid(0, 8), (QStringList{"1:73", "p200", "1:6D", "p200", "1:69", "p200", "1:34", "p200"}));
    EXPECT_TRUE(linha.join(' ').contains("1:02 p0 p200")) << linha.join(' ').toStdString();
    EXPECT_EQ(t.rot->robo_ultimaclasse, 2);

    // Without robo_sequencia the value is shown and nothing reacts.
    t.rot->robo_sequencia = 0;
    t.b->aoProcessarEventos = [&] { t.b->pty1.escreve("0"); };
    t.chamadas.clear();
    t.b->robo->TimerSensor_Timer(*t.janela, 1);
    EXPECT_EQ(t.caption(), "0");
    EXPECT_TRUE(t.chamadas.isEmpty());
    EXPECT_EQ(t.rot->robo_ultimaclasse, 2);

    // A window below a child screen does not read.
    t.b->modelo.nNivelAtual = 1;
    // Empties the record left by the tick before, so that the empty list below can only mean that
    // this tick sent nothing.
    t.b->fim();
    t.b->robo->TimerSensor_Timer(*t.janela, 1);
    EXPECT_EQ(t.b->fim(), QStringList{});
    EXPECT_EQ(t.caption(), "0");
}

TEST(TimerSensorTest, ATickDuringAnotherReadingReadsNextTime)
{
    SensorTela t(0, 0);
    t.janela->rotulo[1]->setCaption("antes");
    t.b->aoProcessarEventos = [&] {
        t.b->aoProcessarEventos = nullptr;
        t.b->robo->TimerSensor_Timer(*t.janela, 1);
        EXPECT_EQ(t.caption(), "antes") << "the nested tick shows nothing";
        t.b->pty1.escreve("5");
    };
    // The outer reading must still return its own 5 after the nested tick has come and gone, so
    // that tick may neither take the byte nor end the reading.
    EXPECT_EQ(t.b->robo->lerSensor(int32_t{1}, int32_t{4}, int32_t{0}), 5);
}

TEST(TimerSensorTest, TheWindowsSensorTimersRunTheTickService)
{
    EstadoModelo modelo;
    criaModelo(modelo, TamanhoDisplay{});
    EstadoExecucao estado;
    ControleServicos servicos;
    QList<int> ticks;
    servicos.TimerSensor_Timer = [&](controle&, int32_t i) { ticks << i; };
    controle janela(modelo, estado, servicos);
    forms::VbTimer* timer = janela.TimerSensor.Load(3);
    emit timer->tick();
    EXPECT_EQ(ticks, QList<int>{3});
}

TEST(TimerSensorTest, AChildWindowClosingLeavesThePlayersPortOpen)
{
    EstadoModelo modelo;
    criaModelo(modelo, TamanhoDisplay{});
    EstadoExecucao estado;
    ControleServicos servicos;
    int fechamentos = 0;
    servicos.fechaPortaSerial = [&] { ++fechamentos; };
    estado.lPortaSerialAberta = true;
    {
        controle filha(modelo, estado, servicos);
        // Position 1 is all that sets this window apart from principal below. Unloading it must
        // leave the shared flag set, or principal would find the port already closed and the count
        // would not reach 1.
        filha.setPosiControle(vb::Value(int16_t{1}));
        filha.Unload();
    }
    EXPECT_TRUE(estado.lPortaSerialAberta);
    EXPECT_EQ(fechamentos, 0);
    controle principal(modelo, estado, servicos);
    principal.Unload();
    EXPECT_FALSE(estado.lPortaSerialAberta);
    EXPECT_EQ(fechamentos, 1);
}

} // namespace
