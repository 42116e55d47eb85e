#pragma once
// The counters panel "Painel": a plain listing of the shown screen's counter animations
// with the counts held in memory, written on the window's surface at every activation
// (each activation appends the listing again). "Imprimir" prints the window's image,
// "Sair" closes it.
#include <QDialog>
#include <QStringList>
#include <functional>

class QMenuBar;
struct EstadoModelo;

class painel : public QDialog {
    Q_OBJECT
public:
    explicit painel(const EstadoModelo& modelo, QWidget* parent = nullptr);

    QMenuBar* menus;
    QAction* mnusair;
    QAction* mnuimprimir;
    // The lines written so far.
    const QStringList& linhas() const { return m_linhas; }
    // Where the print goes when no printer is set up: a PDF file it names ("" for none).
    std::function<QString()> escolheArquivoPdf;
    // Says a print that failed; by default in a message box over the window.
    std::function<void(const QString&)> avisaFalha;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const EstadoModelo& m_modelo;
    QStringList m_linhas;
};
