// The identified voter's vote on the window: recorded, confirmed again, changed, refused,
// cancelled and restored when the screen is shown again.
#include "UrnaFixture.h"
#include "platform/forms/Tag.h"
#include "platform/forms/VbTimer.h"

#include <gtest/gtest.h>

namespace {

// Adds what an identified vote needs to the fixture. The settings come before prepara(), and each
// test builds its own Voto, so no votes carry over between tests or table rows.
struct Voto : UrnaFixture {
    Voto()
    {
        modelo.objProjetoAtual->voto_entrada = 1;
        tela->consistencia_contagem = 99;
        prepara();
        // The apostrophe is deliberate: the name must survive the SQL that stores and looks up the
        // voter.
        janela->sIdentEleitor = "eleitor'1";
    }
    Contagem principalAgora() { return contagem(principal()); }
    Contagem copiaAgora() { return contagem(copia()); }
};

// The state of a file holding exactly one counted vote: the total is 1 whichever option has it,
// and the other options stay at 0. With option 2, opcoes becomes {0, 0, 1, 0}.
Contagem umVoto(int opcao, int eleitores = 1)
{
    Contagem c;
    c.soma = 1;
    c.consistencia = 99;
    c.opcoes[opcao] = 1;
    c.eleitores = eleitores;
    return c;
}

TEST(VotoJanela, AFirstVoteIsRecordedInBothFilesWithTheVoter)
{
    Voto f;
    AtualizaTelaVoto(*f.u, *f.janela, 2);
    EXPECT_EQ(f.principalAgora(), umVoto(2));
    EXPECT_EQ(f.copiaAgora(), umVoto(2));
    auto bd = db::Database::open(f.principal(), db::OpenMode::ReadOnly, kChaveTeste);
    auto rs = bd->openSnapshot("SELECT * FROM votos_individuos");
    EXPECT_EQ(rs->field("individuo").toString(), "eleitor'1");
    EXPECT_EQ(rs->field("indice").toLong(), 2);
    EXPECT_EQ(rs->field("data").toString(), "14/12/2026");
    EXPECT_TRUE(f.mensagens.isEmpty());
}

TEST(VotoJanela, AVoterWhoVotedKeepsOrChangesHisVoteByTheProjectsRule)
{
    // Every row starts from a recorded vote for option 2. Confirming 3 with alterar at 1 moves the
    // vote, so option 2 drops to 0, option 3 rises to 1 and the total stays 1; with alterar at 0
    // the counts stay as they were and only the refusal is shown.
    struct Caso {
        const char* nome;
        uint8_t alterar;
        int segunda;          // the option confirmed the second time
        int esperada;         // the option recorded afterwards
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"the same option again", 0, 2, 2, {}},
        {"the same option again, changes allowed", 1, 2, 2, {}},
        {"another option, no change allowed", 0, 3, 2, {kMsgVotoRealizado}},
        {"another option, changes allowed", 1, 3, 3, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Voto f;
        f.modelo.objProjetoAtual->voto_alterar = k.alterar;
        f.modelo.atual.colAnimas->Item(2)->mensagem_contador = "dois";
        f.modelo.atual.colAnimas->Item(3)->mensagem_contador = "três";
        AtualizaTelaVoto(*f.u, *f.janela, 2);
        // Drops whatever the first vote showed, so the list holds the second confirmation's
        // messages alone.
        f.mensagens.clear();
        AtualizaTelaVoto(*f.u, *f.janela, k.segunda);
        QStringList esperadas = k.mensagens;
        // The option's own message is due only when the vote moves; repeating option 2 must not
        // show "dois" again.
        if (k.esperada != 2)
            esperadas << "três";
        EXPECT_EQ(f.mensagens, esperadas);
        EXPECT_EQ(f.principalAgora(), umVoto(k.esperada)) << "the old option's row goes at 0";
        EXPECT_EQ(f.copiaAgora(), umVoto(k.esperada));
    }
}

TEST(VotoJanela, WithoutAVoterNothingIsWritten)
{
    Voto f;
    f.janela->sIdentEleitor.clear();
    // Armed beforehand, so that the check below can tell whether cancelling without a voter
    // touches the timer.
    f.janela->armaTimerVoto(5);
    AtualizaTelaVoto(*f.u, *f.janela, 1);
    CancelaVoto(*f.u, *f.janela);
    EXPECT_TRUE(f.mensagens.isEmpty());
    EXPECT_TRUE(f.janela->TimerVoto->enabled()) << "the timer is left running";
    // -1 means that no totals row exists: readying the files does not create one, and neither call
    // added it.
    EXPECT_EQ(f.principalAgora().soma, -1);
}

TEST(VotoJanela, CancellingTakesTheVoteOutOfBothFilesAndClearsTheChoice)
{
    for (const bool votou : {true, false}) {
        SCOPED_TRACE(votou ? "with a vote" : "without a vote");
        Voto f;
        AtualizaTelaVoto(*f.u, *f.janela, 1);
        // The same voter confirming the same option again must not count twice.
        AtualizaTelaVoto(*f.u, *f.janela, 1);
        // A second voter cancels. If he voted, the total goes from 1 to 2 and back to 1; if not,
        // it stays at 1. Both rounds must therefore end in the same file state and show the same
        // message.
        f.janela->sIdentEleitor = "outro";
        if (votou)
            AtualizaTelaVoto(*f.u, *f.janela, 1);
        // The choice is set by hand, so the round without a vote also has something to clear.
        f.janela->nVotoSel = 1;
        f.janela->lConfirmouVoto = true;
        f.janela->armaTimerVoto(5);
        f.janela->ShapeVotos->show();
        f.mensagens.clear();
        CancelaVoto(*f.u, *f.janela);
        EXPECT_EQ(f.mensagens, QStringList{kMsgVotoCancelado});
        EXPECT_EQ(f.janela->nVotoSel, 0);
        EXPECT_FALSE(f.janela->lConfirmouVoto);
        EXPECT_FALSE(f.janela->ShapeVotos->isVisible());
        EXPECT_FALSE(f.janela->TimerVoto->enabled());
        EXPECT_EQ(forms::tag(f.janela->TimerVoto), "1");
        EXPECT_EQ(f.principalAgora(), umVoto(1)) << "the first voter's vote stays";
        EXPECT_EQ(f.copiaAgora(), umVoto(1));
    }
}

TEST(VotoJanela, ARecordedVoteIsRestoredWhenTheScreenIsShownAgain)
{
    Voto f;
    f.modelo.objProjetoAtual->voto_cor_borda = 0x0000ff;
    AtualizaTelaVoto(*f.u, *f.janela, 3);
    // Records whether the callback ran; it must stay unused while a voter is identified.
    bool teclado = false;
    votoNaEntrada(*f.u, *f.janela, *f.tela, [&] { teclado = true; });
    EXPECT_FALSE(teclado);
    EXPECT_EQ(f.janela->nVotoSel, 3);
    EXPECT_TRUE(f.janela->lConfirmouVoto);
    EXPECT_TRUE(f.janela->TimerVoto->enabled());
    // The project's confirmation time is 10 and the timer counts milliseconds: 10 * 1000 = 10000.
    EXPECT_EQ(f.janela->TimerVoto->interval(), 10000);
    EXPECT_EQ(forms::tag(f.janela->TimerVoto), "0");

    // Nobody identified: the keypad for the next voter, then the screen time.
    f.janela->sIdentEleitor.clear();
    // The first call left 3 here. Resetting it shows that the second call restores no choice when
    // nobody is identified.
    f.janela->nVotoSel = 0;
    f.tela->tempo_tela = 30;
    // Switched off first, so finding it enabled afterwards proves that the call started it.
    f.janela->Timer3->setEnabled(false);
    votoNaEntrada(*f.u, *f.janela, *f.tela, [&] { teclado = true; });
    EXPECT_TRUE(teclado);
    EXPECT_EQ(f.janela->nVotoSel, 0);
    EXPECT_TRUE(f.janela->Timer3->enabled());
}

} // namespace
