/*
 * Works out the twip positions and sizes of a message box from its text. dimensionaMensagem counts
 * the rows, narrows the label and the box, adds up the heights and then places the buttons, each
 * step using figures settled by the one before. It asks for text sizes through MedidorTexto, which
 * MedidorFonte answers from Qt font metrics, multiplying pixels by the twips in each.
 */
#include "startup/layoutMensagem.h"

#include "platform/vb/Conversions.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

MedidorFonte::MedidorFonte(const QFont& fonte, int twipsPorPixel)
    : m_fonte(fonte), m_twipsPorPixel(twipsPorPixel)
{
}

double MedidorFonte::largura(const QString& texto) const
{
    return QFontMetricsF(m_fonte).horizontalAdvance(texto) * m_twipsPorPixel;
}

double MedidorFonte::alturaLinha() const
{
    return QFontMetricsF(m_fonte).height() * m_twipsPorPixel;
}

double MedidorFonte::alturaQuebrada(const QString& texto, double largura) const
{
    // Rounding up keeps a started pixel: 1501 twips at 15 per pixel give 101 pixels. The minimum
    // of 1 covers a label narrowed to width 0, as happens with an empty message.
    const int pixels = std::max(1, static_cast<int>(std::ceil(largura / m_twipsPorPixel)));
    const QFontMetrics metrics(m_fonte);
    QString linhas = texto;
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QRect r = metrics.boundingRect(QRect(0, 0, pixels, 1 << 20), Qt::TextWordWrap, linhas);
    return (texto.isEmpty() ? metrics.height() : r.height()) * m_twipsPorPixel;
}

QFont fonteMedida(const LTprojeto& projeto)
{
    QFont fonte(projeto.msg_msg_fonte.isEmpty() ? msgbox::kFonteDesenho : projeto.msg_msg_fonte);
    fonte.setPointSizeF(projeto.msg_msg_tamanho == 0 ? 8.0 : projeto.msg_msg_tamanho);
    fonte.setBold(projeto.msg_msg_negrito == 1);
    fonte.setItalic(projeto.msg_msg_italico == 1);
    return fonte;
}

LayoutMensagem dimensionaMensagem(const LTprojeto& projeto, const QString& mensagem, bool simnao,
                                  const MedidorTexto& medidor)
{
    const bool padrao = projeto.msg_padrao == 1;
    LayoutMensagem l;
    l.larguraInterna = msgbox::kLarguraInterna;
    l.largura = l.larguraInterna + msgbox::kMolduraLargura;
    l.txMensagem = msgbox::kTexto;
    l.btnOk = msgbox::kBotaoOk;
    l.brnNao = msgbox::kBotaoNao;
    RetanguloTwips& L = l.txMensagem;
    RetanguloTwips& B = l.btnOk;
    RetanguloTwips& N = l.brnNao;

    // Rows: one per line, and for every line wider than the label the rows its wrapping
    // takes (counted at the label's designed width, before it narrows).
    int n = 1;
    QString maisLonga;
    double larguraMaior = 0;   // the widest line: the label narrows to it
    for (const QString& linha : mensagem.split(QLatin1Char('\n'))) {
        // n starts at 1, so a message of one short line ends at 2. A single line of 5000 twips
        // against the designed 3975 adds 1 and then 2 more, ending at 4.
        ++n;
        if (linha.size() > maisLonga.size())
            maisLonga = linha;
        const double tw = medidor.largura(linha);
        larguraMaior = std::max(larguraMaior, tw);
        if (L.width < tw)
            n += static_cast<int>(std::ceil(tw / L.width));
    }
    if (maisLonga.isEmpty()) {
        // Every line is empty: the whole message stands for the longest line.
        const double tw = medidor.largura(mensagem);
        larguraMaior = tw;
        if (L.width < tw)
            n += static_cast<int>(std::ceil(tw / L.width));
    }
    l.linhas = n;

    // Narrow the box to the text.
    if (L.width > larguraMaior) {
        L.width = larguraMaior;
        if (B.left + B.width / 2 > L.left + L.width) {
            // A text 3200 wide gives 4680 - 660 - 3200 = 820, so the inner width becomes 3860 and
            // the label starts at 330. The limit of 930 keeps btnOk at 2145 or further right,
            // clear of brnNao, which ends at 1590.
            const double g = std::min(vb::roundHalfEven(l.larguraInterna - 660 - L.width), 930.0);
            l.largura -= g;
            l.larguraInterna -= g;
            B.left -= g;
        }
        L.left = (l.larguraInterna - L.width) / 2;
    }
    L.height = medidor.alturaQuebrada(mensagem, L.width);   // the label's automatic height

    const double th = medidor.alturaLinha();
    if (padrao) {
        N.height = 400;
        B.height = 400;
        l.altura = B.height + L.top + th * (n + 1) + 400 + 510;
    } else {
        l.altura = B.height + L.top + (n > 2 ? th * (n + 1) : th) + 400 + 510;
    }
    l.alturaInterna = l.altura - msgbox::kMolduraAltura;
    l.vs = {0, 0, l.larguraInterna, l.altura};
    // The button height added into altura cancels out here, so the buttons start at L.top plus the
    // height reserved for the rows plus 200. The cut below therefore leaves the label a positive
    // height.
    N.top = l.alturaInterna - N.height - 200;
    B.top = N.top;

    if (!simnao)
        B.left = (l.larguraInterna - B.width) / 2;

    // The text stops where the buttons begin.
    if (L.top + L.height > B.top) {
        L.height = B.top - L.top;
        l.textoCortado = true;
    }
    return l;
}
