// The mouse moving over the window: the moves over the objects' controls, over the body
// and over the window's surface go to the window's hover services. Controls report moves
// without a button held (mouse tracking); a control whose moves nobody handles passes
// them on to the body.
#include "controle.h"

#include "model/TiposObjeto.h"
#include "platform/vb/VbError.h"

#include <QEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {

// The one watcher of a control's mouse: its moves (and, when asked, the mouse leaving
// it) and the buttons pressed and released over it; the events go on to the control. One
// child object serves every watch a control gets, as each costs an object, its filter
// and its destruction, for every control that a screen loads.
//
// A control whose moves are watched, or that is marked, keeps its moves: a move over it is
// not passed on as a move over its parent.
class Vigia : public QObject {
public:
    using Movido = std::function<void(int botoes, QPointF posicao)>;
    using Botao = std::function<void(const QMouseEvent&)>;

    // The control's watcher, made on the first watch.
    static Vigia& de(QWidget& alvo)
    {
        for (QObject* filho : alvo.children()) {
            if (auto* v = dynamic_cast<Vigia*>(filho))
                return *v;
        }
        return *new Vigia(alvo);
    }

    void vigiaMovimentos(Movido movido, std::function<void()> saiu)
    {
        m_movido = std::move(movido);
        m_saiu = std::move(saiu);
        m_marcado = true;
        static_cast<QWidget*>(parent())->setMouseTracking(true);
        filtra();
    }

    void vigiaBotoes(Botao pressionado, Botao solto)
    {
        m_pressionado = std::move(pressionado);
        m_solto = std::move(solto);
        filtra();
    }

    // Marks the control as keeping its moves, with nothing to report.
    void marca() { m_marcado = true; }

    // Whether a marked control inside `alvo` lies under the point: a move that it passed
    // on to its parent is its own, not the parent's.
    static bool vigiadoDentro(QWidget& alvo, QPoint p)
    {
        for (QWidget* w = alvo.childAt(p); w && w != &alvo; w = w->parentWidget()) {
            const QObjectList& filhos = w->children();
            if (std::any_of(filhos.begin(), filhos.end(), [](QObject* f) {
                    const auto* v = dynamic_cast<Vigia*>(f);
                    return v && v->m_marcado;
                }))
                return true;
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
            if (m_movido) {
                const auto* e = static_cast<QMouseEvent*>(event);
                if (!vigiadoDentro(*static_cast<QWidget*>(watched), e->position().toPoint()))
                    m_movido(int(e->buttons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)), e->position());
            }
            break;
        case QEvent::Leave:
            if (m_saiu)
                m_saiu();
            break;
        case QEvent::MouseButtonPress:
            if (m_pressionado)
                m_pressionado(*static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            if (m_solto)
                m_solto(*static_cast<QMouseEvent*>(event));
            break;
        default: break;
        }
        return false;
    }

private:
    explicit Vigia(QWidget& alvo) : QObject(&alvo) {}

    void filtra()
    {
        if (!m_filtrando)
            parent()->installEventFilter(this);
        m_filtrando = true;
    }

    Movido m_movido;
    std::function<void()> m_saiu;
    Botao m_pressionado;
    Botao m_solto;
    bool m_marcado = false;
    bool m_filtrando = false;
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
    const auto objeto = [this](uint8_t tipoobj, bool avisaSaida) {
        return [this, tipoobj, avisaSaida](int index, QWidget& c) {
            QWidget* w = &c;
            const auto move = [this, tipoobj, index](int botoes, QPointF p) {
                vb::resumeNext([&] {
                    if (m_servicos.objeto_MouseMove)
                        m_servicos.objeto_MouseMove(*this, tipoobj, int16_t(index), botoesVb(botoes),
                                                    float(twips().toTwips(p.x())), float(twips().toTwips(p.y())));
                }, "presentation window");
            };
            // Leaving reports a point just outside the control's box.
            std::function<void()> saiu;
            if (avisaSaida)
                saiu = [w, move] { move(0, QPointF(-1, w->height() + 1)); };
            Vigia::de(c).vigiaMovimentos(move, saiu);
        };
    };
    rotulo.addLoadHandler(objeto(TipoObj::rotulo, false));
    imagem.addLoadHandler(objeto(TipoObj::imagem, false));
    imagem_efeito.addLoadHandler(objeto(TipoObj::imagem_efeito, false));
    anima.addLoadHandler(objeto(TipoObj::animacao, true));
    filme_tela.addLoadHandler(objeto(TipoObj::filme_tela, false));
    filme_wmp.addLoadHandler(objeto(TipoObj::filme_wmp, false));
    Filme.addLoadHandler(objeto(TipoObj::filme, false));
    Mensagem.addLoadHandler(objeto(TipoObj::mensagem, false));

    Vigia::de(*picCorpo).vigiaMovimentos([this](int, QPointF p) {
        vb::resumeNext([&] {
            if (m_servicos.picCorpo_MouseMove)
                m_servicos.picCorpo_MouseMove(*this, float(twips().toTwips(p.x())), float(twips().toTwips(p.y())));
        }, "presentation window");
    }, {});
    Vigia::de(*m_area).vigiaMovimentos([this](int, QPointF) {
        vb::resumeNext([&] {
            if (m_servicos.Form_MouseMove)
                m_servicos.Form_MouseMove(*this);
        }, "presentation window");
    }, {});
    // The moving label keeps the moves over itself, as its own control did: the mouse
    // passing onto the label does not count as reaching the body.
    rotulo_movel->setMouseTracking(true);
    Vigia::de(*rotulo_movel).marca();

    // The picture drag sources, on any level: a move over one hides the moving label and
    // gives the source the move pointer (the screen-wide pointer is left as it is); its
    // drawing-finished report switches the report off and, when the source is transparent
    // and the project does not clip its controls, redraws the window of the current level.
    // A picture source's transparency is read from its namesake on that window, a counting
    // source's from itself.
    using Fontes = forms::ControlArray<controls::FxImage> controle::*;
    const auto fonte = [this](Fontes lidaNaJanelaAtual) {
        return [this, lidaNaJanelaAtual](int index, controls::FxImage& c) {
            controls::FxImage* w = &c;
            Vigia::de(c).vigiaMovimentos([this, w](int, QPointF) {
                escondeRotulo();
                w->setCursor(Qt::SizeAllCursor);
            }, {});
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
    arrastar_imagem.addLoadHandler(fonte(&controle::arrastar_imagem));
    arrastar_n.addLoadHandler(fonte(nullptr));

    // The object context menu: a press on a label, a picture or an effect picture keeps
    // the pressed-button flag (a release over one of them clears it, on any level); the
    // right button there, or on an animation, opens menuObjetos for the object's family.
    const auto botoes = [this](const QString& familia, bool marcaBotao) {
        return [this, familia, marcaBotao](int, QWidget& c) {
            Vigia::Botao solto;
            if (marcaBotao)
                solto = [this](const QMouseEvent&) { lBotaoPressionado = false; };
            Vigia::de(c).vigiaBotoes([this, familia, marcaBotao](const QMouseEvent& e) {
                objeto_MouseDown(familia, botoesVb(int(e.button())), e.globalPosition().toPoint(), marcaBotao);
            }, solto);
        };
    };
    rotulo.addLoadHandler(botoes(QStringLiteral("rotulo"), true));
    imagem.addLoadHandler(botoes(QStringLiteral("imagem"), true));
    imagem_efeito.addLoadHandler(botoes(QStringLiteral("imagem_efeito"), true));
    anima.addLoadHandler(botoes(QStringLiteral("anima"), false));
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
