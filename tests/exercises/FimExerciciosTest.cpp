// The end of a screen's exercises: when the screen counts as done, the end message and
// sound once per load, the congratulation sound.
#include "ExerciciosFixture.h"

#include "exercises/FimExercicios.h"
#include "exercises/SomExercicio.h"
#include "model/ArrastarN.h"
#include "model/Giras.h"
#include "model/Liga.h"
#include "model/Preenchimentos.h"
#include "model/Tela.h"
#include "model/Testes.h"
#include "platform/forms/Menus.h"

#include <gtest/gtest.h>

namespace {

// Each helper adds one item under index Count() + 1, so the first is 1, and where the kind has a
// control loads it under that same index. Items pile up in one Fim, and a single unanswered one
// holds the end back.
struct Fim : ExerciciosJanela {
    void gira(int32_t resposta, int16_t escolhida)
    {
        ColGiras::Campos c;
        c.nIndice = modelo.atual.colGiras->Count() + 1;
        c.objFig = std::make_shared<ListaFiguras>();
        c.resposta = resposta;
        modelo.atual.colGiras->AddNew(c);
        // The choice is written to the stored item, after AddNew; the item counts as answered
        // right when it equals resposta.
        modelo.atual.colGiras->Item(c.nIndice)->qual_escolhi = escolhida;
    }
    void liga(int16_t feito, uint8_t pendente)
    {
        ColLiga1::Campos c;
        c.nIndice = modelo.atual.colLiga1->Count() + 1;
        modelo.atual.colLiga1->AddNew(c);
        auto l = modelo.atual.colLiga1->Item(c.nIndice);
        l->liga_ponto_feito = feito;
        l->pendente = pendente;
    }
    void preenchimento(const QString& primeira, uint8_t ignora, const QString& valor)
    {
        ColPreenchimentos::Campos c;
        c.nIndice = modelo.atual.colPreenchimentos->Count() + 1;
        c.alternativa = std::make_shared<OpcaoPreenche>();
        c.alternativa->Add(1, primeira);
        c.ignora_branco = ignora;
        modelo.atual.colPreenchimentos->AddNew(c);
        janela->preenchimento.Load(c.nIndice)->setText(valor);
    }
    void teste(uint8_t resposta, const QString& letra)
    {
        ColTestes::Campos c;
        c.nIndice = modelo.atual.colTestes->Count() + 1;
        c.alternativa = std::make_shared<alternativas>();
        c.resposta = resposta;
        modelo.atual.colTestes->AddNew(c);
        janela->teste.Load(c.nIndice)->setCaption(letra);
    }
    bool fim() { return fimExercicios(ex, *janela); }
};

TEST(FimExercicios, AScreenWithNothingToDoIsNeverDone)
{
    Fim f;
    EXPECT_FALSE(f.fim());
    // No item is added here: the two counters alone decide, 0 of 1 not done and 1 of 1 done.
    f.modelo.nTotalRegistra = 1;
    EXPECT_FALSE(f.fim()) << "a right-answer object not clicked yet";
    f.modelo.nRegistrados = 1;
    EXPECT_TRUE(f.fim()) << "the clicked right-answer objects alone make the screen done";
}

TEST(FimExercicios, EachKindIsDoneOnlyWhenAnsweredRight)
{
    Fim f;
    // Right answer 2, chosen 1. From here on each new unanswered item turns the result back to
    // false while the earlier ones stay done, so every change of result comes from the item just
    // added.
    f.gira(2, 1);
    EXPECT_FALSE(f.fim());
    f.modelo.atual.colGiras->Item(1)->qual_escolhi = 2;
    EXPECT_TRUE(f.fim());

    f.liga(0, 0);
    EXPECT_FALSE(f.fim());
    f.modelo.atual.colLiga1->Item(1)->pendente = 1;
    EXPECT_TRUE(f.fim()) << "a wrong link that is kept finishes the item";

    // Answer 3 stands for the letter C: "B" is the second letter and fails, "c" becomes "C", the
    // third, and passes.
    f.teste(3, "B");
    EXPECT_FALSE(f.fim());
    f.janela->teste[1]->setCaption("c");
    EXPECT_TRUE(f.fim()) << "the panel's letter is compared upper-cased";
}

TEST(FimExercicios, AnOrphanPieceLeftVisibleDoesNotHoldTheEnd)
{
    Fim f;
    // solta means placed, which shows as a hidden control. Count() + 1 is read before AddNew and
    // Count() after it, so nIndiceObj and the control's index are the same number, while nIndice
    // stays 1 for all the pieces.
    const auto peca = [&f](uint8_t orfa, bool solta) {
        ColArrastarN::Campos a;
        a.nIndice = 1;
        a.nIndiceObj = vb::Value(int16_t(f.modelo.atual.colArrastarN->Count() + 1));
        a.orfa = orfa;
        f.modelo.atual.colArrastarN->AddNew(a);
        f.janela->arrastar_n.Load(f.modelo.atual.colArrastarN->Count())->setVisible(!solta);
    };
    // Piece 1 counts and is placed, 2 and 3 are orphans still visible. The later counted piece
    // becomes number 4, hence arrastar_n[4] below.
    peca(0, true);
    peca(1, false);
    peca(1, false);
    EXPECT_TRUE(f.fim()) << "every counted piece placed, the orphans left";
    peca(0, false);
    EXPECT_FALSE(f.fim()) << "a piece that counts is still to be placed";
    f.janela->arrastar_n[4]->setVisible(false);
    EXPECT_TRUE(f.fim());
}

TEST(FimExercicios, ABlankIsDoneWithTextOrWhenItsFirstAnswerIsEmpty)
{
    // Two ways to be done: text that is more than blanks, or text equal to the first answer when
    // that one is empty, both trimmed first if ignora is set. So " " against " " is done with
    // ignora 1, both becoming empty, while "" against " " with ignora 0 is not.
    struct Caso {
        const char* primeira;
        uint8_t ignora;
        const char* valor;
        bool feito;
    } casos[] = {
        {"sol", 0, "lua", true},   // any text finishes it; the check comes later
        {"sol", 0, "  ", false},   // blanks only
        {"sol", 1, "", false},
        {" ", 1, " ", true},       // spaces ignored and the first answer blank
        {" ", 0, "", false},       // the first answer is a space, not empty
        {"", 0, "", true},         // both empty without trimming
        {"", 0, " ", false},       // spaces typed where the first answer is empty
    };
    for (const Caso& c : casos) {
        // A fresh window for each row, as a blank left unfinished by one row would hold back the
        // next.
        Fim f;
        f.preenchimento(c.primeira, c.ignora, c.valor);
        EXPECT_EQ(f.fim(), c.feito) << "first answer '" << c.primeira << "' ignora " << int(c.ignora) << " value '"
                                    << c.valor << "'";
    }
}

TEST(FimExercicios, AControlMissingForAnItemIsNotDoneForCallersThatGoOn)
{
    Fim f;
    ColTestes::Campos c;
    c.nIndice = 1;
    c.alternativa = std::make_shared<alternativas>();
    c.resposta = 1;
    f.modelo.atual.colTestes->AddNew(c);
    f.tela().mensagem_fim_exercicios = "Fim!";
    // The item has no control loaded under index 1, so asking directly throws.
    // verificaFimExercicios takes the same failure as not done: it plays and shows nothing, and
    // the screen's message stays in place for a later check.
    EXPECT_ANY_THROW(f.fim());
    verificaFimExercicios(f.ex, *f.janela);
    EXPECT_TRUE(f.feitos.isEmpty());
    EXPECT_EQ(f.tela().mensagem_fim_exercicios, "Fim!");
}

TEST(FimExercicios, TheEndMessageAndSoundComeOncePerLoad)
{
    Fim f;
    f.gira(1, 1);
    f.tela().mensagem_fim_exercicios = "Parabéns, terminou!";
    f.tela().som_mensagem_fim_exercicios = "sons\\fim.MP3";
    f.janela->lSomFundo = true;
    verificaFimExercicios(f.ex, *f.janela);
    // The other player is stopped first, then the sound starts, then the message is shown. The
    // extension is compared without regard to case, so ".MP3" goes to the mp3 player.
    EXPECT_EQ(f.feitos, QStringList({"ParaTegoObj", "TocaMp3Obj sons\\fim.MP3",
                                     "msg Lumitrovo - Apresentação|Parabéns, terminou!"}));
    EXPECT_FALSE(f.janela->lSomFundo);
    f.feitos.clear();
    verificaFimExercicios(f.ex, *f.janela);
    EXPECT_TRUE(f.feitos.isEmpty());

    f.tela().som_mensagem_fim_exercicios = "fim.wav";
    // Only the sound was set again, and no msg line follows: the message text was used up by the
    // first run.
    mensagemFimExercicios(f.ex, *f.janela);
    EXPECT_EQ(f.feitos, QStringList({"ParaMp3Obj", "TocaTegoObj fim.wav"}));
}

TEST(FimExercicios, TheCongratulationSoundOrSilence)
{
    Fim f;
    // Nothing on the window is reset between the three calls, so the second meets the state the
    // first left behind: a sound under way, lSomAvanca cleared and the menu caption "Silêncio".
    // That state turns the same call from playing into stopping all four sounds.
    f.janela->lSomAvanca = true;
    tocaSomParabens(f.ex, *f.janela, "viva.mp3");
    EXPECT_EQ(f.feitos, QStringList({"ParaTego", "TocaMp3 viva.mp3"}));
    EXPECT_FALSE(f.janela->lSomAvanca);
    EXPECT_EQ(f.janela->mnusom->caption(), "Silêncio");

    f.feitos.clear();
    tocaSomParabens(f.ex, *f.janela, "outra.wav");
    EXPECT_EQ(f.feitos, QStringList({"ParaMp3", "ParaMp3Obj", "ParaTego", "ParaTegoObj"}))
        << "a sound already playing is silenced, the new one not played";
    EXPECT_EQ(f.janela->mnusom->caption(), "S&om");

    f.feitos.clear();
    // "a.w" has exactly three characters, the longest name that is still ignored; not even a stop
    // is issued.
    tocaSomParabens(f.ex, *f.janela, "a.w");
    EXPECT_TRUE(f.feitos.isEmpty()) << "a name of three characters or fewer plays nothing";
}

TEST(SomExercicio, AnMp3GoesToTheMp3PlayerAnyOtherToTheMciPlayer)
{
    Fim f;
    tocaSomExercicio(f.ex, *f.janela, "certo.Mp3");
    // Each call stops the opposite player before it starts its own. Unlike the congratulation
    // sound, a second call does not act as a switch: it plays although the first has already set
    // the caption to "Silêncio".
    tocaSomExercicio(f.ex, *f.janela, "errado.wav");
    EXPECT_EQ(f.feitos, QStringList({"ParaTegoObj", "TocaMp3Obj certo.Mp3", "ParaMp3Obj", "TocaTegoObj errado.wav"}));
    EXPECT_EQ(f.janela->mnusom->caption(), "Silêncio");
}

} // namespace
