#include "MovimentoFuncao.h"

#include "AlvosFuncao.h"
#include "FuncoesObjeto.h"

#include "model/Modelo.h"
#include "platform/forms/MousePointer.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <cmath>

namespace {

template <typename Passo>
bool pula(Passo&& f)
{
    return vb::resumeNext(std::forward<Passo>(f), "object function movement");
}

[[noreturn]] void semControle()
{
    vb::raise(340);
}

int32_t arredonda(double x)
{
    return vb::CLng(x);
}

double relogio(const ContextoFuncoes& ctx)
{
    return ctx.relogio ? ctx.relogio() : 0.0;
}

// The target's control on the current window, seen in twips of the body. A control that
// still stands on the pixel where the movement last put it is taken at the place with the
// fractions the movement gave it.
class Alvo {
public:
    Alvo(ContextoFuncoes& ctx, ObjFuncao& f) : m_f(f)
    {
        m_janela = janelaAtual(ctx.modelo);
        if (m_janela)
            m_c = controleAlvo(*m_janela, f.tipoobj_altera, f.indice_altera, false);
    }

    bool existe() const { return m_c != nullptr; }

    double Left() const
    {
        return guardado() ? m_f.xGuardado : double(controle().x()) * porPixel();
    }
    double Top() const
    {
        return guardado() ? m_f.yGuardado : double(controle().y()) * porPixel();
    }
    double Width() const { return double(controle().width()) * porPixel(); }
    double Height() const { return double(controle().height()) * porPixel(); }

    void setLeft(double twips) { poe(twips, Top()); }
    void setTop(double twips) { poe(Left(), twips); }

private:
    QWidget& controle() const
    {
        if (!m_c)
            semControle();
        return *m_c;
    }
    double porPixel() const { return double(m_janela->twips().perPixel); }
    bool guardado() const { return m_f.lugarGuardado && controle().pos() == m_f.pixelGuardado; }

    void poe(double x, double y)
    {
        QWidget& c = controle();
        const vb::Twips& t = m_janela->twips();
        c.move(t.toPixels(x), t.toPixels(y));
        m_f.xGuardado = x;
        m_f.yGuardado = y;
        m_f.pixelGuardado = c.pos();
        m_f.lugarGuardado = true;
    }

    ObjFuncao& m_f;
    class controle* m_janela = nullptr;
    QWidget* m_c = nullptr;
};

struct Centro {
    int32_t x = 0;
    int32_t y = 0;
};

Centro centro(const Alvo& a)
{
    return {arredonda(a.Left() + a.Width() / 2.0), arredonda(a.Top() + a.Height() / 2.0)};
}

int32_t comprimento(const SegmentoCaminho& s)
{
    const double dx = double(s.X2) - double(s.X1);
    const double dy = double(s.Y2) - double(s.Y1);
    return arredonda(std::sqrt(dx * dx + dy * dy));
}

const SegmentoCaminho& segmento(const ObjFuncao& f, int32_t n)
{
    if (n < 1 || n > int32_t(f.colSegmentos.size()))
        vb::raise(vb::ErrSubscript);
    return f.colSegmentos[size_t(n - 1)];
}

// The function's timer on the current window; loaded when the window lacks it (the
// functions of a child screen are loaded before its window becomes the current one).
forms::VbTimer& timerDe(ContextoFuncoes& ctx, const ObjFuncao& f)
{
    controle* janela = janelaAtual(ctx.modelo);
    if (!janela)
        semControle();
    if (!janela->timerMoveObj.IsLoaded(f.indice_funcao))
        janela->timerMoveObj.Load(f.indice_funcao);
    return *janela->timerMoveObj[f.indice_funcao];
}

void encerra(ContextoFuncoes& ctx, ObjFuncao& f)
{
    f.fimAnima = -1;
    pula([&] {
        controle* janela = janelaAtual(ctx.modelo);
        if (!janela)
            semControle();
        janela->timerMoveObj[f.indice_funcao]->setEnabled(false);
    });
}

} // namespace

void InicializaAnimaObj(ContextoFuncoes& ctx)
{
    const std::shared_ptr<ColFuncao> col = ctx.modelo.atual.colFuncao;
    if (!col)
        return;
    const int32_t total = col->Count() > 32767 ? 32767 : col->Count();
    for (int32_t i = 1; i <= total; ++i)
        pula([&] { InicializaAnimaObj(ctx, *col->Item(i)); });
}

void InicializaAnimaObj(ContextoFuncoes& ctx, ObjFuncao& f)
{
    f.pxsec = 0.0f;
    f.nDuracao = f.duracao;
    f.inicioAnima = -1;
    f.lugarGuardado = false;

    Centro c;
    Alvo alvo(ctx, f);
    // A target the movement cannot reach (a linking item, a control not loaded) keeps the
    // place the loader gave it: that is no fault of the lesson, so the console says nothing
    // (a function that shows, hides or turns a linking item works on it all the same).
    if (alvo.existe()) {
        pula([&] { c = centro(alvo); });
        pula([&] { f.esquerdo = arredonda(alvo.Left()); });
        pula([&] { f.largura = arredonda(alvo.Width()); });
        pula([&] { f.topo = arredonda(alvo.Top()); });
        pula([&] { f.altura = arredonda(alvo.Height()); });
    }

    const int32_t n = f.ColCaminho ? std::min<int32_t>(f.ColCaminho->Count(), 32767) : 0;
    f.colSegmentos.clear();
    if (n > 0) {
        f.colSegmentos.push_back({c.x, c.y, 0, 0});
        for (int32_t i = 1; i <= n; ++i) {
            const std::shared_ptr<AnimCaminho> p = f.ColCaminho->Item(i);
            f.colSegmentos.back().X2 = p->X;
            f.colSegmentos.back().Y2 = p->Y;
            f.colSegmentos.push_back({p->X, p->Y, p->X, p->Y});
        }
    }
    if (!f.colSegmentos.empty()) {
        f.nSegmentos = int16_t(f.colSegmentos.size());
        f.nSegmentoAtual = 0;
        f.vTempoUltimo = relogio(ctx);
        f.vTempoInicio = relogio(ctx);
    } else {
        f.nSegmentos = 0;
    }
}

void CalculaVelocidadeObj(ObjFuncao& f)
{
    int32_t total = 0;
    for (int32_t i = 1; i <= f.nSegmentos; ++i)
        total += comprimento(segmento(f, i));
    if (f.nDuracao == 0.0f)
        vb::raise(total == 0 ? vb::ErrOverflow : 11); // 0/0 overflows, x/0 divides by zero
    f.pxsec = float(double(total) / double(f.nDuracao));
}

void CalculaVelocidadeXYObj(ObjFuncao& f, int32_t n)
{
    const SegmentoCaminho& s = segmento(f, n);
    const double dx = double(s.X2) - double(s.X1);
    const double dy = double(s.Y2) - double(s.Y1);
    const double L = double(comprimento(s));
    // On a segment of length 0 both are 0/0: not a number, which no box test passes.
    f.nVelX = float(double(f.pxsec) * dx / L);
    f.nVelY = float(double(f.pxsec) * dy / L);
}

void iniciaAnimaObj(ContextoFuncoes& ctx, ObjFuncao& f)
{
    f.pxsec = 0.0f;
    f.inicioAnima = -1;
    Alvo alvo(ctx, f);
    pula([&] { alvo.setLeft(f.esquerdo); });
    pula([&] { alvo.setTop(f.topo); });
    f.fimAnima = 0;
    f.nSegmentoAtual = 1;
    if (!pula([&] { CalculaVelocidadeObj(f); }))
        f.pxsec = 0.0f;
    pula([&] { CalculaVelocidadeXYObj(f, 1); });
    f.vTempoUltimo = relogio(ctx);
    f.vTempoInicio = f.vTempoUltimo;
    f.inicioAnima = -1;
    pula([&] {
        forms::VbTimer& timer = timerDe(ctx, f);
        timer.setInterval(vb::CLng(double(f.temporefresh * 1000.0f)));
        timer.setEnabled(true);
    });
    forms::setMousePointer(forms::MousePointer::Default);
}

void move(ContextoFuncoes& ctx, ObjFuncao& f)
{
    if (f.pxsec <= 0.0f || f.fimAnima != 0) {
        encerra(ctx, f);
        f.inicioAnima = 0;
        return;
    }
    const double agora = relogio(ctx);
    const double dt = agora - f.vTempoUltimo;
    f.vTempoUltimo = agora;

    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    pula([&] {
        const SegmentoCaminho& s = segmento(f, f.nSegmentoAtual);
        minX = std::min(s.X1, s.X2);
        maxX = std::max(s.X1, s.X2);
        minY = std::min(s.Y1, s.Y2);
        maxY = std::max(s.Y1, s.Y2);
    });
    Alvo alvo(ctx, f);
    Centro c;
    pula([&] { c = centro(alvo); });
    const double x = double(c.x) + double(f.nVelX) * dt;
    const double y = double(c.y) + double(f.nVelY) * dt;

    if (minX <= x && x <= maxX && minY <= y && y <= maxY) {
        pula([&] { alvo.setLeft(x - alvo.Width() / 2.0); });
        pula([&] { alvo.setTop(y - alvo.Height() / 2.0); });
        f.inicioAnima = 0;
        return;
    }

    // Off the current segment: the distance travelled since the start finds the segment;
    // one that ends exactly on a joint belongs to the earlier segment.
    const float decorrido = float(relogio(ctx) - f.vTempoInicio);
    const int32_t d = arredonda(double(decorrido * f.pxsec));
    int32_t acc = 0;
    int32_t achado = 0;
    int32_t offset = 0;
    for (int32_t i = 1; i <= f.nSegmentos; ++i) {
        const int32_t L = comprimento(segmento(f, i));
        if (acc <= d && d <= acc + L) {
            achado = i;
            offset = d - acc;
            break;
        }
        acc += L;
    }
    if (achado == 0) {
        encerra(ctx, f);
        f.inicioAnima = 0;
        return;
    }
    const SegmentoCaminho& s = segmento(f, achado);
    const int64_t dx = int64_t(s.X2) - s.X1;
    const int64_t dy = int64_t(s.Y2) - s.Y1;
    const int32_t L = comprimento(s);
    int32_t ox = 0, oy = 0;
    if (L != 0) {
        ox = arredonda(double(int64_t(offset) * dx) / double(L));
        oy = arredonda(double(int64_t(offset) * dy) / double(L));
    }
    pula([&] { alvo.setLeft(double(s.X1 + ox) - alvo.Width() / 2.0); });
    pula([&] { alvo.setTop(double(s.Y1 + oy) - alvo.Height() / 2.0); });
    pula([&] { CalculaVelocidadeXYObj(f, achado); });
    f.nSegmentoAtual = int16_t(achado);
    f.inicioAnima = 0;
}

void timerMoveObj_Timer(ContextoFuncoes& ctx, controle& janela, int16_t Index)
{
    const std::shared_ptr<ColFuncao> col = ctx.modelo.atual.colFuncao;
    const bool temFuncao = col && Index >= 1 && Index <= col->Count();
    if (janelaAtual(ctx.modelo) != &janela || !temFuncao) {
        // A timer left over from another screen or level: nothing of it moves any more.
        pula([&] { janela.timerMoveObj[Index]->setEnabled(false); });
        return;
    }
    move(ctx, *col->Item(Index));
}
