/*
 * Builds a real controle over a fresh model, so that tests can put pictures, lines, shapes and
 * labels on its body without loading a lesson. The constructor fills the model, builds the window
 * over it and then enters that window in the model as both the base and the current one. Each
 * control helper loads element n of one of the window's control arrays, places it, shows it and
 * returns it for further changes.
 */
#pragma once
// A presentation window with a screen built in the test: a body of 200 x 150 pixels in a
// dark blue, and helpers that load one control of a kind at a place, as the show routines
// leave them.
#include "model/Modelo.h"
#include "platform/controls/FxImage.h"
#include "platform/controls/FxLabel.h"
#include "platform/controls/TextoRico.h"
#include "platform/forms/Shapes.h"
#include "window/EstadoExecucao.h"
#include "window/controle.h"

#include <QImage>
#include <memory>

struct TelaAccessorios {
    EstadoModelo modelo;
    EstadoExecucao execucao;
    // Declared after the two states it is built from: members are destroyed in reverse order, so
    // the window goes first.
    std::unique_ptr<controle> janela;
    static inline const QColor kFundo{10, 20, 120};

    explicit TelaAccessorios(ControleServicos s = {})
    {
        criaModelo(modelo, TamanhoDisplay{});
        janela = std::make_unique<controle>(modelo, execucao, std::move(s), OpcoesControle{});
        modelo.objJanelaBase = janela.get();
        modelo.objJanelaAtual = janela.get();
        janela->picCorpo->resize(200, 150);
        janela->picCorpo->setBackColor(kFundo);
    }

    static QImage cheia(QSize tamanho, const QColor& cor)
    {
        // A new QImage holds uninitialised pixels, so the fill has to come before any use. RGB32
        // carries no alpha, which keeps the picture opaque.
        QImage f(tamanho, QImage::Format_RGB32);
        f.fill(cor);
        return f;
    }

    // A picture control of the array, with its kind word, place and picture, shown.
    static controls::FxImage* figura(forms::ControlArray<controls::FxImage>& array, const QString& tipo, int n,
                                     const QRect& r, const QImage& picture)
    {
        controls::FxImage* c = array.Load(n, tipo);
        c->setGeometry(r);
        c->setPicture(picture);
        c->show();
        return c;
    }

    controls::FxImage* imagem(int n, const QRect& r, const QImage& picture)
    {
        return figura(janela->imagem, QStringLiteral("imagem"), n, r, picture);
    }

    controls::FxImage* gira(int n, const QRect& r, const QImage& picture, int borda)
    {
        // The border is set last, when the control already has its picture and has been shown.
        controls::FxImage* c = figura(janela->gira, QStringLiteral("gira"), n, r, picture);
        c->setBorderStyle(borda);
        return c;
    }

    forms::Line* linha(int n, QPoint a, QPoint b, const QColor& cor, int estilo, int largura)
    {
        forms::Line* l = janela->linha.Load(n, QStringLiteral("linha"));
        l->setBorderColor(cor);
        l->setBorderWidth(largura);
        l->setBorderStyle(estilo);
        l->setPoints(a, b);
        l->show();
        return l;
    }

    forms::Shape* retangulo(int n, const QRect& r, const QColor& fundo, int preenchimento)
    {
        forms::Shape* s = janela->retangulo.Load(n, QStringLiteral("retangulo"));
        s->setGeometry(r);
        s->setBackColor(fundo);
        s->setBackStyle(1);
        // The border is red for every caller, so it stands apart from fundo unless that is red
        // too.
        s->setBorderColor(Qt::red);
        s->setFillStyle(preenchimento);
        s->show();
        return s;
    }

    controls::FxLabel* rotulo(int n, const QRect& r, const QString& texto, int backStyle)
    {
        controls::FxLabel* l = janela->rotulo.Load(n, QStringLiteral("rotulo"));
        l->setGeometry(r);
        l->setCaption(texto);
        // f is a copy, so the size and weight reach the label only through setFont. A pixel size
        // keeps the text's height independent of the screen's resolution.
        QFont f = l->font();
        f.setPixelSize(40);
        f.setBold(true);
        l->setFont(f);
        l->setForeColor(Qt::yellow);
        l->setBackColor(Qt::white);
        l->setBackStyle(backStyle);
        l->show();
        return l;
    }
};
