#include "LigacoesTexto.h"

bool codigoTelaDeLigacao(const QString& alvo, QString& codigo)
{
    static const QString extensao = QStringLiteral(".LTTROVO");
    const qsizetype l = alvo.size();
    const qsizetype e = extensao.size();
    if (l <= e)
        return false;
    const QString maiusculo = alvo.toUpper();
    if (!maiusculo.endsWith(extensao) && !maiusculo.left(l - 1).endsWith(extensao))
        return false;
    // From position l - e (1-based) backwards: the character before the extension, or the
    // extension's own dot when one character follows it; dots are left out.
    QString lido;
    for (qsizetype i = l - e - 1; i >= 0; --i) {
        const QChar c = alvo.at(i);
        if (c != QLatin1Char('.'))
            lido.prepend(c);
        if (i > 0 && (alvo.at(i - 1) == QLatin1Char('\\') || alvo.at(i - 1) == QLatin1Char('/')))
            break;
    }
    codigo = lido;
    return true;
}
