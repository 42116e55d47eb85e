/*
 * Lets the animation engine work on the real widgets of a presentation window. ControleAnimaFx
 * wraps one picture widget and translates between its whole pixels and the engine's fractional
 * twips, while JanelaControleAnimacao hands out these wrappers and forwards the rest to the
 * window. Reads and writes of a place go through sincroniza first, so that moves made outside the
 * engine are taken over. anima_Click is the entry for the user's click.
 */
#include "AnimacaoNaJanela.h"

#include "model/Modelo.h"
#include "platform/controls/FxImage.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

namespace {

[[noreturn]] void semControle()
{
    vb::raise(340);
}

} // namespace

// ---- The animation's control ---------------------------------------------------------------

ControleAnimaFx::ControleAnimaFx(controls::FxImage& controle, const vb::Twips& twips)
    : m_controle(&controle), m_twips(twips)
{
}

// The QPointer turns null when Qt destroys the widget, so a wrapper that outlives its control
// raises error 340 here instead of using a dead pointer.
controls::FxImage& ControleAnimaFx::fx() const
{
    if (!m_controle)
        semControle();
    return *m_controle;
}

// A pixel position equal to the one stored by the last move means nobody else moved the widget,
// and the fractional twips stay valid. Otherwise the place is read again: at 15 twips per pixel, a
// widget put at x = 10 gives Left 150.
void ControleAnimaFx::sincroniza() const
{
    const controls::FxImage& c = fx();
    if (m_lugarLido && c.pos() == m_pixels)
        return;
    m_lugarLido = true;
    m_left = double(c.x()) * m_twips.perPixel;
    m_top = double(c.y()) * m_twips.perPixel;
    m_pixels = c.pos();
}

// The position is read back after the move so that the next sincroniza finds no difference.
// Without that it would replace the twips by whole pixels and slow motion would lose its
// fractions.
void ControleAnimaFx::move()
{
    controls::FxImage& c = fx();
    c.move(m_twips.toPixels(m_left), m_twips.toPixels(m_top));
    m_pixels = c.pos();
}

double ControleAnimaFx::Left() const
{
    sincroniza();
    return m_left;
}

double ControleAnimaFx::Top() const
{
    sincroniza();
    return m_top;
}

double ControleAnimaFx::Width() const { return double(fx().width()) * m_twips.perPixel; }

double ControleAnimaFx::Height() const { return double(fx().height()) * m_twips.perPixel; }

// move writes both coordinates, so the other one must be current first; otherwise setting Left
// would send a scrolled control back to its old Top. The same holds for setTop.
void ControleAnimaFx::setLeft(double twips)
{
    sincroniza();
    m_left = twips;
    move();
}

void ControleAnimaFx::setTop(double twips)
{
    sincroniza();
    m_top = twips;
    move();
}

// isHidden tells the control's own state, even while a parent is not shown; isVisible would depend
// on the parents too.
bool ControleAnimaFx::Visible() const { return !fx().isHidden(); }

void ControleAnimaFx::setVisible(bool visivel) { fx().setVisible(visivel); }

bool ControleAnimaFx::Transparent() const { return fx().transparent(); }

int32_t ControleAnimaFx::corTransparente() const { return fx().transparentColor(); }

std::shared_ptr<QImage> ControleAnimaFx::Picture() const
{
    const QImage& figura = fx().picture();
    return figura.isNull() ? nullptr : std::make_shared<QImage>(figura);
}

void ControleAnimaFx::setPicture(std::shared_ptr<QImage> figura) { fx().setPicture(figura ? *figura : QImage()); }

void ControleAnimaFx::Refresh() { fx().repaint(); }

// ---- The window -----------------------------------------------------------------------------

JanelaControleAnimacao::JanelaControleAnimacao(controle& janela) : m_janela(janela) {}

bool JanelaControleAnimacao::nivelCorrente() const { return m_janela.nivelCorrente(); }

ControleAnima& JanelaControleAnimacao::anima(int n)
{
    controls::FxImage* c = m_janela.anima[n];
    // A destroyed widget makes widget() null, so the wrapper is rebuilt even if the new control
    // has the same address. The returned reference ends with that rebuild.
    std::unique_ptr<ControleAnimaFx>& vista = m_controles[n];
    // Each screen loads new controls under the same indices.
    if (!vista || vista->widget() != c)
        vista = std::make_unique<ControleAnimaFx>(*c, m_janela.twips());
    return *vista;
}

forms::VbTimer& JanelaControleAnimacao::timerAnima(int n) { return *m_janela.timerAnima[n]; }

forms::VbTimer& JanelaControleAnimacao::timerMove(int n) { return *m_janela.timerMove[n]; }

const vb::Twips& JanelaControleAnimacao::twips() const { return m_janela.twips(); }

QSizeF JanelaControleAnimacao::tamanhoCorpo() const
{
    const int porPixel = m_janela.twips().perPixel;
    return QSizeF(double(m_janela.picCorpo->width()) * porPixel, double(m_janela.picCorpo->height()) * porPixel);
}

void JanelaControleAnimacao::pintaCorpo(const QImage& composicao) { m_janela.picCorpo->setPicture(composicao); }

void JanelaControleAnimacao::GeraFundo()
{
    if (m_janela.servicos().GeraFundo)
        m_janela.servicos().GeraFundo(m_janela);
}

const QImage* JanelaControleAnimacao::fundo() const
{
    return m_janela.hBmpFundo.isNull() ? nullptr : &m_janela.hBmpFundo;
}

QString JanelaControleAnimacao::Caption() const { return m_janela.Caption(); }

void JanelaControleAnimacao::moveShapeVotos(double left, double top)
{
    m_janela.ShapeVotos->move(m_janela.twips().toPixels(left), m_janela.twips().toPixels(top));
}

void JanelaControleAnimacao::focaPreenchimento(int n)
{
    QWidget* lacuna = m_janela.controleObjeto(QStringLiteral("preenchimento"), n);
    if (!lacuna)
        semControle();
    lacuna->setFocus();
}

bool& JanelaControleAnimacao::lGeraFundo() { return m_janela.lGeraFundo; }

bool& JanelaControleAnimacao::lAnimaCaminho() { return m_janela.lAnimaCaminho; }

int32_t JanelaControleAnimacao::nVotoSel() const { return m_janela.nVotoSel; }

// ---- The click ------------------------------------------------------------------------------

void anima_Click(AnimacaoJanela& animacao, EstadoModelo& modelo, controle& janela, int16_t Index)
{
    if (!janela.nivelCorrente())
        return;
    const LTanimacao& a = *modelo.atual.colAnimas->Item(Index);
    // A value of 1 marks the three-state picture, which has no run to start; its click only swaps
    // the picture.
    if (a.tempos_3 != 1) {
        animacao.motor.iniciaAnima(Index);
        return;
    }
    const std::shared_ptr<QImage> pressionada = a.FigurasAnim.get()->Item(3)->figura;
    controls::FxImage* c = janela.anima[Index];
    c->setPicture(pressionada ? *pressionada : QImage());
    // Repainting at once shows the pressed picture before the click handler returns.
    c->repaint();
}
