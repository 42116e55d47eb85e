// The window's one watcher of its controls' mouse, across screens: the controls loaded for
// a later screen are watched with their own kind and index, the controls a screen took away
// are not, not even through a control made later in their place, and a watch costs a
// control no object of its own.
#include "window/controle.h"

#include "model/Preenchimentos.h"
#include "model/TiposObjeto.h"
#include "platform/forms/Tag.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// A move of the objects' service: the kind, the index and the point's height in twips.
using Movido = std::tuple<uint8_t, int16_t, float>;

struct Janela {
    EstadoModelo modelo;
    EstadoExecucao estado;
    ControleServicos servicos;
    std::vector<Movido> movidos;
    int corpo = 0;
    std::unique_ptr<controle> w;

    Janela()
    {
        criaModelo(modelo, TamanhoDisplay{});
        servicos.objeto_MouseMove = [this](controle&, uint8_t tipo, int16_t index, int, float, float y) {
            movidos.emplace_back(tipo, index, y);
        };
        servicos.picCorpo_MouseMove = [this](controle&, float, float) { ++corpo; };
        w = std::make_unique<controle>(modelo, estado, servicos);
        modelo.objJanelaBase = w.get();
        modelo.objJanelaAtual = w.get();
        estado.lPrimeiraAtivacao = false;
    }

    bool mostra()
    {
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w.get());
    }

    static void move(QWidget& alvo, QPoint p)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), alvo.mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&alvo, &e);
    }

    // Moves once over `objeto` and answers the moves the objects' service heard.
    std::vector<Movido> moveSobre(QWidget& objeto)
    {
        movidos.clear();
        move(objeto, QPoint(3, 3));
        return std::exchange(movidos, {});
    }

    // Moves over the body where `objeto` lies and answers whether the body heard it.
    bool corpoOuve(QWidget& objeto)
    {
        corpo = 0;
        move(*w->picCorpo, objeto.geometry().center());
        return corpo == 1;
    }
};

template <class T>
T* mostrado(forms::ControlArray<T>& array, int index, QRect lugar)
{
    T* c = array.Load(index);
    c->setGeometry(lugar);
    c->show();
    c->raise();
    return c;
}

QRect lugar(int i)
{
    return QRect(10 + (i % 10) * 50, 10 + (i / 10) * 50, 40, 40);
}

} // namespace

TEST(VigiaMouse, ControlsOfALaterScreenAreWatchedAndTheRemovedOnesAreNot)
{
    Janela j;
    controle& w = *j.w;
    ASSERT_TRUE(j.mostra());

    // The first screen: twenty labels and an animation, then cleared and deleted.
    for (int i = 1; i <= 20; ++i)
        mostrado(w.rotulo, i, lugar(i));
    mostrado(w.anima, 1, lugar(25));
    ASSERT_EQ(j.moveSobre(*w.rotulo[7]), (std::vector<Movido>{{TipoObj::rotulo, 7, 45.0f}}));
    w.rotulo.UnloadAll();
    w.anima.UnloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Controls nobody watches, made where the deleted ones were (in the memory they held,
    // as the allocator hands back what was just freed): their moves are the body's.
    std::vector<std::unique_ptr<controls::FxLabel>> soltos;
    for (int i = 1; i <= 21; ++i) {
        soltos.push_back(std::make_unique<controls::FxLabel>(w.picCorpo));
        soltos.back()->setGeometry(lugar(i));
        soltos.back()->show();
    }
    for (auto& solto : soltos) {
        EXPECT_TRUE(j.moveSobre(*solto).empty());
        EXPECT_TRUE(j.corpoOuve(*solto));
    }
    soltos.clear();

    // The next screen: a label loaded again at index 1, a new index and a new animation.
    QWidget* primeiro = mostrado(w.rotulo, 1, lugar(1));
    QWidget* novo = mostrado(w.rotulo, 21, lugar(2));
    QWidget* animacao = mostrado(w.anima, 2, lugar(3));
    const struct {
        const char* nome;
        QWidget* objeto;
        uint8_t tipo;
        int16_t index;
        const char* familia;
        bool marcaBotao;
    } casos[] = {
        {"label loaded again", primeiro, TipoObj::rotulo, 1, "rotulo", true},
        {"new label", novo, TipoObj::rotulo, 21, "rotulo", true},
        {"new animation", animacao, TipoObj::animacao, 2, "anima", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(j.moveSobre(*c.objeto), (std::vector<Movido>{{c.tipo, c.index, 45.0f}}));
        EXPECT_FALSE(j.corpoOuve(*c.objeto));

        forms::setTag(w.menuObjetos, QString());
        w.lBotaoPressionado = false;
        QTest::mousePress(c.objeto, Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_EQ(w.lBotaoPressionado, c.marcaBotao);
        EXPECT_EQ(forms::tag(w.menuObjetos), QString::fromLatin1(c.familia));
        w.menuObjetos->menu()->hide();
        w.lBotaoPressionado = true;
        QTest::mouseRelease(c.objeto, Qt::RightButton, {}, QPoint(5, 5));
        EXPECT_EQ(w.lBotaoPressionado, !c.marcaBotao);
    }
    // The new animation reports the mouse leaving it, just below its box, with its index.
    j.movidos.clear();
    QEvent saida(QEvent::Leave);
    QApplication::sendEvent(animacao, &saida);
    EXPECT_EQ(j.movidos, (std::vector<Movido>{{TipoObj::animacao, 2, 41.0f * 15}}));
}

// A control's watch adds no object to it: the window's one watcher serves every control,
// so a loaded control holds the children its template holds.
TEST(VigiaMouse, AWatchedControlHoldsNoObjectOfItsOwn)
{
    Janela j;
    controle& w = *j.w;
    const struct {
        const char* array;
        std::function<QObject*(int)> elemento;
    } casos[] = {
        {"rotulo", [&w](int i) -> QObject* { return i ? w.rotulo.Load(i) : w.rotulo[0]; }},
        {"imagem", [&w](int i) -> QObject* { return i ? w.imagem.Load(i) : w.imagem[0]; }},
        {"imagem_efeito", [&w](int i) -> QObject* { return i ? w.imagem_efeito.Load(i) : w.imagem_efeito[0]; }},
        {"anima", [&w](int i) -> QObject* { return i ? w.anima.Load(i) : w.anima[0]; }},
        {"Mensagem", [&w](int i) -> QObject* { return i ? w.Mensagem.Load(i) : w.Mensagem[0]; }},
        {"Filme", [&w](int i) -> QObject* { return i ? w.Filme.Load(i) : w.Filme[0]; }},
        {"arrastar_imagem", [&w](int i) -> QObject* { return i ? w.arrastar_imagem.Load(i) : w.arrastar_imagem[0]; }},
        {"arrastar_n", [&w](int i) -> QObject* { return i ? w.arrastar_n.Load(i) : w.arrastar_n[0]; }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.array);
        const QObject* modelo = c.elemento(0);
        const QObject* carregado = c.elemento(1);
        EXPECT_EQ(carregado->children().size(), modelo->children().size());
    }
}
