#pragma once
// The animation engine on a presentation window: the window's controls anima(n), its
// timers, body and variables as the engine sees them, the engine of one window with that
// view, and the click on an animation.
#include "JanelaAnimacao.h"
#include "MotorAnimacao.h"

#include <QPoint>
#include <QPointer>
#include <map>
#include <memory>

class controle;
struct EstadoModelo;
namespace controls { class FxImage; }

// The picture control of an animation. The control sits on whole pixels; the place the
// engine gives it is kept in twips with fractions, so that slow motion adds up. A place
// set from elsewhere (the show routine, a scroll) is taken from the control again.
class ControleAnimaFx : public ControleAnima {
public:
    ControleAnimaFx(controls::FxImage& controle, const vb::Twips& twips);

    controls::FxImage* widget() const { return m_controle; }

    double Left() const override;
    double Top() const override;
    double Width() const override;
    double Height() const override;
    void setLeft(double twips) override;
    void setTop(double twips) override;
    bool Visible() const override;
    void setVisible(bool visivel) override;
    bool Transparent() const override;
    int32_t corTransparente() const override;
    std::shared_ptr<QImage> Picture() const override;
    void setPicture(std::shared_ptr<QImage> figura) override;
    void Refresh() override;

private:
    controls::FxImage& fx() const;
    void sincroniza() const;
    void move();

    QPointer<controls::FxImage> m_controle;
    const vb::Twips& m_twips;
    mutable double m_left = 0.0;
    mutable double m_top = 0.0;
    mutable QPoint m_pixels; // where the control stood when the place above was taken
    mutable bool m_lugarLido = false;
};

class JanelaControleAnimacao : public JanelaAnimacao {
public:
    explicit JanelaControleAnimacao(controle& janela);

    bool nivelCorrente() const override;
    ControleAnima& anima(int n) override;
    forms::VbTimer& timerAnima(int n) override;
    forms::VbTimer& timerMove(int n) override;
    const vb::Twips& twips() const override;
    QSizeF tamanhoCorpo() const override;
    // The composition becomes the body's picture, under the screen's controls.
    void pintaCorpo(const QImage& composicao) override;
    // The body as it shows now, with its controls; the animations drawn over it are
    // hidden then, three-state pictures show as they are.
    void GeraFundo() override;
    const QImage* fundo() const override;
    QString Caption() const override;
    void moveShapeVotos(double left, double top) override;
    void focaPreenchimento(int n) override;
    bool& lGeraFundo() override;
    bool& lAnimaCaminho() override;
    int32_t nVotoSel() const override;

private:
    controle& m_janela;
    std::map<int, std::unique_ptr<ControleAnimaFx>> m_controles;
};

// The engine of one presentation window, with the window as the engine sees it.
struct AnimacaoJanela {
    AnimacaoJanela(EstadoModelo& modelo, controle& janela, ServicosAnimacao servicos = {},
                   MotorAnimacao::Relogio relogio = {})
        : vista(janela), motor(modelo, vista, std::move(servicos), std::move(relogio))
    {
    }
    JanelaControleAnimacao vista;
    MotorAnimacao motor;
};

// A click on the animation anima(Index), on the current level only: a three-state
// picture shows its pressed picture (frame 3); any other animation starts or resumes.
void anima_Click(AnimacaoJanela& animacao, EstadoModelo& modelo, controle& janela, int16_t Index);
