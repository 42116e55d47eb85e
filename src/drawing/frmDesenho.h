#pragma once
// The drawing tool's window: a maximised grey window whose view (picCorpo) shows the
// canvas that the tools draw on, centred or scrolled, with the colour bar (16 colours,
// "Outras cores...", the line width and its sample, the zoom hint) at the bottom while a
// tool draws with colour; and its floating palette "Desenho" (frmPrimitivas), whose
// buttons choose the tools, save the drawing as a bitmap file ("Grava"), print it
// ("Imprime") and close the tool ("Sair", the only way out).
#include "drawing/FerramentasDesenho.h"
#include "records/ArvorePastas.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolBar;
class QToolButton;

namespace forms { class Dialogs; }
namespace editor { struct ServicosCor; }

namespace desenho {

class frmDesenho;

// What the drawing tool and its windows use of the player.
struct ServicosDesenho {
    forms::Dialogs* dialogs = nullptr;
    editor::ServicosCor* cores = nullptr;       // the colour window
    std::function<void(const QString& texto)> mensagem;          // the program's message box
    std::function<bool(const QString& pergunta)> pergunta;       // yes/no: true for yes
    std::function<std::vector<Unidade>()> unidades;              // the folder trees' roots
    std::function<QSize()> tamanhoTela;                          // the shown screen's size in pixels
    std::function<void(const QImage& figura)> imprime;           // the print preview, modal
    // The picture stamp window: a web picture copied into the download folder (its local
    // file, or "" when the site gave nothing); the clipboard's picture.
    std::function<QString(const QString& endereco)> baixaFigura;
};

// The palette "Desenho".
class frmPrimitivas : public QWidget {
    Q_OBJECT
public:
    // The palette is left only through the drawing window ("Sair").
    void closeEvent(QCloseEvent* e) override;
    frmPrimitivas(frmDesenho& desenho, QWidget* parent = nullptr);
    QToolBar* Toolbar1;
    QAction* botao(const QString& chave) const;
    // A click on the button of that key.
    void Toolbar1_ButtonClick(const QString& chave);
    void pressiona(const QString& chave);

private:
    frmDesenho& m_desenho;
};

// The view of the canvas.
class VistaDesenho : public QWidget {
    Q_OBJECT
public:
    VistaDesenho(FerramentasDesenho& f, frmDesenho& janela);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    FerramentasDesenho& m_f;
    frmDesenho& m_janela;
    bool m_pressionado = false;
};

class frmDesenho : public QWidget {
    Q_OBJECT
public:
    explicit frmDesenho(ServicosDesenho servicos, QWidget* parent = nullptr);
    ~frmDesenho() override;

    FerramentasDesenho ferramentas;
    VistaDesenho* picCorpo;
    QScrollBar* barH;
    QScrollBar* barV;
    QWidget* picCor;
    std::array<QToolButton*, 16> Toolcor{};
    QPushButton* btnCores;
    QWidget* picCorPerson;
    QWidget* picCorDentro;
    QPushButton* btnIncLin;
    QPushButton* btnDecLin;
    QLabel* imLapis;
    QWidget* LargLin;
    QLabel* lbEsc;
    QPointer<frmPrimitivas> paleta;
    int nSelFigura = 0;

    // The canvas from the captured screen, at the body's place and size.
    void desenhaTela(const QImage& captura, const QRect& corpo);
    // The window shown maximised, then the palette at its first activation.
    void abre();
    void PosicionaTelaDesenho();
    void SetZoom(bool ativo) { ferramentas.SetZoom(ativo); }
    void ChecaStatusZoom();
    void SelAponta();
    void ClickImagem();
    // The stamp's picture from a file ("" or an unreadable one: an empty picture), or a
    // picture handed over as it is.
    void LeFigura(const QString& arquivo);
    void LeFigura(const QImage& figura);
    void ClickSalvar();
    void ClickPrint();
    void Toolcor_ButtonClick(int posicao);
    void btnCores_Click();
    void btnIncLin_Click();
    void btnDecLin_Click();
    // After a tool member: pointer, colour bar, palette and view follow the tools' state.
    void sincroniza();
    ServicosDesenho& servicos() { return m_s; }

    // The 16 colours of the bar, &HBBGGRR.
    static const std::array<int32_t, 16>& coresPadrao();

protected:
    void resizeEvent(QResizeEvent*) override;
    // Back from a modal window (picture, file, colour, print preview): the view is shown
    // anew and a zoom being chosen starts its outline afresh.
    void changeEvent(QEvent* e) override;

private:
    void atualizaAmostra();
    ServicosDesenho m_s;
    bool m_barraMostrada = false;
};

} // namespace desenho
