#pragma once
// "Seleção de cor a partir de figura": the user browses the folders of the machine (the
// folder tree of the user windows), picks a picture in the file list or types its path or
// web address (Enter loads it; an address is copied into the download folder first), and
// clicks a point of the picture: the colour of that pixel goes to the swatch "Cor
// selecionada:", and OK gives it to the target that SetObjCor handed over. Cancel and the
// close button change nothing.
#include "editor/frmCorGer.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QWidget;
class ArvorePastas;

namespace editor {

class Amostra;

inline const QString kMsgFormatoNaoSuportado = QStringLiteral(
    "Formato de imagem não suportado ! Tente selecionar esta imagem no objeto imagem (sem efeitos).");
inline const QString kMsgDriverIndisponivel = QStringLiteral("Driver não disponível");
// The system's button-face colour, the sampled swatch's colour at opening.
constexpr int32_t kCorFaceBotao = int32_t(0x8000000F);

class frmArqC : public DialogoCancelaOk {
    Q_OBJECT
public:
    frmArqC(ServicosCor& servicos, QWidget* parent = nullptr);
    ~frmArqC() override;

    void SetObjCor(Amostra* alvo) { m_alvo = alvo; }

    QLineEdit* label1;
    ArvorePastas* arvore;
    QListWidget* File1;
    QWidget* Picture1;
    QLabel* picSel;
    QScrollBar* vS;
    QScrollBar* hS;
    Amostra* picCorSel;
    QPushButton* btnCancela;
    QPushButton* btnOk;

    // The folder File1 lists.
    QString pastaArquivos() const { return m_pasta; }
    void mostraPasta(const QString& pasta);
    void File1_Click(const QString& nome);
    void label1_Enter();
    void AtualizaImg();
    // A click on the picture at a point of it (pixels).
    void picSel_Click(QPoint ponto);
    void btnOk_Click() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool carregaFigura(const QString& arquivo, QString& erro);
    void esvazia();

    ServicosCor& m_s;
    QPointer<Amostra> m_alvo;
    QImage m_imagem;
    QString m_pasta;
};

} // namespace editor
