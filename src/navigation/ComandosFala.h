#pragma once
// The command words of voice navigation and what the window does with each: the words of one
// action do the same thing, whatever the state of the window.
#include "platform/speech/Reconhecedor.h"

#include <cstdint>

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
    };
    return acoes;
}

// A command that ends the lesson is obeyed only when it is heard twice in a row: the first
// hearing asks the learner to say it again, and a second one within kTempoConfirmaSaida ms
// ends the lesson. Anything else heard in between, or the time passing, cancels the request.
// A word outside the grammar that the recogniser once takes for the command (a form of its
// verb read in a sentence) thus cannot end the lesson alone.
class ConfirmacaoSaida {
public:
    static constexpr int64_t kTempoConfirmaSaida = 5000;
    enum class Passo { outro, pede, encerra };

    // A recognition heard at the monotonic time `agora` (ms), `acao` the action the window
    // would take on it (empty: none): `pede` for a first command that ends the lesson,
    // `encerra` for the second one in time, `outro` for anything else.
    Passo ouve(const QString& acao, int64_t agora)
    {
        if (acoesComandosFala().encerram.count(acao) == 0) {
            m_pendente = false;
            return Passo::outro;
        }
        if (m_pendente && agora >= m_desde && agora - m_desde <= kTempoConfirmaSaida) {
            m_pendente = false;
            return Passo::encerra;
        }
        m_pendente = true;
        m_desde = agora;
        return Passo::pede;
    }
    bool pendente() const { return m_pendente; }
    void cancela() { m_pendente = false; }

private:
    bool m_pendente = false; // a request is waiting
    int64_t m_desde = 0;     // when it was made
};
