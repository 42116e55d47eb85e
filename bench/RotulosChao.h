#pragma once
// The floor of a screen of labels, in Qt alone: N plain QLabels made to look as the
// player's effect labels of the screen benchmark look (the same geometry, text, font,
// colours, alignment, word wrap and mouse tracking), created and shown in a window that
// fills the screen and is already shown, the previous screen's labels deleted first, and
// the window's paint waited for. floor_same runs it alone; screen_bench runs the same
// code beside the player. Nothing of the player is included here.
#include <QApplication>
#include <QColor>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <chrono>
#include <vector>

namespace chao {

// Label i (1-based) of a benchmark screen, in pixels: a grid of 12 columns and 28 rows.
inline QRect geometria(int i) { return QRect((i % 12) * 64, (i / 12 % 28) * 21, 60, 20); }
inline QString texto(int i) { return QStringLiteral("rótulo %1").arg(i); }
inline const QString& familia()
{
    static const QString nome = QStringLiteral("DejaVu Sans");
    return nome;
}
inline constexpr int kPontos = 10;
// Black letters on yellow.
inline QColor corFundo() { return QColor(255, 255, 0); }
inline QColor corLetra() { return QColor(0, 0, 0); }

// Returns once `janela` has handled a paint request made after the call began: the window
// is painted in the handling of its update request, so when that event has been
// delivered the new labels and the place of the old ones are on the window. Gives up
// after ten seconds (a window that never paints would otherwise hang the benchmark).
class EsperaPintura : public QObject {
public:
    explicit EsperaPintura(QWidget& janela) : m_janela(janela) { m_janela.installEventFilter(this); }
    ~EsperaPintura() override { m_janela.removeEventFilter(this); }

    bool espera()
    {
        m_pintou = false;
        const QDeadlineTimer prazo(std::chrono::seconds(10));
        QApplication::processEvents();
        while (!m_pintou && !prazo.hasExpired())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return m_pintou;
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // The filter runs before the request is handled; processEvents returns only once
        // it has been.
        if (objeto == &m_janela && evento->type() == QEvent::UpdateRequest)
            m_pintou = true;
        return false;
    }

private:
    QWidget& m_janela;
    bool m_pintou = false;
};

// The window of the floor, as big as the screen, shown and painted once.
class Janela {
public:
    Janela() : m_espera(m_janela)
    {
        m_janela.setGeometry(QGuiApplication::primaryScreen()->geometry());
        m_janela.show();
        m_espera.espera();
    }
    ~Janela() { qDeleteAll(m_rotulos); }

    // Deletes the labels shown, creates and shows `n` new ones and waits for the paint.
    // Returns the milliseconds it took.
    [[gnu::noinline]] double mostra(int n)
    {
        const auto inicio = std::chrono::steady_clock::now();
        qDeleteAll(m_rotulos);
        m_rotulos.clear();
        QFont fonte;
        fonte.setFamily(familia());
        fonte.setPointSize(kPontos);
        for (int i = 1; i <= n; ++i) {
            auto* l = new QLabel(&m_janela);
            l->setMouseTracking(true);
            l->setGeometry(geometria(i));
            l->setFont(fonte);
            QPalette cores = l->palette();
            cores.setColor(QPalette::Window, corFundo());
            cores.setColor(QPalette::WindowText, corLetra());
            l->setPalette(cores);
            l->setAutoFillBackground(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            l->setWordWrap(true);
            l->setText(texto(i));
            l->show();
            m_rotulos.push_back(l);
        }
        m_espera.espera();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    }

    QWidget& widget() { return m_janela; }

private:
    QWidget m_janela;
    EsperaPintura m_espera;
    std::vector<QLabel*> m_rotulos;
};

} // namespace chao
