/*
 * Runs the animation engine against a window that only records, so a test can read back what the
 * engine did. A scene fills the model, then builds the engine on that model and the window, with
 * callbacks that count advances, collect messages and read a clock variable. A test adds
 * animations and sets their fields, then calls InicializaAnima before it starts or ticks them.
 * Ticks come from a direct call of the timer handler or from the timer's signal, and their effects
 * land in the controls, the painted body and the window's counters and lists.
 */
#pragma once
// A presentation window for the engine's tests: real timers in control arrays, the
// animation controls as plain records of their place, visibility and picture, a body of
// a given size that keeps what was painted on it, and a fake clock.
#include "animation/MotorAnimacao.h"

#include "model/Modelo.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/VbTimer.h"
#include "platform/vb/VbError.h"

#include <QColor>
#include <QImage>
#include <map>
#include <memory>
#include <vector>

// The setters only store and Refresh only counts, so each value read here is the last one a test
// or the engine wrote.
struct AnimaTeste : ControleAnima {
    double left = 0, top = 0, width = 0, height = 0;
    bool visivel = false;
    bool transparente = false;
    int32_t cor = 0;
    std::shared_ptr<QImage> figura;
    int repinturas = 0;

    double Left() const override { return left; }
    double Top() const override { return top; }
    double Width() const override { return width; }
    double Height() const override { return height; }
    void setLeft(double t) override { left = t; }
    void setTop(double t) override { top = t; }
    bool Visible() const override { return visivel; }
    void setVisible(bool v) override { visivel = v; }
    bool Transparent() const override { return transparente; }
    int32_t corTransparente() const override { return cor; }
    std::shared_ptr<QImage> Picture() const override { return figura; }
    void setPicture(std::shared_ptr<QImage> f) override { figura = std::move(f); }
    void Refresh() override { ++repinturas; }
};

class JanelaTeste : public JanelaAnimacao {
public:
    // Declared ahead of the two timer arrays because they take its address: members die in reverse
    // order, so it outlives them.
    QObject dono;
    forms::ControlArray<forms::VbTimer> timersAnima{QStringLiteral("timerAnima"), &dono};
    forms::ControlArray<forms::VbTimer> timersMove{QStringLiteral("timerMove"), &dono};
    std::map<int, std::unique_ptr<AnimaTeste>> controles;
    bool corrente = true;
    vb::Twips escala;
    QSizeF corpo{150, 150};
    std::unique_ptr<QImage> imagemFundo;
    QImage pintado;
    int pinturas = 0;
    int fundosGerados = 0;
    QString caption = QStringLiteral("Lumitrovo");
    bool geraFundo = false;
    bool animaCaminho = false;
    int32_t votoSel = 0;
    // Stays at (-1, -1) until the engine moves the vote frame.
    QPointF molduraVoto{-1, -1};
    std::vector<int> focos;

    // The window's timer templates are stopped: loaded timers start disabled, interval 0.
    JanelaTeste()
    {
        timersAnima[0]->setEnabled(false);
        timersMove[0]->setEnabled(false);
    }

    // Loads the controls of animation n, as the show routine does.
    AnimaTeste& carrega(int n)
    {
        timersAnima.Load(n);
        timersMove.Load(n);
        // A second load of the same n destroys the earlier record, and references to it dangle.
        controles[n] = std::make_unique<AnimaTeste>();
        return *controles[n];
    }

    bool nivelCorrente() const override { return corrente; }
    ControleAnima& anima(int n) override
    {
        // Uses find because operator[] would insert an empty pointer for an unknown n, and the
        // return below would dereference it.
        const auto it = controles.find(n);
        if (it == controles.end())
            throw vb::VbError(340, QStringLiteral("Control array element does not exist"));
        return *it->second;
    }
    // For the tests' own use: an unknown n throws std::out_of_range here, not the VbError 340 that
    // the engine gets.
    AnimaTeste& controle(int n) { return *controles.at(n); }
    forms::VbTimer& timerAnima(int n) override { return *timersAnima[n]; }
    forms::VbTimer& timerMove(int n) override { return *timersMove[n]; }
    const vb::Twips& twips() const override { return escala; }
    QSizeF tamanhoCorpo() const override { return corpo; }
    void pintaCorpo(const QImage& c) override
    {
        pintado = c;
        ++pinturas;
    }
    void GeraFundo() override
    {
        ++fundosGerados;
        // The default body of 150 x 150 twips gives 10 x 10 pixels at 15 twips a pixel. The
        // geraFundo flag is not cleared here; the engine does that through the reference from
        // lGeraFundo.
        imagemFundo = std::make_unique<QImage>(escala.toPixels(corpo.width()), escala.toPixels(corpo.height()),
                                               QImage::Format_RGB32);
        imagemFundo->fill(QColor(0, 0, 255));
    }
    const QImage* fundo() const override { return imagemFundo.get(); }
    QString Caption() const override { return caption; }
    void moveShapeVotos(double l, double t) override { molduraVoto = {l, t}; }
    void focaPreenchimento(int n) override { focos.push_back(n); }
    bool& lGeraFundo() override { return geraFundo; }
    bool& lAnimaCaminho() override { return animaCaminho; }
    int32_t nVotoSel() const override { return votoSel; }
};

// The model, the window and the engine of one test, with a clock the test sets.
struct CenaAnimacao {
    EstadoModelo modelo;
    JanelaTeste janela;
    double agora = 0.0;
    int avancos = 0;
    std::vector<QString> mensagens;
    // Last member, so the engine is destroyed before the model and the window it was built on.
    std::unique_ptr<MotorAnimacao> motor;

    CenaAnimacao()
    {
        criaModelo(modelo, TamanhoDisplay{});
        ServicosAnimacao s;
        s.mnuavancar_Click = [this] { ++avancos; };
        s.exibeMensagem = [this](const QString& titulo, const QString& texto) {
            mensagens.push_back(titulo + QLatin1Char('|') + texto);
        };
        // The callbacks capture this, so the scene must stay where it was built. The clock is read
        // at each call, so a new value of agora counts from the next reading.
        motor = std::make_unique<MotorAnimacao>(modelo, janela, s, [this] { return agora; });
    }

    // Adds an animation at (x, y) of largura x altura twips with the given number of
    // frames (each a 1 x 1 picture) and path points, and loads its controls at its place.
    LTanimacao& adiciona(int32_t x, int32_t y, int32_t largura, int32_t altura, int frames = 1,
                         std::vector<QPoint> pontos = {})
    {
        auto a = std::make_shared<LTanimacao>();
        a->posicao = std::make_shared<PosicaoObj>();
        a->posicao->X = x;
        a->posicao->Y = y;
        a->posicao->largura = largura;
        a->posicao->altura = altura;
        for (int f = 1; f <= frames; ++f) {
            // The grey level is the frame's number, so a painted pixel tells which frame it came
            // from: frame 1 is (1, 1, 1). Keep frames at 255 or fewer, as the key is a uint8_t.
            auto img = std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
            img->fill(QColor(f, f, f));
            a->FigurasAnim.get()->Add(uint8_t(f), QStringLiteral("f%1.bmp").arg(f), img);
        }
        int k = 0;
        for (const QPoint& p : pontos)
            a->Caminhamento.get()->Add(++k, p.x(), p.y());
        // Seconds: InicializaAnima turns these into timer intervals of 100 and 50 ms.
        a->tempoframe = 0.1f;
        a->temporefresh = 0.05f;
        modelo.atual.colAnimas->AddObj(a);
        // The count after adding is the new animation's number, so the first is 1; element 0 of
        // the timer arrays is the template.
        AnimaTeste& c = janela.carrega(modelo.atual.colAnimas->Count());
        c.left = x;
        c.top = y;
        c.width = largura;
        c.height = altura;
        // Shares the model's picture instead of copying it, so tests can compare pointers to see
        // which frame shows.
        c.figura = a->FigurasAnim.get()->Item(1)->figura;
        return *a;
    }

    forms::VbTimer& ta(int n) { return janela.timerAnima(n); }
    forms::VbTimer& tm(int n) { return janela.timerMove(n); }
    const EstadoAnima& e(int n) { return motor->estado(n); }
    // Switches from plain to composed mode; a test may also call it after InicializaAnima.
    void composto() { modelo.objTelaAtual->converteanima = 1; }
};
