#include "Giras.h"

#include "ContextoExercicios.h"

#include "loading/ArquivoWeb.h"
#include "model/Giras.h"
#include "model/Modelo.h"
#include "model/Projeto.h"
#include "model/Tela.h"
#include "platform/controls/FxImage.h"
#include "platform/forms/MousePointer.h"
#include "platform/paths/ArquivoAusente.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/VbError.h"
#include "presentation/AuxiliaresMostra.h"
#include "presentation/FiguraFx.h"
#include "startup/mensagem.h"
#include "window/controle.h"

#include <QEvent>
#include <QFileInfo>

namespace {

// Failure 481 of the picture loader: the file is there but is no picture it can read.
constexpr int kFiguraInvalida = 481;

// The file of a picture to show, that must be there.
void exigeArquivo(const QString& arquivo)
{
    if (QFileInfo(arquivo).isFile())
        return;
    if (!QFileInfo::exists(arquivo))
        paths::avisaArquivoAusente(paths::TipoArquivo::Figura, arquivo);
    vb::raise(vb::ErrFileNotFound);
}

[[noreturn]] void figuraInvalida()
{
    vb::raise(kFiguraInvalida);
}

// The file that picture k of the list shows: a local name as a file of this machine; for a
// remote one, the copy the showing fetched into the download folder ("" when it is not
// there, or when the name holds no "/").
QString arquivoDaFigura(ContextoExercicios& ctx, const QString& nome, const QString& prefixo, int32_t k, int16_t n,
                        const QString& pastaDownload)
{
    if (!mostra::remoto(nome))
        return ctx.mapa ? ctx.mapa->mediaFile(nome) : nome;
    if (!nome.contains(QLatin1Char('/')))
        return QString();
    const QString codigo = ctx.modelo.objTelaAtual ? ctx.modelo.objTelaAtual->codigo : QString();
    const QString local = NomeLocalArquivoWeb(pastaDownload, nome, QStringLiteral("I"), codigo,
                                              prefixo + QString::number(k), int32_t(n));
    return mostra::figuraExiste(local) ? local : QString();
}

// Showing a file on the plain kind: read into its picture, whatever its kind.
void mostraSimples(controls::FxImage& c, const QString& arquivo)
{
    exigeArquivo(arquivo);
    if (!c.loadPicture(arquivo))
        figuraInvalida();
}

// Showing a file on the effect kind: by the FX picture rule, drawn with the effect the
// control was given when shown; only while Notify is set does the drawing report its end.
// A file that cannot be shown leaves the sign `sinal` a picture box shows for it.
void mostraEfeito(controls::FxImage& c, const QString& arquivo, const QImage& sinal)
{
    exigeArquivo(arquivo);
    if (!mostra::poeFiguraFxOuSinal(c, arquivo, sinal))
        figuraInvalida();
    c.setNotify(true);
    controls::iniciaAparicao(c.animacao(), c.fxEnabled(), c.effect(), c.delay(), true);
    c.repaint();
    c.setNotify(false);
}

// A click on either kind: the next place (back to 1 past the last picture), its file
// shown, the effect kind's control brought to the front, then the choice. A failure ends
// the click with its message.
void clicaGira(ContextoExercicios& ctx, controle& janela, int16_t n, const QString& pastaDownload, bool efeito)
{
    if (!janela.nivelCorrente())
        return;
    try {
        forms::setMousePointer(forms::MousePointer::Hourglass);
        const NivelModelo& nivel = ctx.modelo.atual;
        std::shared_ptr<LTgira> plana;
        std::shared_ptr<LTgira_efeito> comEfeito;
        if (efeito)
            comEfeito = nivel.colGirasEfeito->Item(n);
        else
            plana = nivel.colGiras->Item(n);
        int16_t& clicadas = efeito ? comEfeito->clicadas : plana->clicadas;
        int16_t& qual_escolhi = efeito ? comEfeito->qual_escolhi : plana->qual_escolhi;
        (efeito ? comEfeito->girada : plana->girada) = true;
        ListaFiguras& figuras = efeito ? *comEfeito->Figuras_gira_efeito : *plana->Figuras_gira;
        controls::FxImage& c = efeito ? *janela.gira_efeito[n] : *janela.gira[n];

        ++clicadas;
        if (clicadas > figuras.Count())
            clicadas = 1;
        const int32_t k = clicadas;
        if (k >= 1 && k <= 5) {
            const QString prefixo = efeito ? QStringLiteral("GE") : QStringLiteral("Gi");
            const QString arquivo = arquivoDaFigura(ctx, figuras.Item(k)->arquivo, prefixo, k, n, pastaDownload);
            if (!arquivo.isEmpty() && efeito)
                mostraEfeito(c, arquivo, janela.imagem[0]->picture());
            else if (!arquivo.isEmpty())
                mostraSimples(c, arquivo);
        }
        if (efeito)
            c.raise();
        qual_escolhi = clicadas;
        forms::setMousePointer(forms::MousePointer::Default);
    } catch (const vb::VbError& e) {
        forms::setMousePointer(forms::MousePointer::Default);
        if (ctx.servicos.exibeMensagem)
            ctx.servicos.exibeMensagem(kTituloMensagem, e.number == vb::ErrFileNotFound
                                                            ? QStringLiteral("Arquivo não encontrado !")
                                                            : e.text());
    }
}

// The mouse moves over one element; the move is the element's own, not the body's.
class MovimentoGira : public QObject {
public:
    MovimentoGira(QWidget& alvo, std::function<void()> movido) : QObject(&alvo), m_movido(std::move(movido))
    {
        alvo.setMouseTracking(true);
        alvo.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseMove)
            return false;
        vb::resumeNext(m_movido, "rotating picture");
        return true;
    }

private:
    std::function<void()> m_movido;
};

} // namespace

void gira_Click(ContextoExercicios& ctx, controle& janela, int16_t n, const QString& pastaDownload)
{
    clicaGira(ctx, janela, n, pastaDownload, false);
}

void gira_efeito_Click(ContextoExercicios& ctx, controle& janela, int16_t n, const QString& pastaDownload)
{
    clicaGira(ctx, janela, n, pastaDownload, true);
}

void gira_MouseMove(controle&, int16_t)
{
    forms::setMousePointer(forms::MousePointer::Custom);
}

void gira_efeito_MouseMove(controle& janela, int16_t n)
{
    janela.gira_efeito[n]->setCursor(Qt::PointingHandCursor);
}

void gira_efeito_Notify(ContextoExercicios& ctx, controle& janela, int16_t n)
{
    controls::FxImage* c = janela.gira_efeito[n];
    c->setNotify(false);
    const EstadoModelo& m = ctx.modelo;
    const bool recorta = m.objProjetoAtual && m.objProjetoAtual->clipcontrols != 0;
    if (c->transparent() && !recorta) {
        if (auto* atual = dynamic_cast<controle*>(m.objJanelaAtual)) {
            atual->update();
            atual->picCorpo->update();
        }
    }
}

void ligaGiras(ContextoExercicios& ctx, controle& janela, std::function<QString()> pastaDownload)
{
    ContextoExercicios* x = &ctx;
    controle* j = &janela;
    auto pasta = std::make_shared<std::function<QString()>>(std::move(pastaDownload));
    const auto naPasta = [pasta] { return *pasta ? (*pasta)() : QString(); };
    janela.gira.addLoadHandler([x, j, naPasta](int index, controls::FxImage& c) {
        const auto n = static_cast<int16_t>(index);
        QObject::connect(&c, &controls::FxImage::clicked, &c, [x, j, n, naPasta] { gira_Click(*x, *j, n, naPasta()); });
        new MovimentoGira(c, [j, n] { gira_MouseMove(*j, n); });
    });
    janela.gira_efeito.addLoadHandler([x, j, naPasta](int index, controls::FxImage& c) {
        const auto n = static_cast<int16_t>(index);
        QObject::connect(&c, &controls::FxImage::clicked, &c,
                         [x, j, n, naPasta] { gira_efeito_Click(*x, *j, n, naPasta()); });
        QObject::connect(&c, &controls::FxImage::drawingFinished, &c, [x, j, n] {
            vb::resumeNext([&] { gira_efeito_Notify(*x, *j, n); }, "rotating picture");
        });
        new MovimentoGira(c, [j, n] { gira_efeito_MouseMove(*j, n); });
    });
}
