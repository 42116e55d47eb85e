#include "LigacoesTexto.h"

#include "Apresentacao.h"

#include "model/Modelo.h"
#include "platform/controls/TextoRico.h"
#include "platform/forms/MousePointer.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/VbError.h"
#include "startup/mensagem.h"
#include "window/controle.h"

#include <QFileInfo>
#include <QPointer>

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

FormaLigacao formaDeLigacao(const QString& alvo)
{
    const QString inicio = alvo.left(7).toUpper();
    if (inicio == QLatin1String("MAILTO:"))
        return FormaLigacao::email;
    if (inicio == QLatin1String("HTTP://"))
        return FormaLigacao::web;
    QString codigo;
    if (codigoTelaDeLigacao(alvo, codigo))
        return FormaLigacao::tela;
    return FormaLigacao::arquivo;
}

QUrl enderecoDeLigacao(const QString& alvo)
{
    const FormaLigacao forma = formaDeLigacao(alvo);
    if (forma != FormaLigacao::email && forma != FormaLigacao::web)
        return QUrl();
    QUrl url(alvo, QUrl::TolerantMode);
    url.setScheme(url.scheme().toLower());
    const QString esquema = forma == FormaLigacao::email ? QStringLiteral("mailto") : QStringLiteral("http");
    if (!url.isValid() || url.scheme() != esquema)
        return QUrl();
    return url;
}

namespace {

// A file link: the file named before the first "@" (the whole target without one) is read
// as HTML into the box, which moves to the mark named after the "@" and gets its links
// marked. A file that is not there, or lies outside the player's folder, changes nothing.
void abreArquivo(const ContextoApresentacao& ctx, controls::TextoRico& c, const QString& alvo)
{
    const qsizetype arroba = alvo.indexOf(QLatin1Char('@'));
    const QString nome = arroba < 0 ? alvo : alvo.left(arroba);
    if (!ctx.mapa)
        return;
    const std::optional<QString> arquivo = ctx.mapa->fileInPlayerFolder(nome);
    if (!arquivo || !QFileInfo(*arquivo).isFile())
        return;
    if (!c.Load(*arquivo, controls::formatoHtml))
        return;
    if (arroba >= 0)
        c.scrollToAnchor(alvo.mid(arroba + 1));
    c.coloreLigacoes();
}

// A screen link: to the screen when the project has it, else the message; the screen
// stays in both cases when the window refuses the jump (a child screen).
void segueTela(ContextoApresentacao& ctx, controls::TextoRico& c, const QString& alvo,
               const std::function<void()>& ponteiroPadrao)
{
    const ServicosApresentacao& s = ctx.servicos;
    QString codigo;
    codigoTelaDeLigacao(alvo, codigo);
    if (!s.ValidaCodigoTela)
        return;
    if (s.ValidaCodigoTela(codigo)) {
        c.viewport()->unsetCursor();
        c.hide();
        if (s.CarregaTelaLink)
            s.CarregaTelaLink(codigo);
    } else {
        ponteiroPadrao();
        if (s.exibeMensagem)
            s.exibeMensagem(kTituloMensagem, QStringLiteral("Link inválido para tela ") + codigo);
    }
}

} // namespace

void Texto_LinkClick(ContextoApresentacao& ctx, controle& janela, int16_t Index, int16_t tipo, const QString& alvo)
{
    if (ctx.lCarregandoTexto || !janela.nivelCorrente() || !janela.Texto.IsLoaded(Index))
        return;
    QPointer<controls::TextoRico> c = janela.Texto[Index];
    if (tipo == controls::TextoRico::ligacaoMarca) {
        c->scrollToAnchor(alvo);
        return;
    }
    if (tipo != controls::TextoRico::ligacaoEndereco)
        return;

    forms::setMousePointer(forms::MousePointer::Hourglass);
    c->viewport()->setCursor(Qt::WaitCursor);
    if (QWidget* captura = QWidget::mouseGrabber())
        captura->releaseMouse();
    // After a jump to another screen the box may be gone.
    const std::function<void()> ponteiroPadrao = [c] {
        forms::setMousePointer(forms::MousePointer::Default);
        if (c)
            c->viewport()->unsetCursor();
    };
    const FormaLigacao forma = formaDeLigacao(alvo);
    // Runs inside the box's mouse event: a failure is passed over, never thrown through
    // the event loop.
    vb::resumeNext([&] {
        switch (forma) {
        case FormaLigacao::email:
        case FormaLigacao::web: {
            if (forma == FormaLigacao::web)
                ponteiroPadrao();
            const QUrl endereco = enderecoDeLigacao(alvo);
            if (endereco.isValid() && ctx.servicos.abreEndereco)
                ctx.servicos.abreEndereco(endereco);
            break;
        }
        case FormaLigacao::tela:
            segueTela(ctx, *c, alvo, ponteiroPadrao);
            break;
        case FormaLigacao::arquivo:
            abreArquivo(ctx, *c, alvo);
            break;
        }
    }, "rich-text link");
    ponteiroPadrao();
}

void Texto_DblClick(ContextoApresentacao& ctx, controle& janela, int16_t Index)
{
    if (!janela.nivelCorrente())
        return;
    ctx.modelo.nIndiceObjAtual = Index;
    if (ctx.servicos.mostraEditorTexto)
        vb::resumeNext([&] { ctx.servicos.mostraEditorTexto(); }, "rich-text editor");
}

void Texto_MouseDown(ContextoApresentacao& ctx, controle& janela, int16_t Index, int botao)
{
    if (!janela.nivelCorrente() || botao != 2)
        return;
    ctx.modelo.nIndiceObjAtual = Index;
    if (QWidget* captura = QWidget::mouseGrabber())
        captura->releaseMouse();
    if (ctx.servicos.mostraEditorTexto)
        vb::resumeNext([&] { ctx.servicos.mostraEditorTexto(); }, "rich-text editor");
}

void Texto_MouseMove(controle& janela, int16_t Index)
{
    janela.escondeRotulo();
    // The text cursor over the box, links included (it stays within the box).
    if (janela.Texto.IsLoaded(Index))
        janela.Texto[Index]->viewport()->setCursor(Qt::IBeamCursor);
}

void Texto_GotFocus(ContextoApresentacao& ctx)
{
    ctx.modelo.sTipoObjAtual = QStringLiteral("texto");
}

void ligaEventosTexto(ContextoApresentacao& ctx, controle& janela, int16_t Index, controls::TextoRico* c)
{
    using controls::TextoRico;
    for (const auto sinal : {&TextoRico::cliqueDuplo, &TextoRico::mouseMovido, &TextoRico::focoRecebido})
        QObject::disconnect(c, sinal, nullptr, nullptr);
    QObject::disconnect(c, &TextoRico::ligacaoClicada, nullptr, nullptr);
    QObject::disconnect(c, &TextoRico::botaoPressionado, nullptr, nullptr);
    ContextoApresentacao* contexto = &ctx;
    controle* j = &janela;
    QObject::connect(c, &TextoRico::ligacaoClicada, c, [contexto, j, Index](int tipo, const QString& alvo) {
        Texto_LinkClick(*contexto, *j, Index, static_cast<int16_t>(tipo), alvo);
    });
    QObject::connect(c, &TextoRico::cliqueDuplo, c, [contexto, j, Index] { Texto_DblClick(*contexto, *j, Index); });
    QObject::connect(c, &TextoRico::botaoPressionado, c,
                     [contexto, j, Index](int botao) { Texto_MouseDown(*contexto, *j, Index, botao); });
    QObject::connect(c, &TextoRico::mouseMovido, c, [j, Index] { Texto_MouseMove(*j, Index); });
    QObject::connect(c, &TextoRico::focoRecebido, c, [contexto] { Texto_GotFocus(*contexto); });
}
