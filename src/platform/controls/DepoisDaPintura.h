#pragma once
// A step run once after the next painting of a window: work that is to wait until the
// screen shown on it has been painted (a page made ahead), so that it never delays a
// screen's entry.
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace controls {

// Runs its step once, after the next painting of its window: it watches the window for the
// request of that painting and runs the step after the painting that follows it. A child of
// the window named `nome` until then (so that a caller finds a step already waiting); it goes
// with the window, its step not run.
class DepoisDaPintura : public QObject {
public:
    DepoisDaPintura(QWidget* janela, const QString& nome, std::function<void()> passo);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QWidget* m_janela;
    std::function<void()> m_passo;
};

// Runs `passo` once the window of `janela` has been painted next and any pause has ended
// (forms::aposPausa), unless the window has gone; nothing while a step named `nome` waits
// on that window already.
void depoisDaPinturaForaDePausa(QWidget* janela, const QString& nome, std::function<void()> passo);

} // namespace controls
