/*
 * Connects the controls of an exercise window to the handlers for dragging, dropping, choosing,
 * filling in and writing. Each control array gets a load handler that runs as an element loads,
 * captures its index and hooks up its signals; focus, key and mouse-move events, which are taken
 * from the raw event stream, go through an event filter instead. Handlers receive the window and
 * the context through plain pointers held in the lambdas, so the context must outlive the window
 * and its controls.
 */
#include "LigaEscolha.h"

#include "ArrastarTexto.h"
#include "Arrasto.h"
#include "ContextoExercicios.h"
#include "Dissertativas.h"
#include "EscolhaTestes.h"
#include "Preenchimentos.h"

#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

// A handler's failure is passed over: the window goes on.
template <class F>
void pula(F&& f)
{
    vb::resumeNext(std::forward<F>(f), "exercise event");
}

// Runs `acao` on each event of the given type that reaches `alvo`; the event goes on to
// the control unless `acao` answers true.
class Evento : public QObject {
public:
    // The watched object becomes the filter's parent, so the filter is deleted with it and nobody
    // has to keep the pointer.
    Evento(QObject& alvo, QEvent::Type tipo, std::function<bool(QEvent*)> acao)
        : QObject(&alvo), m_tipo(tipo), m_acao(std::move(acao))
    {
        alvo.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != m_tipo)
            return false;
        // Stays false when the action fails, so the control still gets the event.
        bool consumido = false;
        pula([&] { consumido = m_acao(event); });
        return consumido;
    }

private:
    QEvent::Type m_tipo;
    std::function<bool(QEvent*)> m_acao;
};

void aoEvento(QObject& alvo, QEvent::Type tipo, std::function<bool(QEvent*)> acao)
{
    new Evento(alvo, tipo, std::move(acao));
}

// The mouse moving over `alvo`, with or without a button held.
void aoMover(QWidget& alvo, std::function<void()> acao)
{
    // Without tracking, Qt sends move events only while a button is held.
    alvo.setMouseTracking(true);
    aoEvento(alvo, QEvent::MouseMove, [acao = std::move(acao)](QEvent*) {
        acao();
        return false;
    });
}

// The character code a key gives, as the form runtime's KeyPress numbers it: Tab 9,
// Enter 13, Backspace 8, else the first character typed (0 for none).
int codigoTecla(const QKeyEvent& e)
{
    // The named keys get fixed codes whatever text they carry. For other keys the first UTF-16
    // unit counts: "a" gives 97, an arrow key has no text and gives 0.
    switch (e.key()) {
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    default: return e.text().isEmpty() ? 0 : e.text().at(0).unicode();
    }
}

} // namespace

void ligaEscolha(ContextoExercicios& ctx, controle& janela)
{
    controle* j = &janela;
    ContextoExercicios* c = &ctx;

    // The timer is a single object, so it is connected right away and needs no load handler.
    QObject::connect(janela.timerArr, &forms::VbTimer::tick, &janela, [c, j] { pula([&] { timerArr_Timer(*c, *j); }); });

    janela.arrastar.addLoadHandler([c, j](int index, controls::Painel3D& peca) {
        // The array's name and the index together tell the drag code which piece was clicked; the
        // two image arrays below do the same with their own names.
        QObject::connect(&peca, &controls::Painel3D::clicked, j, [c, j, index] {
            pula([&] { armaArrastoClique(*c, *j, QStringLiteral("arrastar"), index); });
        });
        arrastaAoMover(*c, *j, peca, QStringLiteral("arrastar"), index);
        aoMover(peca, [j] { arrastar_MouseMove(*j); });
    });
    janela.arrastar_imagem.addLoadHandler([c, j](int index, controls::FxImage& figura) {
        QObject::connect(&figura, &controls::FxImage::clicked, j, [c, j, index] {
            pula([&] { armaArrastoClique(*c, *j, QStringLiteral("arrastar_imagem"), index); });
        });
    });
    janela.arrastar_n.addLoadHandler([c, j](int index, controls::FxImage& figura) {
        QObject::connect(&figura, &controls::FxImage::clicked, j, [c, j, index] {
            pula([&] { armaArrastoClique(*c, *j, QStringLiteral("arrastar_n"), index); });
        });
    });

    janela.soltar.addLoadHandler([c, j](int index, controls::Painel3D& lacuna) {
        // A drop brings its source along, so the handler knows both the gap (index) and the piece
        // (fonte).
        recebeSoltura(*j, lacuna, [c, j, index](const OrigemArrasto& fonte) {
            pula([&] { soltar_DragDrop(*c, *j, index, fonte); });
        });
        QObject::connect(&lacuna, &controls::Painel3D::clicked, j,
                         [c, j, index] { pula([&] { soltar_Click(*c, *j, index); }); });
        aoMover(lacuna, [c, j, index] { soltar_MouseMove(*c, *j, index); });
    });

    janela.teste.addLoadHandler([c, j](int index, controls::Painel3D& painel) {
        QObject::connect(&painel, &controls::Painel3D::clicked, j,
                         [c, j, index] { pula([&] { teste_Click(*c, *j, index); }); });
        aoMover(painel, [j] { teste_MouseMove(*j); });
    });
    janela.alternativa.addLoadHandler([c, j](int, QPlainTextEdit& caixa) {
        aoEvento(caixa, QEvent::FocusIn, [c](QEvent*) {
            alternativa_GotFocus(*c);
            return false;
        });
        // A text edit scrolls its contents inside a viewport, which is the widget that receives
        // the mouse moves; focus events reach the box itself, hence the two different targets.
        aoMover(*caixa.viewport(), [j] { alternativa_MouseMove(*j); });
    });
    janela.alter_vest_opt.addLoadHandler([c, j](int index, forms::PictureBox& opcao) {
        QObject::connect(&opcao, &forms::PictureBox::clicked, j,
                         [c, j, index] { pula([&] { alter_vest_opt_Click(*c, *j, index); }); });
    });

    janela.preenchimento.addLoadHandler([c, j](int index, QLineEdit& caixa) {
        // The filter sees Tab before Qt turns it into a focus change, which lets the handler
        // choose the next blank.
        aoEvento(caixa, QEvent::KeyPress, [c, j, index](QEvent* e) {
            int KeyAscii = codigoTecla(*static_cast<QKeyEvent*>(e));
            // A key without a character goes straight to the box; otherwise its 0 would read below
            // as a swallowed key.
            if (KeyAscii == 0)
                return false;
            preenchimento_KeyPress(*c, *j, index, KeyAscii);
            // The handler takes KeyAscii by reference and zeroes it to swallow the key: Tab goes
            // in as 9, comes back as 0 and stops here, while "a" stays 97 and goes on to the box.
            return KeyAscii == 0;
        });
        aoEvento(caixa, QEvent::FocusIn, [c, index](QEvent*) {
            preenchimento_GotFocus(*c, index);
            return false;
        });
        aoMover(caixa, [j] { preenchimento_MouseMove(*j); });
    });

    janela.Dissertativa.addLoadHandler([c, j](int index, controls::TextoRico& caixa) {
        QObject::connect(&caixa, &controls::TextoRico::botaoPressionado, j,
                         [c, j, index](int botao) { pula([&] { Dissertativa_MouseDown(*c, *j, index, botao); }); });
    });
}
