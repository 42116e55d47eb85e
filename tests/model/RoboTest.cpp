// Robot command lists and the value categories of a label's sensor.
#include "model/Robo.h"

#include "NumeroDoErro.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The commands all carry the given class and are numbered from 1 to quantos, so a test can tell
// whether a category's new number reached its commands.
std::shared_ptr<ComandosClasse> comandosDaClasse(int classe, int quantos)
{
    auto cmds = std::make_shared<ComandosClasse>();
    for (int i = 1; i <= quantos; ++i)
        cmds->Add(classe, i, 1, QString(), 65, vb::Value(int32_t(10)), vb::Value(int32_t(1)));
    return cmds;
}

} // namespace

// With category 1 gone, the old 2 and 3 become 1 and 2, and both commands of each must take the
// new number too.
TEST(RoboSensor, RemovingACategoryRenumbersTheOthersAndTheirCommands)
{
    RoboSensor sensor;
    for (int c = 1; c <= 3; ++c)
        sensor.Add(c, 0.0f, 1.0f, QString(), 0, QString(), 0, comandosDaClasse(c, 2));
    // Held so that its command list can still be looked at after the removal, which must empty it.
    const auto removida = sensor.Item(1);

    sensor.Remove(1);

    ASSERT_EQ(sensor.Count(), 2);
    for (int p = 1; p <= 2; ++p) {
        const auto categoria = sensor.Item(p);
        EXPECT_EQ(categoria->classe, p);
        for (const auto& cmd : *categoria->ComandosClasse)
            EXPECT_EQ(cmd->classe, p);
    }
    EXPECT_EQ(removida->ComandosClasse->Count(), 0);
}

// The category left behind moves to position 1 but keeps class 2, and so does its command: only
// the removed category's list changes.
TEST(RoboSensor, RemovingByKeyEmptiesTheCommandsAndRenumbersNothing)
{
    RoboSensor sensor;
    sensor.Add(1, 0, 1, QString(), 0, QString(), 0, comandosDaClasse(1, 2), QStringLiteral("a"));
    sensor.Add(2, 0, 1, QString(), 0, QString(), 0, comandosDaClasse(2, 2));
    // The list is taken before the removal, since the key finds nothing afterwards.
    const auto comandosRemovidos = sensor.Item(QStringLiteral("a"))->ComandosClasse.get();

    sensor.Remove(QStringLiteral("a"));

    EXPECT_EQ(comandosRemovidos->Count(), 0);
    EXPECT_EQ(sensor.Item(1)->classe, 2);
    EXPECT_EQ(sensor.Item(1)->ComandosClasse->Item(1)->classe, 2);
}

// The position has to be checked before any command list is emptied; otherwise the failed call
// would cost the remaining category its two commands.
TEST(RoboSensor, BadPositionLeavesTheCommandsAlone)
{
    RoboSensor sensor;
    sensor.Add(1, 0, 1, QString(), 0, QString(), 0, comandosDaClasse(1, 2));
    EXPECT_EQ(numeroDoErro([&] { sensor.Remove(2); }), vb::ErrSubscript);
    EXPECT_EQ(sensor.Item(1)->ComandosClasse->Count(), 2);
}

TEST(RoboSensor, CommandListIsSharedOrCreatedOnFirstRead)
{
    auto lista = comandosDaClasse(1, 1);
    RoboSensor sensor;
    const auto dada = sensor.Add(1, 0, 1, QString(), 0, QString(), 0, lista);
    const auto semLista = sensor.Add(2, 0, 1, QString(), 0, QString(), 0, nullptr);

    EXPECT_EQ(dada->ComandosClasse.get(), lista);
    // temObjeto asks without creating the list, so it has to come before the first read below.
    EXPECT_FALSE(semLista->ComandosClasse.temObjeto());
    const std::shared_ptr<ComandosClasse> primeira = semLista->ComandosClasse;
    ASSERT_TRUE(primeira);
    EXPECT_EQ(primeira->Count(), 0);
    // A second read must return the list made by the first; a new one each time would lose the
    // commands added to it.
    EXPECT_EQ(semLista->ComandosClasse.get(), primeira);
}

TEST(ComandosClasse, AddConvertsItsVariantArguments)
{
    // tempointer becomes a 32-bit number, so 100000 fits and 3e9 does not. direcao_n becomes a
    // byte, so 255 fits while 256 and -1 overflow.
    struct Caso {
        vb::Value tempointer;
        vb::Value direcao_n;
        int erro;
    } casos[] = {
        {vb::Value(int32_t(100000)), vb::Value(int16_t(255)), 0},
        {vb::Value(QStringLiteral("12")), vb::Value(2.5), 0},
        {vb::Value(int32_t(0)), vb::Value(int16_t(256)), vb::ErrOverflow},
        {vb::Value(int32_t(0)), vb::Value(int16_t(-1)), vb::ErrOverflow},
        {vb::Value(QStringLiteral("abc")), vb::Value(int16_t(1)), vb::ErrTypeMismatch},
        {vb::Value(3e9), vb::Value(int16_t(1)), vb::ErrOverflow},
        {vb::Value::null(), vb::Value(int16_t(1)), 94},
    };
    for (const Caso& c : casos) {
        ComandosClasse cmds;
        EXPECT_EQ(numeroDoErro([&] {
                      cmds.Add(1, 1, 0, QString(), 0, c.tempointer, c.direcao_n);
                  }),
                  c.erro);
        // Both conversions must succeed before the command joins the list, so a failed call leaves
        // it empty.
        EXPECT_EQ(cmds.Count(), c.erro == 0 ? 1 : 0);
    }
    ComandosClasse cmds;
    const auto cmd = cmds.Add(1, 1, 0, QString(), 0, vb::Value(QStringLiteral("12")), vb::Value(2.5));
    EXPECT_EQ(cmd->robo_tempointer, 12);
    EXPECT_EQ(cmd->robo_direcao_n, 2); // half to even

    RoboSeqAni seq;
    // The animation sequence converts tempointer under the same limit and also adds nothing when
    // that fails.
    EXPECT_EQ(numeroDoErro([&] { seq.Add(0, 1, 0, QString(), 0, vb::Value(3e9), 1); }), vb::ErrOverflow);
    EXPECT_EQ(seq.Count(), 0);
}
