#pragma once
// The command words of voice navigation and what the window does with each: the words of one
// action do the same thing, whatever the state of the window.
#include "platform/speech/Reconhecedor.h"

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
