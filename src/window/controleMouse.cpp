// The mouse moving over the window: the moves over the objects' controls, over the body
// and over the window's surface go to the window's hover services. Controls report moves
// without a button held (mouse tracking); a control whose moves nobody handles passes
// them on to the body.
#include "controle.h"

#include "model/TiposObjeto.h"
#include "platform/forms/TabelaAoLado.h"
#include "platform/vb/VbError.h"

#include <QEvent>
#include <QMouseEvent>
#include <deque>

namespace {

// What the window does with the mouse over the controls of one kind: their moves (and, when
// asked, the mouse leaving them) and the buttons pressed and released over them. A control
// whose moves are watched, or that is marked, keeps its moves: a move over it is not passed
// on as a move over its parent.
struct Reacoes {
    using Movido = std::function<void(int index, QWidget& controle, int botoes, QPointF posicao)>;
    using Botao = std::function<void(const QMouseEvent&)>;

    Movido movido;
    std::function<void(int index, QWidget& controle)> saiu;
    Botao pressionado;
    Botao solto;
    bool marcado = false; // keeps its moves, with or without a move handler
};

// The one watcher of the window's controls' mouse. It is the event filter of each control
// it watches and finds, by the control, the reactions of the control's kind and the control's
// index: a watch costs no object, handler or name of its own, for every control that a
// screen loads. The events go on to the control. Being each control's own filter rather
// than the application's, it hears an event after the application's filters (a pause that
// holds the input) and after the filters the control got later (a drag source's, which
// takes the move that starts a drag), as a watcher of the control's own did.
class VigiaJanela : public QObject {
public:
    explicit VigiaJanela(QObject& janela) : QObject(&janela) {}

    // Keeps a kind's reactions for as long as the window lives.
    const Reacoes& guarda(Reacoes reacoes) { return m_reacoes.emplace_back(std::move(reacoes)); }

    // Watches `alvo`, element `index` of its kind, with the kind's reactions.
    void vigia(QWidget& alvo, const Reacoes& reacoes, int index = 0)
    {
        if (reacoes.marcado)
            alvo.setMouseTracking(true);
        // Installed once: a filter installed again would come before the others.
        if (!m_vigiados.valor(&alvo))
            alvo.installEventFilter(this);
        m_vigiados.guarda(alvo, Vigiado{&reacoes, index});
    }

    // Whether a marked control inside `alvo` lies under the point: a move that it passed
    // on to its parent is its own, not the parent's.
    bool vigiadoDentro(QWidget& alvo, QPoint p)
    {
        for (QWidget* w = alvo.childAt(p); w && w != &alvo; w = w->parentWidget()) {
            const Vigiado* v = m_vigiados.valor(w);
            if (v && v->reacoes->marcado)
                return true;
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type tipo = event->type();
        if (tipo != QEvent::MouseMove && tipo != QEvent::Leave && tipo != QEvent::MouseButtonPress &&
            tipo != QEvent::MouseButtonRelease)
            return false;
        const Vigiado* v = m_vigiados.valor(watched);
        if (!v)
            return false;
        // Copied: a reaction may load controls, which moves the entries.
        const Reacoes& r = *v->reacoes;
        const int index = v->index;
        auto* w = static_cast<QWidget*>(watched);
        switch (tipo) {
        case QEvent::MouseMove:
            if (r.movido) {
                const auto* e = static_cast<QMouseEvent*>(event);
                if (!vigiadoDentro(*w, e->position().toPoint()))
                    r.movido(index, *w, int(e->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)),
                             e->position());
            }
            break;
        case QEvent::Leave:
            if (r.saiu)
                r.saiu(index, *w);
            break;
        case QEvent::MouseButtonPress:
            if (r.pressionado)
                r.pressionado(*static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            if (r.solto)
                r.solto(*static_cast<QMouseEvent*>(event));
            break;
        default: break;
        }
        return false;
    }

private:
    struct Vigiado {
        const Reacoes* reacoes = nullptr;
        int index = 0;
    };

    forms::TabelaAoLado<Vigiado> m_vigiados;
    std::deque<Reacoes> m_reacoes;
};

// Button numbers of the form runtime: 1 left, 2 right, 4 middle.
int botoesVb(int botoes)
{
    return ((botoes & Qt::LeftButton) ? 1 : 0) | ((botoes & Qt::RightButton) ? 2 : 0) |
           ((botoes & Qt::MiddleButton) ? 4 : 0);
}

} // namespace

void controle::conectaMovimentos()
{
    auto* vigia = new VigiaJanela(*this);
    const auto vigiaCada = [vigia](auto& array, Reacoes reacoes) {
        const Reacoes& r = vigia->guarda(std::move(reacoes));
        array.addLoadHandler([vigia, &r](int index, QWidget& c) { vigia->vigia(c, r, index); });
    };

    // The objects' moves; an animation also reports the mouse leaving it, as a point just
    // outside its box. A press on a label, a picture or an effect picture keeps the
    // pressed-button flag (a release over one of them clears it, on any level); the right
    // button there, or on an animation, opens menuObjetos for the object's family.
    const auto objeto = [this](uint8_t tipoobj, bool avisaSaida, const QString& familia = {}, bool marcaBotao = false) {
        Reacoes r;
        r.marcado = true;
        r.movido = [this, tipoobj](int index, QWidget&, int botoes, QPointF p) {
            vb::resumeNext([&] {
                if (m_servicos.objeto_MouseMove)
                    m_servicos.objeto_MouseMove(*this, tipoobj, int16_t(index), botoesVb(botoes),
                                                float(twips().toTwips(p.x())), float(twips().toTwips(p.y())));
            }, "presentation window");
        };
        if (avisaSaida)
            r.saiu = [movido = r.movido](int index, QWidget& w) { movido(index, w, 0, QPointF(-1, w.height() + 1)); };
        if (!familia.isEmpty()) {
            r.pressionado = [this, familia, marcaBotao](const QMouseEvent& e) {
                objeto_MouseDown(familia, botoesVb(int(e.button())), e.globalPosition().toPoint(), marcaBotao);
            };
            if (marcaBotao)
                r.solto = [this](const QMouseEvent&) { lBotaoPressionado = false; };
        }
        return r;
    };
    vigiaCada(rotulo, objeto(TipoObj::rotulo, false, QStringLiteral("rotulo"), true));
    vigiaCada(imagem, objeto(TipoObj::imagem, false, QStringLiteral("imagem"), true));
    vigiaCada(imagem_efeito, objeto(TipoObj::imagem_efeito, false, QStringLiteral("imagem_efeito"), true));
    vigiaCada(anima, objeto(TipoObj::animacao, true, QStringLiteral("anima"), false));
    vigiaCada(filme_tela, objeto(TipoObj::filme_tela, false));
    vigiaCada(filme_wmp, objeto(TipoObj::filme_wmp, false));
    vigiaCada(Filme, objeto(TipoObj::filme, false));
    vigiaCada(Mensagem, objeto(TipoObj::mensagem, false));

    Reacoes corpo;
    corpo.marcado = true;
    corpo.movido = [this](int, QWidget&, int, QPointF p) {
        vb::resumeNext([&] {
            if (m_servicos.picCorpo_MouseMove)
                m_servicos.picCorpo_MouseMove(*this, float(twips().toTwips(p.x())), float(twips().toTwips(p.y())));
        }, "presentation window");
    };
    vigia->vigia(*picCorpo, vigia->guarda(std::move(corpo)));
    Reacoes area;
    area.marcado = true;
    area.movido = [this](int, QWidget&, int, QPointF) {
        vb::resumeNext([&] {
            if (m_servicos.Form_MouseMove)
                m_servicos.Form_MouseMove(*this);
        }, "presentation window");
    };
    vigia->vigia(*m_area, vigia->guarda(std::move(area)));
    // The moving label keeps the moves over itself, as its own control did: the mouse
    // passing onto the label does not count as reaching the body.
    Reacoes movel;
    movel.marcado = true;
    vigia->vigia(*rotulo_movel, vigia->guarda(std::move(movel)));

    // The picture drag sources, on any level: a move over one hides the moving label and
    // gives the source the move pointer (the screen-wide pointer is left as it is).
    Reacoes fonte;
    fonte.marcado = true;
    fonte.movido = [this](int, QWidget& w, int, QPointF) {
        escondeRotulo();
        w.setCursor(Qt::SizeAllCursor);
    };
    vigiaCada(arrastar_imagem, fonte);
    vigiaCada(arrastar_n, std::move(fonte));

    // A picture drag source's drawing-finished report switches the report off and, when the
    // source is transparent and the project does not clip its controls, redraws the window
    // of the current level. A picture source's transparency is read from its namesake on
    // that window, a counting source's from itself.
    using Fontes = forms::ControlArray<controls::FxImage> controle::*;
    const auto desenhada = [this](Fontes lidaNaJanelaAtual) {
        return [this, lidaNaJanelaAtual](int index, controls::FxImage& c) {
            controls::FxImage* w = &c;
            QObject::connect(w, &controls::FxImage::drawingFinished, w, [this, w, lidaNaJanelaAtual, index] {
                vb::resumeNext([&] {
                    w->setNotify(false);
                    controle* atual = janelaAtual(modelo);
                    const controls::FxImage* lida = lidaNaJanelaAtual && atual ? (atual->*lidaNaJanelaAtual)[index] : w;
                    if (atual && lida->transparent() && modelo.objProjetoAtual &&
                        modelo.objProjetoAtual->clipcontrols == 0)
                        atual->update();
                }, "presentation window");
            });
        };
    };
    arrastar_imagem.addLoadHandler(desenhada(&controle::arrastar_imagem));
    arrastar_n.addLoadHandler(desenhada(nullptr));
}

void controle::objeto_MouseDown(const QString& familia, int Button, QPoint global, bool marcaBotao)
{
    if (!nivelCorrente())
        return;
    if (marcaBotao)
        lBotaoPressionado = true;
    if (Button == 2) {
        forms::setTag(menuObjetos, familia);
        menuObjetos->popup(global);
    }
}
