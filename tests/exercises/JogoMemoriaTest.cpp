// The rules of the memory game with a seeded random source: the deal, hits and misses,
// turns of one and two players, the joker, the end, and the board never showing more than
// two unmatched cards.
#include "exercises/JogoMemoria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>

namespace {

// A reproducible source of numbers in [0, 1).
JogoMemoria::Sorteio semente(unsigned s)
{
    auto gerador = std::make_shared<std::mt19937>(s);
    return [gerador] { return std::uniform_real_distribution<double>(0.0, 1.0)(*gerador); };
}

// A game dealt from a seed, and where its pairs lie.
struct Jogo {
    JogoMemoria jogo;
    explicit Jogo(unsigned s = 7) : jogo(semente(s)) { jogo.novoJogo(); }

    // The two cards of pair `par` (0 to 6), or the joker's card and 0 for pair 7.
    std::pair<int, int> cartasDoPar(int par) const
    {
        std::vector<int> cartas;
        for (int c = 1; c <= JogoMemoria::kCartas; ++c)
            if (JogoMemoria::parDaFigura(jogo.figuraDaCarta(c)) == par)
                cartas.push_back(c);
        return {cartas.at(0), cartas.size() > 1 ? cartas.at(1) : 0};
    }
    int coringa() const { return cartasDoPar(JogoMemoria::kParCoringa).first; }

    void acha(int par)
    {
        const auto [a, b] = cartasDoPar(par);
        ASSERT_EQ(jogo.clica(a), JogoMemoria::Jogada::Primeira);
        ASSERT_EQ(jogo.clica(b), JogoMemoria::Jogada::Acerto);
    }
    void erra(int parA, int parB)
    {
        ASSERT_EQ(jogo.clica(cartasDoPar(parA).first), JogoMemoria::Jogada::Primeira);
        ASSERT_EQ(jogo.clica(cartasDoPar(parB).first), JogoMemoria::Jogada::Erro);
        jogo.fimDaPausa();
    }
};

TEST(JogoMemoria, TheDealIsAPermutationOfTheFifteenSlotsThatTheSeedDecides)
{
    // Slots 1 and 2 make pair 0, ..., 13 and 14 pair 6; slot 15 is the joker.
    EXPECT_EQ(JogoMemoria::parDaFigura(1), 0);
    EXPECT_EQ(JogoMemoria::parDaFigura(2), 0);
    EXPECT_EQ(JogoMemoria::parDaFigura(14), 6);
    EXPECT_EQ(JogoMemoria::parDaFigura(15), JogoMemoria::kParCoringa);

    Jogo a(11), b(11), c(12);
    std::set<int> figuras;
    bool embaralhado = false;
    for (int carta = 1; carta <= JogoMemoria::kCartas; ++carta) {
        figuras.insert(a.jogo.figuraDaCarta(carta));
        embaralhado = embaralhado || a.jogo.figuraDaCarta(carta) != carta;
        EXPECT_EQ(a.jogo.figuraDaCarta(carta), b.jogo.figuraDaCarta(carta));
        EXPECT_FALSE(a.jogo.faceParaCima(carta));
        EXPECT_FALSE(a.jogo.acertada(carta));
    }
    EXPECT_EQ(figuras.size(), 15u);
    EXPECT_EQ(*figuras.begin(), 1);
    EXPECT_EQ(*figuras.rbegin(), 15);
    EXPECT_TRUE(embaralhado);
    bool outro = false;
    for (int carta = 1; carta <= JogoMemoria::kCartas; ++carta)
        outro = outro || c.jogo.figuraDaCarta(carta) != a.jogo.figuraDaCarta(carta);
    EXPECT_TRUE(outro);
}

TEST(JogoMemoria, ASwapDrawsTwoCardsFromTheNumbersAndTakesAnyNumberAboveTheLastCardAsTheLast)
{
    struct Caso {
        double a, b;
        int cartaA, cartaB;
    };
    const Caso casos[] = {
        {0.0, 0.99999, 1, 15},
        {0.5, 0.2, 8, 4},
        {1.0, 0.0, 15, 1},      // a number of 1 would make card 16: it is card 15
        {0.3, 0.3, 5, 5},       // the same card twice changes nothing
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.a);
        auto numeros = std::make_shared<std::deque<double>>(std::deque<double>{caso.a, caso.b});
        JogoMemoria jogo([numeros] {
            const double r = numeros->front();
            numeros->pop_front();
            return r;
        });
        jogo.embaralha(1);
        for (int carta = 1; carta <= JogoMemoria::kCartas; ++carta) {
            const int esperada = carta == caso.cartaA ? caso.cartaB : carta == caso.cartaB ? caso.cartaA : carta;
            EXPECT_EQ(jogo.figuraDaCarta(carta), esperada) << carta;
        }
    }
}

TEST(JogoMemoria, TheOpeningSwapsFollowTheSubSecondPartOfTheClockInSinglePrecision)
{
    // The fraction of the clock reading taken as a fraction of a day; its seconds field
    // gives ten swaps each.
    EXPECT_EQ(JogoMemoria::trocasDoRelogio(0.25 + 7.0 / 86400.0), 70);
    EXPECT_EQ(JogoMemoria::trocasDoRelogio(0.5), 0);
    EXPECT_EQ(JogoMemoria::trocasDoRelogio(1.0001), 90);   // 8.64 s of the day: 9
    // Late in the day single precision leaves no fraction: no swaps.
    EXPECT_EQ(JogoMemoria::trocasDoRelogio(80000.00001), 0);
}

TEST(JogoMemoria, OnePlayerFindsAndMissesPairsAndTheMissedCardsTurnBackAfterThePause)
{
    Jogo j;
    JogoMemoria& jogo = j.jogo;
    const auto [a, b] = j.cartasDoPar(3);

    // A hit: both cards stay face up and found; the turn stays.
    EXPECT_EQ(jogo.clica(a), JogoMemoria::Jogada::Primeira);
    EXPECT_EQ(jogo.cartaPrimeira(), a);
    EXPECT_TRUE(jogo.faceParaCima(a));
    EXPECT_EQ(jogo.clica(b), JogoMemoria::Jogada::Acerto);
    EXPECT_EQ(jogo.cartaPrimeira(), 0);
    EXPECT_TRUE(jogo.acertada(a) && jogo.acertada(b));
    EXPECT_EQ(jogo.acertos(1), 1);
    EXPECT_EQ(jogo.erros(1), 0);
    EXPECT_EQ(jogo.jogadorAtual(), 1);
    EXPECT_EQ(jogo.cartasAcertadas(), 2);

    // A miss: both faces show during the pause, every card click is ignored, then both
    // turn face down.
    const int x = j.cartasDoPar(0).first;
    const int y = j.cartasDoPar(1).first;
    const int z = j.cartasDoPar(2).first;
    EXPECT_EQ(jogo.clica(x), JogoMemoria::Jogada::Primeira);
    EXPECT_EQ(jogo.clica(y), JogoMemoria::Jogada::Erro);
    EXPECT_EQ(jogo.erros(1), 1);
    EXPECT_EQ(jogo.jogadorAtual(), 1);
    EXPECT_TRUE(jogo.emPausa());
    EXPECT_EQ(jogo.cartasDaPausa(), std::make_pair(x, y));
    EXPECT_EQ(jogo.cartasSemPar(), 2);
    EXPECT_EQ(jogo.clica(z), JogoMemoria::Jogada::Ignorada);
    EXPECT_FALSE(jogo.faceParaCima(z));
    jogo.fimDaPausa();
    EXPECT_FALSE(jogo.emPausa());
    EXPECT_FALSE(jogo.faceParaCima(x));
    EXPECT_FALSE(jogo.faceParaCima(y));
    EXPECT_EQ(jogo.cartasSemPar(), 0);
    EXPECT_TRUE(jogo.faceParaCima(a));
    EXPECT_EQ(jogo.cartaPrimeira(), 0);
    // The board takes cards again.
    EXPECT_EQ(jogo.clica(z), JogoMemoria::Jogada::Primeira);
}

TEST(JogoMemoria, TheWaitingCardAndFoundCardsAreRefusedAndChangeNothing)
{
    Jogo j;
    JogoMemoria& jogo = j.jogo;
    j.acha(4);
    const auto [a, b] = j.cartasDoPar(4);
    const int espera = j.cartasDoPar(5).first;
    EXPECT_EQ(jogo.clica(espera), JogoMemoria::Jogada::Primeira);
    EXPECT_EQ(jogo.clica(espera), JogoMemoria::Jogada::Recusada);
    EXPECT_EQ(jogo.clica(a), JogoMemoria::Jogada::Recusada);
    EXPECT_EQ(jogo.clica(b), JogoMemoria::Jogada::Recusada);
    // The waiting card is still the first pick: its partner completes the pair.
    EXPECT_EQ(jogo.cartaPrimeira(), espera);
    EXPECT_EQ(jogo.acertos(1), 1);
    EXPECT_EQ(jogo.erros(1), 0);
    EXPECT_EQ(jogo.clica(j.cartasDoPar(5).second), JogoMemoria::Jogada::Acerto);
    EXPECT_EQ(jogo.acertos(1), 2);
}

TEST(JogoMemoria, WithTwoPlayersAMissPassesTheTurnAndAHitKeepsIt)
{
    Jogo j;
    JogoMemoria& jogo = j.jogo;
    EXPECT_FALSE(jogo.defineDoisJogadores(true));   // nothing played yet: the board stays
    EXPECT_TRUE(jogo.doisJogadores());

    j.acha(0);
    EXPECT_EQ(jogo.acertos(1), 1);
    EXPECT_EQ(jogo.jogadorAtual(), 1);
    j.erra(1, 2);
    EXPECT_EQ(jogo.erros(1), 1);
    EXPECT_EQ(jogo.jogadorAtual(), 2);
    j.acha(1);
    EXPECT_EQ(jogo.acertos(2), 1);
    EXPECT_EQ(jogo.jogadorAtual(), 2);
    j.erra(2, 3);
    EXPECT_EQ(jogo.erros(2), 1);
    EXPECT_EQ(jogo.jogadorAtual(), 1);
    EXPECT_EQ(jogo.acertos(1), 1);
    EXPECT_EQ(jogo.erros(1), 1);
}

TEST(JogoMemoria, ATurnWithTheJokerIsAlwaysAMissAndTheJokerStaysInPlayAfterTheEnd)
{
    Jogo j;
    JogoMemoria& jogo = j.jogo;
    const int coringa = j.coringa();
    ASSERT_NE(coringa, 0);
    EXPECT_EQ(j.cartasDoPar(JogoMemoria::kParCoringa).second, 0);   // no partner

    // The joker first, then the joker second.
    EXPECT_EQ(jogo.clica(coringa), JogoMemoria::Jogada::Primeira);
    EXPECT_EQ(jogo.clica(j.cartasDoPar(6).first), JogoMemoria::Jogada::Erro);
    jogo.fimDaPausa();
    EXPECT_EQ(jogo.clica(j.cartasDoPar(6).first), JogoMemoria::Jogada::Primeira);
    EXPECT_EQ(jogo.clica(coringa), JogoMemoria::Jogada::Erro);
    jogo.fimDaPausa();
    EXPECT_EQ(jogo.erros(1), 2);

    for (int par = 0; par < 7; ++par)
        j.acha(par);
    EXPECT_TRUE(jogo.fimDeJogo());
    EXPECT_EQ(jogo.cartasAcertadas(), 14);
    EXPECT_FALSE(jogo.acertada(coringa));
    EXPECT_FALSE(jogo.faceParaCima(coringa));
    // After the end only the joker turns; it waits for a partner that cannot come.
    EXPECT_EQ(jogo.clica(j.cartasDoPar(2).first), JogoMemoria::Jogada::Recusada);
    EXPECT_EQ(jogo.clica(coringa), JogoMemoria::Jogada::Primeira);
    EXPECT_EQ(jogo.clica(coringa), JogoMemoria::Jogada::Recusada);
    EXPECT_EQ(jogo.clica(j.cartasDoPar(3).second), JogoMemoria::Jogada::Recusada);
    EXPECT_EQ(jogo.cartaPrimeira(), coringa);
    EXPECT_TRUE(jogo.fimDeJogo());
}

TEST(JogoMemoria, TheMessagesOfAFoundPairAndTheEnd)
{
    {
        SCOPED_TRACE("one player: nothing until the end");
        Jogo j;
        for (int par = 0; par < 6; ++par) {
            j.acha(par);
            EXPECT_EQ(mensagemAcerto(j.jogo, false, "Ana", ""), "");
        }
        j.acha(6);
        EXPECT_EQ(mensagemAcerto(j.jogo, false, "Ana", ""), "Fim de Jogo !");
        EXPECT_EQ(mensagemAcerto(j.jogo, true, "Ana", ""), "Fim de Jogo !");
    }
    {
        SCOPED_TRACE("two players: a silent game cheers each pair, the winner at the end");
        Jogo j;
        j.jogo.defineDoisJogadores(true);
        j.acha(0);
        EXPECT_EQ(mensagemAcerto(j.jogo, false, "Ana", "Bia"), "Parabéns. Jogue novamente");
        EXPECT_EQ(mensagemAcerto(j.jogo, true, "Ana", "Bia"), "");
        j.acha(1);
        j.acha(2);
        j.erra(3, 4);   // the turn passes to Bia
        j.acha(3);
        j.acha(4);
        j.acha(5);
        EXPECT_EQ(j.jogo.acertos(1), 3);
        EXPECT_EQ(j.jogo.acertos(2), 3);
        j.acha(6);
        EXPECT_EQ(mensagemAcerto(j.jogo, true, "Ana", "Bia"), "Fim de Jogo !\nParabéns, Bia .");
    }
    {
        SCOPED_TRACE("two players with equal hits: player 2 wins");
        Jogo j;
        j.jogo.defineDoisJogadores(true);
        j.acha(0);
        // Back to one player and to two again: player 1's hit is cleared, the board stays.
        j.jogo.defineDoisJogadores(false);
        EXPECT_FALSE(j.jogo.defineDoisJogadores(true));
        for (int par = 1; par < 4; ++par)
            j.acha(par);
        j.erra(4, 5);
        for (int par = 4; par < 7; ++par)
            j.acha(par);
        ASSERT_EQ(j.jogo.acertos(1), 3);
        ASSERT_EQ(j.jogo.acertos(2), 3);
        EXPECT_EQ(j.jogo.vencedor(), 2);
        EXPECT_EQ(mensagemAcerto(j.jogo, false, "Ana", "Bia"), "Fim de Jogo !\nParabéns, Bia .");
    }
    {
        SCOPED_TRACE("player 1 ahead wins; an empty name stays empty");
        Jogo j;
        j.jogo.defineDoisJogadores(true);
        for (int par = 0; par < 3; ++par)
            j.acha(par);
        j.erra(3, 4);
        for (int par = 3; par < 6; ++par)
            j.acha(par);
        j.erra(6, JogoMemoria::kParCoringa);   // back to player 1, who finds the last pair: 4 to 3
        j.acha(6);
        EXPECT_EQ(j.jogo.vencedor(), 1);
        EXPECT_EQ(mensagemAcerto(j.jogo, false, "", "Bia"), "Fim de Jogo !\nParabéns,  .");
    }
}

TEST(JogoMemoria, ANewGameDealsAgainAndSwitchingPlayersKeepsOrDealsTheBoard)
{
    Jogo j;
    JogoMemoria& jogo = j.jogo;
    j.acha(2);
    const int espera = j.cartasDoPar(3).first;
    jogo.clica(espera);

    // One player again: the board as it lies, player 1's counters cleared.
    jogo.defineDoisJogadores(false);
    EXPECT_EQ(jogo.acertos(1), 0);
    EXPECT_EQ(jogo.cartasAcertadas(), 2);
    EXPECT_EQ(jogo.cartaPrimeira(), espera);

    // Two players after a hit: a new deal.
    jogo.clica(j.cartasDoPar(3).second);
    ASSERT_EQ(jogo.acertos(1), 1);
    std::vector<int> antes;
    for (int c = 1; c <= JogoMemoria::kCartas; ++c)
        antes.push_back(jogo.figuraDaCarta(c));
    EXPECT_TRUE(jogo.defineDoisJogadores(true));
    std::vector<int> depois;
    for (int c = 1; c <= JogoMemoria::kCartas; ++c) {
        depois.push_back(jogo.figuraDaCarta(c));
        EXPECT_FALSE(jogo.faceParaCima(c));
    }
    EXPECT_NE(antes, depois);
    EXPECT_EQ(jogo.cartasAcertadas(), 0);
    EXPECT_EQ(jogo.acertos(1), 0);
    EXPECT_EQ(jogo.cartaPrimeira(), 0);

    // A new game in the middle of a miss's pause: no pause left, every card down.
    j.erra(0, 1);
    jogo.clica(j.cartasDoPar(0).first);
    jogo.clica(j.cartasDoPar(1).first);
    ASSERT_TRUE(jogo.emPausa());
    jogo.novoJogo();
    EXPECT_FALSE(jogo.emPausa());
    EXPECT_EQ(jogo.cartasSemPar(), 0);
    EXPECT_EQ(jogo.jogadorAtual(), 1);
    EXPECT_EQ(jogo.erros(1) + jogo.erros(2), 0);
    EXPECT_TRUE(jogo.doisJogadores());
}

TEST(JogoMemoria, RandomPlayNeverShowsMoreThanTwoUnmatchedCardsAndEnds)
{
    for (unsigned s = 1; s <= 20; ++s) {
        SCOPED_TRACE(s);
        JogoMemoria jogo(semente(s));
        jogo.novoJogo();
        jogo.defineDoisJogadores(s % 2 == 0);
        std::mt19937 cliques(s * 101);
        int passos = 0;
        for (; passos < 20000 && !jogo.fimDeJogo(); ++passos) {
            const int carta = int(cliques() % 15) + 1;
            const int acertosAntes = jogo.acertos(1) + jogo.acertos(2);
            const int errosAntes = jogo.erros(1) + jogo.erros(2);
            const JogoMemoria::Jogada j = jogo.clica(carta);
            ASSERT_LE(jogo.cartasSemPar(), 2);
            ASSERT_EQ(jogo.acertos(1) + jogo.acertos(2), acertosAntes + (j == JogoMemoria::Jogada::Acerto ? 1 : 0));
            ASSERT_EQ(jogo.erros(1) + jogo.erros(2), errosAntes + (j == JogoMemoria::Jogada::Erro ? 1 : 0));
            // Found cards are always face up, and come in pairs.
            ASSERT_EQ(jogo.cartasAcertadas() % 2, 0);
            // The pause sometimes outlasts a few clicks.
            if (jogo.emPausa() && cliques() % 3 == 0)
                jogo.fimDaPausa();
        }
        EXPECT_TRUE(jogo.fimDeJogo()) << passos;
        EXPECT_EQ(jogo.acertos(1) + jogo.acertos(2), 7);
    }
}

TEST(JogoMemoria, ACountersCaptionHasTheBlankOfItsSignOnceItCounts)
{
    EXPECT_EQ(legendaContador(0), "0");
    EXPECT_EQ(legendaContador(1), " 1");
    EXPECT_EQ(legendaContador(12), " 12");
}

} // namespace
