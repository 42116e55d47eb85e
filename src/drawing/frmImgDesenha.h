#pragma once
// "Inserir figura": the modal window where the user of the drawing tool chooses the
// stamp's picture: from the folder tree and its file list, from a name or a web address
// typed in the name box (Enter loads it; an address is copied into the download folder
// first), or from the clipboard ("Colar"). "Transfere" puts the preview on the clipboard.
// OK reports the choice to the drawing window (nSelFigura) and hands it the picture; the
// close button reports no choice. A reminder blinks at the bottom while it is open.
#include "editor/Amostra.h"
#include "editor/frmArqC.h"
#include "platform/forms/Dialogs.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;
class ArvorePastas;

namespace desenho {

class frmDesenho;

inline const QString& kMsgFormatoFigura = editor::kMsgFormatoNaoSuportado;
// The message for a picture file no reader here decodes, naming the file on a line of its own.
inline QString msgFormatoFigura(const QString& arquivo) { return kMsgFormatoFigura + QLatin1Char('\n') + arquivo; }
inline const QString kMsgTalvezWmf = QStringLiteral("Esta imagem talvez esteja no formato WMF. Converta esta imagem para BMP.");
inline const QString kMsgFormatoColar =
    QStringLiteral("Formato de imagem não suportado ! Tente colar esta imagem no objeto Imagem (sem efeitos).");
inline const QString kMsgNaoEncontradoSite = QStringLiteral("Arquivo não encontrado neste site");
inline const QString kMsgFormatoTransferir = QStringLiteral("Formato não é válido para transferir !");
inline const QString kMsgCopiadoTransferencia = QStringLiteral("Copiado para a Área de Transferência do Windows !");
inline const QString kMsgSelecioneCopiar = QStringLiteral("Selecione um arquivo para copiar !");
inline const QString kMsgPath100 = QStringLiteral(
    "O path do arquivo não pode ultrapassar 100 caracteres ! Transfira o arquivo para outra pasta ou tente outra imagem");
inline const QString kMsgLembreteCarimbo = QStringLiteral("Após o uso do carimbo, tecle ESC para sair");
inline const QString kPadraoInicial = QStringLiteral("*.bmp;*.gif;*.tiff;*.pcx;*.jpg;*.wmf");
inline const QString kPadraoFiguras = QStringLiteral("*.bmp;*.wmf;*.gif;*.tif;*.pcx;*.jpg");
QString textoAjudaCarimbo();

class frmImgDesenha : public QDialog, public forms::ModalForm {
    Q_OBJECT
public:
    frmImgDesenha(frmDesenho& desenho, QWidget* parent = nullptr);

    QLineEdit* label1;
    ArvorePastas* arvore;
    QListWidget* File1;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QPushButton* command3;
    QPushButton* copia;
    QPushButton* btotrans;
    QLabel* IMAGE1;
    QPushButton* Panel3d1;
    QLabel* lbMensagem;
    QTimer* Timer1;

    QString sArquivoFigura;
    bool lFiguraColada = false;
    const QImage& preview() const { return m_preview; }
    QString pastaArquivos() const { return m_pasta; }
    QString padrao() const { return m_padrao; }

    void mostraPasta(const QString& pasta);
    void defineP(const QString& padrao);
    void File1_Click(const QString& nome);
    void label1_Enter();
    void command3_Click();
    void btotrans_Click();
    void copia_Click();
    void Panel3d1_Click();
    void mnuinstrucoes_Click();
    void Timer1_Timer();

    QDialog& dialog() override { return *this; }
    forms::Question question() const override;
    void press(int index) override;

    // Opens the window modally over the drawing window.
    static void abre(frmDesenho& desenho);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool carrega(const QString& arquivo, QString& erro, bool& formato);
    void esvazia();
    void mensagem(const QString& texto);

    frmDesenho& m_desenho;
    QImage m_preview;
    QString m_pasta;
    QString m_padrao = kPadraoInicial;
};

} // namespace desenho
