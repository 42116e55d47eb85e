#pragma once
// The step window "Alterar passo em robôs": sets the value (robo_passo) of the direct robot
// command of every animation of the shown screen to the number typed.
#include <QDialog>

class QLineEdit;
class QPushButton;
struct EstadoModelo;

class frmRoboPasso : public QDialog {
    Q_OBJECT
public:
    explicit frmRoboPasso(EstadoModelo& modelo, QWidget* parent = nullptr);

    QLineEdit* txPasso;
    QPushButton* btnOk;
    QPushButton* btnCancela;

    // The typed character passes only when it is a digit, "." or Tab.
    static bool teclaAceita(QChar c);

    void btnOk_Click();
    void btnCancela_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EstadoModelo& m_modelo;
};
