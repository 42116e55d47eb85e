#pragma once
// The command words of voice navigation and what the window does with each: the words of one
// action do the same thing, whatever the state of the window.
#include "platform/speech/Gramatica.h"
#include "platform/speech/Reconhecedor.h"

#include <cstdint>

// The command value that confirms a request to end the lesson: "confirmar" in the shipped
// grammar.
inline const QString& valorConfirmaSaida()
{
    static const QString valor = QStringLiteral("OK");
    return valor;
}

inline const speech::AcoesComandos& acoesComandosFala()
{
    static const speech::AcoesComandos acoes{
        {
            {QStringLiteral("OK"), QStringLiteral("ativa")},
            {QStringLiteral("RUN"), QStringLiteral("ativa")},
            {QStringLiteral("NEXT"), QStringLiteral("avanca")},
            {QStringLiteral("AVANCAR"), QStringLiteral("avanca")},
            {QStringLiteral("PROXIMO"), QStringLiteral("avanca")},
            {QStringLiteral("RECUAR"), QStringLiteral("recua")},
            {QStringLiteral("BACK"), QStringLiteral("recua")},
            {QStringLiteral("QUIT"), QStringLiteral("sai")},
            {QStringLiteral("FIM"), QStringLiteral("sai")},
            {QStringLiteral("LINK"), QStringLiteral("link")},
            {QStringLiteral("ESC"), QStringLiteral("esc")},
        },
        {QStringLiteral("sai")},
        {valorConfirmaSaida()},
    };
    return acoes;
}

// The words of the grammar's first phrase of the confirming command (valorConfirmaSaida),
// as the learner says them; empty when the grammar has none (or cannot be used).
inline QString fraseConfirmaSaida(const speech::Gramatica& g)
{
    if (!g.erro.isEmpty())
        return {};
    for (const speech::FraseComando& f : g.frases)
        if (f.valor && f.valor->toUpper() == valorConfirmaSaida() && !f.palavras.isEmpty())
            return f.palavras.join(QLatin1Char(' '));
    return {};
}

// A command that ends the lesson is obeyed only when it is confirmed: the first hearing asks
// the learner for the confirming command (another word than the request, so that two
// independent hearings of different words are needed), and only that command heard within
// kTempoConfirmaSaida ms ends the lesson. Without a confirming command in the grammar, the
// command that ends the lesson heard again (or the other one) confirms. Anything else heard
// in between, or the time passing, cancels the request; a command that ends the lesson heard
// while one waits asks again. A word outside the grammar that the recogniser once takes for
// the command (a form of its verb read in a sentence) thus cannot end the lesson alone.
class ConfirmacaoSaida {
public:
    static constexpr int64_t kTempoConfirmaSaida = 5000;
    enum class Passo { outro, pede, encerra };

    // The value (any letter case) of the command that confirms; empty: a command that ends
    // the lesson confirms. A request waiting is withdrawn.
    void confirmaCom(const QString& valor)
    {
        m_confirma = valor.toUpper();
        m_pendente = false;
    }
    // A recognition heard at the monotonic time `agora` (ms), `valor` the command value the
    // window would obey (empty: none): `pede` for a command that ends the lesson (unless it
    // confirms), `encerra` for the confirmation of a request in time (the confirming command
    // then does nothing else), `outro` for anything else.
    Passo ouve(const QString& valor, int64_t agora)
    {
        const bool sai = acoesComandosFala().encerra(valor);
        const bool confirma = m_confirma.isEmpty() ? sai : valor.toUpper() == m_confirma;
        if (m_pendente && confirma && agora >= m_desde && agora - m_desde <= kTempoConfirmaSaida) {
            m_pendente = false;
            return Passo::encerra;
        }
        if (!sai) {
            m_pendente = false;
            return Passo::outro;
        }
        m_pendente = true;
        m_desde = agora;
        return Passo::pede;
    }
    bool pendente() const { return m_pendente; }
    void cancela() { m_pendente = false; }

private:
    QString m_confirma;      // the confirming value in upper case (empty: the command again)
    bool m_pendente = false; // a request is waiting
    int64_t m_desde = 0;     // when it was made
};
