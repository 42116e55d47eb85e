#pragma once
// "Salvar fundo": the small modal window where the user chooses where a picture is saved
// as a bitmap file: a folder in the folder tree and a name of at most 12 characters. It
// writes no file; it gives back the full path (".bmp" appended unless the name already
// ends with it in any letter case), or "" when cancelled. An existing file is chosen only
// after the user agrees to overwrite it.
#include "editor/frmCorGer.h"

class QLineEdit;
class QPushButton;
class ArvorePastas;

namespace desenho {

struct ServicosDesenho;

inline const QString kMsgInformeNome = QStringLiteral("Informe o nome do arquivo a ser gerado.");
inline const QString kMsgSelecionePasta = QStringLiteral("Selecione uma pasta destino");
inline const QString kMsgSobregrava = QStringLiteral("Arquivo já existe. Sobregrava ?");
inline const QString kMsgNomeComPasta =
    QStringLiteral("O nome do arquivo não pode conter pastas: escolha a pasta na árvore.");

// The path of the bitmap for a name typed in a folder: the name trimmed, ".bmp" appended
// unless its last four characters are ".BMP" in any case; "/" between the folder and the
// name unless the folder ends with one.
QString caminhoBmp(const QString& pasta, const QString& nome);

class frmGetArq : public editor::DialogoCancelaOk {
    Q_OBJECT
public:
    frmGetArq(ServicosDesenho& servicos, QWidget* parent = nullptr);

    ArvorePastas* arvore;
    QLineEdit* txArq;
    QPushButton* btnCancela;
    QPushButton* btnOk;
    // The path chosen; "" while none (Cancela).
    QString sArquivoEscolhido;

    void btnOk_Click() override;

    // Shows the window modally and gives its choice.
    static QString escolhe(ServicosDesenho& servicos, QWidget* pai);

private:
    ServicosDesenho& m_s;
};

} // namespace desenho
