// The object sequence: timed objects one by one, each waiting for its end event; the
// first object that is not timed comes with all the objects after it.
#include "ApresentacaoFixture.h"
#include "presentation/MostraTela.h"
#include "presentation/Sequencia.h"

#include <gtest/gtest.h>

namespace {

const QStringList kObjetos{"rotulo", "efeito", "imagem", "texto", "anima"};

// A screen in sequence whose show routines of the timed kinds give their end event only
// when the test says so, and which knows how many of each kind the screen has.
struct Sequencia : Apresentacao {
    Sequencia()
    {
        tela().sequencia_objetos = 1;
        registraFixo(TipoObj::rotulo, "rotulo", 2);
        registraFixo(TipoObj::imagem_efeito, "efeito", 1);
        registraFixo(TipoObj::imagem, "imagem", 1);
        registraFixo(TipoObj::texto, "texto", 1);
        registraFixo(TipoObj::animacao, "anima", 1);
    }

    // The end event of the timed object last shown.
    void fim() { fimObjetoTemporizado(ctx); }

    QStringList novos()
    {
        const QStringList r = mostrados(kObjetos + QStringList{"TocaTego", "programa"});
        chamadas.clear();
        return r;
    }
};

} // namespace

TEST(Sequencia, ALabelThenAnEffectPictureThenTheRestTogether)
{
    Sequencia s;
    s.tela().som_autoexec = 1;
    s.tela().som = QStringLiteral("fim.wav");
    s.tela().programa_autoexec = QStringLiteral("prog.exe");
    s.entrada("rotulo", 1);
    s.entrada("imagem_efeito", 1);
    s.entrada("imagem", 1);
    s.entrada("texto", 1);
    mostraTela(s.ctx);
    EXPECT_TRUE(s.lSequenciaObjetos);
    EXPECT_EQ(s.novos(), QStringList{"rotulo 1"});
    s.fim();
    EXPECT_EQ(s.novos(), QStringList{"efeito 1"});
    s.fim();
    // The text first, the picture last and on top; then the program and the sound.
    EXPECT_EQ(s.novos(), (QStringList{"texto 1", "imagem 1", "programa prog.exe", "TocaTego fim.wav"}));
    EXPECT_EQ(s.tela().posi_sequencia_objetos, 3);
}

TEST(Sequencia, AllTimedTheStepsAfterTheShowingWaitForTheLastEndEvent)
{
    Sequencia s;
    s.tela().som_autoexec = 1;
    s.tela().som = QStringLiteral("fim.wav");
    s.entrada("rotulo", 1);
    s.entrada("animacao", 1);
    s.entrada("rotulo", 2);
    mostraTela(s.ctx);
    EXPECT_EQ(s.novos(), QStringList{"rotulo 1"});
    s.fim();
    EXPECT_EQ(s.novos(), QStringList{"anima 1"});
    s.fim();
    EXPECT_EQ(s.novos(), QStringList{"rotulo 2"});
    s.fim();
    EXPECT_EQ(s.novos(), QStringList{"TocaTego fim.wav"});
    // Past the end each further end event runs the steps again.
    s.fim();
    EXPECT_EQ(s.novos(), QStringList{"TocaTego fim.wav"});
    EXPECT_EQ(s.tela().posi_sequencia_objetos, 5);
}

TEST(Sequencia, ATimedEntryBeyondItsCollectionIsSkippedInTheSameEvent)
{
    Sequencia s;
    s.entrada("rotulo", 1);
    s.entrada("rotulo", 7);
    s.entrada("imagem_efeito", 1);
    mostraTela(s.ctx);
    EXPECT_EQ(s.novos(), QStringList{"rotulo 1"});
    s.fim();
    EXPECT_EQ(s.novos(), QStringList{"efeito 1"});
    EXPECT_EQ(s.tela().posi_sequencia_objetos, 3);
}

TEST(Sequencia, ALabelThatGivesNoEndEventMovesTheSequenceOnItself)
{
    Sequencia s;
    // Label 1 starts invisible: its show routine continues the sequence at once.
    s.ctx.rotinas.registra(TipoObj::rotulo, RotinaMostra{[](const NivelModelo&) { return 2; }, [&s](int16_t i) {
                                                             s.chamadas << QString("rotulo %1").arg(i);
                                                             if (i == 1)
                                                                 mostraProximoObjeto(s.ctx);
                                                         }});
    s.entrada("rotulo", 1);
    s.entrada("rotulo", 2);
    s.entrada("texto", 1);
    mostraTela(s.ctx);
    EXPECT_EQ(s.novos(), (QStringList{"rotulo 1", "rotulo 2"}));
    s.fim();
    EXPECT_EQ(s.novos(), QStringList{"texto 1"});
}

TEST(Sequencia, NoObjectsAFirstObjectNotTimedAndAScreenWithoutSequence)
{
    {
        // No objects: nothing shown, no steps after the showing, no end event advances.
        Sequencia s;
        s.tela().som_autoexec = 1;
        s.tela().som = QStringLiteral("fim.wav");
        mostraTela(s.ctx);
        EXPECT_FALSE(s.lSequenciaObjetos);
        s.fim();
        EXPECT_EQ(s.novos(), QStringList{});
        EXPECT_EQ(s.tela().posi_sequencia_objetos, 0);
    }
    {
        // The first object is a picture: everything at once with the position left at 0;
        // the first end event of a timed object moves it to 1 and shows the list again.
        Sequencia s;
        s.entrada("imagem", 1);
        s.entrada("rotulo", 1);
        mostraTela(s.ctx);
        EXPECT_EQ(s.novos(), (QStringList{"rotulo 1", "imagem 1"}));
        EXPECT_EQ(s.tela().posi_sequencia_objetos, 0);
        s.fim();
        EXPECT_EQ(s.novos(), (QStringList{"rotulo 1", "imagem 1"}));
        EXPECT_EQ(s.tela().posi_sequencia_objetos, 1);
    }
    {
        // Without sequence: one showing of everything, end events advance nothing.
        Sequencia s;
        s.tela().sequencia_objetos = 0;
        s.entrada("rotulo", 1);
        s.entrada("rotulo", 2);
        mostraTela(s.ctx);
        EXPECT_EQ(s.novos(), (QStringList{"rotulo 2", "rotulo 1"}));
        s.fim();
        EXPECT_EQ(s.novos(), QStringList{});
    }
}
