#pragma once
// What the animation engine needs of the presentation window: the controls of each
// animation (the picture control anima(n) and its two timers), the window body, the
// generated background and the few window variables the engine reads and writes. The
// window layer implements it; the engine never sees the window's own type.
#include "platform/vb/Twips.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>

namespace forms { class VbTimer; }

// The control anima(n) that shows an animation. Places and sizes are twips of the window
// body, kept with fractions (the motion moves by fractions of a pixel).
class ControleAnima {
public:
    virtual ~ControleAnima() = default;

    virtual double Left() const = 0;
    virtual double Top() const = 0;
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    virtual void setLeft(double twips) = 0;
    virtual void setTop(double twips) = 0;

    virtual bool Visible() const = 0;
    virtual void setVisible(bool visivel) = 0;

    // Transparent: the pixels of the control's transparent colour (&HBBGGRR) are not drawn.
    virtual bool Transparent() const = 0;
    virtual int32_t corTransparente() const = 0;

    // The frame shown (null for none).
    virtual std::shared_ptr<QImage> Picture() const = 0;
    virtual void setPicture(std::shared_ptr<QImage> figura) = 0;

    // Repaints the control at once.
    virtual void Refresh() = 0;
};

class JanelaAnimacao {
public:
    virtual ~JanelaAnimacao() = default;

    // The level test: the window's level nNivelJanela is the current level nNivelAtual.
    virtual bool nivelCorrente() const = 0;

    // The controls of animation n; each fails with 340 when the element is not loaded.
    virtual ControleAnima& anima(int n) = 0;
    virtual forms::VbTimer& timerAnima(int n) = 0;
    virtual forms::VbTimer& timerMove(int n) = 0;

    // The window's twips per pixel, and the inner size of the body picCorpo in twips.
    virtual const vb::Twips& twips() const = 0;
    virtual QSizeF tamanhoCorpo() const = 0;
    // Shows a finished composition on the body, at its top-left corner.
    virtual void pintaCorpo(const QImage& composicao) = 0;

    // The generated background of the screen (hdcFundo): GeraFundo renders the body with
    // the screen's objects and without the animations; fundo is null until then and after
    // FechaHandle.
    virtual void GeraFundo() = 0;
    virtual const QImage* fundo() const = 0;

    // The window's caption, and its ballot frame ShapeVotos (moved by its top-left corner,
    // twips).
    virtual QString Caption() const = 0;
    virtual void moveShapeVotos(double left, double top) = 0;

    // Gives the keyboard focus to the fill-in blank preenchimento(n).
    virtual void focaPreenchimento(int n) = 0;

    // Window variables: the background is to be made before the next frame (lGeraFundo);
    // a composition has drawn an animation (lAnimaCaminho); the chosen ballot option
    // (nVotoSel, 0 = none).
    virtual bool& lGeraFundo() = 0;
    virtual bool& lAnimaCaminho() = 0;
    virtual int32_t nVotoSel() const = 0;
};
