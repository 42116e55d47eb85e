#pragma once
// The message box window: a background area holding the message label and the two button
// labels, sized to its text, above all other windows, without a Close button. Enter
// answers as the first button; Escape too in a box with one button, and "Não" in a yes/no
// box. A click on the message label where it lies over a button acts as a click on it.
#include "platform/controls/FxLabel.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Twips.h"
#include "startup/layoutMensagem.h"
#include "startup/mensagem.h"

#include <QDialog>
#include <QImage>

// The box's background: a colour with a picture at its top-left corner.
class AreaFundoMensagem : public QWidget {
public:
    explicit AreaFundoMensagem(QWidget* parent) : QWidget(parent) {}
    QColor cor = Qt::lightGray;
    QImage imagem;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class frmMsgBox : public QDialog, public forms::ModalForm {
    Q_OBJECT
public:
    explicit frmMsgBox(ContextoMensagem& contexto, QWidget* parent = nullptr);

    // Lays out and styles the box for the message (exibeMensagem's work before showing).
    void prepara(const QString& titulo, const QString& mensagem, bool simnao);

    // The Dialogs service's view: caption, message, button captions; button 0 is the
    // first button (Ok or Sim), 1 is "Não".
    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override;

    // Plays the sound named by somMsg: MP3, MIDI or wave by the name's last three letters.
    void tocaSom();

    const LayoutMensagem& layout() const { return m_layout; }
    const QString& tag() const { return m_tag; }
    AreaFundoMensagem& vs() { return *m_vs; }
    controls::FxLabel& txMensagem() { return *m_txMensagem; }
    controls::FxLabel& btnOk() { return *m_btnOk; }
    controls::FxLabel& brnNao() { return *m_brnNao; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void clicaOk();
    void clicaNao();
    void clicaTexto(QPoint posicao);
    void estiloPadrao();
    void estiloProjeto();
    void estiloBotao(controls::FxLabel& botao);
    QImage carregaImagem(const QString& arquivo) const;
    QRect emPixels(const RetanguloTwips& r) const;

    ContextoMensagem& m_contexto;
    vb::Twips m_twips;
    LayoutMensagem m_layout;
    QString m_tag;
    int32_t m_nMouseX = 0;
    int32_t m_nMouseY = 0;
    AreaFundoMensagem* m_vs;
    controls::FxLabel* m_txMensagem;
    controls::FxLabel* m_btnOk;
    controls::FxLabel* m_brnNao;
};
