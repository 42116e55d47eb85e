#pragma once
// Choosing the projects to send: a grades file that holds the grades of several projects
// (or users) marks the rows still to be sent on (PROJ_USU.atualizar = 1). After a grade is
// recorded from the grades window, frmMarcaProj ("Projetos executados") lists the rows
// and a click on the first column of a row ticks or unticks it, written to the file at once.
#include "platform/forms/Dialogs.h"

#include <QDialog>
#include <QIcon>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;
namespace db {
class Database;
}

inline const QString kLegendaMarcaProj = QStringLiteral("Projetos executados");

class frmMarcaProj : public QDialog, public forms::ModalForm {
    Q_OBJECT
public:
    // `senha`: the key of the grades file.
    explicit frmMarcaProj(QString senha, QWidget* parent = nullptr);
    ~frmMarcaProj() override;

    QString sConect; // the grades file shown, set before showing

    // Fills the grid from sConect: one row per PROJ_USU row in the file's order, its mark
    // as the crossed square (1) or the empty one. A file that cannot be read leaves the
    // grid with its header only.
    void PreencheGrid();
    // A click on a cell: on column 0 of a row, toggles its mark in the grid and in the
    // file (the first row of the same project and user); other cells do nothing.
    void clicaGrid(int linha, int coluna);

    QTableWidget& fgGrid() { return *m_fgGrid; }
    // Whether the grid shows a row as marked (its picture and its hidden column).
    bool marcada(int linha) const;

    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override; // 0: OK

protected:
    void showEvent(QShowEvent* event) override;

private:
    void mostraMarca(int linha, bool marca);

    QString m_senha;
    std::unique_ptr<db::Database> m_objBdNotas;
    QLabel* m_Label1;
    QLabel* m_Label2;
    QLabel* m_Picture1;
    QTableWidget* m_fgGrid;
    QPushButton* m_btnOk;
    QIcon m_vazio;
    QIcon m_marcado;
};

// MarcaProjetosNota: when the grades file at `arquivo` holds more than one PROJ_USU row,
// shows frmMarcaProj modally for it. False when the file cannot be opened or read.
bool MarcaProjetosNota(const QString& arquivo, const QString& senha, forms::Dialogs& dialogs);
