#pragma once
// The rules of the memory game, apart from its window: fifteen cards that show fifteen
// face slots — seven pairs (slots 1 and 2 pair 0, 3 and 4 pair 1, ..., 13 and 14 pair 6)
// and the joker (slot 15, pair 7, which has no partner) — dealt by random swaps; one player
// or two taking turns, each with hits (pairs found) and misses.
//
// A turn: the first card turns face up and waits; the second either completes a pair
// (both stay face up for the rest of the game, the player keeps the turn) or misses (both
// stay face up until the pause after the miss ends, then turn face down; with two players
// the turn passes). While the two cards of a miss show, every card click is ignored, so
// the board never shows more than two unmatched cards. The game is over when the seven
// pairs (14 cards) are found; only the joker can still be turned then.
#include <QString>
#include <array>
#include <functional>

class JogoMemoria {
public:
    static constexpr int kCartas = 15;
    static constexpr int kCartasDosPares = 14;
    static constexpr int kParCoringa = 7;
    static constexpr int kTrocasNovoJogo = 500;

    // A number drawn uniformly from [0, 1).
    using Sorteio = std::function<double()>;

    // What a click on a card did.
    enum class Jogada {
        Recusada,  // the waiting card or a card of a found pair: a beep, nothing changes
        Ignorada,  // the two cards of a miss still show: nothing happens
        Primeira,  // the card turned face up and waits for its partner
        Acerto,    // the second card completes a pair
        Erro,      // the second card misses: both show until fimDaPausa()
    };

    explicit JogoMemoria(Sorteio sorteio);

    // The pair number of a face slot (1 to 15): 0 to 6 for the pairs, 7 for the joker.
    static int parDaFigura(int figura);
    // The swaps the window makes from the clock when it opens: ten for each unit of the
    // seconds field of the time of day that the fractional part of the clock reading
    // (seconds since midnight) denotes as a fraction of a day.
    static int trocasDoRelogio(double segundosDesdeMeiaNoite);

    // `n` random swaps of the cards' face slots: a and b drawn as Int(r * 15) + 1 (a value
    // above 15 taken as 15), their slots exchanged.
    void embaralha(int n);
    // A new game on the same players: 500 swaps, every card face down and in play, no
    // card waiting, all counters 0, the turn to player 1.
    void novoJogo();

    Jogada clica(int carta);
    // The pause after a miss is over: its two cards turn face down.
    void fimDaPausa();

    // One player (false) or two. Two players after player 1 has a hit or a miss deal a new
    // game (true returned); otherwise the board stays. The switch to one player clears
    // player 1's counters and gives the turn to player 1, leaving the board.
    bool defineDoisJogadores(bool dois);
    bool doisJogadores() const { return m_doisJogadores; }

    // The face slot (1 to 15) of card 1 to 15.
    int figuraDaCarta(int carta) const { return m_figuraCarta.at(size_t(carta)); }
    bool acertada(int carta) const { return m_acertada.at(size_t(carta)); }
    bool faceParaCima(int carta) const { return m_faceParaCima.at(size_t(carta)); }
    // The card waiting for its partner, 0 when none waits.
    int cartaPrimeira() const { return m_cartaPrimeira; }
    // The two cards of a miss while they show (0 and 0 otherwise).
    bool emPausa() const { return m_pausaPrimeira != 0; }
    std::pair<int, int> cartasDaPausa() const { return {m_pausaPrimeira, m_pausaSegunda}; }
    // Face-up cards that are not part of a found pair.
    int cartasSemPar() const;
    // Cards whose pair has been found.
    int cartasAcertadas() const;
    bool fimDeJogo() const { return cartasAcertadas() == kCartasDosPares; }

    int jogadorAtual() const { return m_jogadorAtual; }
    int acertos(int jogador) const { return m_acertos.at(size_t(jogador)); }
    int erros(int jogador) const { return m_erros.at(size_t(jogador)); }
    // The winner of a game of two players: player 2 when it has at least as many hits as
    // player 1, else player 1.
    int vencedor() const { return m_acertos[2] >= m_acertos[1] ? 2 : 1; }
    // One player's counters cleared and the turn to player 1, the board as it lies.
    void zeraJogador1();

private:
    int sorteiaCarta();

    Sorteio m_sorteio;
    std::array<int, kCartas + 1> m_figuraCarta{};
    std::array<bool, kCartas + 1> m_acertada{};
    std::array<bool, kCartas + 1> m_faceParaCima{};
    int m_cartaPrimeira = 0;
    int m_parPrimeira = 0;
    int m_pausaPrimeira = 0;
    int m_pausaSegunda = 0;
    int m_jogadorAtual = 1;
    std::array<int, 3> m_acertos{};
    std::array<int, 3> m_erros{};
    bool m_doisJogadores = false;
};

// The message after a found pair, given the names of the players (the captions of their
// frames) and whether the game has a sound: with two players "Fim de Jogo !" and the
// winner at the end, "Parabéns. Jogue novamente" before it when the game is silent; with
// one player "Fim de Jogo !" at the end only. Empty when nothing is shown.
QString mensagemAcerto(const JogoMemoria& jogo, bool comSom, const QString& nome1, const QString& nome2);

// A counter's caption: "0" before the first point, then the number with the blank of its
// sign place (" 1", " 2", ...).
QString legendaContador(int n);
