#pragma once
// The sizing of the message box: from the message, the project's message style and the
// width and height of texts in the measuring font, the places and sizes of the window, its
// background area, the text label and the two buttons, in twips.
#include "model/Projeto.h"

#include <QFont>
#include <QString>

// Widths and heights of texts in one font, in twips.
class MedidorTexto {
public:
    virtual ~MedidorTexto() = default;
    // Width of the text on one row.
    virtual double largura(const QString& texto) const = 0;
    // Height of one row ("Teste").
    virtual double alturaLinha() const = 0;
    // Height of the text wrapped at words within the given width.
    virtual double alturaQuebrada(const QString& texto, double largura) const = 0;
};

// A MedidorTexto on a real font; widths are rounded up to whole pixels for wrapping, as
// the label that shows the text is laid out in whole pixels.
class MedidorFonte : public MedidorTexto {
public:
    explicit MedidorFonte(const QFont& fonte, int twipsPorPixel = 15);
    double largura(const QString& texto) const override;
    double alturaLinha() const override;
    double alturaQuebrada(const QString& texto, double largura) const override;

private:
    QFont m_fonte;
    int m_twipsPorPixel;
};

struct RetanguloTwips {
    double left = 0, top = 0, width = 0, height = 0;
    bool contem(double x, double y) const { return x >= left && x <= left + width && y >= top && y <= top + height; }
};

struct LayoutMensagem {
    int linhas = 0;               // rows counted for the height (n)
    double largura = 0;           // the window's outer size (Width, Height)
    double altura = 0;
    double larguraInterna = 0;    // its inner size (ScaleWidth, ScaleHeight)
    double alturaInterna = 0;
    RetanguloTwips vs;            // background area
    RetanguloTwips txMensagem;    // the message text
    RetanguloTwips btnOk;         // OK, or Sim
    RetanguloTwips brnNao;        // Não
    bool textoCortado = false;    // the text reached the buttons and was cut there
};

// The box as designed: inner size, the frame the original's title bar and borders took,
// and the font the window measures with.
namespace msgbox {
constexpr double kLarguraInterna = 4680;
constexpr double kAlturaInterna = 2400;
constexpr double kMolduraLargura = 90;
constexpr double kMolduraAltura = 510;
constexpr RetanguloTwips kTexto{330, 330, 3975, 1020};
constexpr RetanguloTwips kBotaoOk{3075, 1605, 1365, 555};
constexpr RetanguloTwips kBotaoNao{225, 1605, 1365, 555};
inline const QString kFonteDesenho = QStringLiteral("MS Sans Serif");
} // namespace msgbox

// The font the box measures its text with: msg_msg_fonte when not empty (else the
// window's own), msg_msg_tamanho points (0 stands for 8), bold and italic when their
// flags are 1.
QFont fonteMedida(const LTprojeto& projeto);

// dimensionaMensagem: the box's layout for the message, in the project's style
// (msg_padrao 1: standard) with one button or with yes and no. Counts a row for every
// line of the message plus the rows each line needs when it is wider than the text label;
// narrows the box to the widest line; sets the heights; centres the OK button of a box
// with one button; and cuts the text label where it would run into the buttons.
LayoutMensagem dimensionaMensagem(const LTprojeto& projeto, const QString& mensagem, bool simnao,
                                  const MedidorTexto& medidor);
