#pragma once
// What the two film controls share: the picture of the film painted inside a border on a
// background colour, the playback engine made when the first film opens, the frame
// arithmetic, and the mouse events as the form runtime gives them (button numbers 1 left,
// 2 right, 4 middle; Click after the button is let go over the control).
#include "platform/forms/EventosProtegidos.h"
#include "platform/forms/Clique.h"
#include "platform/media/MotorFilme.h"

#include <QColor>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace controls {

class TelaFilme : public forms::EventosProtegidos<QWidget> {
    Q_OBJECT
public:
    explicit TelaFilme(QWidget* parent = nullptr);
    ~TelaFilme() override;

    // The name its engine is made under (the control's object name when empty).
    QString nomeMotor;
    // How the engine is made; by default the real one.
    void setFabrica(media::FabricaMotorFilme fabrica) { m_fabrica = std::move(fabrica); }
    // The engine, made on first use.
    media::MotorFilme& motor();
    bool temMotor() const { return m_motor != nullptr; }
    // The engine when it has been made, else null.
    const media::MotorFilme* motorExistente() const { return m_motor.get(); }

    // Frames of the open film: the time in milliseconds at its frame rate (25 frames a
    // second while the film does not tell its own).
    double quadrosPorSegundo() const;
    int32_t quadroDe(int64_t ms) const;
    int64_t msDe(int64_t quadro) const;

signals:
    // The engine could not play the film after all (a file it cannot decode): the film
    // stands closed, as one that was never opened.
    void Falhou();
    void Click();
    void DblClick();
    void MouseDown(int button);
    void MouseUp(int button);
    void MouseMove();

protected:
    // Called once the engine is made, for the control to connect its events.
    virtual void motorCriado(media::MotorFilme& motor) = 0;

    void setCorBorda(const QColor& cor) { m_corBorda = cor; update(); }
    void setLarguraBorda(int largura) { m_larguraBorda = std::max(0, largura); update(); }
    void setCorFundo(const QColor& cor) { m_corFundo = cor; update(); }
    void setBorda3D(bool em) { m_borda3D = em; update(); }
    const QColor& corBorda() const { return m_corBorda; }
    int larguraBorda() const { return m_larguraBorda; }
    const QColor& corFundo() const { return m_corFundo; }
    bool borda3D() const { return m_borda3D; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    media::FabricaMotorFilme m_fabrica;
    std::unique_ptr<media::MotorFilme> m_motor;
    QColor m_corBorda = Qt::black;
    QColor m_corFundo = Qt::black;
    int m_larguraBorda = 0;
    bool m_borda3D = false;
    forms::Clique m_clique;
};

// The form runtime's number of a mouse button.
int botaoVb(Qt::MouseButton botao);

} // namespace controls
