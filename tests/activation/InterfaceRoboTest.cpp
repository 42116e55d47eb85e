/*
 * Checks which bytes reach a robot's serial line, in which order and with which pauses, and how
 * its replies become sensor values. The tests share a bench whose fim() returns what happened
 * since the previous call: "1:73" is byte 73 hex on port 1, and "p100" a pause of 100. A bare
 * fim() call therefore discards the log of the preparation steps. Replies come from the
 * aoProcessarEventos hook, which runs while a reading waits, so they arrive after the request. The
 * last tests feed the same commands from stored rows and from clicks on animations.
 */
#include "PtyRobo.h"

#include "support/ProjetoFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Linha = QStringList;

TEST(PortaSerialTest, PortNumbersMapToTheSettingsOrToTheNumberedSerialDevices)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("trovoview.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[serial]\nporta2 = /dev/ttyUSB0\nporta3=/tmp/robo/porta\n");
    // Closed before the lookups, so that the buffered text is in the file when the settings are
    // read.
    f.close();
    // A port without an entry falls back to the device numbered one lower: port 1 gives ttyS0 and
    // port 4 gives ttyS3. Port 0 has no such device and gives an empty name. A missing settings
    // file leaves the fallback in place, so port 2 becomes ttyS1.
    EXPECT_EQ(serial::deviceFromSettings(ini, 1), "/dev/ttyS0");
    EXPECT_EQ(serial::deviceFromSettings(ini, 2), "/dev/ttyUSB0");
    EXPECT_EQ(serial::deviceFromSettings(ini, 3), "/tmp/robo/porta");
    EXPECT_EQ(serial::deviceFromSettings(ini, 4), "/dev/ttyS3");
    EXPECT_EQ(serial::deviceFromSettings(ini, 0), "");
    EXPECT_EQ(serial::deviceFromSettings(dir.filePath("ausente.ini"), 2), "/dev/ttyS1");
}

TEST(ComandoRoboTest, ServoAndOutputCommandsPutEachByteOnTheLineBeforeItsPause)
{
    struct Caso {
        int servo, valor;
        Linha esperado;
    };
    // Each command is the letters s and m, a group letter, the number in decimal digits, then the
    // value as one raw byte. Servo 5 goes out as s with "5". The numbers above 5 tried here use o
    // and count from 1 again: 6 becomes "1" and 15 becomes "10". The two digits of "10" go out
    // together and share a single pause, while the value 90 is the byte 5A.
    const std::vector<Caso> casos = {
        {5, 90, {"1:73", "p100", "1:6D", "p100", "1:73", "p100", "1:35", "p100", "1:5A", "p100"}},
        {5, 0, {"1:73", "p100", "1:6D", "p100", "1:73", "p100", "1:35", "p100", "1:00", "p100"}},
        {5, 255, {"1:73", "p100", "1:6D", "p100", "1:73", "p100", "1:35", "p100", "1:FF", "p100"}},
        // A value outside 0 to 255 is not sent; its pause still comes.
        {5, 256, {"1:73", "p100", "1:6D", "p100", "1:73", "p100", "1:35", "p100", "p100"}},
        {5, -1, {"1:73", "p100", "1:6D", "p100", "1:73", "p100", "1:35", "p100", "p100"}},
        {6, 1, {"1:73", "p100", "1:6D", "p100", "1:6F", "p100", "1:31", "p100", "1:01", "p100"}},
        {15, 7, {"1:73", "p100", "1:6D", "p100", "1:6F", "p100", "1:31 30", "p100", "1:07", "p100"}},
    };
    BancadaRobo b;
    for (const Caso& c : casos) {
        b.robo->execCmdRobo(int32_t{1}, int32_t(c.servo), int32_t(c.valor), int32_t{100});
        EXPECT_EQ(b.fim(), c.esperado) << "servo " << c.servo << " valor " << c.valor;
        EXPECT_TRUE(b.estado.lPortaSerialAberta);
    }
    // A pause that is no number: the bytes go without pauses.
    b.robo->execCmdRobo(int32_t{1}, int32_t{2}, int32_t{3}, vb::Value::null());
    // All five bytes form one entry because no pause separates them.
    EXPECT_EQ(b.fim(), (Linha{"1:73 6D 73 32 03"}));
}

TEST(ComandoRoboTest, AnotherPortIsTakenAfterTheSwitchPauses)
{
    BancadaRobo b;
    b.robo->execCmdRobo(int32_t{1}, int32_t{1}, int32_t{65}, int32_t{0});
    b.fim();
    b.robo->execCmdRobo(int32_t{2}, int32_t{1}, int32_t{66}, int32_t{10});
    // The two switch pauses come before the first byte for the new port. The first command on a
    // fresh bench shows neither of them, as the servo cases above start directly with 1:73.
    EXPECT_EQ(b.fim(), (Linha{"p500", "p250", "2:73", "p10", "2:6D", "p10", "2:73", "p10", "2:31", "p10", "2:42", "p10"}));
    // The same port again: no switch.
    b.robo->execCmdRobo(int32_t{2}, int32_t{1}, int32_t{67}, int32_t{10});
    EXPECT_EQ(b.fim().first(), "2:73");
    EXPECT_EQ(b.porta.portNumber(), 2);
}

TEST(ComandoRoboTest, APortWithoutDeviceSendsNothingAndReadsZeroAtOnce)
{
    BancadaRobo b;
    b.robo->execCmdRobo(int32_t{1}, int32_t{1}, int32_t{1}, int32_t{0});
    b.fim();
    // The bench has no device for 9 and 3, and 0 and -2 are not usable port numbers. All four must
    // end the same way, with the port flag false after the command and still false after the
    // reading.
    for (int numero : {9, 3, 0, -2}) {
        b.robo->execCmdRobo(int32_t(numero), int32_t{5}, int32_t{90}, int32_t{100});
        EXPECT_FALSE(b.estado.lPortaSerialAberta);
        // The count of clock readings is taken just before the sensor call. If it has not moved
        // afterwards, the call never entered its timed wait, which a result of 0 alone would not
        // show.
        const int leituras = b.leiturasRelogio;
        EXPECT_EQ(b.robo->lerSensor(int32_t(numero), int32_t{1}, int32_t{200}), 0);
        EXPECT_EQ(b.leiturasRelogio, leituras) << "no wait for a reply";
        EXPECT_FALSE(b.estado.lPortaSerialAberta);
    }
    // Only the switch pause of the first try: port 1 was closed for it.
    EXPECT_EQ(b.fim(), (Linha{"p500"}));
    // The next call prepares the port again.
    b.robo->execCmdRobo(int32_t{1}, int32_t{1}, int32_t{1}, vb::Value::null());
    EXPECT_EQ(b.fim(), (Linha{"1:73 6D 73 31 01"}));
    EXPECT_TRUE(b.estado.lPortaSerialAberta);
}

TEST(LeituraRoboTest, TheReplyIsTheValueWhenItIsANumberFrom0To255)
{
    struct Caso {
        QByteArray resposta;
        int valor;
    };
    // Blanks and line ends around the number are ignored. Text and numbers above 255 give 0, so a
    // caller cannot tell "300" or "x" from a real reading of 0.
    const std::vector<Caso> casos = {{"128", 128}, {"1", 1}, {"255", 255}, {"0", 0}, {"300", 0},
                                     {"x", 0},     {"7\r\n", 7}, {" 42\r", 42}};
    BancadaRobo b;
    for (const Caso& c : casos) {
        b.aoProcessarEventos = [&] {
            b.aoProcessarEventos = nullptr;
            b.pty1.escreve(c.resposta);
        };
        EXPECT_EQ(b.robo->lerSensor(int32_t{1}, int32_t{3}, int32_t{200}), c.valor) << c.resposta.constData();
        // A reading sends s, m, i and the sensor number, with the pause after each, and no value
        // byte.
        EXPECT_EQ(b.fim(), (Linha{"1:73", "p200", "1:6D", "p200", "1:69", "p200", "1:33", "p200"}));
    }
}

TEST(LeituraRoboTest, AReplyInTwoPiecesIsReadWhole)
{
    OpcoesRobo opcoes;
    // The gap allowed between pieces must exceed the 100 ms the thread sleeps. With a shorter gap
    // the reading could end at "1" and return 1 instead of 128.
    opcoes.silencioResposta = std::chrono::milliseconds(3000); // generous on a loaded machine
    BancadaRobo b({}, opcoes);
    std::thread resto;
    b.aoProcessarEventos = [&] {
        b.aoProcessarEventos = nullptr;
        b.pty1.escreve("1");
        resto = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            b.pty1.escreve("28");
        });
    };
    EXPECT_EQ(b.robo->lerSensor(int32_t{1}, int32_t{12}, int32_t{0}), 128);
    // Joined before the thread object is destroyed, since destroying a joinable std::thread ends
    // the program.
    resto.join();
    EXPECT_EQ(b.fim(), (Linha{"1:73", "p0", "1:6D", "p0", "1:69", "p0", "1:31 32", "p0"}));

    // One digit followed by silence ends after the gap.
    OpcoesRobo curto;
    // Here the short gap is what ends the reading: nothing follows the "9", so the value is
    // returned without the full wait for a reply.
    curto.silencioResposta = std::chrono::milliseconds(30);
    BancadaRobo c({}, curto);
    c.aoProcessarEventos = [&] {
        c.aoProcessarEventos = nullptr;
        c.pty1.escreve("9");
    };
    EXPECT_EQ(c.robo->lerSensor(int32_t{1}, int32_t{1}, int32_t{0}), 9);
}

TEST(LeituraRoboTest, SilenceGivesZeroOnceTheWaitOnTheMonotonicClockIsOver)
{
    BancadaRobo b;
    int eventos = 0;
    b.aoProcessarEventos = [&] { ++eventos; };
    EXPECT_EQ(b.robo->lerSensor(int32_t{1}, int32_t{1}, int32_t{0}), 0);
    // The limit is just over 10000 ms and may overshoot by at most 300. With at least 100 event
    // rounds in that time, the rounds are on average no more than about 103 ms apart.
    EXPECT_GT(b.relogio, std::chrono::milliseconds(10000));
    EXPECT_LE(b.relogio, std::chrono::milliseconds(10300));
    EXPECT_GE(eventos, 100) << "the window handles its events while the reading waits";
}

TEST(LeituraRoboTest, WhileAReadingWaitsAnotherReadingOrCommandIsSkipped)
{
    BancadaRobo b;
    // Starts at 99 so that the empty result checked below can only come from the nested call.
    std::optional<uint8_t> segunda = uint8_t{99};
    b.aoProcessarEventos = [&] {
        b.aoProcessarEventos = nullptr;
        EXPECT_TRUE(b.robo->lendo());
        // leSensor reports a skipped reading as an empty optional, which keeps it apart from a
        // sensor value of 0.
        segunda = b.robo->leSensor(int32_t{1}, int32_t{2}, int32_t{0});
        b.robo->execCmdRobo(int32_t{1}, int32_t{5}, int32_t{90}, int32_t{0});
        b.robo->ExecRobo(14, 1, 1, 50);
        b.robo->execCmdRobo(int32_t{2}, int32_t{5}, int32_t{90}, int32_t{0});
        b.pty1.escreve("77");
    };
    EXPECT_EQ(b.robo->lerSensor(int32_t{1}, int32_t{1}, int32_t{0}), 77);
    EXPECT_EQ(segunda, std::nullopt);
    // The first reading has ended by now, so this one does run. Nobody answers it, and the 0 comes
    // from waiting in vain.
    EXPECT_EQ(b.robo->lerSensor(int32_t{1}, int32_t{1}, int32_t{0}), 0) << "the skipped reading gives 0";
    EXPECT_FALSE(b.robo->lendo());
    // Only the first reading's requests reached the line; the port stayed on 1.
    const Linha l = b.fim();
    // Only the first eight entries are compared, because the unanswered reading afterwards puts
    // its own request on the line. Had the nested commands been sent, servo 5 would show as 1:35
    // and the other port as entries beginning with 2:.
    EXPECT_EQ(l.mid(0, 8), (Linha{"1:73", "p0", "1:6D", "p0", "1:69", "p0", "1:31", "p0"}));
    EXPECT_FALSE(l.join(' ').contains("2:"));
    EXPECT_FALSE(l.join(' ').contains("1:35"));
}

// The stored rows of the shown screen, as the per-screen snapshot holds them.
struct SequenciaTela {
    ProjetoFixture projeto;
    // Declared after the project so that it is destroyed first: the database closes before the
    // fixture it was opened from goes away.
    std::unique_ptr<db::Database> banco;

    // The index is a vb::Value rather than an int so that a test can store an empty field.
    void linha(int tipoobj, const vb::Value& indice, int classe, int seq, int porta, int servo, int passo, int inter)
    {
        projeto.insert("robo_sequencia", {{"tela", "T01"}, {"tipoobj", tipoobj}, {"indice", indice},
                                          {"classe", classe}, {"indice_sequencia", seq}, {"robo_direcao", porta},
                                          {"robo_servomotor", servo}, {"robo_passo", passo},
                                          {"robo_tempointer", inter}});
    }
    // Called after the rows are in place. The ORDER BY on indice_sequencia sets the sending order,
    // whatever the order of insertion.
    void abre(TabelasProjeto& tabelas)
    {
        banco = projeto.openProject();
        tabelas.objRsRoboSequencia = banco->openSnapshot(
            "SELECT * FROM robo_sequencia WHERE tela = ? ORDER BY tipoobj, indice, classe, indice_sequencia",
            {vb::Value("T01")});
    }
};

TEST(SequenciaRoboTest, ExecRoboSendsTheMatchingRowsInOrderEachFollowedByTheInterval)
{
    BancadaRobo b;
    SequenciaTela s;
    // Sequence number 2 is inserted before 1, so the expected order can only come from sorting.
    s.linha(14, 1, 1, 2, 1, 2, 20, 0);
    s.linha(14, 1, 1, 1, 1, 1, 10, 0);
    s.linha(14, 1, 1, 3, 1, 7, 30, 0);
    s.linha(14, 1, 2, 1, 1, 4, 40, 0);     // another category
    s.linha(14, 2, 1, 1, 1, 4, 40, 0);     // another animation
    s.linha(3, 1, 1, 1, 1, 4, 40, 0);      // a label's row
    s.linha(14, vb::Value::null(), 1, 4, 1, 4, 40, 0); // an empty field never matches
    s.abre(b.tabelas);

    b.robo->ExecRobo(14, 1, 1, 250);
    // The p0 entries are the row's own robo_tempointer between bytes, and the closing p250 is the
    // interval passed to ExecRobo. It follows the last row too.
    const Linha um = {"1:73", "p0", "1:6D", "p0", "1:73", "p0", "1:31", "p0", "1:0A", "p0", "p250"};
    const Linha dois = {"1:73", "p0", "1:6D", "p0", "1:73", "p0", "1:32", "p0", "1:14", "p0", "p250"};
    const Linha tres = {"1:73", "p0", "1:6D", "p0", "1:6F", "p0", "1:32", "p0", "1:1E", "p0", "p250"};
    EXPECT_EQ(b.fim(), um + dois + tres);

    b.robo->ExecRobo(14, 3, 1, 250);
    EXPECT_EQ(b.fim(), Linha{}) << "no matching row: nothing sent, no pause";
}

TEST(SequenciaRoboTest, ExecRoboWithoutRowsOrSnapshotDoesNothing)
{
    BancadaRobo b;
    b.robo->ExecRobo(14, 1, 1, 250);
    SequenciaTela s;
    s.abre(b.tabelas);
    b.robo->ExecRobo(14, 1, 1, 250);
    EXPECT_EQ(b.fim(), Linha{});
}

TEST(SequenciaRoboTest, TheAnimationClickSendsRecordsAndReplaysTheCommandsOfTheShownScreen)
{
    BancadaRobo b;
    SequenciaTela s;
    // Index 2 ties this row to the second animation added below. Its servo 3 and step 33 come out
    // as 1:33 and 1:21.
    s.linha(14, 2, 1, 1, 1, 3, 33, 0);
    s.abre(b.tabelas);
    // The new animation is fetched as the item at Count(), since the collection counts from 1. The
    // order of these calls therefore gives the numbers used in the clicks below.
    auto anima = [&](uint8_t acao, uint8_t armazena, int servo, int passo) {
        ColAnimas::Campos c;
        b.modelo.atual.colAnimas->AddNew(c);
        auto a = b.modelo.atual.colAnimas->Item(b.modelo.atual.colAnimas->Count());
        a->robo_acao = acao;
        a->robo_armazena = armazena;
        a->robo_direcao = 1;
        a->robo_servomotor = static_cast<uint8_t>(servo);
        a->robo_passo = passo;
        a->robo_tempointer = 0;
        a->robo_intervalo = 5;
    };
    anima(2, 1, 1, 65);   // 1: one command, recorded
    anima(3, 0, 0, 0);    // 2: its stored rows
    anima(4, 0, 0, 0);    // 3: the learner's replay
    anima(2, 0, 2, 66);   // 4: one command, not recorded
    anima(7, 1, 1, 1);    // 5: no robot action

    // A recording from an earlier screen stays in the sequence but is not replayed.
    b.modelo.objRoboSeqUsu->Add(0, 1, 4, QString(), 99, vb::Value(int32_t{0}), 1);

    b.robo->acaoRoboAnimacao(1);
    EXPECT_EQ(b.fim(), (Linha{"1:73", "p0", "1:6D", "p0", "1:73", "p0", "1:31", "p0", "1:41", "p0"}));
    ASSERT_EQ(b.modelo.objRoboSeqUsu->Count(), 2);
    const auto gravado = b.modelo.objRoboSeqUsu->Item(2);
    EXPECT_EQ(gravado->classe, 0);
    // The sequence number runs on over the whole collection, so it is 2 after the earlier screen's
    // entry, while nPassosRoboUsu counts this screen's recordings only and is 1.
    EXPECT_EQ(gravado->indice_sequencia, 2);
    EXPECT_EQ(gravado->robo_servomotor, 1);
    EXPECT_EQ(gravado->robo_passo, 65);
    EXPECT_EQ(gravado->robo_direcao_n, 1);
    EXPECT_EQ(gravado->robo_direcao, "");
    EXPECT_EQ(b.tabelas.nPassosRoboUsu, 1);

    b.robo->acaoRoboAnimacao(2);
    EXPECT_EQ(b.fim(), (Linha{"1:73", "p0", "1:6D", "p0", "1:73", "p0", "1:33", "p0", "1:21", "p0", "p5"}));

    b.robo->acaoRoboAnimacao(4);
    b.fim();
    EXPECT_EQ(b.modelo.objRoboSeqUsu->Count(), 2);
    b.robo->acaoRoboAnimacao(5);
    EXPECT_EQ(b.fim(), Linha{});

    b.robo->acaoRoboAnimacao(1);
    b.fim();
    b.robo->acaoRoboAnimacao(3);
    const Linha um = {"1:73", "p0", "1:6D", "p0", "1:73", "p0", "1:31", "p0", "1:41", "p0"};
    // The replay adds no p5 after a command, unlike the stored rows, although this animation has
    // the same robo_intervalo.
    EXPECT_EQ(b.fim(), um + um) << "the two recordings of this screen, without the earlier screen's";

    // A new screen: its recordsets set the count back to 0, nothing to replay.
    b.tabelas.nPassosRoboUsu = 0;
    b.robo->acaoRoboAnimacao(3);
    EXPECT_EQ(b.fim(), Linha{});
}

} // namespace
