/*
 * Keeps the state of a memory game: which figure each card holds, which cards are up or matched,
 * and each player's score. A turn takes two accepted calls of clica; a match ends it at once,
 * while a miss leaves both cards up, with clicks ignored, until the caller runs fimDaPausa. Cards
 * and players are numbered from 1, so 0 can mean "no card".
 */
#include "exercises/JogoMemoria.h"

#include <cmath>
#include <utility>

JogoMemoria::JogoMemoria(Sorteio sorteio) : m_sorteio(std::move(sorteio))
{
    for (int c = 1; c <= kCartas; ++c)
        m_figuraCarta[size_t(c)] = c;
}

// Neighbouring figures form a pair: 1 and 2 give 0, 3 and 4 give 1; -1 marks a number out of
// range.
int JogoMemoria::parDaFigura(int figura)
{
    if (figura < 1 || figura > kCartas)
        return -1;
    return (figura - 1) / 2;
}

// Only the fraction of the second counts, scaled by 86400: 10.0078125 gives 675, then 675 % 60 =
// 15, so 150 swaps.
int JogoMemoria::trocasDoRelogio(double segundosDesdeMeiaNoite)
{
    const float t = float(segundosDesdeMeiaNoite);
    const double fracao = double(t) - std::floor(double(t));
    const long segundosDoDia = std::lround(fracao * 86400.0);
    return int(segundosDoDia % 60) * 10;
}

int JogoMemoria::sorteiaCarta()
{
    const double r = m_sorteio ? m_sorteio() : 0.0;
    const int n = int(std::floor(r * kCartas)) + 1;
    // A draw of exactly 1.0 would land one past the last card, hence the clamp. With no m_sorteio
    // each draw is card 1 and shuffling changes nothing.
    return n > kCartas ? kCartas : (n < 1 ? 1 : n);
}

void JogoMemoria::embaralha(int n)
{
    for (int i = 0; i < n; ++i) {
        const int a = sorteiaCarta();
        const int b = sorteiaCarta();
        // Swapping keeps each figure on exactly one card, even when a equals b.
        std::swap(m_figuraCarta[size_t(a)], m_figuraCarta[size_t(b)]);
    }
}

void JogoMemoria::novoJogo()
{
    m_cartaPrimeira = 0;
    m_parPrimeira = 0;
    m_pausaPrimeira = m_pausaSegunda = 0;
    m_acertos = {};
    m_erros = {};
    embaralha(kTrocasNovoJogo);
    m_acertada = {};
    m_faceParaCima = {};
    m_jogadorAtual = 1;
}

JogoMemoria::Jogada JogoMemoria::clica(int carta)
{
    if (carta < 1 || carta > kCartas)
        return Jogada::Ignorada;
    if (emPausa())
        return Jogada::Ignorada;
    if (carta == m_cartaPrimeira || m_acertada[size_t(carta)])
        return Jogada::Recusada;

    m_faceParaCima[size_t(carta)] = true;
    const int par = parDaFigura(m_figuraCarta[size_t(carta)]);
    if (m_cartaPrimeira == 0) {
        m_cartaPrimeira = carta;
        m_parPrimeira = par;
        return Jogada::Primeira;
    }

    const int primeira = m_cartaPrimeira;
    m_cartaPrimeira = 0;
    // The joker's pair number belongs to no other slot: a turn with it never matches.
    if (par == m_parPrimeira && par != kParCoringa) {
        m_acertada[size_t(carta)] = true;
        m_acertada[size_t(primeira)] = true;
        ++m_acertos[size_t(m_jogadorAtual)];
        return Jogada::Acerto;
    }

    ++m_erros[size_t(m_jogadorAtual)];
    // Only a miss passes the turn, and it does so before the pause ends.
    if (m_doisJogadores)
        m_jogadorAtual = m_jogadorAtual == 1 ? 2 : 1;
    m_pausaPrimeira = primeira;
    m_pausaSegunda = carta;
    return Jogada::Erro;
}

void JogoMemoria::fimDaPausa()
{
    if (!emPausa())
        return;
    m_faceParaCima[size_t(m_pausaSegunda)] = false;
    m_faceParaCima[size_t(m_pausaPrimeira)] = false;
    m_pausaPrimeira = m_pausaSegunda = 0;
}

void JogoMemoria::zeraJogador1()
{
    m_acertos[1] = 0;
    m_erros[1] = 0;
    m_jogadorAtual = 1;
}

// Returns whether a new game was started: that takes dois true and a hit or miss already scored by
// player 1. Going back to one player leaves the cards as they lie.
bool JogoMemoria::defineDoisJogadores(bool dois)
{
    m_doisJogadores = dois;
    if (!dois) {
        zeraJogador1();
        return false;
    }
    if (m_acertos[1] > 0 || m_erros[1] > 0) {
        novoJogo();
        return true;
    }
    return false;
}

int JogoMemoria::cartasSemPar() const
{
    int n = 0;
    for (int c = 1; c <= kCartas; ++c)
        n += m_faceParaCima[size_t(c)] && !m_acertada[size_t(c)] ? 1 : 0;
    return n;
}

int JogoMemoria::cartasAcertadas() const
{
    int n = 0;
    for (int c = 1; c <= kCartas; ++c)
        n += m_acertada[size_t(c)] ? 1 : 0;
    return n;
}

QString mensagemAcerto(const JogoMemoria& jogo, bool comSom, const QString& nome1, const QString& nome2)
{
    if (jogo.doisJogadores()) {
        if (jogo.fimDeJogo())
            return QStringLiteral("Fim de Jogo !") + QChar(10) + QStringLiteral("Parabéns, ")
                + (jogo.vencedor() == 2 ? nome2 : nome1) + QStringLiteral(" .");
        return comSom ? QString() : QStringLiteral("Parabéns. Jogue novamente");
    }
    return jogo.fimDeJogo() ? QStringLiteral("Fim de Jogo !") : QString();
}

QString legendaContador(int n)
{
    // 7 gives " 7" with a leading space, while 0 has none.
    return n == 0 ? QStringLiteral("0") : QStringLiteral(" %1").arg(n);
}
