/*
 * Joins the program's arguments into one text and reads the grades folder, work mode and user code
 * back out of it. LeLinhaComando cuts the text at its first two blanks and writes to the project
 * record and the start state, after CodigoAlunoValido has judged the code.
 */
#include "startup/linhaComando.h"

#include "model/Projeto.h"
#include "platform/system/Folders.h"
#include "platform/vb/Conversions.h"
#include "startup/estadoInicio.h"

namespace {

const QChar kAspas(QLatin1Char('"'));
const QChar kBranco(QLatin1Char(' '));

bool entreAspas(const QString& texto)
{
    // The length test rejects a lone quote, which would both start and end the text.
    return texto.size() >= 2 && texto.startsWith(kAspas) && texto.endsWith(kAspas);
}

} // namespace

QString LinhaComandoBruta(const QStringList& argumentos)
{
    if (argumentos.isEmpty())
        return QString();
    QStringList partes = argumentos;
    if (!entreAspas(partes.first()))
        partes.first() = kAspas + partes.first() + kAspas;
    return partes.join(kBranco);
}

bool CodigoAlunoValido(const QString& codigo)
{
    if (codigo.contains(QLatin1Char('/')) || codigo.contains(QLatin1Char('\\')) || codigo.contains(QLatin1Char(':'))
        || codigo.contains(QLatin1String("..")))
        return false;
    for (const QChar c : codigo) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool LeLinhaComando(const QString& linha, LTprojeto& projeto, EstadoInicio& estado)
{
    const qsizetype branco = linha.indexOf(kBranco);
    if (branco < 0)
        return false;
    const QString primeiro = vb::Trim(linha.left(branco));
    // A quoted folder holding a blank was cut at that blank, so its token lacks the closing quote
    // and the line is rejected before anything is written.
    if (!entreAspas(primeiro))
        return false;

    QString pasta = primeiro.mid(1, primeiro.size() - 2);
    sys::BarraFinal(pasta);
    projeto.grava_nota = pasta;

    const QString resto = linha.mid(branco + 1);
    const qsizetype brancoResto = resto.indexOf(kBranco);
    const QString modo = vb::Trim(brancoResto < 0 ? resto : resto.left(brancoResto));
    QString codigo = brancoResto < 0 ? QString() : vb::Trim(resto.mid(brancoResto + 1));
    // This must come before the mode is chosen: a refused code becomes empty, holds no "_" and so
    // turns "dupla" into "individual".
    if (!CodigoAlunoValido(codigo))
        codigo.clear();
    estado.sCodigoAluno = codigo;

    const QString m = modo.toLower();
    if ((m == QLatin1String("dupla") && codigo.contains(QLatin1Char('_'))) || m == QLatin1String("individual"))
        estado.sModoTrabalho = m;
    else
        estado.sModoTrabalho = QStringLiteral("individual");

    if (estado.sModoTrabalho == QLatin1String("dupla")) {
        const qsizetype sublinhado = codigo.indexOf(QLatin1Char('_'));
        // Only the first "_" splits: ana_rui_lia gives ana and rui_lia.
        estado.sCodigoAluno1 = codigo.left(sublinhado);
        estado.sCodigoAluno2 = codigo.mid(sublinhado + 1);
    }
    return true;
}
