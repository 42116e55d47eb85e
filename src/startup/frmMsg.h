#pragma once
// The status window: a small black box centred on the screen, without title bar and out
// of the taskbar, with one line of bold red text that blinks between red and white every
// 300 ms. The draw of the lesson's screens shows it.
#include "platform/vb/Twips.h"

#include <QColor>
#include <QWidget>

class QLabel;
namespace forms {
class VbTimer;
}

class frmMsg : public QWidget {
public:
    explicit frmMsg(const vb::Twips& twips = vb::Twips{}, QWidget* parent = nullptr);

    QWidget* Picture1 = nullptr;   // black panel filling the window
    QLabel* lbMsg = nullptr;       // the text, "Atualizando nota..." at creation
    forms::VbTimer* Timer1 = nullptr;   // 300 ms, running from creation

    // The text colour of lbMsg.
    QColor corTexto() const;

    // A tick of Timer1: white text turns red, any other turns white.
    void Timer1_Timer();

private:
    void pintaTexto(const QColor& cor);
};
