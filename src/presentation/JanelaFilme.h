#pragma once
// The film windows formfilme (opened by a film button) and filmep (opened for a screen's
// automatic film): a film in the effect film control, a position bar under it and a
// toolbar at the bottom (keys "inicio", "fim", "tocar", "parar", "recuar", "avancar"),
// the menus "&Sair" and "&Repetição" > "Looping". The film opens on load and starts one
// second later; the bar follows it frame by frame over the film's whole length.
#include "platform/controls/FxVideo.h"
#include "platform/forms/VbTimer.h"

#include <QDialog>
#include <QRect>
#include <functional>
#include <optional>

class QAction;
class QMenuBar;
class QScrollBar;
class QToolBar;

struct OpcoesJanelaFilme {
    QString arquivo;              // the film file, a file of this machine
    std::optional<QRect> lugar;   // place and size in pixels; else the design's
    QRect lugarProjeto;           // the design's place and size in pixels
    std::function<void()> paraSons; // the window's sound step on load
    media::FabricaMotorFilme fabrica = media::novoMotorFilmeQt;
};

class JanelaFilme : public QDialog {
    Q_OBJECT
public:
    explicit JanelaFilme(OpcoesJanelaFilme opcoes, QWidget* parent = nullptr);

    controls::FxVideo* FXVid1;
    QScrollBar* hsbPosition;
    QToolBar* Toolbar1;
    forms::VbTimer* Timer1;
    QAction* mnusair;
    QAction* mnuloop;

    // The handlers, by name.
    void Toolbar1_ButtonClick(const QString& chave);
    void hsbPosition_Scroll();
    void FXVid1_Signal();
    void Timer1_Timer();
    void mnuloop_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The bar over the film's length (the full integer range), its small step a hundredth.
    void ajustaBarra();
    void valorBarra(int32_t valor);
    int m_larguraBarra;
    QMenuBar* m_menus;
};
