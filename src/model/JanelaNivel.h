#pragma once
// The presentation window of a nesting level as the model of the levels sees it. Level 0
// has the main window, created by the start-up; every child level gets a new one from the
// factory that the start-up puts into the model. The window layer implements this
// interface, so the model keeps and re-points windows without knowing their type.
#include "platform/vb/Value.h"

#include <QString>
#include <functional>
#include <memory>

class JanelaNivel {
public:
    virtual ~JanelaNivel() = default;

    // Stores n as the window's level: from then on its handlers act only while the
    // current level is n.
    virtual void setPosiControle(const vb::Value& n) = 0;
    // Width and Height of the window, in twips.
    virtual void defineTamanhoTwips(double largura, double altura) = 0;
    // The window's Tag.
    virtual QString Tag() const = 0;
    virtual void setTag(const QString& tag) = 0;
};

// Creates the window of a new child level: a controle_A when a web browser is installed,
// else a controle_B. The pointer's deleter is the window layer's: a window dropped by
// desempilhaTela may be the one whose event is being handled, so it is destroyed once
// that event is over.
using FabricaJanela = std::function<std::shared_ptr<JanelaNivel>()>;
